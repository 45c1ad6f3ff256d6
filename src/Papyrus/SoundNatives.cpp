/*
 * Plays a menu sound by its name through the game's UI utilities; an empty name does nothing.
 */
#include "Papyrus/SoundNatives.h"

#include "RE/U/UIUtils.h"

namespace Velmirante {

void PlayMenuSound(VM&, std::uint32_t, StaticTag, std::string a_soundName)
{
    if (a_soundName.empty()) {
        return;
    }
    std::uint32_t handle = 0;
    RE::UIUtils::PlayMenuSound(&handle, a_soundName.c_str(), RE::UIUtils::GetMenuSoundData(), 1.0);
}

} // namespace Velmirante
