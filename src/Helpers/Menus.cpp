/*
 * Requests opening and closing of game menus through the message queue, and reads, writes and
 * invokes ActionScript members of an open menu's movie. A variable access goes from the menu name
 * to the menu, then to its movie root, then to a Value that is converted to or from text. Writing
 * reads the current value first, because its type decides how the new text is parsed and which
 * kinds are refused. The star map fuel readers sit on top of the text reader and turn its failures
 * into -1.
 */
#include "Helpers/Menus.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <exception>
#include <limits>
#include <locale>
#include <stdexcept>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "RE/I/IMenu.h"
#include "RE/S/Scaleform/GFx/ASMovieRootBase.h"
#include "RE/S/Scaleform/GFx/Movie.h"
#include "RE/S/Scaleform/GFx/Value.h"
#include "RE/U/UI.h"
#include "RE/U/UIMessageQueue.h"

namespace {

using RE::Scaleform::GFx::ASMovieRootBase;
using RE::Scaleform::GFx::Value;
using ValueType = Value::ValueType;

constexpr std::uint32_t Code(ValueType a_type)
{
    return static_cast<std::uint32_t>(a_type);
}

// Formats in two passes: the first only measures, the second writes into a string of that size.
// The terminator lands in the extra place std::string keeps after its text, hence the size + 1.
// For example, 1.5 measures 8 and becomes "1.500000".
std::string FormatNumber(double a_value)
{
    const int size = std::snprintf(nullptr, 0, "%f", a_value);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", a_value);
    return text;
}

// Narrows each 16-bit unit on its own with the global locale, putting 'n' where a unit has no
// narrow form. The input must be non-null and end in a zero unit; GetValueAsText checks for null
// before calling.
std::string NarrowWide(const char16_t* a_chars)
{
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(std::locale());
    std::string text;
    for (const char16_t* c = a_chars; *c != u'\0'; ++c) {
        text.push_back(facet.narrow(static_cast<wchar_t>(*c), 'n'));
    }
    return text;
}

// A kind of value as SetAS3Variable names it; 0 for kinds it does not change.
struct ChangeKind
{
    // Values 1 to 7 pass the range check in SetAS3Variable, but 3 and 4 are still refused further
    // on; 0 fails that check.
    std::int32_t varType;
    std::string_view name;
    std::string_view allowed; // characters a new value may hold, for the number kinds
};

constexpr ChangeKind kManagedString{1, "String (managed)", {}};
constexpr ChangeKind kUnmanagedString{2, "String (nonmanaged)", {}};

struct ChangeKindRow
{
    std::uint32_t code;
    ChangeKind kind;
};

// Plain strings have no row, because ClassifyForChange must ask whether they are managed. The last
// four rows have kind 0 and serve only to name the type in the warning.
constexpr std::array<ChangeKindRow, 9> kChangeKinds{{
    {Code(ValueType::kStringW), {3, "Wide String", {}}},
    {Code(ValueType::kBoolean), {4, "Boolean", {}}},
    {Code(ValueType::kInt), {5, "Int32", "-0123456789"}},
    {Code(ValueType::kUInt), {6, "UInt32", "0123456789"}},
    {Code(ValueType::kNumber), {7, "Number", "-.0123456789"}},
    {Code(ValueType::kObject), {0, "Object", {}}},
    {Code(ValueType::kArray), {0, "Array", {}}},
    {Code(ValueType::kDisplayObject), {0, "DisplayObject", {}}},
    {Code(ValueType::kUndefined), {0, "Undefined", {}}},
}};

// Returns a copy, so the caller can set varType to 0 after a failed read without altering the
// table.
ChangeKind ClassifyForChange(const Value& a_value)
{
    if (a_value.Is(ValueType::kString)) {
        return a_value.IsManaged() ? kManagedString : kUnmanagedString;
    }
    for (const auto& row : kChangeKinds) {
        if (row.code == a_value.GetTypeCode()) {
            return row.kind;
        }
    }
    return {0, "Unknown", {}};
}

// std::stoul as it reads where unsigned long has 32 bits: a larger value is out of range.
std::uint32_t StoulThirtyTwoBit(const std::string& a_text)
{
    // 4294967295 passes and 4294967296 throws. Text without a leading number makes std::stoull
    // throw as well, and the caller catches both.
    const unsigned long long value = std::stoull(a_text, nullptr, 10);
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range("stoul");
    }
    return static_cast<std::uint32_t>(value);
}

