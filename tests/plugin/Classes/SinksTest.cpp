#include "Classes/SinkRegistration.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/EventHandlers.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "Main.h"
#include "Papyrus/EventNatives.h"
#include "PapyrusEventManager/NativeEventNames.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "PluginFixture.h"
#include "RE/A/Actor.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "SFSE/Interfaces.h"
#include "sim/Events.h"
#include "sim/ScriptMachine.h"
#include "sim/World.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);

using RE::BSEventNotifyControl;
using VelmiranteEvents::kNativeEventNames;
using VelmiranteEvents::NativeEventManager;
using vpe::test::PluginTest;

constexpr std::size_t kSinkRows = 362;

class Sinks : public PluginTest
{
protected:
    void SetUp() override { Start({}); }

    void Start(sim::Faults a_faults)
    {
        sim::GameOptions options;
        options.pluginIni = "[Settings]\nbLogging=1\n";
        options.faults = std::move(a_faults);
        StartGame(std::move(options));
        NativeEventManager.ClearRegistrations();
    }

    static void DeliverPostDataLoad()
    {
        SFSE::MessagingMessage message{"SFSE", SFSE::kPostDataLoad, 0, nullptr};
        HandleOnPostDataLoad(&message);
    }

    // The game has loaded its data: the sinks are registered, the log starts empty.
    void LoadData()
    {
        DeliverPostDataLoad();
        log_.Clear();
    }

    static RE::BSScript::IVirtualMachine& VM() { return *RE::GameVM::GetSingleton()->impl; }

    static void RegisterForAll(const std::string& a_script)
    {
        ASSERT_EQ(Velmirante::RegisterForAllNativeEvents_Velmirante(VM(), 0, {}, a_script), 365);
    }

    static void Register(const std::string& a_script, const std::string& a_event,
                         std::vector<RE::TESForm*> a_forms = {})
    {
        ASSERT_TRUE(Velmirante::RegisterForNativeEvent_Velmirante(VM(), 0, {}, a_script, a_event,
                                                                  std::move(a_forms)));
    }

    sim::ScriptMachine& Machine() { return game_->Machine(); }

    // The scripts whose calls were queued, each with its call's arguments: "script(arg, arg)".
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        for (const auto& call : Machine().TakeQueued()) {
            std::string text = call.className + "." + call.functionName + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                text += (i ? ", " : "") + sim::ToString(call.args[i]);
            }
            calls.push_back(text + ")");
        }
        return calls;
    }

    static std::size_t Row(const char* a_event) { return sim::Events::FindRow(a_event).value_or(0); }

    static void Raise(const char* a_event, const std::vector<sim::Events::FieldSetting>& a_fields = {})
    {
        const auto result = sim::Events::Raise(a_event, a_fields);
        ASSERT_EQ(result.error, "");
        for (const auto answer : result.answers) {
            EXPECT_EQ(answer, BSEventNotifyControl::kContinue);
        }
    }
};

// ---- registration

TEST_F(Sinks, PostDataLoadRegistersBeforeItReportsAndReportsEveryKnownEvent)
{
    DeliverPostDataLoad();
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{
                  "[HandleOnPostDataLoad] kPostDataLoad",
                  "[HandleOnPostDataLoad] built event data for 365 native events",
                  "[HandleOnPostDataLoad] registering for events...",
                  "[HandleOnPostDataLoad] registered for 365 native events",
              }));
    EXPECT_EQ(RegisterNativeEventSinks(), 365);
}

TEST_F(Sinks, EverySinkIsRegisteredOnceInRowOrderWithItsOwnSource)
{
    DeliverPostDataLoad();
    const auto registrations = sim::Events::Registrations();
    ASSERT_EQ(registrations.size(), kSinkRows);
    std::set<const void*> sinks;
    for (std::size_t i = 0; i < kSinkRows; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(registrations[i].row, i + 1);
        EXPECT_NE(sim::Events::SourceOf(i + 1), 0u);
        sinks.insert(registrations[i].sink);
    }
    EXPECT_EQ(sinks.size(), kSinkRows);
}

