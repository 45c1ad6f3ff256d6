#pragma once

// The short texts every log line, trace and dump uses for forms, references, form IDs and the clock.
// None keeps state; null objects give fixed texts, never a failure.

#include <cstdint>
#include <string>
#include <string_view>

namespace RE {
class TESForm;
class TESObjectREFR;
} // namespace RE

// "[<address> | <form ID>]" with, each when its switch is on and in this order, the form type's name,
// the file index ("1|0x1"), the full name and the editor ID; missing parts read "{unknown_type}",
// "{unnamed}" and "{no_edid}". A null form gives "!!! ERROR: nullptr form !!!".
std::string GetFormAsString(const RE::TESForm* a_form, bool a_withType = false, bool a_withModIndex = false,
                            bool a_withFullName = false, bool a_withEditorID = false);
// The same text appended to a_out (for lines built in one reused buffer).
void AppendFormAsString(std::string& a_out, const RE::TESForm* a_form, bool a_withType, bool a_withModIndex,
                        bool a_withFullName, bool a_withEditorID);

// The same frame for a reference: the type part is the decimal type code of its virtual type query,
// and its name part (display name, else the base object's name, else "{unnamed}") is always present.
std::string GetReferenceAsString(RE::TESObjectREFR* a_ref, bool a_withType, bool a_withModIndex,
                                 bool a_withEditorID);

// Eight upper-case hexadecimal digits ("0001A2B3"); 0 gives "".
std::string GetUIntAsHexFormID(std::uint32_t a_value);
void AppendUIntAsHexFormID(std::string& a_out, std::uint32_t a_value);

// The form's ID as eight upper-case hexadecimal digits ("00000000" for ID 0); null gives "".
std::string GetFormIDAsHex(const RE::TESForm* a_form);

// The local time now, "2026-12-26 22:06:17.00123" (or "2026-12-26_22-06-17.00123" for file names):
// the milliseconds are zero-filled to five digits.
std::string GetTimestamp(bool a_forFileName);

// The same text held in place, for names and lines built without storage of their own.
class Timestamp
{
public:
    explicit Timestamp(bool a_forFileName) noexcept;

    std::string_view view() const noexcept { return std::string_view(text_, size_); }

private:
    char text_[96];
    std::size_t size_{0};
};