// Empty text passes this test, as it holds no forbidden character; the number conversion that
// follows is what rejects it by throwing.
bool OnlyCharactersOf(const std::string& a_text, std::string_view a_allowed)
{
    return a_text.find_first_not_of(a_allowed) == std::string::npos;
}

void RemoveWhiteSpace(std::string& a_text)
{
    // The cast matters because std::isspace is undefined for negative values, which a plain char
    // can hold for non-ASCII text.
    std::erase_if(a_text, [](char a_c) { return std::isspace(static_cast<unsigned char>(a_c)) != 0; });
}

std::uintptr_t AddressOf(const void* a_pointer)
{
    return reinterpret_cast<std::uintptr_t>(a_pointer);
}

// Serves both as the list given to callers and as the gate in RequestMenuChange, where a name must
// match an entry exactly, including case. The array size has to follow the list: with too few
// names the rest would be empty entries.
constexpr std::array<std::string_view, 64> kKnownMenuNames{
    "ArmorCraftingMenu",
    "BSMissionMenu",
    "BarterMenu",
    "BookMenu",
    "BoundaryMenu",
    "ChargenMenu",
    "Console",
    "ConsoleNativeUIMenu",
    "ContainerMenu",
    "CreditsMenu",
    "CursorMenu",
    "DataMenu",
    "DataSlateButtons",
    "DataSlateMenu",
    "DialogueMenu",
    "DocAcceptMenu",
    "DrugsCraftingMenu",
    "EndGameCreditsMenu",
    "FaderMenu",
    "FanfareMenu",
    "FavoritesMenu",
    "FoodCraftingMenu",
    "GalaxyStarMapMenu",
    "GenesisTerminalMenu",
    "HUDMenu",
    "HUDMessagesMenu",
    "IndustrialCraftingMenu",
    "InventoryMenu",
    "LoadingMenu",
    "MainMenu",
    "MarketplaceMenu",
    "MessageBoxMenu",
    "MissionBoard",
    "MonocleMenu",
    "PauseMenu",
    "PhotoGalleryMenu",
    "PhotoModeMenu",
    "PickpocketMenu",
    "PlayBinkMenu",
    "PowersMenu",
    "ResearchMenu",
    "ScopeMenu",
    "SecurityMenu",
    "ShipCrewAssignMenu",
    "ShipCrewMenu",
    "ShipRefuelMenu",
    "SitWaitMenu",
    "SkillsMenu",
    "SleepWaitMenu",
    "SpaceshipEditorMenu",
    "SpaceshipHudMenu",
    "StatusMenu",
    "StreamingInstallMenu",
    "TakeoffMenu",
    "TestMenu",
    "TextInputMenu",
    "TitleSequenceMenu",
    "WeaponGroupAssignmentMenu",
    "WeaponsCraftingMenu",
    "WorkshopBuilderMenu",
    "WorkshopMenu",
    "WorkshopQuickMenu",
    "WorkshopTargetMenu",
    "Workshop_BlueprintMenu",
};

// Reports every failure as -1: no UI, menu closed, variable missing or text that isn't a number.
float ReadStarMapFuel(std::string_view a_path)
{
    auto* ui = RE::UI::GetSingleton();
    if (!ui) {
        return -1.0f;
    }
    // Checking this first keeps a closed star map, an ordinary state, from writing the error line
    // that GetMenu logs for a menu it can't find.
    if (!ui->IsMenuOpen(std::string(kStarMapMenuName))) {
        return -1.0f;
    }
    const std::string text = GetAS3VariableAsString(std::string(kStarMapMenuName), std::string(a_path), ui);
    if (text.empty()) {
        return -1.0f;
    }
    try {
        // Numbers arrive as text, such as "12.500000", which gives 12.5. Text such as "True" makes
        // std::stof throw and ends as -1.
        return std::stof(text);
    } catch (const std::exception&) {
        return -1.0f;
    }
}

} // namespace

