#pragma once

// The kit's log: logger "SFSE" writing "<plugin name>.log" under Documents\My Games\Starfield\SFSE\Logs
// and to the debugger output, level info, flushed at info.

#include <filesystem>
#include <memory>
#include <optional>
#include <source_location>
#include <string_view>
#include <utility>

#include <spdlog/spdlog.h>

namespace SFSE::log {

inline constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%f] [%n] [%l] [%s:%#] %v";

// Folder of the log file: Documents\My Games\Starfield\SFSE\Logs, or nothing without Documents.
std::optional<std::filesystem::path> log_directory();

// Opens (truncates) the log file for the plugin name. Safe to call again; the first call wins.
void init(std::string_view a_pluginName);

// The kit's logger; a null sink logger until init runs.
spdlog::logger& logger();

// Adds a sink to the logger (tests record lines with it).
void add_sink(std::shared_ptr<spdlog::sinks::sink> a_sink);
void remove_sink(const std::shared_ptr<spdlog::sinks::sink>& a_sink);

namespace detail {
template <class... Args>
void write(spdlog::level::level_enum a_level, const std::source_location& a_loc,
           fmt::format_string<Args...> a_fmt, Args&&... a_args)
{
    logger().log(spdlog::source_loc{a_loc.file_name(), static_cast<int>(a_loc.line()), a_loc.function_name()},
                 a_level, a_fmt, std::forward<Args>(a_args)...);
}
} // namespace detail

#define VPE_KIT_LOG_LEVEL(a_name, a_level)                                                                   \
    template <class... Args> struct a_name                                                                   \
    {                                                                                                        \
        a_name(fmt::format_string<Args...> a_fmt, Args&&... a_args,                                          \
               std::source_location a_loc = std::source_location::current())                                 \
        {                                                                                                    \
            detail::write(a_level, a_loc, a_fmt, std::forward<Args>(a_args)...);                             \
        }                                                                                                    \
    };                                                                                                       \
    template <class... Args> a_name(fmt::format_string<Args...>, Args&&...) -> a_name<Args...>;

VPE_KIT_LOG_LEVEL(trace, spdlog::level::trace)
VPE_KIT_LOG_LEVEL(debug, spdlog::level::debug)
VPE_KIT_LOG_LEVEL(info, spdlog::level::info)
VPE_KIT_LOG_LEVEL(warn, spdlog::level::warn)
VPE_KIT_LOG_LEVEL(error, spdlog::level::err)
VPE_KIT_LOG_LEVEL(critical, spdlog::level::critical)

#undef VPE_KIT_LOG_LEVEL

} // namespace SFSE::log

namespace SFSE::stl {
// Logs the message, shows it in a message box and stops the process.
[[noreturn]] void report_and_fail(std::string_view a_message,
                                  std::source_location a_loc = std::source_location::current());
} // namespace SFSE::stl
