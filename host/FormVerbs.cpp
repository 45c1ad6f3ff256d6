/*
 * Carries out the actions that build simulated game data from scenario text. A handler reads the
 * words, IDs and options of an ActionText, resolves the forms they name, and passes the outcome to
 * sim::World, sim::DataHandler, sim::FormLists or sim::Keywords. Named forms must exist by then,
 * since a failed lookup ends the action with false and its message travels back through a_error.
 * The rule table at the end binds an action's name, arguments and options to its handler, and
 * Actions() hands that table out, so a new action needs a handler and a row.
 */
#include "FormVerbs.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ActionText.h"
#include "RE/B/BGSKeyword.h"
#include "RE/B/BGSMod.h"
#include "RE/T/TESDataHandler.h"
#include "RE/T/TESFile.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectMISC.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/DataHandler.h"
#include "sim/FormLists.h"
#include "sim/Keywords.h"
#include "sim/World.h"

namespace host::FormVerbs {
namespace {

using RE::FormType;

// Types whose forms have a layout of their own, made by the action or verb named.
struct OwnBuilder
{
    FormType type;
    const char* builder;
};
// Add refuses these types and puts the builder text into its message. That message is formatted
// into 96 bytes: with a two-digit type, 47 characters are left for the builder, and snprintf cuts
// a longer one.
constexpr OwnBuilder kOwnBuilders[] = {
    {FormType::kREFR, "ref place"},    {FormType::kACHR, "inventory actor"},
    {FormType::kFLST, "form list"},    {FormType::kOTFT, "form outfit"},
    {FormType::kDFOB, "form default"}, {FormType::kCNDF, "ref condition"},
};

// Plugin matches the name against kind= and shows it again when a file turns out to have another
// kind.
struct Sizes
{
    const char* name;
    sim::DataHandler::FileKind kind;
};
// The order has to match the lists array in Plugin, which pairs the two by index: full with files,
// small with smallFiles, medium with mediumFiles.
constexpr Sizes kKinds[] = {
    {"full", sim::DataHandler::FileKind::kFull},
    {"small", sim::DataHandler::FileKind::kSmall},
    {"medium", sim::DataHandler::FileKind::kMedium},
};

// The forms of an ID list option; 0 stands for a null entry where a_nulls allows it.
bool FormsOf(const ActionText& a_text, const char* a_option, bool a_nulls, std::vector<RE::TESForm*>& a_out,
             std::string& a_error)
{
    const auto text = a_text.Option(a_option);
    // A missing option counts as success and leaves a_out untouched, so callers see an empty
    // vector rather than an error.
    if (!text) {
        return true;
    }
    const auto ids = ParseIDList(a_option, *text, a_error);
    if (!ids) {
        return false;
    }
    for (const std::uint32_t id : *ids) {
        // A null keeps its place in the list: entries=0,0x10 gives nullptr, then form 0x10. Where
        // a_nulls is false, 0 goes through the lookup like any other ID.
        if (id == 0 && a_nulls) {
            a_out.push_back(nullptr);
            continue;
        }
        RE::TESForm* form = FindAnyForm(id, a_error);
        // a_out may already hold the forms found before the failing ID, so a caller has to drop it
        // on false.
        if (!form) {
            return false;
        }
        a_out.push_back(form);
    }
    return true;
}

// The fields every action's form takes from its options.
void FormDataOf(const ActionText& a_text, sim::FormData& a_data)
{
    // at() throws on an action without IDs instead of reading past the end; the rules whose
    // handlers call this start with ID.
    a_data.id = a_text.ids.at(0);
    a_data.editorID = a_text.Option("editor");
    a_data.fullName = a_text.Option("name");
    if (const auto files = a_text.Option("files")) {
        std::size_t start = 0;
        // The loop ends at the break; its condition just keeps an empty value from adding an empty
        // name. For A.esm,B.esm the first pass takes 5 characters from 0 and moves start to 6; the
        // second finds no comma, and substr clips the huge count to the rest of the text.
        while (!files->empty()) {
            const auto comma = files->find(',', start);
            a_data.files.push_back(files->substr(start, comma - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
}

bool Add(const ActionText& a_text, std::string& a_error)
{
    const std::uint32_t type = a_text.ids[1];
    // Has to come before the cast to eight bits below, where 0x122 would turn into 0x22 and make
    // an armor.
    if (type > 0xFF) {
        a_error = "form add needs a form type from 0 to 0xFF";
        return false;
    }
    for (const auto& own : kOwnBuilders) {
        if (static_cast<std::uint32_t>(own.type) == type) {
            char text[96];
            std::snprintf(text, sizeof(text), "form add makes no form of type 0x%X: %s makes them", type,
                          own.builder);
            a_error = text;
            return false;
        }
    }
    sim::FormData data{.type = static_cast<std::uint8_t>(type)};
    FormDataOf(a_text, data);
    data.gameName = a_text.Option("gamename");
    data.description = a_text.Option("description");
    std::optional<std::uint32_t> index;
    if (!OptionNumber(a_text, "fileindex", index, a_error)) {
        return false;
    }
    if (index) {
        data.fileIndex = static_cast<std::uint16_t>(*index);
    }
    if (a_text.Has("keywords")) {
        std::vector<RE::TESForm*> keywords;
        if (!FormsOf(a_text, "keywords", false, keywords, a_error)) {
            return false;
        }
        // Makes a present but still empty list; without keywords= the optional stays unset, which
        // is a different state.
        data.keywords.emplace();
        for (RE::TESForm* keyword : keywords) {
            // FindAnyForm gives forms of any type and static_cast checks nothing at run time, so
            // the type is tested before the cast.
            if (!RE::BGSKeyword::MatchesFormType(keyword->formTypeCode)) {
                char text[64];
                std::snprintf(text, sizeof(text), "form 0x%X is no keyword", keyword->formID);
                a_error = text;
                return false;
            }
            data.keywords->push_back(static_cast<RE::BGSKeyword*>(keyword));
        }
    }
    std::optional<std::uint32_t> flags;
    std::optional<std::uint32_t> changeFlags;
    if (!OptionNumber(a_text, "flags", flags, a_error) ||
        !OptionNumber(a_text, "changeflags", changeFlags, a_error)) {
        return false;
    }
    if (changeFlags.value_or(0) > 0xFF) {
        a_error = "changeflags= needs a number from 0 to 0xFF";
        return false;
    }
    // The refusals of this method all come before this call, so a failed line adds no form. The
    // two flag fields are set on the finished form, and a missing option writes 0 there.
    RE::TESForm* form = sim::World::Get().AddForm(data);
    form->formFlags = flags.value_or(0);
    form->changeFlags = static_cast<std::uint8_t>(changeFlags.value_or(0));
    return true;
}

bool Plugin(const ActionText& a_text, std::string& a_error)
{
    auto kind = sim::DataHandler::FileKind::kFull;
    if (const auto text = a_text.Option("kind")) {
        const auto* found =
            std::ranges::find_if(kKinds, [&](const Sizes& a_kind) { return *text == a_kind.name; });
        if (found == std::end(kKinds)) {
            a_error = "kind= needs full, small or medium";
            return false;
        }
        kind = found->kind;
    }
    const std::string& name = a_text.words[0];
    // The kind check follows AddFile because it searches the handler's arrays for the pointer
    // returned here.
    RE::TESFile* file =
        sim::DataHandler::AddFile(name, kind, a_text.Option("author").value_or(std::string()));
    // a file made before (the player's Starfield.esm, a form's files=) keeps its kind
    if (const RE::TESDataHandler* handler = sim::DataHandler::Get()) {
        const RE::BSTArray<RE::TESFile*>* lists[] = {&handler->files, &handler->smallFiles,
                                                     &handler->mediumFiles};
        for (std::size_t i = 0; i < std::size(lists); ++i) {
            const auto entries = lists[i]->span();
            // A file listed under the requested kind passes. For kind=small on a file held in
            // files, i is 0, kKinds[0] is kFull, and the action fails, naming it a full file.
            if (kKinds[i].kind != kind && std::ranges::find(entries, file) != entries.end()) {
                a_error = "plugin file " + name + " is loaded already, as a " + kKinds[i].name + " file";
                return false;
            }
        }
    }
    return true;
}

bool List(const ActionText& a_text, std::string& a_error)
{
    sim::FormData data;
    FormDataOf(a_text, data);
    std::vector<RE::TESForm*> entries;
    if (!FormsOf(a_text, "entries", true, entries, a_error)) {
        return false;
    }
    // Stays unset without added=, so AddFormList can tell a missing option from a given list.
    // These IDs are parsed but not looked up, unlike those of entries=.
    std::optional<std::vector<std::uint32_t>> added;
    if (const auto text = a_text.Option("added")) {
        added = ParseIDList("added", *text, a_error);
        if (!added) {
            return false;
        }
    }
    sim::FormLists::AddFormList(data, entries, added);
    return true;
}

bool Outfit(const ActionText& a_text, std::string& a_error)
{
    sim::FormData data;
    FormDataOf(a_text, data);
    std::vector<RE::TESForm*> items;
    // Nulls are allowed, so a 0 keeps its slot among the items.
    if (!FormsOf(a_text, "items", true, items, a_error)) {
        return false;
    }
    sim::FormLists::AddOutfit(data, items);
    return true;
}

bool Default(const ActionText& a_text, std::string& a_error)
{
    sim::FormData data;
    FormDataOf(a_text, data);
    // Reuses the list reader for a single ID: without target= the vector stays empty, with
    // target=0 it holds one nullptr, and both reach AddDefaultObject as null.
    std::vector<RE::TESForm*> target;
    if (!FormsOf(a_text, "target", true, target, a_error)) {
        return false;
    }
    // one ID: the usage's target=ID is checked when the line is read
    sim::FormLists::AddDefaultObject(data, target.empty() ? nullptr : target[0]);
    return true;
}

bool LooseMod(const ActionText& a_text, std::string& a_error)
{
    auto* mod = FindForm<RE::BGSMod::Attachment::Mod>(a_text.ids[0], "object mod", a_error);
    // MISC 0 skips the lookup and leaves misc null on purpose; the test below looks at the ID
    // again to tell that from a failed lookup. MOD has no such exception.
    auto* misc = a_text.ids[1] ? FindForm<RE::TESObjectMISC>(a_text.ids[1], "misc item", a_error) : nullptr;
    if (!mod || (a_text.ids[1] && !misc)) {
        return false;
    }
    sim::FormLists::SetLooseMod(mod, misc);
    return true;
}

bool Workshop(const ActionText& a_text, std::string& a_error)
{
    RE::BGSKeyword* keywords[2]{};
    for (std::size_t i = 0; i < 2; ++i) {
        // An ID of 0 leaves its entry null. Both keywords are resolved before either is set, so a
        // failure on the second changes nothing.
        if (a_text.ids[i] && !(keywords[i] = FindForm<RE::BGSKeyword>(a_text.ids[i], "keyword", a_error))) {
            return false;
        }
    }
    sim::Keywords::SetWorkshopKeywords(keywords[0], keywords[1]);
    return true;
}

bool Link(const ActionText& a_text, std::string& a_error)
{
    auto* ref = FindForm<RE::TESObjectREFR>(a_text.ids[0], "reference", a_error);
    // The lookups are chained so that the first failure stops the later ones and its message is
    // not overwritten. A null keyword below therefore also covers a missing reference.
    auto* keyword = ref ? FindForm<RE::BGSKeyword>(a_text.ids[1], "keyword", a_error) : nullptr;
    auto* target =
        keyword && a_text.ids[2] ? FindForm<RE::TESObjectREFR>(a_text.ids[2], "reference", a_error) : nullptr;
    if (!keyword || (a_text.ids[2] && !target)) {
        return false;
    }
    sim::Keywords::Link(ref, keyword, target);
    return true;
}

bool Keyword(const ActionText& a_text, std::string&)
{
    // The type is fixed and no option of this action is looked up or range-checked, so there is no
    // failure to report.
    sim::FormData data{.type = static_cast<std::uint8_t>(FormType::kKYWD)};
    FormDataOf(a_text, data);
    sim::World::Get().AddForm(data);
    return true;
}

// Every form an action makes takes its editor ID, full name and the plugin files holding it.
// clang-format off
const ActionRule kRules[] = {
    {"add", {"ID", "TYPE"}, {"editor=TEXT", "name=TEXT", "files=NAME,...", "gamename=TEXT", "fileindex=N",
                             "keywords=ID,...", "description=TEXT", "flags=N", "changeflags=N"}, Add,
     "a form of the form type (0x22 an armor, 0x32 an NPC form, 0x49 a cell, 0xD7 a facial expression) with its "
     "editor ID, full-name component, the game's own name (default: the full name), the plugin files holding it "
     "(the source first, the last overrider last; a file not yet loaded is loaded as a full file), a raw file "
     "index, a keyword component, the text its description call writes, form flags and change flags"},
    {"keyword", {"ID"}, {"editor=TEXT", "name=TEXT", "files=NAME,..."}, Keyword,
     "a keyword, listed in the data handler's keyword array"},
    {"plugin", {"NAME"}, {"kind=full|small|medium", "author=TEXT"}, Plugin,
     "a loaded plugin file of that kind (default full) with its author text"},
    {"list", {"ID"}, {"editor=TEXT", "name=TEXT", "files=NAME,...", "entries=ID,...", "added=ID,..."}, List,
     "a form list with its own entries (0 for a null entry) and the IDs scripts added (0 for an empty slot; any "
     "ID)"},
    {"outfit", {"ID"}, {"editor=TEXT", "name=TEXT", "files=NAME,...", "items=ID,..."}, Outfit,
     "an outfit with its items (0 for a null item)"},
    {"default", {"ID"}, {"editor=TEXT", "name=TEXT", "files=NAME,...", "target=ID"}, Default,
     "a default-object form pointing at the target (0: null)"},
    {"loosemod", {"MOD", "MISC"}, {}, LooseMod,
     "what the game's loose-mod lookup gives for the object mod (a form of type 0x98): the misc item (type "
     "0x28), 0 for none"},
    {"workshop", {"ITEMKEYWORD", "WORKSHOPKEYWORD"}, {}, Workshop,
     "the game's workshop-item and workshop keywords, 0 for null"},
    {"link", {"REF", "KEYWORD", "TARGET"}, {}, Link,
     "the game's linked-reference lookup gives TARGET (0 for none) for REF and KEYWORD"},
};
// clang-format on

} // namespace

std::span<const ActionRule> Actions()
{
    return kRules;
}

} // namespace host::FormVerbs
