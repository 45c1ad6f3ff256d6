#pragma once

// The game's interface helpers: interface sounds played by name.

#include <cstdint>

#include "RE/IDs/Interface.h"
#include "REL/Relocation.h"

namespace RE::UIUtils {

// The game data the interface's sounds play with.
inline const void* GetMenuSoundData()
{
    return REL::Relocation<const void*>{ID::MenuSounds::SoundData}.get();
}

// Plays the interface sound of that name; a_handle receives the game's handle of the sound.
inline void PlayMenuSound(std::uint32_t* a_handle, const char* a_soundName, const void* a_soundData,
                          double a_volume)
{
    ID::MenuSounds::Play(a_handle, a_soundName, a_soundData, a_volume);
}

} // namespace RE::UIUtils
