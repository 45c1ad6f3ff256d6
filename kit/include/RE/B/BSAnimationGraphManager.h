#pragma once

// The manager of the animation graphs behind a reference's model. The kit only hands it to the game.

#include "RE/IDs/References.h"

namespace RE {

class BSAnimationGraphManager
{
public:
    // The game's call that hides (true) or shows (false) the model the graphs animate.
    void SetModelHidden(bool a_hidden) { ID::BSAnimationGraphManager::SetModelHidden(this, a_hidden); }
};

} // namespace RE
