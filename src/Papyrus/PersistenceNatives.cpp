/*
 * Lets scripts read, force, promote and demote the persistence of references. Calls that change
 * state or ask about a promoter take the reference itself and hand it to the global helpers, while
 * the two flag queries take a hex form ID as text and resolve it first. Forcing compares the
 * reference's promoters with the wanted state before it acts, and keeps logging off until it
 * returns.
 */
#include "Papyrus/PersistenceNatives.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Persistence.h"
#include "Helpers/References.h"
#include "RE/FormIDs.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"

namespace Velmirante {
namespace {

constexpr std::int32_t kNotFound = -1;
constexpr std::uint32_t kPersistentFlag = 0x400;
// ReferenceFromHex casts the looked-up form without a check of its own, so this list must hold
// only types that are references.
const std::vector<std::int32_t> kReferenceTypes{static_cast<std::int32_t>(RE::FormType::kREFR),
                                                static_cast<std::int32_t>(RE::FormType::kACHR)};

// Both logging gates off for the length of a call. Each gate is put back only while it still holds the
// 0 written here, so overlapping calls cannot leave logging off for good.
class LoggingSilenced
{
public:
    // The exchange writes 0 and returns the old value in one atomic step, so no change from
    // another thread is lost between reading and silencing.
    LoggingSilenced() : logging_(bLogging.exchange(0)), debugLogging_(bDebugLogging.exchange(0)) {}
    ~LoggingSilenced()
    {
        Restore(bLogging, logging_);
        Restore(bDebugLogging, debugLogging_);
    }
    // A copy would restore the gates a second time.
    LoggingSilenced(const LoggingSilenced&) = delete;
    LoggingSilenced& operator=(const LoggingSilenced&) = delete;

private:
    static void Restore(std::atomic<std::uint8_t>& a_gate, std::uint8_t a_saved)
    {
        // With overlapping calls, the first saves 1 and the second saves 0. If the first ends
        // first, the gate is 1 again, and the second finds no 0 and leaves it alone.
        std::uint8_t silenced = 0;
        a_gate.compare_exchange_strong(silenced, a_saved);
    }

    std::uint8_t logging_;
    std::uint8_t debugLogging_;
};

RE::TESObjectREFR* ReferenceFromHex(std::string a_hexFormID)
{
    return static_cast<RE::TESObjectREFR*>(GetFormFromHexFormID(std::move(a_hexFormID), kReferenceTypes));
}

bool HasPersistentFlag(const RE::TESForm& a_form)
{
    return (a_form.formFlags & kPersistentFlag) != 0;
}

} // namespace

bool ForcePersistent(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, bool a_persistent,
                     bool a_patchGameFunction)
{
    const LoggingSilenced silenced;
    const std::vector<RE::TESForm*> promoters = GetPersistencePromoters(a_ref);
    // A reference listed among its own promoters counts as already forced, whatever other
    // promoters it has.
    const bool ownPromoter = std::ranges::find(promoters, a_ref) != promoters.end();
    if (ownPromoter == a_persistent) {
        // False here means there was nothing to change.
        return false;
    }
    // The leading colons reach the global helper; without them the name would find this
    // namespace's native first.
    return ::ForcePersistent(a_ref, a_persistent, a_patchGameFunction);
}

std::int32_t IsPersistent(VM&, std::uint32_t, StaticTag, std::string a_hexFormID)
{
    const RE::TESObjectREFR* ref = ReferenceFromHex(std::move(a_hexFormID));
    if (!ref) {
        return kNotFound;
    }
    // The player counts as persistent whatever the flag says, so the answer is 1 or 0, and -1 only
    // when no reference was found.
    return ref->formID == RE::FormID::kPlayerRef || HasPersistentFlag(*ref) ? 1 : 0;
}

bool IsPromotedPersistent(VM&, std::uint32_t, StaticTag, std::string a_hexFormID)
{
    const RE::TESObjectREFR* ref = ReferenceFromHex(std::move(a_hexFormID));
    // The flag alone is not enough: a persistent reference without promoter data gives false.
    return ref && HasPersistentFlag(*ref) && FindExtraData(ref, RE::ExtraDataType::kPromoters);
}

bool PromoteReference(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    return ::PromoteReference(a_ref, a_promoter);
}

bool DemoteReference(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    return ::DemoteReference(a_ref, a_promoter);
}

bool IsPersistencePromotedBy(VM&, std::uint32_t, StaticTag, RE::TESObjectREFR* a_ref, RE::TESForm* a_promoter)
{
    return ::IsPersistencePromotedBy(a_ref, a_promoter);
}

} // namespace Velmirante
