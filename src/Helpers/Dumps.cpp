/*
 * Writes the state of the input devices and the control map to the log, for reading by a person.
 * It checks and lists the devices first, then logs the button and name tables of the first three,
 * and last the key mappings of each input context. Nothing in the game's data is changed.
 */
#include "Helpers/Dumps.h"

#include <cstdint>
#include <string_view>

#include "Helpers/CodeBytes.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"

namespace {

// The two prefixes that start a device's log lines: one for its button table, one for its name
// table.
struct DeviceLabels
{
    std::string_view buttons;
    std::string_view names;
};

// The devices whose tables are written, in order, with their labels.
constexpr DeviceLabels kTableLabels[] = {
    {"[DeviceButtonsDevice: Keyboard]", "[ButtonsNameIDMap: Keyboard]"},
    {"[DeviceButtonsDevice: Mouse]", "[ButtonsNameIDMap: Mouse]"},
    {"[DeviceButtonsDevice: Gamepad]", "[ButtonsNameIDMap: Gamepad]"},
};

} // namespace

// A null manager ends the dump silently, while a null device or control map ends it with an error
// line. The address flag adds pointer lines and does not affect the tables.
void DumpControlMapInfo(bool bLogAddresses, RE::BSInputDeviceManager* a_manager, RE::ControlMap* a_controlMap)
{
    if (!a_manager) {
        return;
    }
    // The first three entries must stay in the order of kTableLabels, because the table loop below
    // pairs the two arrays by index. The last two are only checked and listed.
    const struct
    {
        const char* name;
        RE::BSInputDevice* device;
    } devices[] = {
        {"keyboardDevice", a_manager->GetKeyboard()},
        {"mouseDevice", a_manager->GetMouse()},
        {"gamepadDevice", a_manager->GetGamepad()},
        {"gamepadDeviceDebug", a_manager->gamepadDebug},
        {"virtualKeyboardDevice", a_manager->virtualKeyboard},
    };
    // One null device ends the whole dump, which is why the table loop can use its devices without
    // another check.
    for (const auto& entry : devices) {
        if (!entry.device) {
            VPE_ERROR("{} is nullptr", entry.name);
            return;
        }
        if (bLogAddresses) {
            VPE_INFO("{}: {}", entry.name, GetPointerAsHex(entry.device));
        }
    }
    if (!a_controlMap) {
        VPE_ERROR("ControlMapSingleton is nullptr");
        return;
    }
    if (bLogAddresses) {
        VPE_INFO("ControlMapSingleton: {}", GetPointerAsHex(a_controlMap));
    }

    for (std::size_t d = 0; d < std::size(kTableLabels); ++d) {
        const RE::BSInputDevice* device = devices[d].device;
        const auto& labels = kTableLabels[d];
        // Counts empty slots too, so the number logged is the slot's position in the walk and not
        // a count of the filled ones.
        std::uint32_t n = 0;
        for (const auto& slot : device->Buttons()) {
            if (slot.value) {
                VPE_INFO("{} ({}) | [KeyCode: {}] | [Name: {}] [HeldTime: {:f}]", labels.buttons, n, slot.key,
                         EscapeLogText(slot.value->name.view()), static_cast<double>(slot.value->heldTime));
            } else {
                VPE_ERROR("{} ({}) | controlkey is nullptr", labels.buttons, n);
            }
            ++n;
        }
        std::uint32_t m = 0;
        for (const auto& slot : device->ButtonNameMap()) {
            // A code of zero is treated as an empty slot.
            if (slot.code != 0) {
                VPE_INFO("{} ({}) | [Name: {}] | [KeyCode: {}]", labels.names, m,
                         EscapeLogText(slot.name.view()), slot.code);
            } else {
                VPE_ERROR("{} ({}) | controlkey is nullptr", labels.names, m);
            }
            ++m;
        }
    }

    for (std::size_t i = 0; i < RE::ControlMap::kContextCount; ++i) {
        if (bLogAddresses) {
            VPE_INFO("ControlMaps at ({}) {}", i, GetPointerAsHex(a_controlMap->controlMaps));
        }
        const RE::ControlMap::InputContext* context = a_controlMap->controlMaps[i];
        if (!context) {
            VPE_ERROR("gameControlMap at ({}) is nullptr", i);
            // A missing context costs only its own mappings; the later ones are still logged.
            continue;
        }
        // the mapping list lies at the start of its control map
        const RE::ControlMap::DeviceMappings& mappings = context->deviceMappings[0];
        if (bLogAddresses) {
            VPE_INFO("gameControlMap at ({}) {}", i, GetPointerAsHex(context));
            VPE_INFO("controlMappings at ({}) {}", i, GetPointerAsHex(&mappings));
        }
        // the count is read again before each element
        for (std::uint32_t k = 0; k < mappings.count; ++k) {
            // A count above zero with no array behind it ends this context's list before the
            // element is read.
            if (!mappings.entries) {
                break;
            }
            const auto& mapping = mappings.entries[k];
            VPE_INFO("[ControlMapping: {}] ({}) | [MappingName: {}] | [MappingKeyCode: {}]", i, k,
                     EscapeLogText(mapping.eventName.view()), static_cast<std::int32_t>(mapping.inputKey));
        }
    }
}