TEST_F(Sinks, ARowWithoutASourceIsSkippedWithItsEventNamed)
{
    sim::Events::SetSourceMissing(Row("ShipHud_JumpToQuestMarker"));
    DeliverPostDataLoad();

    const auto lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2],
              "[RegisterNativeEventSinks] no event source for 'ShipHud_JumpToQuestMarker', its sink is "
              "not registered");
    EXPECT_EQ(lines[3], "[HandleOnPostDataLoad] registering for events...");
    EXPECT_EQ(lines[4], "[HandleOnPostDataLoad] registered for 365 native events");
    EXPECT_EQ(sim::Events::Registrations().size(), kSinkRows - 1);
}

// ---- plain sinks

TEST_F(Sinks, EveryEventTypeSendsItsOwnName)
{
    LoadData();
    RegisterForAll("AllScript");
    ASSERT_EQ(sim::Events::kRowCount, kSinkRows);
    for (std::size_t row = 1; row <= kSinkRows; ++row) {
        const std::string name = ToLowerCopy(std::string(kNativeEventNames[row - 1]));
        SCOPED_TRACE(name);
        const auto result = sim::Events::Raise(row);
        EXPECT_EQ(result.answers, std::vector<BSEventNotifyControl>{BSEventNotifyControl::kContinue});
        const auto queued = Machine().TakeQueued();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].className, "allscript");
        EXPECT_EQ(queued[0].functionName, name);
        // what the events page says the script's function receives
        EXPECT_EQ(vpe::test::KindsOf(queued[0]), vpe::test::EventParameterKinds(kNativeEventNames[row - 1]));
        if (row == 1) {
            // the load drops every registration
            RegisterForAll("AllScript");
        }
    }
}

TEST_F(Sinks, ThePairsThatShareAGivenIDEachSendTheirOwnName)
{
    LoadData();
    RegisterForAll("AllScript");
    const std::pair<const char*, const char*> pairs[] = {
        {"ShipHud_HailCancelled", "ShipHud_JumpToQuestMarker"},
        {"PauseMenu_ConfirmAction", "PauseMenu_ConfirmLoad"},
        {"Terminal_CloseTopView", "Terminal_CloseView"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first);
        EXPECT_NE(sim::Events::SourceOf(Row(first)), sim::Events::SourceOf(Row(second)));
        Raise(first);
        Raise(second);
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"allscript." + ToLowerCopy(first) + "()",
                                                         "allscript." + ToLowerCopy(second) + "()"}));
    }
}

TEST_F(Sinks, AnswerContinueWithoutAScriptMachine)
{
    sim::Faults faults;
    faults.noScriptMachine = true;
    Start(faults);
    LoadData();
    for (std::size_t row = 1; row <= kSinkRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(sim::Events::Raise(row).answers,
                  std::vector<BSEventNotifyControl>{BSEventNotifyControl::kContinue});
    }
    EXPECT_TRUE(Machine().Queued().empty());
}

TEST_F(Sinks, ARichSinkNobodyListensToQueuesAndWritesNothingButStillReportsAMissingMachine)
{
    LoadData();
    Register("Other", "TESCombatEvent");
    log_.Clear();
    Raise("TESActivateEvent");
    Raise("TESEquipEvent");
    EXPECT_TRUE(Machine().Queued().empty());
    EXPECT_TRUE(Lines().empty());

    auto* owner = RE::GameVM::GetSingleton();
    auto* machine = owner->impl;
    owner->impl = nullptr;
    Raise("TESActivateEvent");
    owner->impl = machine;
    EXPECT_EQ(Lines(), std::vector<std::string>{"[Dispatch] vm is nullptr"});
}

// ---- the game's load

TEST_F(Sinks, ALoadDispatchesFirstThenDropsEveryRegistration)
{
    LoadData();
    Register("Loader", "TESLoadGameEvent");
    Register("Other", "TESActivateEvent");
    log_.Clear();

    Raise("TESLoadGameEvent");

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[Dispatch] sending event 'tesloadgameevent' for script 'loader'",
                           "[ProcessEvent] dropping all event registrations on TESLoadGameEvent",
                       }));
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"loader.tesloadgameevent()"});
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u);
    EXPECT_EQ(NativeEventManager.GetAllEventNames().size(), 365u);
}