bool IsMenuOpen(const std::string& a_menuName)
{
    if (a_menuName.empty()) {
        return false;
    }
    const RE::UI* ui = RE::UI::GetSingleton();
    return ui && ui->IsMenuOpen(a_menuName);
}

std::vector<std::string> GetKnownMenuNames()
{
    return {kKnownMenuNames.begin(), kKnownMenuNames.end()};
}

// True means that a message was queued, not that the menu has already changed, so callers
// shouldn't expect the new state right after the call.
bool RequestMenuChange(const std::string& a_menuName, bool a_open)
{
    if (a_menuName.empty()) {
        return false;
    }
    const RE::UI* ui = RE::UI::GetSingleton();
    // Asking for the state the menu is already in queues nothing and returns false, the same
    // result as a failure.
    if (!ui || ui->IsMenuOpen(a_menuName) == a_open) {
        return false;
    }
    const auto known = GetKnownMenuNames();
    if (std::find(known.begin(), known.end(), a_menuName) == known.end()) {
        return false;
    }
    auto* queue = RE::UIMessageQueue::GetSingleton();
    if (!queue) {
        return false;
    }
    queue->AddMessage(a_menuName, a_open ? RE::UIMessageType::kShow : RE::UIMessageType::kHide);
    return true;
}

// Searches only the open menus, using the given UI or, if that is null, the singleton. A closed
// menu therefore gives null and an error line.
RE::IMenu* GetMenu(std::string sMenuName, RE::UI* ui)
{
    if (sMenuName.empty()) {
        return nullptr;
    }
    const RE::UI* source = ui ? ui : RE::UI::GetSingleton();
    RE::IMenu* found = nullptr;
    if (source) {
        // every entry is examined: the last one of the name wins
        for (RE::IMenu* menu : source->GetOpenMenus()) {
            if (!menu) {
                continue;
            }
            const char* name = menu->GetMenuName();
            // The null check must come first, since comparing a std::string with a null pointer is
            // undefined.
            if (name && sMenuName == name) {
                found = menu;
            }
        }
    }
    if (found) {
        VPE_TRACE("result --> [{}] | params: sMenuName [{}], UIPassThru [{}]", GetPointerAsHex(found),
                  EscapeLogText(sMenuName), GetPointerAsHex(ui));
        return found;
    }
    VPE_ERROR("theMenu with sMenuName [{}] is nullptr.", EscapeLogText(sMenuName));
    return nullptr;
}

// A menu without a movie and a movie without a root both give null and share one error line.
RE::Scaleform::GFx::ASMovieRootBase* GetMenuRoot(RE::IMenu* theMenu)
{
    if (!theMenu) {
        return nullptr;
    }
    ASMovieRootBase* root = theMenu->uiMovie ? theMenu->uiMovie->asMovieRoot : nullptr;
    if (root) {
        VPE_TRACE("result --> [{}] | params: theMenu [{}]", GetPointerAsHex(root), GetPointerAsHex(theMenu));
        return root;
    }
    VPE_ERROR("theMenu.root couldn't be found for IMenu at address: {}", GetPointerAsHex(theMenu));
    return nullptr;
}

bool InvokeAS3Function(std::string menuName, std::string functionPath)
{
    if (menuName.empty() || functionPath.empty()) {
        return false;
    }
    // Both lookups can be nested because GetMenuRoot accepts the null that GetMenu returns for a
    // menu that isn't open.
    ASMovieRootBase* root = GetMenuRoot(GetMenu(menuName, nullptr));
    if (!root) {
        return false;
    }
    return root->Invoke(functionPath.c_str(), nullptr, nullptr);
}

