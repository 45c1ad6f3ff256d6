#pragma once

// The ActionScript side of an interface movie: its variables by dotted path from the movie's root
// ("root1.Menu_mc.text_tf.text"), and the values it makes.

#include <cstddef>
#include <cstdint>

#include "RE/Layout.h"
#include "RE/S/Scaleform/GFx/Value.h"
#include "REL/Function.h"

namespace RE::Scaleform::GFx {

class ASMovieRootBase
{
public:
    // What the data of a set-variable-array call holds.
    enum class SetArrayType : std::uint32_t
    {
        kInt = 0,
        kDouble = 1,
        kFloat = 2,
        kString = 3,
        kStringW = 4,
        kValue = 5,
    };

    // How long a set variable stays set.
    enum class SetVarType : std::uint32_t
    {
        kNormal = 0,
        kSticky = 1,
        kPermanent = 2,
    };

    // Makes a_out a string value of the text (managed: a_out must be given back, which Value does).
    void CreateString(Value* a_out, const char* a_text) { kSlot_CreateString(this, a_out, a_text); }

    // Makes a_out a fresh object value.
    void CreateObject(Value* a_out, const char* a_className = nullptr, const Value* a_args = nullptr,
                      std::uint32_t a_argCount = 0)
    {
        kSlot_CreateObject(this, a_out, a_className, a_args, a_argCount);
    }

    // True when the variable exists; a_out then holds its value.
    bool GetVariable(Value* a_out, const char* a_path) const
    {
        return kSlot_GetVariable(this, a_out, a_path);
    }

    // Sets a_count elements from a_data, starting at a_index, of the variable; true when it was set.
    bool SetVariableArray(SetArrayType a_kind, const char* a_path, std::uint32_t a_index, const void* a_data,
                          std::uint32_t a_count, SetVarType a_setType)
    {
        return kSlot_SetVariableArray(this, a_kind, a_path, a_index, a_data, a_count, a_setType);
    }

    // Calls the ActionScript function at the path; a_result (may be null) receives what it returns,
    // a_format (may be null: no arguments) describes the arguments. True when the call was made.
    bool Invoke(const char* a_path, Value* a_result, const char* a_format)
    {
        return kSlot_Invoke(this, a_path, a_result, a_format);
    }

    static constexpr REL::VirtualSlot<void(ASMovieRootBase*, Value* out, const char* text)>
        kSlot_CreateString{0x2C};
    static constexpr REL::VirtualSlot<void(ASMovieRootBase*, Value* out, const char* className,
                                           const Value* args, std::uint32_t argCount)>
        kSlot_CreateObject{0x2E};
    static constexpr REL::VirtualSlot<bool(const ASMovieRootBase*, Value* out, const char* path)>
        kSlot_GetVariable{0x32};
    static constexpr REL::VirtualSlot<bool(ASMovieRootBase*, SetArrayType kind, const char* path,
                                           std::uint32_t index, const void* data, std::uint32_t count,
                                           SetVarType setType)>
        kSlot_SetVariableArray{0x33};
    static constexpr REL::VirtualSlot<bool(ASMovieRootBase*, const char* path, Value* result,
                                           const char* format)>
        kSlot_Invoke{0x38};

    // members
    void* vtable; // 00
};
RE_ASSERT_OFFSET(ASMovieRootBase, vtable, 0x00);

} // namespace RE::Scaleform::GFx
