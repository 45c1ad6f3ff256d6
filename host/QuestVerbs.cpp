#include "QuestVerbs.h"

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "GameRun.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSRefAlias.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESQuest.h"
#include "RE/T/TESTopicInfo.h"
#include "sim/Dialogue.h"
#include "sim/Quests.h"
#include "sim/Ship.h"
#include "sim/World.h"

namespace host::QuestVerbs {
namespace {

constexpr const char* kQuestUsage = "quest needs add ID [aliases=N[:NAME],...] [locations=N[:NAME],...] "
                                    "[running], fill QUEST ALIAS REF|none, result N or no-running";
constexpr const char* kDialogueUsage = "dialogue needs info ID [responses=TEXT[:KEYWORD],...], topic ID "
                                       "[quest=ID] [infos=ID,...] or said ACTOR [TEXT]";
constexpr const char* kShipUsage = "ship needs hud [speed=TEXT] [weapon1=TEXT] [weapon2=TEXT] [weapon3=TEXT] "
                                   "[reverse=true|false|TEXT], home REF|none or on REF SHIP|none";

// An action, its IDs ("none" is 0), key=value options and bare flags, and the rest of the line.
struct Literal
{
    std::string action;
    std::vector<std::uint32_t> ids;
    std::map<std::string, std::string> options;
    std::string text; // "dialogue said": what follows the actor
};

// "_" stands for a blank in texts given on the line.
std::string Blanks(std::string a_text)
{
    for (char& c : a_text) {
        if (c == '_') {
            c = ' ';
        }
    }
    return a_text;
}

std::vector<std::string> Split(const std::string& a_text, char a_separator)
{
    std::vector<std::string> parts;
    std::istringstream in(a_text);
    for (std::string part; std::getline(in, part, a_separator);) {
        parts.push_back(part);
    }
    return parts;
}

// Reads the action's IDs ("none" allowed where a_none) and then options, as the usage says.
bool ParseLiteral(const std::string& a_rest, const std::map<std::string, std::size_t>& a_idCounts,
                  bool a_none, Literal& a_out, std::string& a_error, const char* a_usage)
{
    std::istringstream in(a_rest);
    in >> a_out.action;
    const auto count = a_idCounts.find(a_out.action);
    if (count == a_idCounts.end()) {
        a_error = a_usage;
        return false;
    }
    for (std::size_t i = 0; i < count->second; ++i) {
        std::string word;
        if (!(in >> word)) {
            a_error = a_usage;
            return false;
        }
        if (a_none && word == "none") {
            a_out.ids.push_back(0);
            continue;
        }
        const auto id = ParseUnsigned(word, a_error);
        if (!id) {
            return false;
        }
        a_out.ids.push_back(*id);
    }
    std::string rest;
    std::getline(in >> std::ws, rest);
    a_out.text = rest;
    std::istringstream words(rest);
    for (std::string word; words >> word;) {
        const auto eq = word.find('=');
        a_out.options[word.substr(0, eq)] = eq == std::string::npos ? std::string() : word.substr(eq + 1);
    }
    return true;
}

// The form of that ID when it is of the class (what: the class as the error names it).
template <class T> T* Find(std::uint32_t a_id, const char* a_what, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    char text[96];
    if (!form) {
        std::snprintf(text, sizeof(text), "the game has no form 0x%X", a_id);
        a_error = text;
        return nullptr;
    }
    if (!T::MatchesFormType(form->formTypeCode)) {
        std::snprintf(text, sizeof(text), "form 0x%X is no %s", a_id, a_what);
        a_error = text;
        return nullptr;
    }
    return static_cast<T*>(form);
}

// N[:NAME],... as aliases of the kind.
bool AddAliases(std::uint32_t a_quest, const std::string& a_list, sim::AliasKind a_kind,
                std::vector<RE::BGSBaseAlias*>& a_out, std::string& a_error)
{
    for (const std::string& entry : Split(a_list, ',')) {
        const auto colon = entry.find(':');
        const auto id = ParseUnsigned(entry.substr(0, colon), a_error);
        if (!id) {
            return false;
        }
        const std::string name = colon == std::string::npos ? std::string() : Blanks(entry.substr(colon + 1));
        a_out.push_back(
            sim::Quests::Get().AddAlias({.quest = a_quest, .id = *id, .name = name, .kind = a_kind}));
    }
    return true;
}

bool AddQuest(const Literal& a_quest, std::string& a_error)
{
    const std::uint32_t id = a_quest.ids.at(0);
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
        auto running = sim::Quests::Get().RunningQuests();
        running.push_back(quest);
        sim::Quests::Get().SetRunningQuests(running);
    }
    std::printf("quest | 0x%X with %zu alias%s\n", id, aliases.size(), aliases.size() == 1 ? "" : "es");
    return true;
}

bool Fill(const Literal& a_fill, std::string& a_error)
{
    const std::uint32_t quest = a_fill.ids.at(0);
    const std::uint32_t id = a_fill.ids.at(1);
    RE::BGSBaseAlias* alias = sim::Quests::Get().FindAlias(quest, id);
    if (!alias || !RE::BGSRefAlias::IsKindOf(alias)) {
        char text[96];
        std::snprintf(text, sizeof(text), "the quest 0x%X has no reference alias %u", quest, id);
        a_error = text;
        return false;
    }
    RE::TESObjectREFR* ref = nullptr;
    if (a_fill.ids.at(2) && !(ref = Find<RE::TESObjectREFR>(a_fill.ids[2], "reference", a_error))) {
        return false;
    }
    sim::Quests::Get().SetAliasReference(static_cast<RE::BGSRefAlias*>(alias), ref);
    std::printf("quest | alias 0x%X/%u holds %s\n", quest, id,
                ref ? sim::ToString(sim::Value::Form(ref)).c_str() : "nothing");
    return true;
}

// TEXT[:KEYWORD],... ("_" for blanks; an empty TEXT holds nothing).
bool AddInfo(const Literal& a_info, std::string& a_error)
{
    std::vector<sim::ResponseData> responses;
    if (const auto it = a_info.options.find("responses"); it != a_info.options.end()) {
        for (const std::string& entry : Split(it->second, ',')) {
            const auto colon = entry.find(':');
            sim::ResponseData response;
            if (colon != 0 && !entry.empty()) {
                response.text = Blanks(entry.substr(0, colon));
            }
            if (colon != std::string::npos) {
                const auto id = ParseUnsigned(entry.substr(colon + 1), a_error);
                if (!id || !(response.archetype = Find<RE::BGSKeyword>(*id, "keyword", a_error))) {
                    return false;
                }
            }
            responses.push_back(std::move(response));
        }
    }
    sim::Dialogue::AddTopicInfo({.id = a_info.ids.at(0)}, responses);
    std::printf("dialogue | info 0x%X with %zu response%s\n", a_info.ids[0], responses.size(),
                responses.size() == 1 ? "" : "s");
    return true;
}

bool AddTopic(const Literal& a_topic, std::string& a_error)
{
    sim::TopicData data{.form = {.id = a_topic.ids.at(0)}};
    const auto& options = a_topic.options;
    if (const auto it = options.find("quest"); it != options.end()) {
        const auto id = ParseUnsigned(it->second, a_error);
        if (!id || !(data.owner = Find<RE::TESQuest>(*id, "quest", a_error))) {
            return false;
        }
    }
    if (const auto it = options.find("infos"); it != options.end()) {
        for (const std::string& entry : Split(it->second, ',')) {
            const auto id = ParseUnsigned(entry, a_error);
            if (!id) {
                return false;
            }
            RE::TESTopicInfo* info = nullptr;
            if (*id && !(info = Find<RE::TESTopicInfo>(*id, "topic info", a_error))) {
                return false;
            }
            data.infos.push_back(info);
        }
    }
    sim::Dialogue::AddTopic(data);
    std::printf("dialogue | topic 0x%X with %zu info%s\n", data.form.id, data.infos.size(),
                data.infos.size() == 1 ? "" : "s");
    return true;
}

bool Said(const Literal& a_said, std::string& a_error)
{
    auto* actor = Find<RE::Actor>(a_said.ids.at(0), "actor", a_error);
    if (!actor) {
        return false;
    }
    sim::Dialogue::SetLastSaid(actor, a_said.text.empty() ? std::nullopt : std::optional(a_said.text));
    std::printf("dialogue | %s last said \"%s\"\n", sim::ToString(sim::Value::Form(actor)).c_str(),
                a_said.text.c_str());
    return true;
}

} // namespace

