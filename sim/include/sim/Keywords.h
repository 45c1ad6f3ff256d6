#pragma once

// Keywords the game keeps beyond the forms' own: the two workshop keywords (the variables at
// RE::ID::BGSKeyword) and references linked through a keyword.

namespace RE {
class BGSKeyword;
class TESObjectREFR;
} // namespace RE

namespace sim {

struct Keywords
{
    // Null leaves a variable holding null, as a new game has them.
    static void SetWorkshopKeywords(RE::BGSKeyword* a_itemKeyword, RE::BGSKeyword* a_workshopKeyword);
    // The reference the game's linked-reference lookup gives for the reference and keyword.
    static void Link(const RE::TESObjectREFR* a_ref, const RE::BGSKeyword* a_keyword,
                     RE::TESObjectREFR* a_target);
};

} // namespace sim
