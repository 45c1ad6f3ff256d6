#pragma once

// The simulated game's quests and their aliases: alias objects on the game heap with the game's alias
// virtual tables, so the kit and the script machine tell them apart from forms and from each other as
// the game does; quest forms with their alias arrays; the game's list of running quests; and the game's
// clear-all-aliases call. Filling a reference alias writes the alias-instance extra data of the
// reference it holds, as the game keeps it. A new sim::Game forgets them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/Forms.h"

namespace RE {
class BGSBaseAlias;
class BGSRefAlias;
class TESObjectREFR;
class TESQuest;
} // namespace RE

namespace sim {

class ModuleImage;

namespace world {
void PlaceQuests(ModuleImage& a_image);
void ResetQuests();
} // namespace world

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

    // An alias of the data's class; null when the game heap is exhausted.
    RE::BGSBaseAlias* AddAlias(const AliasData& a_data);
    // A reference alias (the data's kind is ignored).
    RE::BGSRefAlias* AddReferenceAlias(AliasData a_data);

    // The first alias made with that quest and alias ID, or null.
    RE::BGSBaseAlias* FindAlias(std::uint32_t a_quest, std::uint32_t a_id) const;
    // The owning quest's form ID of an alias made here.
    std::optional<std::uint32_t> QuestOf(const RE::BGSBaseAlias* a_alias) const;

    // A quest form (type QUST unless the data gives one) whose alias array holds the entries as given
    // (nulls included; an empty list leaves a null array pointer).
    RE::TESQuest* AddQuest(const FormData& a_data, const std::vector<RE::BGSBaseAlias*>& a_aliases = {});

    // Fills the reference alias with the reference (null empties it); the game's alias-reference call
    // answers with it. The reference the alias held loses the alias's entry in its alias-instance extra
    // data, the new one gains it (the quest as the form lookup finds the alias's quest ID then); a
    // reference without an extra-data list keeps none.
    void SetAliasReference(const RE::BGSRefAlias* a_alias, RE::TESObjectREFR* a_ref);
    // The reference the alias holds, or null.
    RE::TESObjectREFR* AliasReference(const RE::BGSRefAlias* a_alias) const;
    // Calls of the game's alias-reference call since the game started.
    std::size_t AliasReferenceCalls() const;

    // The game's running-quest object (at RE::ID::RunningQuests::Singleton) holds the entries as given;
    // a new game's holds none. false: the game's variable holds null.
    void SetRunningQuests(const std::vector<RE::TESQuest*>& a_quests);
    // The entries the running-quest object holds now.
    std::vector<RE::TESQuest*> RunningQuests() const;
    void SetRunningQuestsPresent(bool a_present);

    // The game's clear-all-aliases call empties every reference alias of the quest's alias array and
    // returns this value (a new game: 0).
    void SetClearAllAliasesResult(std::uint64_t a_result);
    struct ClearCall
    {
        const RE::TESQuest* quest;
        std::uint32_t valueSeen; // the game value at RE::ID::TESQuest::ClearAllAliasesValue during the call
    };
    std::vector<ClearCall> ClearCalls() const;
    // The game value the call reads, as it is now (a new game: 0).
    static std::uint32_t ClearAllAliasesValue();

    // True when the object is a game-heap object whose virtual table is an alias class's: how the
    // script machine tells an alias from a form. Reads nothing outside the game heap.
    static bool IsAlias(const void* a_object);

    struct Impl;

    // The game's clear-all-aliases call, as its entry in the image runs it.
    std::uint64_t ClearAllAliasesCall(RE::TESQuest* a_quest);
    // The game's alias-reference call, as its entry in the image runs it.
    RE::TESObjectREFR* AliasReferenceCall(const RE::BGSRefAlias* a_alias);

private:
    // the world's quests area: places the game's quest calls and, for a new game, forgets every alias
    friend void world::PlaceQuests(ModuleImage& a_image);
    friend void world::ResetQuests();
    Quests();
    ~Quests();

    std::unique_ptr<Impl> impl_;
};

} // namespace sim