// The fault separates a null pointer inside the value from text that is empty for another reason.
// A truly empty string and an unsupported type both return empty text with kNone.
std::string GetValueAsText(const RE::Scaleform::GFx::Value& a_value, ValueTextFault& a_fault)
{
    a_fault = ValueTextFault::kNone;
    const auto& data = a_value.data;
    switch (static_cast<ValueType>(a_value.GetTypeCode())) {
    case ValueType::kString:
        // A managed string has one more level of indirection than a plain one: the value points to
        // a character pointer. Either level can be null, and each has its own fault.
        if (a_value.IsManaged()) {
            if (!data.managedString) {
                a_fault = ValueTextFault::kNullData;
                return {};
            }
            if (!*data.managedString) {
                a_fault = ValueTextFault::kNullChars;
                return {};
            }
            return *data.managedString;
        }
        if (!data.string) {
            a_fault = ValueTextFault::kNullData;
            return {};
        }
        return data.string;
    case ValueType::kStringW:
        if (!data.wideString) {
            a_fault = ValueTextFault::kNullData;
            return {};
        }
        return NarrowWide(data.wideString);
    case ValueType::kBoolean:
        // Only a stored 1 counts as true; any other content reads as "False".
        return data.boolean == 1 ? "True" : "False";
    case ValueType::kInt:
        return std::to_string(data.int32);
    case ValueType::kUInt:
        return std::to_string(data.uint32);
    case ValueType::kNumber:
        return FormatNumber(data.number);
    // Objects, arrays and other kinds without a text form return empty text and no fault.
    default:
        return {};
    }
}

// Empty text is the only sign of failure, so a variable that really holds an empty string looks
// the same to the caller as a missing one.
std::string GetAS3VariableAsString(std::string menuName, std::string path, RE::UI* ui)
{
    if (menuName.empty() || path.empty()) {
        return {};
    }
    RE::IMenu* menu = GetMenu(menuName, ui);
    if (!menu) {
        VPE_ERROR("theMenu is nullptr for MenuName: {}", EscapeLogText(menuName));
        return {};
    }
    ASMovieRootBase* root = GetMenuRoot(menu);
    if (!root) {
        VPE_ERROR("menuRoot is nullptr for IMenu at address: {}", GetAddressAsHex(AddressOf(menu), false));
        return {};
    }

    Value value;
    if (!root->GetVariable(&value, path.c_str())) {
        VPE_ERROR("bVarFound is false");
        return {};
    }
    ValueTextFault fault = ValueTextFault::kNone;
    std::string text = GetValueAsText(value, fault);
    if (fault == ValueTextFault::kNullData) {
        VPE_ERROR("ch is nullptr");
    } else if (fault == ValueTextFault::kNullChars) {
        VPE_ERROR("ch2 is nullptr");
    }
    if (text.empty()) {
        VPE_ERROR("returning empty string");
        return {};
    }
    return text;
}

