/*
 * Passes script requests about menus and their ActionScript variables to the global menu helpers
 * and returns their answers unchanged.
 */
#include "Papyrus/MenuNatives.h"

#include <utility>

#include "Helpers/Menus.h"

namespace Velmirante {

bool IsMenuOpen(VM&, std::uint32_t, StaticTag, std::string a_menuName)
{
    return ::IsMenuOpen(a_menuName);
}

bool OpenMenu(VM&, std::uint32_t, StaticTag, std::string a_menuName)
{
    // Opening and closing share one helper, and the flag picks the direction: true here, false in
    // CloseMenu.
    return RequestMenuChange(a_menuName, true);
}

bool CloseMenu(VM&, std::uint32_t, StaticTag, std::string a_menuName)
{
    return RequestMenuChange(a_menuName, false);
}

std::string GetAS3VariableAsString(VM&, std::uint32_t, StaticTag, std::string a_menuName, std::string a_path)
{
    // The strings arrive by value, so they can be moved on without another copy.
    return ::GetAS3VariableAsString(std::move(a_menuName), std::move(a_path), nullptr);
}

bool SetAS3Variable(VM&, std::uint32_t, StaticTag, std::string a_menuName, std::string a_path,
                    std::string a_newValue)
{
    return ::SetAS3Variable(std::move(a_menuName), std::move(a_path), std::move(a_newValue), nullptr);
}

} // namespace Velmirante
