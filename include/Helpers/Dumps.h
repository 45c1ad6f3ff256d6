#pragma once

// The debug dump of the input devices and the control map, written only to the plugin log.

#include "RE/B/BSInputDeviceManager.h"
#include "RE/C/ControlMap.h"

// Logs the button tables of the keyboard, mouse and gamepad and every mapping of the 75 context
// control maps; with bLogAddresses also the addresses of the objects involved. A missing device or
// control map ends it with its error line; without a device manager it writes nothing.
void DumpControlMapInfo(bool bLogAddresses,
                        RE::BSInputDeviceManager* a_manager = RE::BSInputDeviceManager::GetSingleton(),
                        RE::ControlMap* a_controlMap = RE::ControlMap::GetSingleton());
