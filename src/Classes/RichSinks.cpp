// The sinks that pass the forms and values of their events to scripts, with a filter list of the
// forms an occurrence concerns.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "Classes/EventSinks.h"
#include "Helpers/Lookups.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSLocation.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"

namespace {

using VelmiranteEvents::NativeEventManager;
using FilterForms = std::vector<RE::TESForm*>;

// Every path of the sinks below returns this, so a sink that sends nothing still lets the event
// reach the sinks after it.
constexpr auto kContinue = RE::BSEventNotifyControl::kContinue;

// A form handed to scripts as a narrower class is tested for that class first; an object of another
// kind goes on as none, in the arguments and in the filter list alike.
RE::TESObjectREFR* AsReference(RE::TESForm* a_form)
{
    // The pointer value is tested before the kind, since the kind test is handed the object
    // itself. Callers can therefore pass an event's field or a lookup's result without a test of
    // their own.
    if (!IsPlausibleGamePointer(a_form) || !IsReferenceKindObject(a_form)) {
        return nullptr;
    }
    return static_cast<RE::TESObjectREFR*>(a_form);
}

// Builds on AsReference, so the form type is read only from an object that passed as a reference.
// A reference of another type gives null and not a wrongly cast pointer.
RE::Actor* AsActor(RE::TESForm* a_form)
{
    auto* reference = AsReference(a_form);
    if (!reference || !RE::Actor::MatchesFormType(reference->GetFormTypeCode())) {
        return nullptr;
    }
    return static_cast<RE::Actor*>(reference);
}

// Does for cells what AsReference does for references, in the same order of tests; a form that
// fails either one becomes null.
RE::TESObjectCELL* AsCell(RE::TESForm* a_form)
{
    if (!IsPlausibleGamePointer(a_form) || !IsCellKindObject(a_form)) {
        return nullptr;
    }
    return static_cast<RE::TESObjectCELL*>(a_form);
}

// The filter list of the forms that are set, in order.
FilterForms SetFormsOnly(std::initializer_list<RE::TESForm*> a_forms)
{
    // Nulls are left out and the rest keep their order: {actor, null} gives a list of one, {null,
    // null} an empty list. Callers pass a pointer to that empty list, which is a different
    // argument from the nullptr of the sinks that have no list.
    FilterForms forms;
    for (auto* form : a_forms) {
        if (form) {
            forms.push_back(form);
        }
    }
    return forms;
}

// The reference and its base object concern the occurrence.
RE::BSEventNotifyControl SendReferenceEvent(std::string_view a_name, RE::TESObjectREFR* a_field)
{
    RE::TESObjectREFR* reference = AsReference(a_field);
    // The base object is asked only of a reference that passed its test. It appears in the filter
    // list alone; scripts get just the reference as an argument.
    const FilterForms forms = SetFormsOnly({reference, reference ? reference->GetBaseObject() : nullptr});
    NativeEventManager.Dispatch(a_name, &forms, reference);
    return kContinue;
}

// The item, then the workshop: both concern the occurrence, also when null.
RE::BSEventNotifyControl SendWorkshopEvent(std::string_view a_name, RE::TESObjectREFR* a_itemField,
                                           RE::TESObjectREFR* a_workshopField)
{
    RE::TESObjectREFR* item = AsReference(a_itemField);
    RE::TESObjectREFR* workshop = AsReference(a_workshopField);
    // Built directly and not through SetFormsOnly, so the list has two entries in every case: an
    // item that fails its test gives {null, workshop}, and the workshop stays in second place.
    const FilterForms forms{item, workshop};
    NativeEventManager.Dispatch(a_name, &forms, item, workshop);
    return kContinue;
}

} // namespace

RE::BSEventNotifyControl
VelmiranteEvent_TESEquipEvent::ProcessEvent(const Events::TESEquipEvent& a_event,
                                            RE::BSTEventSource<Events::TESEquipEvent>*)
{
    // Asked before the fields are looked at, so a refusal spares the lookup and the kind tests.
    // The name must be the same here and in the Dispatch below; the other sinks repeat this
    // pattern.
    if (!NativeEventManager.MayDispatch("TESEquipEvent")) {
        return kContinue;
    }
    // The event carries the base object as an ID. It goes to scripts as a plain form, so no
    // narrower class has to be tested, and it is not part of the filter list.
    RE::TESForm* baseObject = RE::TESForm::LookupByID(a_event.baseObjectID);
    RE::Actor* actor = AsActor(a_event.actor);
    // One entry in every case, null when AsActor refuses the field; SetFormsOnly would give an
    // empty list instead.
    const FilterForms forms{actor};
    NativeEventManager.Dispatch("TESEquipEvent", &forms, actor, baseObject, a_event.equipped);
    return kContinue;
}