TEST_F(Sinks, ALoadWithoutRegistrationsWritesNothing)
{
    LoadData();
    Raise("TESLoadGameEvent");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Machine().Queued().empty());
}

TEST_F(Sinks, ALoadDropsTheRegistrationsAlsoWhileLoggingIsOff)
{
    LoadData();
    Register("Loader", "TESLoadGameEvent");
    log_.Clear();
    bLogging = 0;
    Raise("TESLoadGameEvent");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u);
}

TEST_F(Sinks, AScriptThatRegistersAgainInItsLoadHandlerStaysRegistered)
{
    LoadData();
    Register("Loader", "TESLoadGameEvent");
    Register("Loader", "TESActivateEvent");
    int loads = 0;
    Machine().DefineScript("LOADER", "TesLoadGameEvent", [&](const std::vector<sim::Value>&) {
        ++loads;
        Register("Loader", "TESLoadGameEvent");
    });

    Raise("TESLoadGameEvent");
    EXPECT_EQ(NativeEventManager.GetEventCount(), 0u);
    EXPECT_EQ(Machine().RunQueued(), 1u);

    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(NativeEventManager.IsRegistered("loader", "tesloadgameevent", true));
    EXPECT_FALSE(NativeEventManager.IsRegistered("loader", "tesactivateevent", true));
}

// ---- the richer sinks

// A small world: a base object, references, an actor, cells and a location.
class RichSinks : public Sinks
{
protected:
    void SetUp() override
    {
        Sinks::SetUp();
        auto& world = sim::World::Get();
        base_ = world.AddForm({.id = 0x1000, .type = kWeapon});
        other_ = world.AddForm({.id = 0x1001, .type = kWeapon});
        ref_ = world.AddReference(base_, {.id = 0x2000});
        ref2_ = world.AddReference(other_, {.id = 0x2001});
        actor_ = world.AddActor(base_, {.id = 0x3000});
        cell_ = world.AddCell({.id = 0x4000}, 0);
        cell2_ = world.AddCell({.id = 0x4001}, 1);
        location_ = world.AddForm({.id = 0x5000, .type = 0x10});
        LoadData();
    }

    // Raises the event with a registration filtered on each form, and one unfiltered; returns the
    // calls queued: the unfiltered one first.
    std::vector<std::string> RaiseFiltered(const char* a_event,
                                           const std::vector<sim::Events::FieldSetting>& a_fields,
                                           const std::vector<RE::TESForm*>& a_filters)
    {
        NativeEventManager.ClearRegistrations();
        Register("Unfiltered", a_event);
        for (std::size_t i = 0; i < a_filters.size(); ++i) {
            Register("Filter" + std::to_string(i), a_event, {a_filters[i]});
        }
        Raise(a_event, a_fields);
        return TakeCalls();
    }

    RE::TESForm* base_{};
    RE::TESForm* other_{};
    RE::TESObjectREFR* ref_{};
    RE::TESObjectREFR* ref2_{};
    RE::Actor* actor_{};
    RE::TESObjectCELL* cell_{};
    RE::TESObjectCELL* cell2_{};
    RE::TESForm* location_{};
};

