#pragma once

// The game's collection of game settings, searched by name through the game's own lookup.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/Settings.h"
#include "RE/S/Setting.h"
#include "REL/Relocation.h"

namespace RE {

class GameSettingCollection
{
public:
    // Null while the game has none.
    static GameSettingCollection* GetSingleton()
    {
        return *ID::Global<ID::GameSettingCollection::Singleton>();
    }

    // The game's lookup by name; null when no setting has the name. The name must not be null.
    Setting* GetSetting(const char* a_name) const
    {
        return ID::GameSettingCollection::GetSetting(this, a_name);
    }
};

} // namespace RE
