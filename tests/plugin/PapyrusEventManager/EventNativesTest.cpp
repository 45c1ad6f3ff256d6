// The event natives and the registry behind them, called through the game's script machine, and the
// dispatch of events to the registered scripts.

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/FormText.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "NativesFixture.h"
#include "PapyrusEventManager/NativeEventNames.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/B/BSFixedString.h"
#include "RE/T/TESForm.h"

namespace {

using VelmiranteEvents::NativeEventManager;

constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);

// The registry is one global object that outlives a test, so registrations are cleared on both
// sides of each one. Tests reach the natives by name through Call and the registry directly
// through NativeEventManager.
class EventNatives : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        NativesTest::SetUp();
        NativeEventManager.ClearRegistrations();
        // The register natives look names up in this list. While it is empty they refuse every
        // name, so it has to be built before a test registers anything.
        NativeEventManager.BuildNativeEventNames();
        a_ = World().AddForm({.id = 0xA, .type = kWeapon, .fullName = "Alpha"});
        b_ = World().AddForm({.id = 0xB, .type = kWeapon, .fullName = "Beta"});
        // Drops what the set-up logged, so that Lines() begins with the test's own first call.
        log_.Clear();
    }

    void TearDown() override
    {
        // Registrations can hold pointers to this test's forms, so they go before the base class
        // tears down.
        NativeEventManager.ClearRegistrations();
        NativesTest::TearDown();
    }

    // Goes through the native, which lower-cases both names and accepts only known events. Tests
    // that call NativeEventManager.Register directly skip both steps and have to pass the names in
    // lower case themselves. False means a repeat, an empty argument or an unknown event.
    bool Register(const std::string& a_script, const std::string& a_event,
                  std::vector<RE::TESForm*> a_forms = {})
    {
        return Call("RegisterForNativeEvent",
                    {Value::String(a_script), Value::String(a_event), Forms(a_forms)})
            .b;
    }

    bool IsRegistered(const std::string& a_script, const std::string& a_event)
    {
        return Call("IsRegisteredForNativeEvent", {Value::String(a_script), Value::String(a_event)}).b;
    }

    // Gives the forms in stored order, nulls included. An empty result can mean a registration
    // without a filter or a script with no registration at all.
    std::vector<RE::TESForm*> Filter(const std::string& a_script, const std::string& a_event)
    {
        std::vector<RE::TESForm*> forms;
        for (const auto& value :
             Call("GetNativeEventFilteredForms", {Value::String(a_script), Value::String(a_event)})
                 .elements) {
            forms.push_back(value.form);
        }
        return forms;
    }

    // The scripts the queued calls went to, for one function name.
    Texts Recipients(const std::string& a_function)
    {
        Texts scripts;
        // Taking the calls empties the queue, so calls to other functions are dropped as well and
        // a second look finds nothing. Tests that dispatch in a loop rely on this to see one
        // round's calls at a time.
        for (const auto& call : Machine().TakeQueued()) {
            if (call.functionName == a_function) {
                scripts.push_back(call.className);
            }
        }
        return scripts;
    }

    // The expected lines take the form's text from the plugin's own formatter. The flags have to
    // give the same text as the filter log lines contain.
    std::string Text(RE::TESForm* a_form) { return GetFormAsString(a_form, true, false, true, false); }

    RE::TESForm* a_{nullptr};
    RE::TESForm* b_{nullptr};
};

TEST_F(EventNatives, RegistrationIgnoresLetterCaseAndRefusesRepeats)
{
    EXPECT_TRUE(Register("MyScript", "TESEquipEvent"));
    EXPECT_TRUE(IsRegistered("MYSCRIPT", "tesequipevent"));
    // The spelling differs, but both names fold to the same key as the first registration. The
    // repeat is dropped whole: a_ is not merged into the existing filter.
    EXPECT_FALSE(Register("myscript", "TESEQUIPEVENT", {a_}));
    EXPECT_TRUE(Register("Other", "TESEquipEvent"));
    EXPECT_EQ(
        Lines(),
        (Texts{
            "[Register] event 'tesequipevent' wasn't in eventMap, adding and registering script 'myscript'",
            "[IsRegistered] script 'myscript' is registered for 'tesequipevent'",
            "[Register] script 'myscript' is already registered for 'tesequipevent', cannot register, "
            "dropping function call",
            "[Register] event 'tesequipevent' is already in eventMap, registering script 'other'"}));
    EXPECT_TRUE(Filter("myscript", "tesequipevent").empty()) << "the first registration's forms stay";
}

