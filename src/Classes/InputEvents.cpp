// The two script events of a key going down or coming up.

#include <cstdint>
#include <limits>
#include <optional>

#include "Classes/Input.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "Helpers/Strings.h"
#include "OS/OS.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"

namespace {

constexpr double kNanosPerSecond = 1000000000.0;
// Sent to scripts as it stands when no usable time is known.
constexpr float kNoElapsed = -1.0f;

// Seconds from a_since to a_now; nothing when the difference does not fit a 64-bit count.
std::optional<float> SecondsBetween(std::int64_t a_since, std::int64_t a_now)
{
    std::int64_t nanos = 0;
    // Signed overflow would be undefined, so the builtin checks for it: a_since at the lowest
    // 64-bit value and a_now at 0 have no difference that fits, and the result is empty.
    if (__builtin_sub_overflow(a_now, a_since, &nanos)) {
        return std::nullopt;
    }
    // The count is rounded to float before the division, so 1500000001 ns becomes 1500000000 and
    // then 1.5 s.
    return static_cast<float>(static_cast<double>(static_cast<float>(nanos)) / kNanosPerSecond);
}

} // namespace

namespace Input {

void SendVelmiranteBSInputEvent(VelmiranteEvents::VelmiranteEventManager* a_manager, int a_keyCode,
                                bool a_pressed, std::string a_controlName, std::string a_friendlyName,
                                float a_heldTime, int a_deviceIndex, std::string a_mainControlName,
                                int a_keyMask, int a_eventIndex)
{
    const std::int64_t now = OS::SteadyClockNanos();

    float elapsed = kNoElapsed;
    if (const auto seconds = SecondsBetween(LastInputEventTime.load(std::memory_order_relaxed), now)) {
        elapsed = *seconds;
        // A clock value below the stored one gives a negative time, which is reported as -1 and
        // not as, say, -0.25.
        if (elapsed == std::numeric_limits<float>::max() || elapsed < 0.0f) {
            elapsed = kNoElapsed;
        }
    } else {
        VPE_ERROR("exception while getting fElapsed");
    }

    // Read after HandleInputEvent has changed the list, so a press counts its own key and a
    // release does not.
    auto pressedKeysSize = static_cast<int>(GetPressedKeysSize());
    VPE_INFO("received BSInputEvent --> [keyCode: {}] [bPressed: {}] [controlName: {}] [friendlyName: {}] "
             "[heldTime: {:f}] [deviceIndex: {}] [mainControlName: {}] [iKeyMask: {}] [iEventIndex: {}] "
             "[fElapsed: {:f}] [PressedKeysSize: {}]",
             a_keyCode, a_pressed ? 1 : 0, EscapeLogText(a_controlName), EscapeLogText(a_friendlyName),
             a_heldTime, a_deviceIndex, EscapeLogText(a_mainControlName), a_keyMask, a_eventIndex, elapsed,
             pressedKeysSize);

    // Without a manager the event is still logged and the time still moves on. Both calls pass the
    // names unescaped; only the log line escapes them.
    if (a_manager) {
        a_manager->Dispatch("BSInputEvent", nullptr, a_keyCode, a_controlName, a_friendlyName, a_pressed,
                            a_heldTime);
        a_manager->Dispatch("BSInputEventEx", nullptr, a_keyCode, a_controlName, a_mainControlName,
                            a_friendlyName, a_pressed, a_heldTime, a_deviceIndex, a_keyMask, a_eventIndex,
                            pressedKeysSize, elapsed);
    }

    // moves on whether or not any script received the events
    LastInputEventTime.store(now, std::memory_order_relaxed);
}

} // namespace Input
