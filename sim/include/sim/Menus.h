#pragma once

// The game's interface: the UI object (RE::UI at its singleton's ID) with its array of open menus,
// menus with names and movies, and the movies' roots, whose variable operations work on a tree of
// named ActionScript variables ("root1.Menu_mc.text_tf.text"). Managed values the roots hand out
// are counted until they are given back, so a test sees a holder that leaks. Tests and the host open
// menus and set variables here; the game functions the plugin calls answer from it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RE {
class IMenu;
class UI;
} // namespace RE

namespace sim {

// One ActionScript value as the game keeps it in a variable.
struct InterfaceValue
{
    enum class Kind
    {
        kUndefined,
        kNull,
        kBool,
        kInt,
        kUInt,
        kNumber,
        kString,        // unmanaged: the data field points at the characters
        kManagedString, // the data field points at a pointer to the characters
        kWideString,    // managed, 16-bit characters
        kObject,
        kArray,
        kDisplayObject,
        kRaw, // a type word as given (rawType), data 0
    };

    Kind kind{Kind::kUndefined};
    bool b{false};
    std::int32_t i{0};
    std::uint32_t u{0};
    double n{0.0};
    std::string s{};
    std::u16string w{};
    std::uint32_t rawType{0};
    // Damaged strings: a null data field, or (managed) a null character pointer.
    bool nullData{false};
    bool nullChars{false};

    static InterfaceValue Undefined() { return {}; }
    static InterfaceValue Null();
    static InterfaceValue Bool(bool a_value);
    static InterfaceValue Int(std::int32_t a_value);
    static InterfaceValue UInt(std::uint32_t a_value);
    static InterfaceValue Number(double a_value);
    static InterfaceValue String(std::string a_text);        // unmanaged
    static InterfaceValue ManagedString(std::string a_text); // what text fields hold
    static InterfaceValue WideString(std::u16string a_text);
    static InterfaceValue Object();
    static InterfaceValue Array();
    static InterfaceValue DisplayObject();
    static InterfaceValue Raw(std::uint32_t a_typeWord);

    friend bool operator==(const InterfaceValue&, const InterfaceValue&) = default;
};

// "undefined", "null", "true", "-3", "4000000000u", "1.5", "\"text\"" (managed), "plain \"text\"",
// "wide \"text\"", "object", "array", "display object", "raw 0x8B"
std::string ToString(const InterfaceValue& a_value);

inline constexpr std::string_view kStarMapMenu = "GalaxyStarMapMenu";
inline constexpr std::string_view kStarMapFuelAmountPath =
    "root1.Menu_mc.JumpData_mc.FuelMeter_mc.MeterAmount_mc.amount_tf.text";
inline constexpr std::string_view kStarMapFuelDataPath =
    "root1.Menu_mc.JumpData_mc.FuelMeter_mc.Data_mc.text_tf.text";

struct MenuShape
{
    bool movie{true}; // false: the menu shows no movie (null at 0x88)
    bool root{true};  // false: the movie has no root (null at 0x18)
};

class Menus
{
public:
    // The process's interface; it lives as long as the process.
    static Menus& Get();

    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    // No menu open, the UI and its message queue present and empty, nothing counted. A test that opens menus
    // starts with it.
    void Reset();

    // false: the UI singleton holds null (a game without its interface yet).
    void SetUIPresent(bool a_present);
    RE::UI* UI() const noexcept;

    // Opens a menu at the end of the open-menu array; its movie's root holds the display object
    // "root1". Null when the game heap is exhausted.
    RE::IMenu* Open(std::string_view a_name, const MenuShape& a_shape = {});
    // An empty (null) entry at the end of the open-menu array.
    void AddEmptyEntry();
    // Closes the last open menu of the name; false when none is open.
    bool Close(std::string_view a_name);
    // The flags word (at 0xC0) of the last open menu of the name; false when none is open.
    bool SetFlags(std::string_view a_name, std::uint32_t a_flags);
    // The game's own test: an open menu of the name, letter case ignored as the game's pooled
    // strings ignore it.
    bool IsOpen(std::string_view a_name) const;
    // The names in the open-menu array, "" for empty entries.
    std::vector<std::string> OpenMenuNames() const;

    // The star map, its fuel meter showing the texts (as text fields hold them: managed strings).
    RE::IMenu* OpenStarMap(std::string a_fuelAmountText = "12", std::string a_fuelDataText = "30 LY");

    // Variables of the last open menu of the name (or of the given menu), by dotted path from the
    // root. Setting makes the display objects on the way; false when no such menu or it has no root.
    bool SetVariable(std::string_view a_menu, std::string_view a_path, const InterfaceValue& a_value);
    bool SetVariable(const RE::IMenu* a_menu, std::string_view a_path, const InterfaceValue& a_value);
    std::optional<InterfaceValue> GetVariable(std::string_view a_menu, std::string_view a_path) const;

    // An ActionScript function at the path of the movie of every menu of the name, open now or opened
    // later: the root's invoke call on that path runs the body and answers true; on any other path it
    // answers false. The movies' functions are the game's own: a new game keeps them.
    void SetFunction(std::string_view a_menu, std::string_view a_path, std::function<void()> a_body);
    // The paths the roots' invoke calls named, in order, with what each call answered (the first
    // kRecordedCalls, sim/CallRecords.h).
    struct InvokeCall
    {
        std::string menu;
        std::string path;
        bool answered;
    };
    std::vector<InvokeCall> InvokeCalls() const;

    // The interface message queue. The game's add-message call queues a message for a menu name; the
    // interface carries the queued messages out when it processes its queue, once a frame: message 0
    // shows the menu (when no menu of the name is open), 2 hides it (when one is open).
    static constexpr std::uint32_t kShowMessage = 0;
    static constexpr std::uint32_t kHideMessage = 2;
    struct QueuedMessage
    {
        std::string menu;
        std::uint32_t message;
        friend bool operator==(const QueuedMessage&, const QueuedMessage&) = default;
    };
    std::vector<QueuedMessage> QueuedMessages() const;
    // Carries out and removes every queued message; returns how many it took.
    std::size_t ProcessMessageQueue();
    // false: the message-queue variable holds null.
    void SetMessageQueuePresent(bool a_present);

    // true: every root refuses set-variable-array calls (variables the movie keeps to itself).
    void SetRefusingSets(bool a_refusing);

    // Managed values the roots handed out and nobody gave back yet.
    std::size_t ManagedValuesHeld() const;
    // Give-backs of values the roots never handed out (or gave back already), pooled strings included.
    std::size_t UnknownReleases() const;
    // Fixed strings the game's constructor made and its release call has not given back yet.
    std::size_t FixedStringsHeld() const;

    // A set-variable-array call the roots answered.
    struct SetCall
    {
        std::uint32_t elementKind;
        std::string path;
        std::uint32_t index;
        std::uint32_t count;
        std::uint32_t setMode;
        bool answered; // what the root returned
    };
    // The calls in order, the first kRecordedCalls (sim/CallRecords.h).
    std::vector<SetCall> SetCalls() const;

    struct Impl;

private:
    Menus();
    ~Menus();
};

} // namespace sim
