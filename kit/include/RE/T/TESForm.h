#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "RE/B/BSReadWriteLock.h"
#include "RE/B/BSTHashMap.h"

#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"
#include "RE/IDs/World.h"
#include "RE/Layout.h"
#include "REL/Function.h"
#include "REL/Relocation.h"

namespace RE {

enum class FormType : std::uint8_t
{
    kNONE = 0,
    kKYWD = 0x04,
    kFACT = 0x0D,
    kMGEF = 0x1B,
    kSPEL = 0x1C,
    kARMO = 0x22,
    kMISC = 0x28,
    kFLOR = 0x2E, // flora: the base object of harvestable references
    kWEAP = 0x30,
    kNPC_ = 0x32,
    kCELL = 0x49,
    kREFR = 0x4A,
    kACHR = 0x4B,
    kFLST = 0x55,
    kDIAL = 0x59, // a dialogue topic
    // the codes of topic infos and quests are this kit's choice, beside the topic's
    kINFO = 0x5A, // a topic info
    kQUST = 0x5B, // a quest
    kPERK = 0x5F,
    kOTFT = 0x67,
    kARMA = 0x74,
    kDFOB = 0x79,
    kOMOD = 0x98,
    kCNDF = 0x9A, // a condition form
    kBIOM = 0xA0,
    kFXPD = 0xD7, // facial-expression data
};

class TESForm;

// The game's map of every loaded form by form ID. Its slots are read under the map's lock.
class AllFormsMap
{
public:
    using Slot = BSTHashMapSlot<std::uint32_t, TESForm*>;
    static constexpr BSTHashMapLayout kLayout{0x10, 0x18, 8};

    // The occupied slots in slot-array order; a slot's form may be null.
    BSTHashMapView<Slot> Slots() const noexcept { return BSTHashMapView<Slot>::Of(this, kLayout); }
    // The capacity less the free slots, in 32-bit arithmetic as the game counts.
    std::uint32_t Count() const noexcept { return static_cast<std::uint32_t>(capacity) - freeCount; }

    // members
    std::uint8_t pad00[0x10]; // 00
    Slot* slots;              // 10: null when the map has no storage
    std::uint64_t capacity;   // 18
    std::uint32_t freeCount;  // 20
    std::uint32_t pad24;      // 24
};
RE_ASSERT_OFFSET(AllFormsMap, slots, 0x10);
RE_ASSERT_OFFSET(AllFormsMap, capacity, 0x18);
RE_ASSERT_OFFSET(AllFormsMap, freeCount, 0x20);

class TESForm
{
public:
    static constexpr const char* kScriptClass = "Form";
    static constexpr REL::ID kRTTI = ID::RTTI::TESForm;

    // One record of the game's form-type table.
    struct FormTypeEntry
    {
        const char* name;      // 00: zero-terminated
        std::uint8_t pad08[8]; // 08
    };
    static_assert(sizeof(FormTypeEntry) == 0x10);

    // The all-forms map (null before the game has built it) and its lock, which callers take for
    // reading around every look at the map.
    static std::pair<AllFormsMap*, BSReadWriteLock&> GetAllForms()
    {
        return {*ID::TESForm::AllForms.get(), *ID::TESForm::AllFormsLock.get()};
    }

    // The form with that ID, or null.
    static TESForm* LookupByID(std::uint32_t a_formID) { return ID::Call<ID::TESForm::LookupByID>(a_formID); }

    // The name text of a form type code in the game's table (which has a record for every code); may be
    // null or empty for a code the game does not name.
    static const char* GetFormTypeName(std::uint8_t a_code)
    {
        return reinterpret_cast<const FormTypeEntry*>(ID::Address<ID::TESForm::FormTypeNames>())[a_code].name;
    }

    // The game's virtual type query.
    std::uint8_t GetFormTypeCode() const { return kSlot_GetFormType(this); }
    FormType GetFormType() const { return static_cast<FormType>(GetFormTypeCode()); }
    std::uint32_t GetFormID() const noexcept { return formID; }
    // The low byte of the form-flags word.
    std::uint8_t GetFormFlagsByte() const noexcept { return static_cast<std::uint8_t>(formFlags & 0xFF); }

    // The game's virtual description query: writes the description, zero-terminated, into the buffer of
    // a_size bytes.
    void GetDescription(char* a_buffer, std::uint32_t a_size) const
    {
        kSlot_GetDescription(this, a_buffer, a_size);
    }

    // The game's virtual editor-ID query: a zero-terminated text, or null.
    const char* GetFormEditorID() const { return kSlot_GetFormEditorID(this); }

    // The game's own name query on the form (not through its full-name component): a text, or null.
    const char* GetFormFullName() const { return ID::Call<ID::TESForm::GetFullName>(this); }

    // The game's virtual test of whether the form is a bound object (a base object with bounds).
    bool IsBoundObject() const { return kSlot_IsBoundObject(this); }

    // Every form is a Form.
    static constexpr bool MatchesFormType(std::uint8_t) noexcept { return true; }

    static constexpr REL::VirtualSlot<std::uint8_t(const TESForm*)> kSlot_GetFormType{0x22};
    static constexpr REL::VirtualSlot<void(const TESForm*, char* buffer, std::uint32_t size)>
        kSlot_GetDescription{0x23};
    static constexpr REL::VirtualSlot<bool(const TESForm*)> kSlot_IsBoundObject{0x3D};
    static constexpr REL::VirtualSlot<const char*(const TESForm*)> kSlot_GetFormEditorID{0x4D};

    // members
    void* vtable;              // 00
    std::uint8_t pad08[0x18];  // 08
    std::uint32_t formFlags;   // 20
    std::uint32_t refHandle;   // 24: a reference's own handle (0 for none); unused by other forms
    std::uint32_t formID;      // 28
    std::uint8_t changeFlags;  // 2C
    std::uint8_t pad2D;        // 2D
    std::uint8_t formTypeCode; // 2E
    std::uint8_t pad2F;        // 2F
    std::uint16_t fileIndex;   // 30: the "modindex" the plugin-file lookup takes
    std::uint8_t pad32[6];     // 32
};
RE_ASSERT_OFFSET(TESForm, formFlags, 0x20);
RE_ASSERT_OFFSET(TESForm, refHandle, 0x24);
RE_ASSERT_OFFSET(TESForm, formID, 0x28);
RE_ASSERT_OFFSET(TESForm, changeFlags, 0x2C);
RE_ASSERT_OFFSET(TESForm, formTypeCode, 0x2E);
RE_ASSERT_OFFSET(TESForm, fileIndex, 0x30);
static_assert(sizeof(TESForm) == 0x38);

} // namespace RE
