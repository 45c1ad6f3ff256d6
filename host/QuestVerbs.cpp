/*
 * Builds simulated quests in the sim::Quests singleton from scenario steps: aliases are made
 * first, then the quest that owns them, and a later step can put references into those aliases.
 * The handlers keep no state of their own and pass everything through that singleton, so a quest's
 * alias has to be added before it can be filled. A handler that refuses its input returns false
 * with a_error set. The rule table handed out at the end ties the action words to the handlers.
 */
#include "QuestVerbs.h"

#include <cstdio>
#include <vector>

#include "ActionText.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"
#include "Scenario.h"
#include "sim/Quests.h"
#include "sim/ScriptMachine.h"

namespace host::QuestVerbs {
namespace {

// N[:NAME],... as aliases of the kind.
bool AddAliases(std::uint32_t a_quest, const std::string& a_list, sim::AliasKind a_kind,
                std::vector<RE::BGSBaseAlias*>& a_out, std::string& a_error)
{
    for (const std::string& entry : SplitAt(a_list, ',')) {
        // The first colon splits the ID from the name: 3:Boss gives ID 3 and the name Boss. A bare
        // 4 has no colon, so substr takes the whole entry and the name stays empty.
        const auto colon = entry.find(':');
        const auto id = ParseUnsigned(entry.substr(0, colon), a_error);
        if (!id) {
            return false;
        }
        const std::string name = colon == std::string::npos ? std::string() : (entry.substr(colon + 1));
        a_out.push_back(
            sim::Quests::Get().AddAlias({.quest = a_quest, .id = *id, .name = name, .kind = a_kind}));
    }
    return true;
}

bool AddQuest(const ActionText& a_quest, std::string& a_error)
{
    const std::uint32_t id = a_quest.ids.at(0);
    // Both kinds go into this one vector, references before locations, whatever order the step
    // wrote them in, and the quest receives them in that order.
    std::vector<RE::BGSBaseAlias*> aliases;
    const auto& options = a_quest.options;
    if (const auto it = options.find("aliases");
        it != options.end() && !AddAliases(id, it->second, sim::AliasKind::kReference, aliases, a_error)) {
        return false;
    }
    if (const auto it = options.find("locations");
        it != options.end() && !AddAliases(id, it->second, sim::AliasKind::kLocation, aliases, a_error)) {
        return false;
    }
    RE::TESQuest* quest = sim::Quests::Get().AddQuest({.id = id}, aliases);
    if (options.contains("running")) {
        // auto makes a copy, so the quest is appended to the copy and the whole list is set again;
        // quests already running keep their places.
        auto running = sim::Quests::Get().RunningQuests();
        running.push_back(quest);
        sim::Quests::Get().SetRunningQuests(running);
    }
    std::printf("quest | 0x%X with %zu alias%s\n", id, aliases.size(), aliases.size() == 1 ? "" : "es");
    return true;
}

bool Fill(const ActionText& a_fill, std::string& a_error)
{
    const std::uint32_t quest = a_fill.ids.at(0);
    const std::uint32_t id = a_fill.ids.at(1);
    RE::BGSBaseAlias* alias = sim::Quests::Get().FindAlias(quest, id);
    // The kind check has to pass before the static_cast below. A location alias is refused with
    // the same message as a missing one.
    if (!alias || !RE::BGSRefAlias::IsKindOf(alias)) {
        a_error = "the quest " + HexID(quest) + " has no reference alias " + std::to_string(id);
        return false;
    }
    RE::TESObjectREFR* ref = nullptr;
    // An ID of 0 skips the lookup and leaves ref null, so the alias is set to nothing; a nonzero
    // ID that finds no reference fails instead.
    if (a_fill.ids.at(2) && !(ref = FindForm<RE::TESObjectREFR>(a_fill.ids[2], "reference", a_error))) {
        return false;
    }
    sim::Quests::Get().SetAliasReference(static_cast<RE::BGSRefAlias*>(alias), ref);
    std::printf("quest | alias 0x%X/%u holds %s\n", quest, id,
                ref ? sim::ToString(sim::Value::Form(ref)).c_str() : "nothing");
    return true;
}

bool Result(const ActionText& a_text, std::string&)
{
    // Here the first number is the return value itself, not a form ID.
    sim::Quests::Get().SetClearAllAliasesResult(a_text.ids.at(0));
    std::printf("quest | clearing aliases returns %u\n", a_text.ids[0]);
    return true;
}

bool NoRunning(const ActionText&, std::string&)
{
    sim::Quests::Get().SetRunningQuestsPresent(false);
    std::printf("quest | the game's running-quest list holds null from now on\n");
    return true;
}

// clang-format off
const ActionRule kRules[] = {
    {"add", {"ID"}, {"aliases=N[:NAME],...", "locations=N[:NAME],...", "running"}, AddQuest,
     "a quest whose alias array holds reference aliases of those IDs and names, then location aliases; running: "
     "appended to the game's running quests"},
    {"fill", {"QUEST", "ALIAS", "REF|none"}, {}, Fill,
     "the quest's reference alias holds the reference, which carries the alias in its alias-instance data"},
    {"result", {"N"}, {}, Result, "what the game's clear-all-aliases call returns"},
    {"no-running", {}, {}, NoRunning, "the running-quest list's variable holds null"},
};
// clang-format on

} // namespace

std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::QuestVerbs