TEST_F(EventNatives, ScriptTextsAreLoggedOnOneLine)
{
    // Script names are not checked against a list, so this one is accepted even with line breaks
    // in it, while the event name below has to be a known one. In the log each break becomes a
    // visible backslash sequence, which keeps one record on one line.
    EXPECT_TRUE(Register("my\r\nScript", "TESEquipEvent"));
    EXPECT_FALSE(Register("s", "no\nevent"));
    EXPECT_EQ(Lines(),
              (Texts{"[Register] event 'tesequipevent' wasn't in eventMap, adding and registering script "
                     "'my\\r\\nscript'",
                     "[RegisterForNativeEvent_Velmirante] unknown event name 'no\\nevent'"}));
}

TEST_F(EventNatives, UnknownNamesAndEmptyArgumentsAreRefused)
{
    EXPECT_FALSE(Register("S", "ItemProducedEvent"));
    EXPECT_FALSE(Register("", "TESEquipEvent"));
    EXPECT_FALSE(Register("S", ""));
    EXPECT_FALSE(IsRegistered("S", "NoSuchEvent"));
    // The count-returning native uses -1 for a refused call, because 0 already means that nothing
    // new was registered.
    EXPECT_EQ(Call("RegisterForAllNativeEvents", {Value::String("")}).i, -1);
    EXPECT_FALSE(Call("UnregisterForAllNativeEvents", {Value::String("")}).b);
    // S has no registration here, yet no line says so: the empty form list ends the call before
    // the registry looks for the script.
    EXPECT_FALSE(
        Call("AddNativeEventFilter", {Value::String("S"), Value::String("TESEquipEvent"), Forms({})}).b);
    EXPECT_FALSE(
        Call("RemoveNativeEventFilter", {Value::String("S"), Value::String("TESEquipEvent"), Forms({})}).b);
    // Unknown names are logged, whereas empty arguments are refused without a line. None of the
    // refused calls leaves an entry in the registry.
    EXPECT_EQ(Lines(), (Texts{"[RegisterForNativeEvent_Velmirante] unknown event name 'itemproducedevent'",
                              "[IsRegisteredForNativeEvent_Velmirante] unknown event name 'nosuchevent'"}));
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u);
}

TEST_F(EventNatives, BeforePostDataLoadEveryNameIsUnknown)
{
    // Undoes the build done in SetUp. The name used below is a known one in the other tests, so
    // its refusal comes from the empty list alone.
    NativeEventManager.allEventNames.clear();
    EXPECT_FALSE(Register("S", "OnPlayerPlotRoute"));
    EXPECT_EQ(Call("RegisterForAllNativeEvents", {Value::String("S")}).i, -1);
    EXPECT_EQ(Lines(), (Texts{"[RegisterForNativeEvent_Velmirante] unknown event name 'onplayerplotroute'",
                              "[RegisterForAllNativeEvents_Velmirante] allEventNames.size == 0"}));
}

