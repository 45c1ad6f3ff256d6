/*
 * Drives two simulated parts of the game: forced persistence of references, and the call that
 * creates references. The persist steps promote a reference, flip its persistent bit or change
 * what the promotion code offers, and their show step prints the outcome. The place steps arrange
 * in advance how a numbered creation call fails, so they have to run before that call; their show
 * step lists the requests received and the references made. Nothing is stored here: the state is
 * in the sim functions and in the references themselves.
 */
#include "PersistenceVerbs.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "ActionText.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "RE/T/TESWorldSpace.h"
#include "Scenario.h"
#include "sim/Persistence.h"
#include "sim/Placement.h"
#include "sim/World.h"

namespace host::PersistenceVerbs {
namespace {

// Used as a mask on formFlags: Flag sets or clears it and ShowPersist tests it.
constexpr std::uint32_t kPersistentFlag = 0x400;

// A lookup by ID can return other kinds of forms, so a nonzero handle from the world is what
// proves this one is a reference. A form without a handle gives the same error as an unknown ID.
RE::TESObjectREFR* FindRef(std::uint32_t a_id, std::string& a_error)
{
    RE::TESForm* form = sim::World::Get().LookupByID(a_id);
    if (!form || sim::World::Get().HandleOf(static_cast<RE::TESObjectREFR*>(form)) == 0) {
        a_error = "the game has no reference " + HexID(a_id);
        return nullptr;
    }
    return static_cast<RE::TESObjectREFR*>(form);
}

std::string IDText(const RE::TESForm* a_form)
{
    // Large enough: "0x", eight hex digits and the terminator need 11 characters. The result is
    // copied into the returned string, so the local buffer doesn't escape.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", a_form ? a_form->formID : 0u);
    return a_form ? text : "none";
}

bool NoObject(const ActionText&, std::string&)
{
    sim::persistence::SetPromotionObjectPresent(false);
    return true;
}

bool Code(const ActionText& a_text, std::string&)
{
    // Compares with one word; the row's other choice, unreadable, is simply the false case.
    sim::persistence::SetCodeReadable(a_text.words[0] == "readable");
    return true;
}

bool Promote(const ActionText& a_text, std::string& a_error)
{
    RE::TESObjectREFR* ref = FindRef(a_text.ids[0], a_error);
    // Parsed only if the reference exists, so an unknown reference is the error that gets
    // reported.
    const auto promoters = ref ? ParseIDList("promote", a_text.words[1], a_error) : std::nullopt;
    if (!promoters) {
        return false;
    }
    // Lookup and promotion alternate, one ID at a time. If the second ID is unknown the step
    // fails, but the promotion made for the first one stays.
    for (const std::uint32_t id : *promoters) {
        RE::TESForm* promoter = FindAnyForm(id, a_error);
        if (!promoter) {
            return false;
        }
        sim::persistence::Promote(ref, promoter);
    }
    return true;
}

bool Flag(const ActionText& a_text, std::string& a_error)
{
    RE::TESObjectREFR* ref = FindRef(a_text.ids[0], a_error);
    if (!ref) {
        return false;
    }
    // Changes the flags directly and makes no promotion, so no promoter is involved. Other bits
    // are kept: 0x401 switched off becomes 0x001.
    ref->formFlags =
        a_text.words[1] == "on" ? ref->formFlags | kPersistentFlag : ref->formFlags & ~kPersistentFlag;
    return true;
}

bool ShowPersist(const ActionText& a_text, std::string& a_error)
{
    RE::TESObjectREFR* ref = FindRef(a_text.ids[0], a_error);
    if (!ref) {
        return false;
    }
    std::string promoters;
    for (const void* promoter : sim::persistence::PromotersOf(ref)) {
        // The comma goes before each item except the first, so two promoters read 0x14,0x15 with
        // none trailing.
        promoters += (promoters.empty() ? "" : ",") + IDText(static_cast<const RE::TESForm*>(promoter));
    }
    // Compares the current bytes with the shipped ones as a whole, so a single differing byte is
    // enough to print "patched".
    const bool intact = sim::persistence::SiteBytesNow() == sim::persistence::ShippedSiteBytes();
    std::printf("persist | %s%s%s promoters %s; force-persistence code %s\n", IDText(ref).c_str(),
                (ref->formFlags & kPersistentFlag) ? " persistent" : "",
                (ref->changeFlags & 1) ? " temporary" : "", promoters.empty() ? "none" : promoters.c_str(),
                intact ? "as shipped" : "patched");
    return true;
}

bool Fail(const ActionText& a_text, std::string& a_error)
{
    // Calls are counted from 1, so 0 could not match one and is refused. The number arrives in ids
    // although it isn't a form ID.
    if (a_text.ids[0] == 0) {
        a_error = "place fail needs a call number from 1";
        return false;
    }
    // stale picks the handle of a deleted reference; the other word, nohandle, falls to the second
    // branch.
    sim::placement::SetOutcome(a_text.ids[0], a_text.words[1] == "stale"
                                                  ? sim::placement::Outcome::kStaleHandle
                                                  : sim::placement::Outcome::kNoHandle);
    return true;
}

bool KeepClear(const ActionText&, std::string&)
{
    sim::placement::SetTemporaryIgnored(true);
    return true;
}

bool ShowPlace(const ActionText&, std::string&)
{
    const auto requests = sim::placement::Requests();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& request = requests[i];
        // The index is printed plus one, so requests count from 1 as the calls in Fail do.
        // Rotations get seven significant digits where positions get the six of plain %g. A null
        // form, cell or worldspace prints as none.
        std::printf("place | request %zu: form %s at %g,%g,%g rotation %.7g,%.7g,%.7g cell %s worldspace %s "
                    "flag %u\n",
                    i + 1, IDText(request.form).c_str(), request.position.x, request.position.y,
                    request.position.z, request.rotation.x, request.rotation.y, request.rotation.z,
                    IDText(request.cell).c_str(), IDText(request.worldSpace).c_str(), request.requestFlag);
    }
    for (const RE::TESObjectREFR* ref : sim::placement::Created()) {
        // Prints the reference count as it stands now, so a count still held on a created
        // reference shows up here.
        std::printf("place | made %s, %d count held\n", IDText(ref).c_str(), sim::World::Get().RefCount(ref));
    }
    return true;
}

// clang-format off
const ActionRule kPersistRules[] = {
    {"promote", {"REF", "ID,..."}, {}, Promote,
     "the game promotes the reference on behalf of each form, which sets its persistent bit"},
    {"flag", {"REF", "on|off"}, {}, Flag, "the persistent bit 0x400 of its form flags"},
    {"noobject", {}, {}, NoObject, "the game's promotion object holds null from now on"},
    {"code", {"readable|unreadable"}, {}, Code,
     "the game's force-persistence code can be read, or only run; its 5-byte call at +0x8F refuses every change "
     "to a reference whose persistent bit is set"},
    {"show", {"REF"}, {}, ShowPersist,
     "prints: persist | 0xREF persistent temporary promoters 0xID,...; force-persistence code as shipped|patched"},
};

const ActionRule kPlaceRules[] = {
    {"fail", {"N", "nohandle|stale"}, {}, Fail,
     "the game's Nth create-reference call, counted from 1, makes nothing, or writes the handle of a reference "
     "deleted at once"},
    {"keepclear", {}, {}, KeepClear, "its set-temporary call leaves the mark clear"},
    {"show", {}, {}, ShowPlace,
     "prints each request it received: place | request N: form 0xID at X,Y,Z rotation RX,RY,RZ cell 0xID|none "
     "worldspace 0xID|none flag F, then each reference made: place | made 0xID, C count held"},
};
// clang-format on

} // namespace

// Returns a view of a constant table with static storage, so nothing is copied and the span
// doesn't expire. PlaceActions does the same.
std::span<const ActionRule> PersistActions()
{
    return kPersistRules;
}

std::span<const ActionRule> PlaceActions()
{
    return kPlaceRules;
}

} // namespace host::PersistenceVerbs
