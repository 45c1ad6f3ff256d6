/*
 * Turns forms, references, form IDs and the clock into short text for logs and file names. Form
 * text is appended piece by piece to the caller's string, and the versions that return a string
 * wrap the appending ones. References take a separate path that joins small strings from the local
 * helpers, yet gives the same bracketed layout with parts split by " | ". Missing names become
 * placeholders, so a requested part keeps its place in the line.
 */
#include "Helpers/FormText.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "Helpers/CodeBytes.h"
#include "Helpers/Names.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"

namespace {

constexpr const char* kNullFormText = "!!! ERROR: nullptr form !!!";

// "[<address> | <form ID>": the frame's opening shared by forms and references.
std::string OpenFrame(const RE::TESForm& a_form)
{
    return "[" + GetAddressAsHex(reinterpret_cast<std::uintptr_t>(&a_form), false) + " | " +
           GetUIntAsHexFormID(a_form.formID);
}

std::string FileIndexPart(const RE::TESForm& a_form)
{
    // Decimal, then hex: index 254 gives " | 254|0xFE".
    return fmt::format(" | {}|0x{:X}", a_form.fileIndex, a_form.fileIndex);
}

// A name from game data, kept on one line.
std::string NamedPart(const std::string& a_text, const char* a_missing)
{
    return " | " + (a_text.empty() ? std::string(a_missing) : EscapeLogText(a_text));
}

} // namespace

std::string GetFormAsString(const RE::TESForm* a_form, bool a_withType, bool a_withModIndex,
                            bool a_withFullName, bool a_withEditorID)
{
    std::string text;
    AppendFormAsString(text, a_form, a_withType, a_withModIndex, a_withFullName, a_withEditorID);
    return text;
}

void AppendFormAsString(std::string& a_out, const RE::TESForm* a_form, bool a_withType, bool a_withModIndex,
                        bool a_withFullName, bool a_withEditorID)
{
    // A null form appends only the error text, without brackets, and leaves what the string
    // already holds.
    if (!a_form) {
        a_out += kNullFormText;
        return;
    }
    // the frame "[<address> | <form ID>", then the parts asked for, names kept on one line
    const auto out = std::back_inserter(a_out);
    fmt::format_to(out, "[{:X} | ", reinterpret_cast<std::uintptr_t>(a_form));
    AppendUIntAsHexFormID(a_out, a_form->formID);
    const auto named = [&](std::string_view a_text, const char* a_missing) {
        a_out += " | ";
        if (a_text.empty()) {
            a_out += a_missing;
        } else {
            AppendEscapedLogText(a_out, a_text);
        }
    };
    if (a_withType) {
        const char* name = RE::TESForm::GetFormTypeName(a_form->formTypeCode);
        named(name ? name : "", "{unknown_type}");
    }
    if (a_withModIndex) {
        fmt::format_to(out, " | {}|0x{:X}", a_form->fileIndex, a_form->fileIndex);
    }
    if (a_withFullName) {
        named(GetTESFullNameView(a_form), "{unnamed}");
    }
    if (a_withEditorID) {
        named(GetEditorIDView(a_form), "{no_edid}");
    }
    a_out += ']';
}

std::string GetReferenceAsString(RE::TESObjectREFR* a_ref, bool a_withType, bool a_withModIndex,
                                 bool a_withEditorID)
{
    if (!a_ref) {
        return kNullFormText;
    }
    std::string text = OpenFrame(*a_ref);
    if (a_withType) {
        // The type is written here as its number, where AppendFormAsString writes its name.
        text += " | " + std::to_string(a_ref->GetFormTypeCode());
    }
    if (a_withModIndex) {
        text += FileIndexPart(*a_ref);
    }
    // The reference's own name wins; the name of its base object is used only when that is empty.
    std::string name = GetReferenceName(a_ref);
    if (name.empty()) {
        name = GetTESFullNameNative(a_ref->data_objectReference);
    }
    text += NamedPart(name, "{unnamed}");
    if (a_withEditorID) {
        text += NamedPart(GetEditorID(a_ref), "{no_edid}");
    }
    return text + "]";
}

std::string GetUIntAsHexFormID(std::uint32_t a_value)
{
    std::string text;
    AppendUIntAsHexFormID(text, a_value);
    return text;
}

void AppendUIntAsHexFormID(std::string& a_out, std::uint32_t a_value)
{
    // Zero appends nothing, so a form with ID 0 leaves that part of the frame blank; 0x14 gives
    // "00000014".
    if (a_value != 0) {
        fmt::format_to(std::back_inserter(a_out), "{:08X}", a_value);
    }
}

std::string GetFormIDAsHex(const RE::TESForm* a_form)
{
    // An empty result means a null form; an ID of 0 still gives "00000000".
    return a_form ? fmt::format("{:08X}", a_form->formID) : std::string();
}

Timestamp::Timestamp(bool a_forFileName) noexcept
{
    // the clock in the 100-nanosecond units of the game's platform, split as it splits them
    using Units = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto units = std::chrono::floor<Units>(OS::WallClockNow().time_since_epoch()).count();
    // Rounds down before the epoch too, which keeps the remainder non-negative: -1 unit gives
    // second -1 and millisecond 999.
    const std::int64_t seconds = units >= 0 ? units / 10'000'000 : -((-units + 9'999'999) / 10'000'000);
    const std::int64_t millis = (units - seconds * 10'000'000) / 10'000;

    const std::tm local = OS::LocalTime(static_cast<std::time_t>(seconds));
    // numeric fields only, which read the same in every locale
    char date[64];
    const std::size_t size =
        std::strftime(date, sizeof(date), a_forFileName ? "%F_%H-%M-%S" : "%F %H:%M:%S", &local);
    const auto end = fmt::format_to_n(text_, sizeof(text_), "{}.{:05}", std::string_view(date, size), millis);
    // The formatter reports the untruncated length, so it is capped at what the buffer holds.
    size_ = std::min(end.size, sizeof(text_));
}

std::string GetTimestamp(bool a_forFileName)
{
    return std::string(Timestamp(a_forFileName).view());
}