RE::BSEventNotifyControl VelmiranteEvent_RuntimeComponentDBFactory_ReferenceDetach::ProcessEvent(
    const Events::RuntimeComponentDBFactory::ReferenceDetach& a_event,
    RE::BSTEventSource<Events::RuntimeComponentDBFactory::ReferenceDetach>*)
{
    if (!NativeEventManager.MayDispatch("ReferenceDetach")) {
        return kContinue;
    }
    // SendReferenceEvent does not ask MayDispatch itself, so the test belongs in each sink that
    // calls it.
    return SendReferenceEvent("ReferenceDetach", a_event.reference);
}

RE::BSEventNotifyControl VelmiranteEvent_RuntimeComponentDBFactory_ReferenceSet3d::ProcessEvent(
    const Events::RuntimeComponentDBFactory::ReferenceSet3d& a_event,
    RE::BSTEventSource<Events::RuntimeComponentDBFactory::ReferenceSet3d>*)
{
    if (!NativeEventManager.MayDispatch("ReferenceSet3d")) {
        return kContinue;
    }
    return SendReferenceEvent("ReferenceSet3d", a_event.reference);
}

RE::BSEventNotifyControl
VelmiranteEvent_TESCombatEvent::ProcessEvent(const Events::TESCombatEvent& a_event,
                                             RE::BSTEventSource<Events::TESCombatEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESCombatEvent")) {
        return kContinue;
    }
    RE::Actor* actor = AsActor(a_event.actor);
    RE::TESObjectREFR* target = AsReference(a_event.target);
    // The target need only be a reference, while the first form has to be an actor. If the target
    // fails its test, the list is {actor} and scripts still get three arguments, the second of
    // them none.
    const FilterForms forms = SetFormsOnly({actor, target});
    NativeEventManager.Dispatch("TESCombatEvent", &forms, actor, target, a_event.state);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_ItemGrabbedEvent::ProcessEvent(const Events::Workshop::ItemGrabbedEvent& a_event,
                                               RE::BSTEventSource<Events::Workshop::ItemGrabbedEvent>*)
{
    if (!NativeEventManager.MayDispatch("Workshop_ItemGrabbedEvent")) {
        return kContinue;
    }
    // The event's name carries the prefix Workshop_, which the struct's name lacks; scripts are
    // served under the prefixed name, so both literals here need it.
    return SendWorkshopEvent("Workshop_ItemGrabbedEvent", a_event.item, a_event.workshop);
}

RE::BSEventNotifyControl
VelmiranteEvent_ItemMovedEvent::ProcessEvent(const Events::Workshop::ItemMovedEvent& a_event,
                                             RE::BSTEventSource<Events::Workshop::ItemMovedEvent>*)
{
    if (!NativeEventManager.MayDispatch("Workshop_ItemMovedEvent")) {
        return kContinue;
    }
    return SendWorkshopEvent("Workshop_ItemMovedEvent", a_event.item, a_event.workshop);
}

RE::BSEventNotifyControl
VelmiranteEvent_ItemPlacedEvent::ProcessEvent(const Events::Workshop::ItemPlacedEvent& a_event,
                                              RE::BSTEventSource<Events::Workshop::ItemPlacedEvent>*)
{
    if (!NativeEventManager.MayDispatch("Workshop_ItemPlacedEvent")) {
        return kContinue;
    }
    return SendWorkshopEvent("Workshop_ItemPlacedEvent", a_event.item, a_event.workshop);
}

