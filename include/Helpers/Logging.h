#pragma once

// The plugin's two logging gates and the shape of its log lines: "[<function>] <text>".
// An ordinary line is written only while bLogging is on, a trace line only while bDebugLogging is
// on; the gate is tested before the text is built.

#include <atomic>
#include <cstdint>

#include "SFSE/Log.h"

// 1 = ordinary lines on; on at load, set from the INI at post-data-load and by EnableLogging.
inline std::atomic<std::uint8_t> bLogging{1};
// 1 = the helpers' trace lines ("result --> ... | params: ...") on.
inline std::atomic<std::uint8_t> bDebugLogging{0};

inline bool IsLogging() noexcept
{
    return bLogging.load(std::memory_order_relaxed) != 0;
}

inline bool IsDebugLogging() noexcept
{
    return bDebugLogging.load(std::memory_order_relaxed) != 0;
}

#define VPE_LOG_GATED(a_gate, a_level, a_fmt, ...)                                                           \
    do {                                                                                                     \
        if (::a_gate()) {                                                                                    \
            ::SFSE::log::a_level("[{}] " a_fmt, __func__ __VA_OPT__(, ) __VA_ARGS__);                        \
        }                                                                                                    \
    } while (false)

// Ordinary lines, gated by bLogging.
#define VPE_INFO(a_fmt, ...) VPE_LOG_GATED(IsLogging, info, a_fmt __VA_OPT__(, ) __VA_ARGS__)
#define VPE_WARN(a_fmt, ...) VPE_LOG_GATED(IsLogging, warn, a_fmt __VA_OPT__(, ) __VA_ARGS__)
#define VPE_ERROR(a_fmt, ...) VPE_LOG_GATED(IsLogging, error, a_fmt __VA_OPT__(, ) __VA_ARGS__)
// Trace lines, gated by bDebugLogging, written at info.
#define VPE_TRACE(a_fmt, ...) VPE_LOG_GATED(IsDebugLogging, info, a_fmt __VA_OPT__(, ) __VA_ARGS__)
// A trace line written as an error.
#define VPE_TRACE_ERROR(a_fmt, ...) VPE_LOG_GATED(IsDebugLogging, error, a_fmt __VA_OPT__(, ) __VA_ARGS__)