TEST_F(EventNatives, RegisterForAllCoversEveryKnownEventOnce)
{
    // The result counts new registrations: 365 for a script that had none, then 0 for the second
    // call below, which logs one refusal per event.
    EXPECT_EQ(Call("RegisterForAllNativeEvents", {Value::String("AllScript")}).i, 365);
    for (const char* name :
         {"onplayerplotroute", "OnPlayerPlotRoute", "ONPLAYERPLOTROUTE", "TESLoadGameEvent"}) {
        EXPECT_TRUE(IsRegistered("allscript", name)) << name;
    }
    log_.Clear();
    EXPECT_EQ(Call("RegisterForAllNativeEvents", {Value::String("AllScript")}).i, 0);
    const auto lines = Lines();
    // Checks the fixed start and the fixed end of a line and leaves the event name between them
    // open, so the refusals can be counted without listing 365 names. size() is unsigned, so the
    // length is tested before 3 is taken from it.
    const auto warns = std::count_if(lines.begin(), lines.end(), [](const std::string& a_line) {
        return a_line.find(
                   "[RegisterForAllNativeEvents_Velmirante] script 'allscript' couldn't be registered for "
                   "event '") == 0 &&
               a_line.size() > 3 && a_line.compare(a_line.size() - 3, 3, "? 1") == 0;
    });
    EXPECT_EQ(warns, 365);

    EXPECT_TRUE(Call("UnregisterForAllNativeEvents", {Value::String("allscript")}).b);
    // AllScript was the only script in each entry, so leaving every event takes the count from 365
    // back to 0.
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u);
    log_.Clear();
    EXPECT_FALSE(Call("UnregisterForAllNativeEvents", {Value::String("allscript")}).b);
    EXPECT_EQ(Lines(),
              Texts{"[UnregisterForAll] could not found script 'allscript' any event, cannot unregister"});
}

TEST_F(EventNatives, UnregisteringOneScriptKeepsTheOthers)
{
    Register("First", "ActorCellChangeEvent");
    Register("Second", "ActorCellChangeEvent");
    EXPECT_TRUE(
        Call("UnregisterForNativeEvent", {Value::String("first"), Value::String("ActorCellChangeEvent")}).b);
    EXPECT_FALSE(IsRegistered("first", "ActorCellChangeEvent"));
    EXPECT_TRUE(IsRegistered("second", "ActorCellChangeEvent"));
    EXPECT_TRUE(
        Call("UnregisterForNativeEvent", {Value::String("second"), Value::String("ActorCellChangeEvent")}).b);
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u) << "the event's entry goes with its last registration";
    log_.Clear();
    EXPECT_FALSE(
        Call("UnregisterForNativeEvent", {Value::String("second"), Value::String("ActorCellChangeEvent")}).b);
    // The event's whole entry is gone by now, yet the refusal speaks of the script, just as it
    // would if other scripts were still registered.
    EXPECT_EQ(Lines(),
              Texts{"[Unregister] script 'second' is not registered for 'actorcellchangeevent', cannot "
                    "unregister, dropping function call"});
}

TEST_F(EventNatives, FiltersAddRemoveAndReadBack)
{
    // Registration stores the list unaltered, with its duplicate and its null. AddFilter further
    // down behaves differently and takes no form twice.
    ASSERT_TRUE(Register("S", "TESEquipEvent", {a_, nullptr, a_}));
    EXPECT_EQ(Filter("S", "TESEquipEvent"), (std::vector<RE::TESForm*>{a_, nullptr, a_})) << "kept as given";

    log_.Clear();
    // One a_ in the argument removes both stored copies, turning {a_, null, a_} into {null}. Each
    // removed copy logs its own line, hence the two equal lines.
    EXPECT_TRUE(
        Call("RemoveNativeEventFilter", {Value::String("S"), Value::String("TESEquipEvent"), Forms({a_})}).b);
    EXPECT_EQ(Filter("S", "TESEquipEvent"), std::vector<RE::TESForm*>{nullptr});
    EXPECT_EQ(Lines(), (Texts{"[RemoveFilter] removing filter form " + Text(a_) +
                                  " from script 's' on event 'tesequipevent'",
                              "[RemoveFilter] removing filter form " + Text(a_) +
                                  " from script 's' on event 'tesequipevent'"}));

    log_.Clear();
    const auto add = [&] {
        return Call("AddNativeEventFilter",
                    {Value::String("S"), Value::String("TESEquipEvent"), Forms({b_, b_, nullptr})})
            .b;
    };
    // The filter holds {null} at this point. The first b_ is appended, the second is already there
    // and the null adds nothing, which gives {null, b_} and one line. On the second call nothing
    // is new, so it returns false.
    EXPECT_TRUE(add());
    EXPECT_FALSE(add());
    EXPECT_EQ(Filter("S", "TESEquipEvent"), (std::vector<RE::TESForm*>{nullptr, b_}));
    EXPECT_EQ(
        Lines(),
        (Texts{"[AddFilter] adding filter form " + Text(b_) + " to script 's' on event 'tesequipevent'",
               "[AddFilter] could not add any filter form for script 's' on event 'tesequipevent', maybe "
               "the script for already filtered for the specified forms"}));
}

