#pragma once

// Natives on the game's menus: whether one is open, requests to open or close one, and the
// ActionScript variables of open menus.

#include <cstdint>
#include <string>

#include "Papyrus/Callback.h"

namespace Velmirante {

bool IsMenuOpen(VM&, std::uint32_t a_stackID, StaticTag, std::string a_menuName);
bool OpenMenu(VM&, std::uint32_t a_stackID, StaticTag, std::string a_menuName);
bool CloseMenu(VM&, std::uint32_t a_stackID, StaticTag, std::string a_menuName);

std::string GetAS3VariableAsString(VM&, std::uint32_t a_stackID, StaticTag, std::string a_menuName,
                                   std::string a_path);
bool SetAS3Variable(VM&, std::uint32_t a_stackID, StaticTag, std::string a_menuName, std::string a_path,
                    std::string a_newValue);

} // namespace Velmirante
