#pragma once

// What the world keeps of each object it makes. Records stay where they are until the world is reset;
// the game functions reach them from the object through its heap block's header (WorldTypes.h).

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "WorldTypes.h"
#include "sim/World.h"

namespace RE {
class TESForm;
}

namespace sim::world {

struct Record
{
    RE::TESForm* object{nullptr};
    Shape shape{Shape::kForm};
    std::vector<void*> blocks; // game-heap blocks the object owns, its own first

    std::optional<std::string> editorID;
    std::optional<std::string> fullName;
    std::optional<std::string> gameName;
    std::optional<std::string> displayName;
    Point position{};
    bool loaded3D{false};

    std::uint32_t handle{0};               // references only; 0 for none
    std::atomic<std::int32_t> refCount{1}; // the world's own count included
    std::atomic<bool> deleted{false};
};

} // namespace sim::world