TEST_F(EventNatives, FilterNativesNameTheirOwnRefusals)
{
    // A list given at registration is stored even for an event that supports no filter. It is the
    // later AddNativeEventFilter call that refuses such an event.
    Register("S", "Workshop_ItemPlacedEvent", {a_});
    EXPECT_EQ(Filter("S", "Workshop_ItemPlacedEvent"), std::vector<RE::TESForm*>{a_});
    log_.Clear();
    EXPECT_FALSE(Call("AddNativeEventFilter",
                      {Value::String("S"), Value::String("Workshop_ItemPlacedEvent"), Forms({b_})})
                     .b);
    EXPECT_FALSE(
        Call("AddNativeEventFilter", {Value::String("S"), Value::String("NoSuchEvent"), Forms({b_})}).b);
    EXPECT_FALSE(
        Call("AddNativeEventFilter", {Value::String("T"), Value::String("TESCombatEvent"), Forms({b_})}).b);
    EXPECT_FALSE(
        Call("RemoveNativeEventFilter", {Value::String("T"), Value::String("TESCombatEvent"), Forms({b_})})
            .b);
    EXPECT_TRUE(Filter("T", "TESCombatEvent").empty());
    // U is registered but has no forms, so the removal gets past the registration check that
    // stopped T and fails at the list instead, with a different message.
    Register("U", "TESCombatEvent");
    EXPECT_FALSE(
        Call("RemoveNativeEventFilter", {Value::String("U"), Value::String("TESCombatEvent"), Forms({b_})})
            .b);
    // The bracketed prefix tells which step refused: the native's own name for an unknown or
    // unfilterable event, and AddFilter, RemoveFilter or GetFilter for a script without a
    // registration.
    EXPECT_EQ(
        Lines(),
        (Texts{
            "[AddNativeEventFilter_Velmirante] no filter is implemented for event 'workshop_itemplacedevent'",
            "[AddNativeEventFilter_Velmirante] unknown event name 'nosuchevent'",
            "[AddFilter] script 't' is not registered for 'tescombatevent', cannot add filter, dropping "
            "function call",
            "[RemoveFilter] script 't' is not registered for 'tescombatevent', cannot remove filter, "
            "dropping "
            "function call",
            "[GetFilter] script 't' is not registered for 'tescombatevent', cannot get filter, dropping "
            "function call",
            "[Register] event 'tescombatevent' wasn't in eventMap, adding and registering script 'u'",
            "[RemoveFilter] could not remove any filter form for script 'u' on event 'tescombatevent', maybe "
            "the script wasn't filtered for the specified forms"}));
}

