#include "PersistenceVerbs.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

#include "GameRun.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"
#include "sim/Persistence.h"
#include "sim/Placement.h"
#include "sim/World.h"

namespace host::PersistenceVerbs {
namespace {

constexpr const char* kPersistUsage = "persist needs promote REF ID,..., flag REF on|off, noobject, code "
                                      "readable|unreadable or show REF";
constexpr const char* kPlaceUsage = "place needs fail N nohandle|stale, keepclear or show";
constexpr std::uint32_t kPersistentFlag = 0x400;

// An action with its IDs and its last word (on, off, readable, ...).
struct Literal
{
    std::string action;
    std::vector<std::uint32_t> ids;
    std::string word;
};

bool ParseIDs(const std::string& a_text, std::vector<std::uint32_t>& a_ids, std::string& a_error)
{
    std::istringstream in(a_text);
    for (std::string word; std::getline(in, word, ',');) {
        const auto id = ParseFormID(word, a_error);
        if (!id) {
            return false;
        }
        a_ids.push_back(*id);
    }
    return !a_ids.empty();
}

// Reads "ACTION [ID] [WORD]" as the action's shape says: how many IDs it takes and the words allowed last.
bool ParseShape(const std::string& a_rest, std::size_t a_ids, const std::vector<std::string_view>& a_words,
                bool a_idList, Literal& a_literal, std::string& a_error)
{
    std::istringstream in(a_rest);
    in >> a_literal.action;
    for (std::size_t i = 0; i < a_ids; ++i) {
        std::string word;
        if (!(in >> word) || !ParseIDs(word, a_literal.ids, a_error) ||
            (!a_idList && a_literal.ids.size() != i + 1)) {
            return false;
        }
    }
    if (!a_words.empty()) {
        if (!(in >> a_literal.word) ||
            std::find(a_words.begin(), a_words.end(), a_literal.word) == a_words.end()) {
            return false;
        }
    }
    std::string extra;
    return !(in >> extra);
}

RE::TESObjectREFR* FindRef(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    if (!form || sim::World::Get().HandleOf(static_cast<RE::TESObjectREFR*>(form)) == 0) {
        char text[64];
        std::snprintf(text, sizeof(text), "the game has no reference 0x%X", a_id);
        a_error = text;
        return nullptr;
    }
    return static_cast<RE::TESObjectREFR*>(form);
}

std::string IDText(const RE::TESForm* a_form)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", a_form ? a_form->formID : 0u);
    return a_form ? text : "none";
}

} // namespace

bool ParsePersist(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    Literal literal;
    const std::string action = a_rest.substr(0, a_rest.find(' '));
    bool ok = false;
    if (action == "promote") {
        ok = ParseShape(a_rest, 2, {}, true, literal, a_error);
    } else if (action == "flag") {
        ok = ParseShape(a_rest, 1, {"on", "off"}, false, literal, a_error);
    } else if (action == "noobject") {
        ok = ParseShape(a_rest, 0, {}, false, literal, a_error);
    } else if (action == "code") {
        ok = ParseShape(a_rest, 0, {"readable", "unreadable"}, false, literal, a_error);
    } else if (action == "show") {
        ok = ParseShape(a_rest, 1, {}, false, literal, a_error);
    }
    if (!ok) {
        a_error = kPersistUsage;
        return false;
    }
    a_parsed = literal;
    return true;
}

bool Persist(GameRun&, const Step& a_step, std::string& a_error)
{
    const auto& literal = Parsed<Literal>(a_step);
    if (literal.action == "noobject") {
        sim::persistence::SetPromotionObjectPresent(false);
        return true;
    }
    if (literal.action == "code") {
        sim::persistence::SetCodeReadable(literal.word == "readable");
        return true;
    }
    RE::TESObjectREFR* ref = FindRef(literal.ids.at(0), a_error);
    if (!ref) {
        return false;
    }
    if (literal.action == "promote") {
        for (std::size_t i = 1; i < literal.ids.size(); ++i) {
            RE::TESForm* promoter = sim::World::Get().LookupByID(literal.ids[i]);
            if (!promoter) {
                char text[64];
                std::snprintf(text, sizeof(text), "the game has no form 0x%X", literal.ids[i]);
                a_error = text;
                return false;
            }
            sim::persistence::Promote(ref, promoter);
        }
    } else if (literal.action == "flag") {
        ref->formFlags =
            literal.word == "on" ? ref->formFlags | kPersistentFlag : ref->formFlags & ~kPersistentFlag;
    } else {
        std::string promoters;
        for (const void* promoter : sim::persistence::PromotersOf(ref)) {
            promoters += (promoters.empty() ? "" : ",") + IDText(static_cast<const RE::TESForm*>(promoter));
        }
        const bool intact = sim::persistence::SiteBytesNow() == sim::persistence::ShippedSiteBytes();
        std::printf("persist | %s%s%s promoters %s; force-persistence code %s\n", IDText(ref).c_str(),
                    (ref->formFlags & kPersistentFlag) ? " persistent" : "",
                    (ref->changeFlags & 1) ? " temporary" : "",
                    promoters.empty() ? "none" : promoters.c_str(), intact ? "as shipped" : "patched");
    }
    return true;
}

bool ParsePlace(const std::string& a_rest, std::any& a_parsed, std::string& a_error)
{
    Literal literal;
    const std::string action = a_rest.substr(0, a_rest.find(' '));
    bool ok = false;
    if (action == "fail") {
        ok = ParseShape(a_rest, 1, {"nohandle", "stale"}, false, literal, a_error) && literal.ids[0] > 0;
    } else if (action == "keepclear" || action == "show") {
        ok = ParseShape(a_rest, 0, {}, false, literal, a_error);
    }
    if (!ok) {
        a_error = kPlaceUsage;
        return false;
    }
    a_parsed = literal;
    return true;
}

bool Place(GameRun&, const Step& a_step, std::string&)
{
    const auto& literal = Parsed<Literal>(a_step);
    if (literal.action == "fail") {
        sim::placement::SetOutcome(literal.ids[0], literal.word == "stale"
                                                       ? sim::placement::Outcome::kStaleHandle
                                                       : sim::placement::Outcome::kNoHandle);
    } else if (literal.action == "keepclear") {
        sim::placement::SetTemporaryIgnored(true);
    } else {
        const auto requests = sim::placement::Requests();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const auto& request = requests[i];
            std::printf(
                "place | request %zu: form %s at %g,%g,%g rotation %.7g,%.7g,%.7g cell %s worldspace %s "
                "flag %u\n",
                i + 1, IDText(request.form).c_str(), request.position.x, request.position.y,
                request.position.z, request.rotation.x, request.rotation.y, request.rotation.z,
                IDText(request.cell).c_str(), IDText(request.worldSpace).c_str(), request.requestFlag);
        }
        for (const RE::TESObjectREFR* ref : sim::placement::Created()) {
            std::printf("place | made %s, %d count held\n", IDText(ref).c_str(),
                        sim::World::Get().RefCount(ref));
        }
    }
    return true;
}

} // namespace host::PersistenceVerbs