bool ParseQuest(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    Literal quest;
    if (!ParseLiteral(a_rest, {{"add", 1}, {"fill", 3}, {"result", 1}, {"no-running", 0}}, true, quest,
                      a_error, kQuestUsage)) {
        return false;
    }
    a_parsed = quest;
    return true;
}

bool Quest(GameRun&, const Step& a_step, std::string& a_error)
{
    const auto& quest = Parsed<Literal>(a_step);
    if (quest.action == "add") {
        return AddQuest(quest, a_error);
    }
    if (quest.action == "fill") {
        return Fill(quest, a_error);
    }
    if (quest.action == "result") {
        sim::Quests::Get().SetClearAllAliasesResult(quest.ids.at(0));
        std::printf("quest | clearing aliases returns %u\n", quest.ids[0]);
        return true;
    }
    sim::Quests::Get().SetRunningQuestsPresent(false);
    std::printf("quest | the game's running-quest list holds null from now on\n");
    return true;
}

bool ParseDialogue(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    Literal dialogue;
    if (!ParseLiteral(a_rest, {{"info", 1}, {"topic", 1}, {"said", 1}}, false, dialogue, a_error,
                      kDialogueUsage)) {
        return false;
    }
    a_parsed = dialogue;
    return true;
}

bool Dialogue(GameRun&, const Step& a_step, std::string& a_error)
{
    const auto& dialogue = Parsed<Literal>(a_step);
    if (dialogue.action == "info") {
        return AddInfo(dialogue, a_error);
    }
    if (dialogue.action == "topic") {
        return AddTopic(dialogue, a_error);
    }
    return Said(dialogue, a_error);
}