// A script without a filter receives every dispatch. A script with one receives it when a
// dispatched form is in its filter, so {b_, a_} reaches OnlyA through a_ although b_ does not
// match. No list, an empty list and a lone null form pass the filter too.
TEST_F(EventNatives, DispatchAdmitsByTheFilterRule)
{
    Register("Open", "TESEquipEvent");
    Register("OnlyA", "TESEquipEvent", {a_});
    const struct
    {
        const char* name;
        std::vector<RE::TESForm*> forms;
        // Chooses a null pointer over the address of an empty vector, as Dispatch accepts both.
        bool noList;
        Texts want;
    } rows[] = {
        {"no list", {}, true, {"open", "onlya"}},
        {"empty list", {}, false, {"open", "onlya"}},
        {"another form", {b_}, false, {"open"}},
        {"then the form", {b_, a_}, false, {"open", "onlya"}},
        {"a null form", {nullptr}, false, {"open", "onlya"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int count = NativeEventManager.Dispatch("TESEquipEvent", row.noList ? nullptr : &row.forms);
        EXPECT_EQ(count, static_cast<int>(row.want.size()));
        // The order counts here: scripts are served in the order they registered, so open comes
        // before onlya. Reading the recipients also empties the queue for the next row.
        EXPECT_EQ(Recipients("tesequipevent"), row.want);
    }
}

TEST_F(EventNatives, DispatchLowerCasesAndCopiesArgumentsForEachScript)
{
    Register("One", "BSInputEvent");
    Register("Two", "BSInputEvent");
    log_.Clear();
    // Passed as a named variable, it has to keep its text through the dispatch. With two
    // recipients, an argument moved into the first call would arrive empty in the second.
    std::string control = "Jump";
    // What follows the form list becomes the script call's arguments, in this order: an int, two
    // strings, a bool and a float.
    EXPECT_EQ(
        NativeEventManager.Dispatch("BSINPUTEVENT", nullptr, 32, std::string("Space"), control, true, 0.5f),
        2);
    EXPECT_EQ(Lines(), (Texts{"[Dispatch] sending event 'bsinputevent' for script 'one'",
                              "[Dispatch] sending event 'bsinputevent' for script 'two'"}));
    const auto calls = Machine().TakeQueued();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.functionName, "bsinputevent");
        ASSERT_EQ(call.args.size(), 5u);
        EXPECT_EQ(call.args[0].i, 32);
        EXPECT_EQ(call.args[1].s, "Space");
        EXPECT_EQ(call.args[2].s, "Jump");
        EXPECT_TRUE(call.args[3].b);
        EXPECT_EQ(call.args[4].f, 0.5f);
    }
    EXPECT_EQ(control, "Jump");
}

TEST_F(EventNatives, DispatchLinesNameTheRegistrationWhateverSpellingThePoolHolds)
{
    sim::GameOptions options;
    options.poolIgnoresCase = true;
    // Replaces the game that SetUp started, and a_ and b_ came from that one, so this test uses
    // neither. The name list lives in the global registry and carries over without a new build.
    StartGame(std::move(options));
    // the game's pool ignores case: these spellings come back for the dispatch's own texts
    const RE::BSFixedString event("BSInputEvent");
    const RE::BSFixedString script("WATCHER");
    // Confirms the set-up: a lower-case text comes back in the spelling pooled first. event and
    // script stay in scope so that their spellings remain pooled during the dispatch.
    ASSERT_EQ(RE::BSFixedString("bsinputevent").view(), "BSInputEvent");
    Register("Watcher", "BSInputEvent");
    log_.Clear();
    EXPECT_EQ(NativeEventManager.Dispatch("BSInputEvent", nullptr, 32, std::string("Space"),
                                          std::string("Jump"), true, 0.5f),
              1);
    // The names have to come from the registration itself. Read back from the pooled texts, they
    // would appear as BSInputEvent and WATCHER.
    EXPECT_EQ(Lines(), (Texts{"[Dispatch] sending event 'bsinputevent' for script 'watcher'"}));
    EXPECT_EQ(Machine().TakeQueued().size(), 1u);
}

