#include "sim/MenuSounds.h"

#include <mutex>

#include "ModuleImage.h"
#include "Placers.h"
#include "RE/IDs.h"
#include "sim/CallRecords.h"

namespace sim {
namespace {

// The sounds played in one game; a new game replaces the value whole.
struct MenuSoundsState
{
    std::vector<MenuSounds::Played> played{};
    const void* soundData{nullptr};
    std::uint32_t nextHandle{1};
};

struct State : MenuSoundsState
{
    std::mutex lock;
};

State& TheState()
{
    // never destroyed: game functions may run while the process ends
    static State* state = new State();
    return *state;
}

void Play(std::uint32_t* a_handle, const char* a_name, const void* a_soundData, double a_volume)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    RecordCall(state.played, {a_name ? a_name : "", a_handle && *a_handle == 0,
                              a_soundData && a_soundData == state.soundData, a_volume});
    if (a_handle) {
        *a_handle = state.nextHandle++;
    }
}

} // namespace

void PlaceMenuSounds(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::MenuSounds::Play, &Play);
    TheState().soundData = a_image.PlaceGlobal(RE::ID::MenuSounds::SoundData, 0x40);
}

namespace MenuSounds {

std::vector<Played> PlayedSounds()
{
    ModuleImage::Get();
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    return state.played;
}

} // namespace MenuSounds

void ResetMenuSounds(const GameOptions&)
{
    ModuleImage::Get();
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    // the play call's handles go on counting from the last game's
    static_cast<MenuSoundsState&>(state) =
        MenuSoundsState{.soundData = state.soundData, .nextHandle = state.nextHandle};
}

} // namespace sim
