/*
 * Keeps the registry of which scripts want which events, each registration with an optional list
 * of filter forms. eventMap owns the entries, index_ finds them by name through views into their
 * keys, and namesWithEntries_ is a bitmap that rules out most unregistered names without locking.
 * MayDispatch answers cheaply whether an event is worth raising, and CollectRecipients then copies
 * out the scripts that should hear it. The registry is read and changed under lock_, while the log
 * lines are written after the lock is released, from results kept in locals.
 */
#include "PapyrusEventManager/VelmiranteEventManager.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "Helpers/FormText.h"
#include "Helpers/Strings.h"
#include "PapyrusEventManager/NativeEventNames.h"
#include "RE/B/BSScript/IVirtualMachine.h"

namespace VelmiranteEvents {
namespace {

// The text of a filter form in the registry's lines.
std::string FilterFormText(RE::TESForm* a_form)
{
    return GetFormAsString(a_form, true, false, true, false);
}

// The first argument an operation refuses, in the order the operations check them.
std::optional<std::string_view> ArgumentError(const std::string& a_scriptName, const std::string* a_eventName,
                                              const std::vector<RE::TESForm*>* a_forms = nullptr)
{
    // The returned view points at a string literal, so it stays valid after the call.
    if (a_scriptName.empty()) {
        return "scriptName empty";
    }
    // A null pointer means the operation has no such argument: UnregisterForAll passes no event
    // name, and just the filter operations pass forms.
    if (a_eventName && a_eventName->empty()) {
        return "eventName empty";
    }
    if (a_forms && a_forms->empty()) {
        return "filter is empty";
    }
    return std::nullopt;
}

} // namespace

VelmiranteEventManager::LowerName VelmiranteEventManager::Lower(std::string_view a_name)
{
    LowerName result;
    // The length is settled before anything is written, because the loop below has no bounds check
    // of its own. A name that fills the buffer exactly still fits, as no terminator is added.
    result.fits = a_name.size() <= sizeof(result.text);
    if (!result.fits) {
        return result;
    }
    for (const char c : a_name) {
        // Folds ASCII letters only; other bytes, such as those of UTF-8 sequences, pass unchanged.
        result.text[result.size++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

RE::BSScript::IVirtualMachine* VelmiranteEventManager::GetScriptMachine()
{
    auto* owner = RE::GameVM::GetSingleton();
    // Gives null while the game has no GameVM yet, so callers have to test the result.
    return owner ? owner->impl : nullptr;
}

std::uint64_t VelmiranteEventManager::NameHash(std::string_view a_name) noexcept
{
    // Setting bit 0x20 of every byte folds A-Z onto a-z and leaves every lower-cased name as it is, so
    // a name and its lower-cased form hash alike; other bytes may fold together, which only costs a
    // probe.
    constexpr std::uint64_t kFold = 0x2020202020202020ull;
    // The multiplier is odd, so multiplying by it modulo 2^64 loses no information.
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    // The length seeds the hash, which separates names that differ only in how many bytes they
    // have.
    std::uint64_t hash = a_name.size() * kMix;
    std::size_t at = 0;
    for (; at + 8 <= a_name.size(); at += 8) {
        std::uint64_t word;
        // Copying the bytes avoids the alignment and aliasing rules that a cast of the name's
        // pointer would break.
        std::memcpy(&word, a_name.data() + at, sizeof(word));
        hash = (hash ^ (word | kFold)) * kMix;
        hash ^= hash >> 29;
    }
    // Here rest is 1 to 7, so the shift below is 8 to 56 bits and never the full width.
    if (const std::size_t rest = a_name.size() - at) {
        std::uint64_t word = 0;
        std::memcpy(&word, a_name.data() + at, rest);
        // The fold mask is cut to the bytes that were copied: with rest 3 it is shifted by 40
        // bits, leaving 0x202020 for the three low bytes of a little-endian word.
        hash = (hash ^ (word | (kFold >> (8 * (8 - rest))))) * kMix;
        hash ^= hash >> 29;
    }
    return hash ^ (hash >> 32);
}

std::size_t VelmiranteEventManager::NameBit(std::string_view a_name) noexcept
{
    // MarkEntry and MayHaveEntry both take their bit from here, so a marked name is found again in
    // any mix of ASCII case.
    return static_cast<std::size_t>(NameHash(a_name) >> 24) % kNameBits;
}

// Runs without lock_. A clear bit means that no entry of this name is marked; a set bit may come
// from another name with the same bit, so it has to be confirmed by a lookup in the registry.
bool VelmiranteEventManager::MayHaveEntry(std::string_view a_name) const noexcept
{
    const std::size_t bit = NameBit(a_name);
    // Bit 70, for example, is bit 6 of word 1. The acquire load pairs with the release in
    // MarkEntry.
    return (namesWithEntries_[bit / 64].load(std::memory_order_acquire) >> (bit % 64) & 1u) != 0;
}

void VelmiranteEventManager::MarkEntry(std::string_view a_name) noexcept
{
    const std::size_t bit = NameBit(a_name);
    // An atomic OR keeps the bits of other names in the same word, which a plain store would wipe
    // out.
    namesWithEntries_[bit / 64].fetch_or(std::uint64_t{1} << (bit % 64), std::memory_order_release);
}

// Takes no lock itself, so the caller must hold lock_ for the lookup and for as long as it uses
// the iterator. The name is looked up as given and is not lower-cased here.
VelmiranteEventManager::Registry::iterator VelmiranteEventManager::FindEntry(std::string_view a_lowerName)
{
    const auto found = index_.find(a_lowerName);
    return found == index_.end() ? eventMap.end() : found->second;
}

VelmiranteEventManager::Registry::const_iterator
VelmiranteEventManager::FindEntry(std::string_view a_lowerName) const
{
    const auto found = index_.find(a_lowerName);
    // index_ stores mutable iterators, which are converted so that a const caller cannot change
    // the entry.
    return found == index_.end() ? eventMap.cend() : Registry::const_iterator(found->second);
}

// Must run under lock_. The entry goes into eventMap first, because the index needs a view of the
// stored key, and its bit is marked last.
VelmiranteEventManager::Registry::iterator VelmiranteEventManager::AddEntry(const std::string& a_lowerName)
{
    const auto entry = eventMap.emplace(a_lowerName, Registrations{}).first;
    // The view has to refer to the key inside the map: a_lowerName belongs to the caller and may
    // be gone after the call, which would leave the index with a dangling key.
    index_.emplace(std::string_view(entry->first), entry);
    MarkEntry(a_lowerName);
    return entry;
}

// Returns the entry after the erased one, so a loop over eventMap can go on from it. The name's
// bit stays set because other names may share it; that costs a locked lookup later but never a
// wrong answer.
VelmiranteEventManager::Registry::iterator VelmiranteEventManager::EraseEntry(Registry::iterator a_entry)
{
    // The index goes first, since its key is a view of the string that the next line destroys.
    index_.erase(std::string_view(a_entry->first));
    return eventMap.erase(a_entry);
}

bool VelmiranteEventManager::MayDispatch(std::string_view a_eventName) const
{
    // With an empty name or no script machine the question is not decided here, and the answer is
    // true, so the caller goes on.
    if (a_eventName.empty() || !GetScriptMachine()) {
        return true;
    }
    // This is the cheap way out for events nobody registered for: it needs neither the lock nor a
    // lower-cased copy.
    if (!MayHaveEntry(a_eventName)) {
        return false;
    }
    const LowerName name = Lower(a_eventName);
    if (!name.fits) {
        return false;
    }
    std::lock_guard guard(lock_);
    // A set bit can be left from a removed entry or belong to another name, so the registry has
    // the last word.
    return FindEntry(name.view()) != eventMap.end();
}

// Writes the admitted scripts to the first a_count places of a_recipients; places beyond that may
// hold leftovers of an earlier call and must not be read. The names are copied under lock_, so the
// caller can work through them without it. True means that the event has an entry, even when the
// filters admit nobody.
bool VelmiranteEventManager::CollectRecipients(std::string_view a_lowerName,
                                               const std::vector<RE::TESForm*>* a_filterForms,
                                               std::vector<Recipient>& a_recipients,
                                               std::size_t& a_count) const
{
    // Reset before the lookup, so a false result also comes with a count of 0.
    a_count = 0;
    std::lock_guard guard(lock_);
    const auto entry = FindEntry(a_lowerName);
    if (entry == eventMap.end()) {
        return false;
    }
    const bool unfiltered = !a_filterForms || a_filterForms->empty();
    for (const auto& registration : entry->second) {
        if (registration.scriptName.empty()) {
            continue;
        }
        // Either side can lift the filter: an event that brings no forms reaches every script on
        // the list, and a registration without forms hears every event of its name.
        bool admitted = unfiltered || registration.filterForms.empty();
        if (!admitted) {
            for (auto* form : *a_filterForms) {
                // One match is enough. A null among the event's forms admits the script whatever
                // its filter holds: forms {A, null} pass a filter of {B} at the null.
                if (!form || std::find(registration.filterForms.begin(), registration.filterForms.end(),
                                       form) != registration.filterForms.end()) {
                    admitted = true;
                    break;
                }
            }
        }
        if (admitted) {
            // The pooled string is made at the first dispatch that needs it and kept in the
            // registration. This write happens in a const method, and lock_ keeps two dispatches
            // from doing it at once.
            if (!registration.pooledScriptName.data()) {
                registration.pooledScriptName = RE::BSFixedString(registration.scriptName);
            }
            // The vector grows when its places run out and is never shrunk: with 3 places and 2
            // admitted scripts, a_count ends at 2 and the third place keeps its old content.
            if (a_count == a_recipients.size()) {
                a_recipients.emplace_back();
            }
            // assigned in place: the entry's text storage is reused from one dispatch to the next
            Recipient& recipient = a_recipients[a_count++];
            recipient.pooled = registration.pooledScriptName;
            recipient.scriptName.assign(registration.scriptName);
        }
    }
    return true;
}

// Must be called with lock_ held. The pointer leads into the event's list, so it is valid only
// until that list changes or the lock is released. Script names are compared exactly, including
// case.
NativeEventRegistration* VelmiranteEventManager::FindRegistration(const std::string& a_scriptName,
                                                                  const std::string& a_eventName)
{
    const auto entry = FindEntry(a_eventName);
    if (entry == eventMap.end()) {
        return nullptr;
    }
    for (auto& registration : entry->second) {
        if (registration.scriptName == a_scriptName) {
            return &registration;
        }
    }
    return nullptr;
}

bool VelmiranteEventManager::IsRegistered(std::string a_scriptName, std::string a_eventName, bool a_quiet)
{
    if (const auto error = ArgumentError(a_scriptName, &a_eventName)) {
        // Quiet calls write no log line at all, not even for a refused argument.
        if (!a_quiet) {
            VPE_ERROR("{}", *error);
        }
        return false;
    }
    bool found = false;
    {
        std::lock_guard guard(lock_);
        // Only the yes or no leaves the locked block; the pointer itself must not be used after
        // it.
        found = FindRegistration(a_scriptName, a_eventName) != nullptr;
    }
    if (!a_quiet) {
        if (found) {
            VPE_INFO("script '{}' is registered for '{}'", EscapeLogText(a_scriptName),
                     EscapeLogText(a_eventName));
        } else {
            VPE_INFO("script '{}' is not registered for '{}'", EscapeLogText(a_scriptName),
                     EscapeLogText(a_eventName));
        }
    }
    return found;
}

bool VelmiranteEventManager::Register(std::string a_scriptName, std::string a_eventName,
                                      std::vector<RE::TESForm*> a_forms)
{
    if (const auto error = ArgumentError(a_scriptName, &a_eventName)) {
        VPE_ERROR("{}", *error);
        return false;
    }

    bool added = false;
    bool hadEntry = false;
    {
        std::lock_guard guard(lock_);
        // The check and the insertion share one lock, so two threads cannot both add the same
        // pair. A script has at most one registration per event, which the removal code relies on
        // when it stops at the first match.
        if (!FindRegistration(a_scriptName, a_eventName)) {
            auto entry = FindEntry(a_eventName);
            hadEntry = entry != eventMap.end();
            if (!hadEntry) {
                entry = AddEntry(a_eventName);
            }
            // The forms become the registration's first filter, and an empty list lets every event
            // of that name through. The script name is copied, not moved, because the log lines
            // below still need it.
            entry->second.push_back({a_scriptName, std::move(a_forms)});
            added = true;
        }
    }

    if (!added) {
        VPE_ERROR("script '{}' is already registered for '{}', cannot register, dropping function call",
                  EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
        return false;
    }
    if (hadEntry) {
        VPE_INFO("event '{}' is already in eventMap, registering script '{}'", EscapeLogText(a_eventName),
                 EscapeLogText(a_scriptName));
    } else {
        VPE_INFO("event '{}' wasn't in eventMap, adding and registering script '{}'",
                 EscapeLogText(a_eventName), EscapeLogText(a_scriptName));
    }
    return true;
}

bool VelmiranteEventManager::Unregister(std::string a_scriptName, std::string a_eventName)
{
    if (const auto error = ArgumentError(a_scriptName, &a_eventName)) {
        VPE_ERROR("{}", *error);
        return false;
    }

    bool removed = false;
    {
        std::lock_guard guard(lock_);
        const auto entry = FindEntry(a_eventName);
        if (entry != eventMap.end()) {
            auto& list = entry->second;
            const auto it = std::find_if(list.begin(), list.end(), [&](const auto& a_registration) {
                return a_registration.scriptName == a_scriptName;
            });
            if (it != list.end()) {
                list.erase(it);
                // An entry never stays behind with an empty list, so finding an entry means that
                // somebody is registered. The list reference dies with the entry and is not used
                // afterwards.
                if (list.empty()) {
                    EraseEntry(entry);
                }
                removed = true;
            }
        }
    }

    if (!removed) {
        VPE_ERROR("script '{}' is not registered for '{}', cannot unregister, dropping function call",
                  EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
        return false;
    }
    VPE_INFO("found script '{}' on event '{}', unregistering script", EscapeLogText(a_scriptName),
             EscapeLogText(a_eventName));
    return true;
}

bool VelmiranteEventManager::UnregisterForAll(std::string a_scriptName)
{
    if (const auto error = ArgumentError(a_scriptName, nullptr)) {
        VPE_ERROR("{}", *error);
        return false;
    }

    std::vector<std::string> events;
    {
        std::lock_guard guard(lock_);
        // The loop header has no increment, because erasing an entry invalidates its iterator;
        // each path in the body chooses the next one.
        for (auto entry = eventMap.begin(); entry != eventMap.end();) {
            auto& list = entry->second;
            const auto it = std::find_if(list.begin(), list.end(), [&](const auto& a_registration) {
                return a_registration.scriptName == a_scriptName;
            });
            if (it == list.end()) {
                ++entry;
                continue;
            }
            // The name is copied before the entry can be erased, as its key goes with it and the
            // log lines come later.
            events.push_back(entry->first);
            list.erase(it);
            // EraseEntry already returns the following entry, so advancing again would skip one.
            entry = list.empty() ? EraseEntry(entry) : std::next(entry);
        }
    }

    if (events.empty()) {
        VPE_ERROR("could not found script '{}' any event, cannot unregister", EscapeLogText(a_scriptName));
        return false;
    }
    for (const auto& event : events) {
        VPE_INFO("found script '{}' on event '{}', unregistering script", EscapeLogText(a_scriptName), event);
    }
    return true;
}

bool VelmiranteEventManager::AddFilter(std::string a_scriptName, std::string a_eventName,
                                       std::vector<RE::TESForm*> a_forms)
{
    if (const auto error = ArgumentError(a_scriptName, &a_eventName, &a_forms)) {
        VPE_ERROR("{}", *error);
        return false;
    }

    bool registered = false;
    std::vector<RE::TESForm*> added;
    {
        std::lock_guard guard(lock_);
        if (auto* registration = FindRegistration(a_scriptName, a_eventName)) {
            registered = true;
            auto& filter = registration->filterForms;
            for (auto* form : a_forms) {
                // Null forms and forms already present are passed over. The filter grows during
                // the loop, so repeats within a_forms are caught too: {A, A, null} on an empty
                // filter adds A once. The first form added to an unfiltered registration narrows
                // it from all events to those that concern the form.
                if (form && std::find(filter.begin(), filter.end(), form) == filter.end()) {
                    filter.push_back(form);
                    added.push_back(form);
                }
            }
        }
    }

    if (!registered) {
        VPE_ERROR("script '{}' is not registered for '{}', cannot add filter, dropping function call",
                  EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
        return false;
    }
    for (auto* form : added) {
        VPE_INFO("adding filter form {} to script '{}' on event '{}'", FilterFormText(form),
                 EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
    }
    // The call succeeds when at least one form was new; the others are passed over without a line
    // in the log.
    if (added.empty()) {
        VPE_ERROR("could not add any filter form for script '{}' on event '{}', maybe the script for already "
                  "filtered for the specified forms",
                  EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
        return false;
    }
    return true;
}

bool VelmiranteEventManager::RemoveFilter(std::string a_scriptName, std::string a_eventName,
                                          std::vector<RE::TESForm*> a_forms)
{
    if (const auto error = ArgumentError(a_scriptName, &a_eventName, &a_forms)) {
        VPE_ERROR("{}", *error);
        return false;
    }

    bool registered = false;
    std::vector<RE::TESForm*> removed;
    {
        std::lock_guard guard(lock_);
        if (auto* registration = FindRegistration(a_scriptName, a_eventName)) {
            registered = true;
            auto& filter = registration->filterForms;
            // Walks the filter instead of a_forms, so each stored form is tested once and the
            // erase supplies the next position. Removing the last form leaves an empty filter,
            // which CollectRecipients treats as no filter, so the script then hears every event of
            // that name.
            for (auto it = filter.begin(); it != filter.end();) {
                if (std::find(a_forms.begin(), a_forms.end(), *it) != a_forms.end()) {
                    removed.push_back(*it);
                    it = filter.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    if (!registered) {
        VPE_ERROR("script '{}' is not registered for '{}', cannot remove filter, dropping function call",
                  EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
        return false;
    }
    for (auto* form : removed) {
        VPE_INFO("removing filter form {} from script '{}' on event '{}'", FilterFormText(form),
                 EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
    }
    if (removed.empty()) {
        VPE_ERROR("could not remove any filter form for script '{}' on event '{}', maybe the script wasn't "
                  "filtered "
                  "for the specified forms",
                  EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
        return false;
    }
    return true;
}

// An empty result can mean a registration without a filter, a missing registration or a refused
// argument; the latter two also write an error line.
std::vector<RE::TESForm*> VelmiranteEventManager::GetFilter(std::string a_scriptName, std::string a_eventName)
{
    if (const auto error = ArgumentError(a_scriptName, &a_eventName)) {
        VPE_ERROR("{}", *error);
        return {};
    }
    {
        std::lock_guard guard(lock_);
        if (auto* registration = FindRegistration(a_scriptName, a_eventName)) {
            // The copy is made before the guard releases the lock, so later filter changes do not
            // touch what the caller received.
            return registration->filterForms;
        }
    }
    VPE_ERROR("script '{}' is not registered for '{}', cannot get filter, dropping function call",
              EscapeLogText(a_scriptName), EscapeLogText(a_eventName));
    return {};
}

std::uint64_t VelmiranteEventManager::BuildNativeEventNames()
{
    std::lock_guard guard(lock_);
    // Starting from an empty list makes a repeated call rebuild the names instead of doubling
    // them.
    allEventNames.clear();
    allEventNames.reserve(kNativeEventNames.size());
    for (const auto name : kNativeEventNames) {
        allEventNames.push_back(ToLowerCopy(std::string(name)));
    }
    return allEventNames.size();
}

bool VelmiranteEventManager::IsKnownEventName(const std::string& a_name) const
{
    if (a_name.empty()) {
        return false;
    }
    std::lock_guard guard(lock_);
    // The stored names are lower case and the comparison is exact, so a name with capitals is not
    // recognised unless the caller lowers it first.
    return std::find(allEventNames.begin(), allEventNames.end(), a_name) != allEventNames.end();
}

std::vector<std::string> VelmiranteEventManager::GetAllEventNames() const
{
    std::lock_guard guard(lock_);
    // Returns a copy made under the lock, so the caller can go through it while the list is being
    // rebuilt.
    return allEventNames;
}

std::size_t VelmiranteEventManager::GetEventCount() const
{
    std::lock_guard guard(lock_);
    // Counts events that have at least one registration, not the registrations: two scripts on one
    // event count as 1.
    return eventMap.size();
}

// Drops every registration and returns how many events had one. The known event names are kept.
std::size_t VelmiranteEventManager::ClearRegistrations()
{
    std::lock_guard guard(lock_);
    const auto count = eventMap.size();
    // The index is emptied before the map, because its keys are views of the map's strings.
    index_.clear();
    eventMap.clear();
    // With no entries left, no name needs its bit, so this is the moment when bits can be cleared.
    // Holding lock_ keeps a concurrent Register from marking a name in between and losing its bit.
    for (auto& bits : namesWithEntries_) {
        bits.store(0, std::memory_order_release);
    }
    return count;
}

} // namespace VelmiranteEvents
