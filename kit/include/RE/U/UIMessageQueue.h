#pragma once

// The game's interface message queue: requests to show or hide a menu, which the interface carries
// out later, when it processes its queue.

#include <cstddef>
#include <cstdint>
#include <string>

#include "RE/B/BSFixedString.h"
#include "RE/IDs/Cache.h"
#include "RE/IDs/Interface.h"
#include "REL/Relocation.h"

namespace RE {

enum class UIMessageType : std::uint32_t
{
    kShow = 0,
    kHide = 2,
};

class UIMessageQueue
{
public:
    // Null while the game has none.
    static UIMessageQueue* GetSingleton() { return *ID::Global<ID::UIMessageQueue::Singleton>(); }

    // Queues the message for the menu of that name; the name goes as a game fixed string that is
    // given back after the call.
    void AddMessage(const std::string& a_menuName, UIMessageType a_message)
    {
        const GameFixedString name(a_menuName.c_str());
        ID::UIMessageQueue::AddMessage(this, name.get(), static_cast<std::uint32_t>(a_message));
    }

    // members
    std::uint8_t pad00[0x10]; // 00
};

} // namespace RE
