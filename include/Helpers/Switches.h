#pragma once

// Game switches: god mode, global AI detection and distant level of detail.

// True while god mode is on.
bool IsGodModeOn();

// True while global AI detection is on; false without process lists.
bool IsGlobalAIDetectionOn();

// Switches distant LOD on or off; false when it already was so, or the game has no such object.
bool SetDistantLOD(bool a_enable);