RE::BSEventNotifyControl
VelmiranteEvent_ActorCellChangeEvent::ProcessEvent(const Events::ActorCellChangeEvent::Event& a_event,
                                                   RE::BSTEventSource<Events::ActorCellChangeEvent::Event>*)
{
    if (!NativeEventManager.MayDispatch("ActorCellChangeEvent")) {
        return kContinue;
    }
    // in the order the kinds are tested: the cell at 0x10, the cell at 0x08, then the actor
    RE::TESObjectCELL* oldCell = AsCell(a_event.oldCell);
    RE::TESObjectCELL* newCell = AsCell(a_event.newCell);
    RE::Actor* actor = AsActor(a_event.actor);
    // The list names the old cell before the new one, while the arguments below send the new cell
    // first. With an old cell that fails its test, the list is {actor, newCell} and the arguments
    // are actor, newCell, none.
    const FilterForms forms = SetFormsOnly({actor, oldCell, newCell});
    NativeEventManager.Dispatch("ActorCellChangeEvent", &forms, actor, newCell, oldCell);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_TESActivateEvent::ProcessEvent(const Events::TESActivateEvent& a_event,
                                               RE::BSTEventSource<Events::TESActivateEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESActivateEvent")) {
        return kContinue;
    }
    RE::TESObjectREFR* target = AsReference(a_event.target);
    RE::TESObjectREFR* activator = AsReference(a_event.activator);
    // The event goes out even when both forms fail their tests, then with an empty list and two
    // arguments that are none.
    const FilterForms forms = SetFormsOnly({target, activator});
    NativeEventManager.Dispatch("TESActivateEvent", &forms, target, activator);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_BGSLocationLoadedEvent::ProcessEvent(const Events::BGSLocationLoadedEvent& a_event,
                                                     RE::BSTEventSource<Events::BGSLocationLoadedEvent>*)
{
    if (!NativeEventManager.MayDispatch("BGSLocationLoadedEvent")) {
        return kContinue;
    }
    // the kit cannot tell a location by its form type: it goes on as the game gives it
    RE::BGSLocation* location = a_event.location;
    // The single entry is the event's own pointer, put in the list without a test, so a null
    // location gives a list with one null.
    const FilterForms forms{location};
    NativeEventManager.Dispatch("BGSLocationLoadedEvent", &forms, location);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_TESCellFullyLoadedEvent::ProcessEvent(const Events::TESCellFullyLoadedEvent& a_event,
                                                      RE::BSTEventSource<Events::TESCellFullyLoadedEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESCellFullyLoadedEvent")) {
        return kContinue;
    }
    RE::TESObjectCELL* cell = AsCell(a_event.cell);
    // As for the equip event, the list keeps its one entry when the cell is null.
    const FilterForms forms{cell};
    NativeEventManager.Dispatch("TESCellFullyLoadedEvent", &forms, cell);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_TESContainerChangedEvent::ProcessEvent(const Events::TESContainerChangedEvent& a_event,
                                                       RE::BSTEventSource<Events::TESContainerChangedEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESContainerChangedEvent")) {
        return kContinue;
    }
    // This event names its forms by ID. A side whose ID does not lead to a reference becomes none,
    // so an item can be reported with one container or with neither.
    RE::TESObjectREFR* from = AsReference(RE::TESForm::LookupByID(a_event.fromID));
    RE::TESObjectREFR* to = AsReference(RE::TESForm::LookupByID(a_event.toID));
    const FilterForms forms = SetFormsOnly({from, to});
    // The item is sent but not listed: if only the first container is found, the list is {from}
    // and the arguments are from, none, item, count, extra.
    RE::TESForm* item = RE::TESForm::LookupByID(a_event.itemID);
    NativeEventManager.Dispatch("TESContainerChangedEvent", &forms, from, to, item, a_event.count,
                                a_event.extra);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_TESFormDeleteEvent::ProcessEvent(const Events::TESFormDeleteEvent& a_event,
                                                 RE::BSTEventSource<Events::TESFormDeleteEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESFormDeleteEvent")) {
        return kContinue;
    }
    // The ID goes out as a number without a lookup, so scripts get it whether or not a form still
    // answers to it. There is no form to filter by, hence no list.
    NativeEventManager.Dispatch("TESFormDeleteEvent", nullptr, a_event.formID);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_TESFormIDRemapEvent::ProcessEvent(const Events::TESFormIDRemapEvent& a_event,
                                                  RE::BSTEventSource<Events::TESFormIDRemapEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESFormIDRemapEvent")) {
        return kContinue;
    }
    // Two plain numbers, the old ID before the new one; neither is looked up.
    NativeEventManager.Dispatch("TESFormIDRemapEvent", nullptr, a_event.oldID, a_event.newID);
    return kContinue;
}

RE::BSEventNotifyControl
VelmiranteEvent_TESObjectLoadedEvent::ProcessEvent(const Events::TESObjectLoadedEvent& a_event,
                                                   RE::BSTEventSource<Events::TESObjectLoadedEvent>*)
{
    if (!NativeEventManager.MayDispatch("TESObjectLoadedEvent")) {
        return kContinue;
    }
    // An ID that does not lead to a reference still sends the event, with none, an empty list and
    // the loaded flag, so scripts cannot tell from the arguments which form was meant.
    RE::TESObjectREFR* reference = AsReference(RE::TESForm::LookupByID(a_event.formID));
    const FilterForms forms = SetFormsOnly({reference});
    NativeEventManager.Dispatch("TESObjectLoadedEvent", &forms, reference, a_event.loaded);
    return kContinue;
}