TEST_F(EventNatives, DispatchFindsEntriesThroughRegistrationChanges)
{
    // every known event with a registration, so a name's quick test passes for most names
    for (const auto& event : NativeEventManager.GetAllEventNames()) {
        NativeEventManager.Register("bystander", event, {});
    }
    Register("S", "TESEquipEvent");
    // The backtick is 0x60 and @ is 0x40, so they differ only in bit 0x20, the bit that separates
    // ASCII capitals from small letters. Folding by that bit alone makes x`y and x@y look equal,
    // and an exact comparison has to tell them apart. Neither is a known event, which is why this
    // goes straight to the registry.
    NativeEventManager.Register("odd", "x`y", {});
    const struct
    {
        const char* name;
        // Runs before the row's dispatch, and its effect stays for the rows after it, so the rows
        // cannot be reordered.
        std::function<void()> change;
        const char* dispatched;
        Texts want;
    } rows[] = {
        {"any letter case", [] {}, "tEsEqUiPeVeNt", {"bystander", "s"}},
        {"a name that differs where case folding cannot tell", [] {}, "x@y", {}},
        {"the name it differs from", [] {}, "x`y", {"odd"}},
        {"a name one byte off", [] {}, "tesequipevenu", {}},
        {"the event's last script gone",
         [] {
             // Both have to go before the event is without scripts, since bystander was registered
             // for every known event.
             NativeEventManager.Unregister("bystander", "tesequipevent");
             NativeEventManager.Unregister("s", "tesequipevent");
         },
         "TESEquipEvent",
         {}},
        {"registered again",
         [] { NativeEventManager.Register("t", "tesequipevent", {}); },
         "TESEquipEvent",
         {"t"}},
        {"every script of one name gone",
         [] { NativeEventManager.UnregisterForAll("t"); },
         "TESEquipEvent",
         {}},
        {"everything cleared",
         [] {
             // This also removes bystander and odd, which leaves u as the only registration.
             NativeEventManager.ClearRegistrations();
             NativeEventManager.Register("u", "tesequipevent", {});
         },
         "TESEquipEvent",
         {"u"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        Machine().TakeQueued();
        EXPECT_EQ(NativeEventManager.Dispatch(row.dispatched, nullptr), static_cast<int>(row.want.size()));
        EXPECT_EQ(Recipients(ToLowerCopy(row.dispatched)), row.want);
        // The quick test has to agree with the dispatch after each change. A stale yes would show
        // in the rows that want no script, a stale no in the others.
        EXPECT_EQ(NativeEventManager.MayDispatch(row.dispatched), !row.want.empty());
    }
}

TEST_F(EventNatives, EachNameAloneIsReachedAsSpelled)
{
    // only this name registered: no other name's registration can make its quick test pass
    bLogging = 0;
    for (const std::string_view spelled : VelmiranteEvents::kNativeEventNames) {
        SCOPED_TRACE(spelled);
        NativeEventManager.ClearRegistrations();
        // The registry compares its stored names exactly, so the key goes in as lower case. The
        // two calls below then use the table's mixed-case spelling, as the senders do.
        ASSERT_TRUE(NativeEventManager.Register("alone", ToLowerCopy(std::string(spelled)), {}));
        EXPECT_TRUE(NativeEventManager.MayDispatch(spelled));
        EXPECT_EQ(NativeEventManager.Dispatch(spelled, nullptr), 1);
        EXPECT_EQ(Machine().TakeQueued().size(), 1u);
    }
}

TEST_F(EventNatives, DispatchRefusalsAndQuietCases)
{
    Register("S", "TESEquipEvent");
    log_.Clear();
    // A result of -1 means the dispatch could not be carried out, for lack of a name or of a
    // script machine, and it logs a line. A result of 0 means that no script was registered for
    // the event, which is quiet.
    EXPECT_EQ(NativeEventManager.Dispatch("", nullptr), -1);
    EXPECT_EQ(NativeEventManager.Dispatch("HUDModeEvent", nullptr), 0);
    const std::vector<RE::TESForm*> none;
    EXPECT_EQ(NativeEventManager.Dispatch("HUDModeEvent", &none), 0);
    EXPECT_EQ(Lines(), Texts{"[Dispatch] eventName empty"});

    auto* owner = RE::GameVM::GetSingleton();
    auto* machine = owner->impl;
    // Takes the script machine away for a single dispatch. It is put back straight after, so that
    // nothing later runs without it.
    owner->impl = nullptr;
    EXPECT_EQ(NativeEventManager.Dispatch("TESEquipEvent", nullptr), -1);
    owner->impl = machine;
    EXPECT_EQ(Lines(), (Texts{"[Dispatch] eventName empty", "[Dispatch] vm is nullptr"}));

    bLogging = 0;
    EXPECT_EQ(NativeEventManager.Dispatch("", nullptr), -1);
    // Switching logging off silences the line but leaves the result at -1, so the count stays at
    // the two lines from before.
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(EventNatives, RegistrationAndDispatchFromManyThreads)
{
    bLogging = 0;
    constexpr int kThreads = 6;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    // Threads 0, 2 and 4 change the registrations of one event while threads 1, 3 and 5 dispatch
    // that same event, so the list is read while it grows and shrinks.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            const std::string script = "script" + std::to_string(t);
            for (int i = 0; i < kRounds; ++i) {
                if (t % 2 == 0) {
                    NativeEventManager.Register(script, "tesequipevent", {a_});
                    NativeEventManager.AddFilter(script, "tesequipevent", {b_});
                    // Each writer has a script name of its own and ends every round by removing
                    // it. That makes the final count 0 however the threads interleave.
                    NativeEventManager.Unregister(script, "tesequipevent");
                } else {
                    const std::vector<RE::TESForm*> forms{b_};
                    // The result is not checked, because it depends on which scripts happen to be
                    // registered at that moment.
                    NativeEventManager.Dispatch("TESEquipEvent", &forms, a_);
                    Machine().TakeQueued();
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u);
}

TEST_F(EventNatives, ClearingAndUnregisteringFromManyThreadsKeepsEveryRegistrationReachable)
{
    bLogging = 0;
    // Static because the lambdas index the array at run time without capturing it. kRounds can
    // stay a plain constexpr local, as only its constant value is used.
    static constexpr std::string_view kEvents[] = {"TESEquipEvent", "TESCombatEvent", "DataSlateMenu_playSFX",
                                                   "BSInputEvent"};
    constexpr int kRounds = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // registrars: each script stays registered for one event per round
        threads.emplace_back([t] {
            const std::string script = "script" + std::to_string(t);
            for (int i = 0; i < kRounds; ++i) {
                // Round 0 registers for event 0 and, as 0 is divisible by 3, leaves event 1. Round
                // 3 registers for event 3 and leaves event 0, since (3 + 1) % 4 wraps around.
                NativeEventManager.Register(script, ToLowerCopy(std::string(kEvents[i % 4])), {});
                if (i % 3 == 0) {
                    NativeEventManager.Unregister(script, ToLowerCopy(std::string(kEvents[(i + 1) % 4])));
                }
            }
        });
    }
    // the load-game path and a script leaving every event
    threads.emplace_back([] {
        for (int i = 0; i < kRounds; ++i) {
            // Clears everything 15 times, at i = 0, 20 and so on up to 280. In between, i % 3
            // picks one of the three registrars' scripts, so the removals hit names that are being
            // registered at the same time.
            if (i % 20 == 0) {
                NativeEventManager.ClearRegistrations();
            }
            NativeEventManager.UnregisterForAll("script" + std::to_string(i % 3));
        }
    });
    // the richer sinks' question, asked without the registry's lock
    threads.emplace_back([] {
        for (int i = 0; i < kRounds * 4; ++i) {
            // The answer is dropped, as it depends on timing. The 1200 calls are there to overlap
            // with the changes made by the other threads.
            NativeEventManager.MayDispatch(kEvents[i % 4]);
        }
    });
    for (auto& thread : threads) {
        // The loop further down walks eventMap directly, so every thread has to be finished first.
        thread.join();
    }

    // a last registration of each script and event, after the races
    for (int t = 0; t < 3; ++t) {
        // late0, late1 and late2 join the first three events, and nothing clears them afterwards.
        // At least three registrations therefore exist at the end, whatever the races left.
        NativeEventManager.Register("late" + std::to_string(t), ToLowerCopy(std::string(kEvents[t])), {});
    }
    Machine().TakeQueued();
    std::size_t checked = 0;
    // The map itself supplies the expected values. An entry that is in the map but that
    // MayDispatch denies would be a registration whose script never hears of its event.
    for (const auto& [event, registrations] : NativeEventManager.eventMap) {
        std::string shouted = event;
        for (char& c : shouted) {
            // toupper is defined only for values that fit an unsigned char, so a negative char
            // must be converted first.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        for (const std::string& spelling : {event, shouted}) {
            SCOPED_TRACE(spelling);
            EXPECT_TRUE(NativeEventManager.MayDispatch(spelling));
            EXPECT_EQ(NativeEventManager.Dispatch(spelling, nullptr), static_cast<int>(registrations.size()));
            Texts want;
            for (const auto& registration : registrations) {
                want.push_back(registration.scriptName);
            }
            // Queued calls carry the lower-case function name, so the recipients are looked up by
            // the key even when the capitals were dispatched.
            EXPECT_EQ(Recipients(event), want);
        }
        checked += registrations.size();
    }
    // With an empty map the loop would check nothing and still pass.
    EXPECT_GE(checked, 3u);
}

} // namespace
