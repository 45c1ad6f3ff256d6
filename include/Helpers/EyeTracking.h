#pragma once

// Where an actor looks and how its face is animated: its face controller, the eye-tracking data of its
// process, the eye target, the handle of what its head tracks, and its face animation archetype. Every
// object is borrowed from the game for the call.

#include <cstdint>
#include <string>

namespace RE {
class Actor;
class FaceAnimationController;
class NiNode;
} // namespace RE

// The game's face controller of the actor; null for none or an actor without an AI process.
RE::FaceAnimationController* GetFaceController(const RE::Actor* a_actor);
// True when the actor's process leads to set face animation data (process 0x08, +0x210, its +0x20).
bool HasEyeTrackingData(const RE::Actor* a_actor);
// Makes the actor's eyes track the node; false without a face controller or the process record at 0x10.
bool SetEyeTrackingTarget(RE::Actor* a_actor, RE::NiNode* a_node);
// Writes the handle of the reference the actor's head tracks; false for a null slot or without the
// process record at 0x10.
bool GetHeadTrackHandle(const RE::Actor* a_actor, std::uint32_t* a_handle);
// Asks the game to set the face animation archetype of that editor ID; false for none, no face
// controller or an empty text, else the game's answer.
bool SetFaceAnimArchetypeByName(RE::Actor* a_actor, std::string a_editorID);