// Changes a variable while keeping its current type. The last parameter is ignored: the menu is
// always looked up through the UI singleton. Strings and the three number kinds can be written;
// other kinds are refused.
bool SetAS3Variable(std::string menuName, std::string path, std::string newValue, RE::UI*)
{
    if (menuName.empty() || path.empty()) {
        return false;
    }
    RE::IMenu* menu = GetMenu(menuName, nullptr);
    if (!menu) {
        VPE_ERROR("theMenu is nullptr for MenuName: {}", EscapeLogText(menuName));
        return false;
    }
    ASMovieRootBase* root = GetMenuRoot(menu);
    if (!root) {
        VPE_ERROR("menuRoot is nullptr for IMenu at address: {}", GetAddressAsHex(AddressOf(menu), false));
        return false;
    }

    Value current;
    if (!root->GetVariable(&current, path.c_str())) {
        VPE_ERROR("bVarFound is false");
        return false;
    }

    ChangeKind kind = ClassifyForChange(current);
    ValueTextFault fault = ValueTextFault::kNone;
    std::string sOutput;
    const bool isString = current.Is(ValueType::kString);
    const bool isWide = current.Is(ValueType::kStringW);
    // A kind that isn't read here leaves sOutput empty, so after the warning it is turned away by
    // the empty check below.
    if (isString || isWide || kind.varType != 0) {
        sOutput = GetValueAsText(current, fault);
    } else {
        VPE_WARN("type [{}] is not implemented for value change", kind.name);
    }
    if (fault != ValueTextFault::kNone) {
        // All faults set varType to 0, but they stop at different checks. A wide string gets a
        // non-empty placeholder text, so it passes the empty check and fails the range check; the
        // other strings keep empty text and fail at the first one.
        if (isWide) {
            VPE_ERROR("ch is nullptr 03");
            sOutput = "error: value couldn't be returned";
        } else if (!current.IsManaged()) {
            VPE_ERROR("ch is nullptr 02");
        } else {
            VPE_ERROR("{}", fault == ValueTextFault::kNullData ? "ch is nullptr" : "ch2 is nullptr");
        }
        kind.varType = 0;
    }

    // This tests the current value, not the new one, so a string variable can be changed only
    // while it holds some text.
    if (sOutput.empty()) {
        VPE_ERROR("sOutput.size == 0");
        return false;
    }
    if (kind.varType < 1 || kind.varType > 7) {
        VPE_ERROR("iVarType is out of range");
        return false;
    }

    Value holder;
    // Strings take the new text exactly as given, spaces included. For the other kinds white space
    // is removed first, so "1 000" is handled as "1000".
    if (kind.varType == 1 || kind.varType == 2) {
        root->CreateString(&holder, newValue.c_str());
    } else {
        RemoveWhiteSpace(newValue);
        if (kind.varType == 4) {
            VPE_ERROR("changing bool type is currently not implemented");
            return false;
        }
        if (kind.varType == 3) {
            VPE_ERROR("value couldn't be changed");
            return false;
        }
        if (!OnlyCharactersOf(newValue, kind.allowed)) {
            VPE_ERROR("parameter was invalid for this type");
            return false;
        }
        // Used only for the log line, to name the conversion that failed.
        const std::string_view conversion = kind.varType == 5   ? "std::stoi"
                                            : kind.varType == 6 ? "std::stoul"
                                                                : "std::stod";
        std::int32_t asInt = 0;
        std::uint32_t asUInt = 0;
        double asNumber = 0.0;
        // Converting before the holder is created means that bad input ends the call with nothing
        // made in the movie. The character test alone isn't enough: "2147483648" has only digits,
        // yet std::stoi throws because it is out of range, and a lone "-" throws as well.
        try {
            if (kind.varType == 5) {
                asInt = std::stoi(newValue, nullptr, 10);
            } else if (kind.varType == 6) {
                asUInt = StoulThirtyTwoBit(newValue);
            } else {
                asNumber = std::stod(newValue);
            }
        } catch (const std::exception&) {
            VPE_ERROR("{} exception thrown for NewValue: {}", conversion, EscapeLogText(newValue));
            VPE_ERROR("parameter was invalid for this type");
            return false;
        }
        // the movie makes the holder; setting a number gives back the object it held
        root->CreateObject(&holder);
        if (kind.varType == 5) {
            holder.SetInt(asInt);
        } else if (kind.varType == 6) {
            holder.SetUInt(asUInt);
        } else {
            holder.SetNumber(asNumber);
        }
    }

    // The single new value goes through the array call, as one element starting at index 0.
    if (root->SetVariableArray(ASMovieRootBase::SetArrayType::kValue, path.c_str(), 0, &holder, 1,
                               ASMovieRootBase::SetVarType::kSticky)) {
        return true;
    }
    VPE_ERROR("value couldn't be changed");
    return false;
}

// Needs the star map menu to be open; a result of -1 means there was no reading, not an amount.
float ReadStarMapFuelAmount()
{
    return ReadStarMapFuel(kStarMapFuelAmountPath);
}

float ReadStarMapFuelData()
{
    return ReadStarMapFuel(kStarMapFuelDataPath);
}
