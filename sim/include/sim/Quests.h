#pragma once

// The simulated game's quest aliases: alias objects on the game heap with the game's alias virtual
// tables, so the kit and the script machine tell them apart from forms and from each other as the
// game does. A new sim::Game forgets them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace RE {
class BGSBaseAlias;
class BGSRefAlias;
class TESObjectREFR;
} // namespace RE

namespace sim {

// The alias classes, in the order of RE::ID::BGSBaseAlias::KindVtables.
enum class AliasKind : std::size_t
{
    kReference = 0,
    kLocation = 1,
    kRefCollection = 2,
};

struct AliasData
{
    std::uint32_t quest{0}; // form ID of the owning quest; the world keeps it, the object does not
    std::uint32_t id{0};    // the alias ID (0x20)
    std::string name{};     // the alias name (0x08); "" is a fixed string that holds nothing
    AliasKind kind{AliasKind::kReference};
};

class Quests
{
public:
    // The process's quests; they live as long as the process.
    static Quests& Get();

    Quests(const Quests&) = delete;
    Quests& operator=(const Quests&) = delete;

    // Forgets every alias. sim::Game calls it when it starts.
    void Reset();

    // An alias of the data's class; null when the game heap is exhausted.
    RE::BGSBaseAlias* AddAlias(const AliasData& a_data);
    // A reference alias (the data's kind is ignored).
    RE::BGSRefAlias* AddReferenceAlias(AliasData a_data);

    // The first alias made with that quest and alias ID, or null.
    RE::BGSBaseAlias* FindAlias(std::uint32_t a_quest, std::uint32_t a_id) const;
    // The owning quest's form ID of an alias made here.
    std::optional<std::uint32_t> QuestOf(const RE::BGSBaseAlias* a_alias) const;

    // Fills the reference alias with the reference (null empties it); the game's alias-reference call
    // answers with it.
    void SetAliasReference(const RE::BGSRefAlias* a_alias, RE::TESObjectREFR* a_ref);
    // The reference the alias holds, or null.
    RE::TESObjectREFR* AliasReference(const RE::BGSRefAlias* a_alias) const;

    // True when the object is a game-heap object whose virtual table is an alias class's: how the
    // script machine tells an alias from a form. Reads nothing outside the game heap.
    static bool IsAlias(const void* a_object);

    struct Impl;

private:
    Quests();
    ~Quests();

    std::unique_ptr<Impl> impl_;
};

} // namespace sim
