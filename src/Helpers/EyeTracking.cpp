/*
 * Reads and sets an actor's gaze and face animation state through its AI process. Each function
 * checks the pointers it follows and answers null or false when one is missing, so callers need
 * not test the process first.
 */
#include "Helpers/EyeTracking.h"

#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/B/BSFixedString.h"
#include "RE/H/HighProcessData.h"
#include "RE/IDs.h"
#include "RE/M/MiddleHighProcessData.h"
#include "RE/P/ProcessFaceData.h"

RE::FaceAnimationController* GetFaceController(const RE::Actor* a_actor)
{
    if (!a_actor || !a_actor->currentProcess) {
        return nullptr;
    }
    return RE::ID::AIProcess::GetFaceController(a_actor->currentProcess, a_actor);
}

// True only when the whole chain down to the animation data is present; each step carries a null
// on to the next.
bool HasEyeTrackingData(const RE::Actor* a_actor)
{
    const RE::AIProcess* process = a_actor ? a_actor->currentProcess : nullptr;
    const RE::MiddleHighProcessData* record = process ? process->middleHigh : nullptr;
    const RE::ProcessFaceData* faceData = record ? record->faceData : nullptr;
    return faceData && faceData->animationData;
}

// The node is not checked, so a null one reaches the game's function.
bool SetEyeTrackingTarget(RE::Actor* a_actor, RE::NiNode* a_node)
{
    if (!a_actor) {
        return false;
    }
    RE::FaceAnimationController* controller = GetFaceController(a_actor);
    if (!controller || !a_actor->currentProcess || !a_actor->currentProcess->high) {
        return false;
    }
    RE::ID::AIProcess::SetEyeTarget(a_actor->currentProcess->high, a_actor, a_node, controller);
    return true;
}

// On false the caller's handle keeps its old value.
bool GetHeadTrackHandle(const RE::Actor* a_actor, std::uint32_t* a_handle)
{
    if (!a_actor || !a_handle || !a_actor->currentProcess || !a_actor->currentProcess->high) {
        return false;
    }
    *a_handle = a_actor->currentProcess->high->headTrackHandle;
    return true;
}

bool SetFaceAnimArchetypeByName(RE::Actor* a_actor, std::string a_editorID)
{
    // A face controller is only found through a non-null process, so this test also covers the use
    // of currentProcess below.
    if (!a_actor || !GetFaceController(a_actor) || a_editorID.empty()) {
        return false;
    }
    // the game's own string for the length of the call
    const RE::GameFixedString archetype(a_editorID.c_str());
    return RE::ID::AIProcess::SetFaceAnimArchetype(a_actor->currentProcess, a_actor, &archetype.get());
}
