#pragma once

// The game's interface sounds: the play call (RE::ID::MenuSounds::Play) records each sound it was
// asked to play (the first kRecordedCalls, sim/CallRecords.h). A new sim::Game forgets them.

#include <cstdint>
#include <string>
#include <vector>

namespace sim::MenuSounds {

struct Played
{
    std::string name;
    bool handleWasZero; // the handle the caller passed held 0
    bool withSoundData; // the data pointer was the game's sound data (RE::ID::MenuSounds::SoundData)
    double volume;
};

std::vector<Played> PlayedSounds();

} // namespace sim::MenuSounds
