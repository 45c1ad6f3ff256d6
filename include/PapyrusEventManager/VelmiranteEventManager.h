#pragma once

// The registry of scripts that asked for named events, the table of known event names, and the
// dispatch of an event to every matching registered script.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/PackedArguments.h"

namespace RE {
class TESForm;
}

namespace VelmiranteEvents {

// One script's registration for one event; empty filterForms receives every occurrence.
struct NativeEventRegistration
{
    std::string scriptName;
    std::vector<RE::TESForm*> filterForms;
    // The script name as a game pooled string, made at the first dispatch to it and kept.
    mutable RE::BSFixedString pooledScriptName{};
};

class VelmiranteEventManager
{
public:
    // Names are compared exactly here: the natives lower-case them before they call.
    bool Register(std::string a_scriptName, std::string a_eventName, std::vector<RE::TESForm*> a_forms);
    bool Unregister(std::string a_scriptName, std::string a_eventName);
    bool UnregisterForAll(std::string a_scriptName);
    bool IsRegistered(std::string a_scriptName, std::string a_eventName, bool a_quiet);
    bool AddFilter(std::string a_scriptName, std::string a_eventName, std::vector<RE::TESForm*> a_forms);
    bool RemoveFilter(std::string a_scriptName, std::string a_eventName, std::vector<RE::TESForm*> a_forms);
    std::vector<RE::TESForm*> GetFilter(std::string a_scriptName, std::string a_eventName);

    // Fills allEventNames with the known names, lower-cased, in their fixed order; returns the count.
    std::uint64_t BuildNativeEventNames();
    // True when the name is one of allEventNames.
    bool IsKnownEventName(const std::string& a_name) const;
    // A copy of allEventNames.
    std::vector<std::string> GetAllEventNames() const;

    // Number of events with registrations.
    std::size_t GetEventCount() const;
    // Drops every registration of every script; returns how many events had registrations.
    std::size_t ClearRegistrations();

    // Queues a static call of the event's global function on every registered script whose filter
    // admits the occurrence (no list, an empty list, a null form in the list, or a list form among the
    // registration's filter forms). Every call gets its own copy of the arguments. Returns the number
    // of calls queued; -1 for an empty name or without a script machine.
    template <class... Args>
    int Dispatch(std::string_view a_eventName, const std::vector<RE::TESForm*>* a_filterForms,
                 Args&&... a_args);

    // False only when a dispatch of the event would queue nothing and write no line: a script machine
    // exists and no script is registered for the event. A sink asks before it gathers its arguments.
    bool MayDispatch(std::string_view a_eventName) const;

private:
    using Registrations = std::vector<NativeEventRegistration>;

    // Lower-cases into a small buffer; names longer than it never match a known event.
    struct LowerName
    {
        char text[64];
        std::size_t size{0};
        bool fits{false};
        std::string_view view() const { return {text, size}; }
    };
    static LowerName Lower(std::string_view a_name);

    // A registration that admits an occurrence: its script name as a pooled game string for the call,
    // and as registered, for the log (the game's pool may hand back another spelling of it).
    struct Recipient
    {
        RE::BSFixedString pooled;
        std::string scriptName;
    };
    // The registrations of the event that admit the occurrence, as the first a_count entries of
    // a_recipients (entries past them are kept for their storage); false when the event has no
    // registration at all.
    bool CollectRecipients(std::string_view a_lowerName, const std::vector<RE::TESForm*>* a_filterForms,
                           std::vector<Recipient>& a_recipients, std::size_t& a_count) const;

    static RE::BSScript::IVirtualMachine* GetScriptMachine();

    // A hash of the name that ignores letter case, read eight bytes at a time: the game's event
    // threads ask it for every occurrence, before anything is lower-cased.
    static std::uint64_t NameHash(std::string_view a_name) noexcept;

    // One bit per hash of every event name that got an entry in eventMap since the last clear (an erased
    // entry's bit may stay): a clear bit means no registration, known without taking the lock.
    static constexpr std::size_t kNameBits = 256;
    static std::size_t NameBit(std::string_view a_name) noexcept;
    bool MayHaveEntry(std::string_view a_name) const noexcept;
    void MarkEntry(std::string_view a_name) noexcept;
    std::array<std::atomic<std::uint64_t>, kNameBits / 64> namesWithEntries_{};

    // eventMap's entries by name, so a dispatch finds its event in one probe however many events have
    // registrations. The keys view eventMap's own keys; both change together under lock_.
    struct NameHasher
    {
        std::size_t operator()(std::string_view a_name) const noexcept { return NameHash(a_name); }
    };
    using Registry = std::map<std::string, std::vector<NativeEventRegistration>, std::less<>>;
    std::unordered_map<std::string_view, Registry::iterator, NameHasher> index_;
    Registry::iterator FindEntry(std::string_view a_lowerName);
    Registry::const_iterator FindEntry(std::string_view a_lowerName) const;
    Registry::iterator AddEntry(const std::string& a_lowerName);
    Registry::iterator EraseEntry(Registry::iterator a_entry);

    NativeEventRegistration* FindRegistration(const std::string& a_scriptName,
                                              const std::string& a_eventName);

    // eventMap and allEventNames are reached from natives, dispatch and the game's event threads.
    mutable std::mutex lock_;

public:
    // Lower-cased event name -> registrations in the order they were made.
    Registry eventMap;
    std::vector<std::string> allEventNames;
};

// The one registry.
inline VelmiranteEventManager NativeEventManager;

template <class... Args>
int VelmiranteEventManager::Dispatch(std::string_view a_eventName,
                                     const std::vector<RE::TESForm*>* a_filterForms, Args&&... a_args)
{
    if (a_eventName.empty()) {
        VPE_ERROR("eventName empty");
        return -1;
    }
    auto* vm = GetScriptMachine();
    if (!vm) {
        VPE_ERROR("vm is nullptr");
        return -1;
    }

    if (!MayHaveEntry(a_eventName)) {
        return 0;
    }
    const LowerName name = Lower(a_eventName);
    // each thread keeps its list of recipients between dispatches; nothing dispatches from inside one
    thread_local std::vector<Recipient> recipients;
    std::size_t admitted = 0;
    if (!name.fits || !CollectRecipients(name.view(), a_filterForms, recipients, admitted)) {
        return 0;
    }

    // one game string of the function name for every recipient
    const RE::BSFixedString function(name.view());
    int count = 0;
    for (std::size_t i = 0; i < admitted; ++i) {
        const Recipient& recipient = recipients[i];
        VPE_INFO("sending event '{}' for script '{}'", EscapeLogText(name.view()),
                 EscapeLogText(recipient.scriptName));
        vm->DispatchStaticCall(recipient.pooled, function, nullptr, std::decay_t<Args>(a_args)...);
        ++count;
    }
    return count;
}

} // namespace VelmiranteEvents
