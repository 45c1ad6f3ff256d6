/*
 * Redirects three calls in the game to hooks that together gather one plotted route and send it to
 * scripts as the OnPlayerPlotRoute event. The hooks share PlotRouteState: OnTargetFunc starts a
 * record with the destination's form ID, OnTargetFunc2 adds the number from a text and three
 * values of the destination, and OnTargetFunc3 adds the fuel figures, dispatches the event and
 * clears the record. Each hook also calls the function it replaced, once that is saved.
 * RegisterOnPlayerPlotRouteEventDispatcher has to install them first.
 */
#include "Classes/PlotRoute.h"

#include <array>
#include <exception>
#include <string>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Helpers/Lookups.h"
#include "Helpers/Menus.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESObjectREFR.h"
#include "REL/Relocation.h"
#include "SFSE/Trampoline.h"

namespace OnPlayerPlotRoute {
namespace {

constexpr std::uint8_t kCallOpcode = 0xE8;
// The form type of the base objects the star map plots routes to.
constexpr std::uint8_t kDestinationBaseType = 0x41;
constexpr std::string_view kEventName = "OnPlayerPlotRoute";

// One call to redirect: id and offset locate it, hook is its new target, and save stores the
// former target in the typed pointer that the hook calls.
struct HookSite
{
    const char* name;
    REL::ID id;
    std::ptrdiff_t offset;
    std::uintptr_t hook;
    void (*save)(std::uintptr_t a_target);
};

// The number in the text: everything but digits and '.' removed, then the leading number; -1.0 when
// none is left.
float ReadTextNumber(const char* a_text)
{
    std::string digits(a_text);
    // A text such as "1,234.5 LY" is cut to "1234.5" and gives 1234.5. A minus sign is dropped
    // too, so a number that was read is never negative and -1.0 stays free to mean none.
    std::erase_if(digits, [](char a_c) { return !(a_c == '.' || (a_c >= '0' && a_c <= '9')); });
    try {
        return std::stof(digits);
    } catch (const std::exception&) {
        return -1.0f;
    }
}

} // namespace

bool IsCallInstructionAt(std::uintptr_t a_address)
{
    return ReadCompareBytes({kCallOpcode}, a_address, false);
}

RE::TESForm* GetPlotRouteDestination()
{
    // The record keeps an ID and not a pointer, so each call looks the form up anew; 0 stands for
    // no destination.
    const std::uint32_t id = PlotRouteState.destinationFormID;
    return id == 0 ? nullptr : RE::TESForm::LookupByID(id);
}

RE::TESObjectREFR* AsDestinationReference(RE::TESForm* a_form)
{
    return a_form && IsReferenceKindObject(a_form) ? static_cast<RE::TESObjectREFR*>(a_form) : nullptr;
}

bool IsPlottableDestination(const RE::TESObjectREFR* a_reference)
{
    return a_reference && a_reference->data_objectReference &&
           a_reference->data_objectReference->GetFormTypeCode() == kDestinationBaseType;
}

bool RegisterOnPlayerPlotRouteEventDispatcher()
{
    namespace ID = RE::ID::PlotRoute;
    const std::array<HookSite, 3> sites{{
        {"TargetFunc", ID::TargetFunc, ID::TargetFuncCallOffset,
         reinterpret_cast<std::uintptr_t>(&OnTargetFunc),
         [](std::uintptr_t a_target) { ReplacedTargetFunc = reinterpret_cast<TargetFuncType>(a_target); }},
        {"TargetFunc2", ID::TargetFunc2And3, ID::TargetFunc2CallOffset,
         reinterpret_cast<std::uintptr_t>(&OnTargetFunc2),
         [](std::uintptr_t a_target) { ReplacedTargetFunc2 = reinterpret_cast<TargetFunc2Type>(a_target); }},
        {"TargetFunc3", ID::TargetFunc2And3, ID::TargetFunc3CallOffset,
         reinterpret_cast<std::uintptr_t>(&OnTargetFunc3),
         [](std::uintptr_t a_target) { ReplacedTargetFunc3 = reinterpret_cast<TargetFunc3Type>(a_target); }},
    }};

    for (const auto& site : sites) {
        const std::uintptr_t address = REL::Relocation<std::uintptr_t>{site.id, site.offset}.address();
        // The hook is written only where a call opcode stands. The first mismatch ends the loop,
        // and hooks written for earlier sites stay in place.
        if (!IsCallInstructionAt(address)) {
            VPE_ERROR("signature mismatch at {} at address: {}", site.name, GetAddressAsHex(address, false));
            return false;
        }
        // the trampoline decodes the call's former target before it writes the hook
        const std::uintptr_t target = SFSE::GetTrampoline().write_call<5>(address, site.hook);
        site.save(target);
    }
    return true;
}

std::int32_t OnTargetFunc(RE::TESForm* a_destination, std::int32_t* a_value, std::uint64_t a_arg3,
                          std::uint64_t a_arg4, std::uint8_t a_arg5, std::uint8_t a_arg6)
{
    const std::int32_t result =
        ReplacedTargetFunc ? ReplacedTargetFunc(a_destination, a_value, a_arg3, a_arg4, a_arg5, a_arg6) : 0;
    if (a_destination) {
        // Emptied first, so that no value of the previous destination is sent with this one; a
        // null destination leaves the record as it was.
        PlotRouteState = {};
        PlotRouteState.destinationFormID = a_destination->GetFormID();
        PlotRouteState.targetFuncValue = a_value ? *a_value : 0;
        // only the game's known result codes are kept
        if (static_cast<std::uint32_t>(result) <= 4) {
            // The cast turns a negative result into a large number: -1 becomes 4294967295 and
            // fails the test, as 5 does. The field then keeps its default.
            PlotRouteState.targetFuncResult = result;
        }
    }
    return result;
}

void OnTargetFunc2(const char* a_text, void* a_arg2)
{
    if (ReplacedTargetFunc2) {
        ReplacedTargetFunc2(a_text, a_arg2);
    }
    RE::TESObjectREFR* destination = AsDestinationReference(GetPlotRouteDestination());
    if (!a_text || !IsPlottableDestination(destination)) {
        return;
    }

    namespace ID = RE::ID::PlotRoute;
    PlotRouteState.textNumber = ReadTextNumber(a_text);
    PlotRouteState.destinationValueA = ID::DestinationValueA(nullptr, 0, &destination);
    PlotRouteState.destinationValueB = ID::DestinationValueB(destination);
    // The destination is tested again before this read; if it no longer qualifies, the value is
    // -1.0, as for a text without a number.
    PlotRouteState.destinationValueC =
        IsPlottableDestination(destination) ? ID::DestinationValueC(destination) : -1.0f;
}

std::uintptr_t OnTargetFunc3(void* a_arg)
{
    if (RE::TESForm* form = GetPlotRouteDestination()) {
        PlotRouteState.fuelData = ReadStarMapFuelData();
        PlotRouteState.fuelAmount = ReadStarMapFuelAmount();
        const PlotRouteStateRecord& s = PlotRouteState;
        VelmiranteEvents::NativeEventManager.Dispatch(kEventName, nullptr, AsDestinationReference(form),
                                                      s.targetFuncResult, s.targetFuncValue,
                                                      s.destinationValueA, s.textNumber, s.destinationValueB,
                                                      s.destinationValueC, s.fuelAmount, s.fuelData);
        // s refers to the shared record itself, so the reset has to come after the Dispatch. Until
        // OnTargetFunc stores a new destination, further calls send nothing.
        PlotRouteState = {};
    }
    return ReplacedTargetFunc3 ? ReplacedTargetFunc3(a_arg) : 0;
}

} // namespace OnPlayerPlotRoute