bool ParseShip(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    Literal ship;
    if (!ParseLiteral(a_rest, {{"hud", 0}, {"home", 1}, {"on", 2}}, true, ship, a_error, kShipUsage)) {
        return false;
    }
    if (ship.action == "hud") {
        for (const auto& [key, value] : ship.options) {
            if (key != "speed" && key != "weapon1" && key != "weapon2" && key != "weapon3" &&
                key != "reverse") {
                a_error = kShipUsage;
                return false;
            }
        }
    }
    a_parsed = ship;
    return true;
}

bool Ship(GameRun&, const Step& a_step, std::string& a_error)
{
    const auto& ship = Parsed<Literal>(a_step);
    if (ship.action == "hud") {
        sim::ShipHud hud;
        for (const auto& [key, value] : ship.options) {
            if (key == "speed") {
                hud.speed = Blanks(value);
            } else if (key == "reverse") {
                hud.reverse = value == "true"    ? sim::InterfaceValue::Bool(true)
                              : value == "false" ? sim::InterfaceValue::Bool(false)
                                                 : sim::InterfaceValue::ManagedString(Blanks(value));
            } else {
                hud.weapons.at(static_cast<std::size_t>(key.back() - '1')) = Blanks(value);
            }
        }
        if (!sim::Ship::OpenHud(hud)) {
            a_error = "the game heap is exhausted";
            return false;
        }
        std::printf("ship | SpaceshipHudMenu open\n");
        return true;
    }
    std::vector<RE::TESObjectREFR*> refs;
    for (const std::uint32_t id : ship.ids) {
        RE::TESObjectREFR* ref = nullptr;
        if (id && !(ref = Find<RE::TESObjectREFR>(id, "reference", a_error))) {
            return false;
        }
        refs.push_back(ref);
    }
    const auto text = [](const RE::TESObjectREFR* a_ref) {
        return a_ref ? sim::ToString(sim::Value::Form(const_cast<RE::TESObjectREFR*>(a_ref)))
                     : std::string("none");
    };
    if (ship.action == "home") {
        sim::Ship::SetHomeShip(refs.at(0));
        std::printf("ship | the player's home ship is %s\n", text(refs[0]).c_str());
        return true;
    }
    if (!refs.at(0)) {
        a_error = "ship on needs a reference";
        return false;
    }
    sim::Ship::SetShipOf(refs[0], refs.at(1));
    std::printf("ship | %s is on %s\n", text(refs[0]).c_str(), text(refs[1]).c_str());
    return true;
}

} // namespace host::QuestVerbs