TEST_F(RichSinks, PassTheirArgumentsAndFilterByTheFormsTheOccurrenceConcerns)
{
    const struct
    {
        const char* event;
        std::vector<sim::Events::FieldSetting> fields;
        // filter forms: each registration narrowed to one of them
        std::vector<RE::TESForm*> filters;
        // the calls queued: "unfiltered(...)" first, then those filtered registrations that received it
        std::vector<std::string> calls;
    } rows[] = {
        {"TESEquipEvent",
         {{"actor", actor_}, {"baseObject", 0x1001u}, {"equipped", true}},
         {actor_, other_},
         {"unfiltered.tesequipevent([Form 00003000], [Form 00001001], true)",
          "filter0.tesequipevent([Form 00003000], [Form 00001001], true)"}},
        // a null actor is still in the list: every registration receives it
        {"TESEquipEvent",
         {{"baseObject", 0x9999u}},
         {other_},
         {"unfiltered.tesequipevent(none, none, false)", "filter0.tesequipevent(none, none, false)"}},
        {"ReferenceDetach",
         {{"reference", ref_}},
         {base_, ref_, other_},
         {"unfiltered.referencedetach([Form 00002000])", "filter0.referencedetach([Form 00002000])",
          "filter1.referencedetach([Form 00002000])"}},
        {"ReferenceDetach",
         {},
         {other_},
         {"unfiltered.referencedetach(none)", "filter0.referencedetach(none)"}},
        {"ReferenceSet3d",
         {{"reference", ref2_}},
         {base_, other_},
         {"unfiltered.referenceset3d([Form 00002001])", "filter1.referenceset3d([Form 00002001])"}},
        {"TESCombatEvent",
         {{"actor", actor_}, {"target", ref_}, {"state", 2u}},
         {ref_, other_},
         {"unfiltered.tescombatevent([Form 00003000], [Form 00002000], 2)",
          "filter0.tescombatevent([Form 00003000], [Form 00002000], 2)"}},
        // nothing set: an empty list, every registration receives it
        {"TESCombatEvent",
         {},
         {other_},
         {"unfiltered.tescombatevent(none, none, 0)", "filter0.tescombatevent(none, none, 0)"}},
        {"Workshop_ItemGrabbedEvent",
         {{"workshop", ref_}, {"item", ref2_}},
         {ref2_, other_},
         {"unfiltered.workshop_itemgrabbedevent([Form 00002001], [Form 00002000])",
          "filter0.workshop_itemgrabbedevent([Form 00002001], [Form 00002000])"}},
        {"Workshop_ItemMovedEvent",
         {{"workshop", ref_}, {"item", ref2_}},
         {ref_, other_},
         {"unfiltered.workshop_itemmovedevent([Form 00002001], [Form 00002000])",
          "filter0.workshop_itemmovedevent([Form 00002001], [Form 00002000])"}},
        // an item that is null is still in the list
        {"Workshop_ItemPlacedEvent",
         {{"workshop", ref_}},
         {other_},
         {"unfiltered.workshop_itemplacedevent(none, [Form 00002000])",
          "filter0.workshop_itemplacedevent(none, [Form 00002000])"}},
        {"ActorCellChangeEvent",
         {{"actor", actor_}, {"newCell", cell_}, {"oldCell", cell2_}},
         {cell2_, other_},
         {"unfiltered.actorcellchangeevent([Form 00003000], [Form 00004000], [Form 00004001])",
          "filter0.actorcellchangeevent([Form 00003000], [Form 00004000], [Form 00004001])"}},
        {"TESActivateEvent",
         {{"target", ref_}, {"activator", actor_}},
         {actor_, other_},
         {"unfiltered.tesactivateevent([Form 00002000], [Form 00003000])",
          "filter0.tesactivateevent([Form 00002000], [Form 00003000])"}},
        {"BGSLocationLoadedEvent",
         {{"location", location_}},
         {location_, other_},
         {"unfiltered.bgslocationloadedevent([Form 00005000])",
          "filter0.bgslocationloadedevent([Form 00005000])"}},
        {"TESCellFullyLoadedEvent",
         {{"cell", cell_}},
         {cell_, other_},
         {"unfiltered.tescellfullyloadedevent([Form 00004000])",
          "filter0.tescellfullyloadedevent([Form 00004000])"}},
        {"TESContainerChangedEvent",
         {{"from", ref_}, {"to", actor_}, {"item", base_}, {"count", 3u}, {"extra", 7u}},
         {actor_, base_},
         {"unfiltered.tescontainerchangedevent([Form 00002000], [Form 00003000], [Form 00001000], 3, 7)",
          "filter0.tescontainerchangedevent([Form 00002000], [Form 00003000], [Form 00001000], 3, 7)"}},
        // IDs that name nothing: two nones and an empty list; the item and the values still go
        {"TESContainerChangedEvent",
         {{"from", 0x777u}, {"to", 0x778u}, {"item", base_}, {"count", 1u}},
         {other_},
         {"unfiltered.tescontainerchangedevent(none, none, [Form 00001000], 1, 0)",
          "filter0.tescontainerchangedevent(none, none, [Form 00001000], 1, 0)"}},
        // no list at all: every registration receives them
        {"TESFormDeleteEvent",
         {{"formID", 0x1234u}},
         {other_},
         {"unfiltered.tesformdeleteevent(4660)", "filter0.tesformdeleteevent(4660)"}},
        {"TESFormIDRemapEvent",
         {{"oldID", 1u}, {"newID", 2u}},
         {other_},
         {"unfiltered.tesformidremapevent(1, 2)", "filter0.tesformidremapevent(1, 2)"}},
        {"TESObjectLoadedEvent",
         {{"reference", ref_}, {"loaded", true}},
         {ref_, other_},
         {"unfiltered.tesobjectloadedevent([Form 00002000], true)",
          "filter0.tesobjectloadedevent([Form 00002000], true)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.calls.front());
        EXPECT_EQ(RaiseFiltered(row.event, row.fields, row.filters), row.calls);
    }
}

TEST_F(RichSinks, PassAnObjectOfAnotherKindThanTheirArgumentAsNone)
{
    const struct
    {
        const char* event;
        std::vector<sim::Events::FieldSetting> fields;
        std::vector<RE::TESForm*> filters;
        std::vector<std::string> calls;
    } rows[] = {
        // a reference is no actor: none, and as none in the list it lets every registration through
        {"TESEquipEvent",
         {{"actor", ref_}},
         {ref_},
         {"unfiltered.tesequipevent(none, none, false)", "filter0.tesequipevent(none, none, false)"}},
        // a cell is no reference: none, left out of the list
        {"ReferenceDetach",
         {{"reference", cell_}},
         {cell_},
         {"unfiltered.referencedetach(none)", "filter0.referencedetach(none)"}},
        {"TESCombatEvent",
         {{"actor", ref_}, {"target", cell_}, {"state", 1u}},
         {ref_},
         {"unfiltered.tescombatevent(none, none, 1)", "filter0.tescombatevent(none, none, 1)"}},
        {"Workshop_ItemMovedEvent",
         {{"workshop", base_}, {"item", ref_}},
         {base_, other_},
         {"unfiltered.workshop_itemmovedevent([Form 00002000], none)",
          "filter0.workshop_itemmovedevent([Form 00002000], none)",
          "filter1.workshop_itemmovedevent([Form 00002000], none)"}},
        // the actor field holds a cell and a cell field an actor: both left out; the other cell stays
        {"ActorCellChangeEvent",
         {{"actor", cell_}, {"newCell", actor_}, {"oldCell", cell2_}},
         {cell_, actor_, cell2_},
         {"unfiltered.actorcellchangeevent(none, none, [Form 00004001])",
          "filter2.actorcellchangeevent(none, none, [Form 00004001])"}},
        {"TESActivateEvent",
         {{"target", base_}, {"activator", ref_}},
         {base_, ref_},
         {"unfiltered.tesactivateevent(none, [Form 00002000])",
          "filter1.tesactivateevent(none, [Form 00002000])"}},
        {"TESCellFullyLoadedEvent",
         {{"cell", ref_}},
         {ref_},
         {"unfiltered.tescellfullyloadedevent(none)", "filter0.tescellfullyloadedevent(none)"}},
        // a form ID that names a base object is no reference
        {"TESContainerChangedEvent",
         {{"from", base_}, {"to", ref_}},
         {base_, ref_},
         {"unfiltered.tescontainerchangedevent(none, [Form 00002000], none, 0, 0)",
          "filter1.tescontainerchangedevent(none, [Form 00002000], none, 0, 0)"}},
        {"TESObjectLoadedEvent",
         {{"reference", cell_}},
         {cell_},
         {"unfiltered.tesobjectloadedevent(none, false)", "filter0.tesobjectloadedevent(none, false)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.calls.front());
        EXPECT_EQ(RaiseFiltered(row.event, row.fields, row.filters), row.calls);
    }
}

} // namespace
