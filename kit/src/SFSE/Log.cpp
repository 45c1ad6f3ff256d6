/*
 * Sets up the shared logger and the fatal error path. The logger writes to one distributing sink,
 * so init() and add_sink() can attach outputs after it has been created. init() attaches the
 * debugger output and, if possible, a log file named after the plugin. report_and_fail logs a
 * message, shows it in a box and ends the process.
 */
#include "SFSE/Log.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include "OS/OS.h"
#include "SFSE/API.h"

namespace SFSE::log {
namespace {

// Mirrors every line to the debugger output, as the game's log does on Windows.
class DebuggerSink final : public spdlog::sinks::base_sink<std::mutex>
{
protected:
    void sink_it_(const spdlog::details::log_msg& a_msg) override
    {
        spdlog::memory_buf_t formatted;
        formatter_->format(a_msg, formatted);
        // The buffer has no terminator, so its size is passed along.
        OS::OutputDebugString(std::string_view(formatted.data(), formatted.size()));
    }
    void flush_() override {}
};

struct State
{
    // Must stay declared before logger: members are initialized in declaration order, and
    // make_logger() reads sinks.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger = make_logger();
    std::once_flag opened;

    std::shared_ptr<spdlog::logger> make_logger() const
    {
        auto result = std::make_shared<spdlog::logger>("SFSE", sinks);
        result->set_level(spdlog::level::info);
        // Flushes at the same level the logger starts from, so lines are not left in a buffer if
        // the process ends abruptly.
        result->flush_on(spdlog::level::info);
        return result;
    }
};

State& state()
{
    static State instance;
    return instance;
}

} // namespace

// Returns nothing when the documents folder is unknown. The folder is only named here; init()
// creates it.
std::optional<std::filesystem::path> log_directory()
{
    auto documents = OS::GetDocumentsFolder();
    if (documents.empty()) {
        return std::nullopt;
    }
    return documents / "My Games" / "Starfield" / "SFSE" / "Logs";
}

void init(std::string_view a_pluginName)
{
    auto& s = state();
    // Runs once per process, so a later call with another plugin name changes nothing and sinks
    // are not added twice.
    std::call_once(s.opened, [&] {
        // Applied to each sink separately, so sinks passed to add_sink() keep the pattern they
        // came with.
        auto pattern = [](spdlog::sinks::sink& a_sink) { a_sink.set_pattern(kPattern); };

        auto debugger = std::make_shared<DebuggerSink>();
        pattern(*debugger);
        s.sinks->add_sink(debugger);

        if (const auto folder = log_directory()) {
            std::error_code ec;
            // The error code overload does not throw on a file system error. If the folder is
            // unusable, opening the file below fails and is caught.
            std::filesystem::create_directories(*folder, ec);
            const auto path = *folder / (std::string(a_pluginName) + ".log");
            try {
                // The last argument truncates, so each run starts with an empty file.
                auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
                pattern(*file);
                s.sinks->add_sink(file);
            } catch (const spdlog::spdlog_ex&) {
                // no log file: the lines still reach the debugger output
            }
        }
    });
}

spdlog::logger& logger()
{
    return *state().logger;
}

void add_sink(std::shared_ptr<spdlog::sinks::sink> a_sink)
{
    state().sinks->add_sink(std::move(a_sink));
}

void remove_sink(const std::shared_ptr<spdlog::sinks::sink>& a_sink)
{
    state().sinks->remove_sink(a_sink);
}

} // namespace SFSE::log

namespace SFSE::stl {

void report_and_fail(std::string_view a_message, std::source_location a_loc)
{
    // The message goes in as an argument, not as the format, so braces inside it are printed as
    // they are.
    log::detail::write(spdlog::level::critical, a_loc, "{}", a_message);
    // Empty when the program exports no plugin record or its name is blank; the box then gets a
    // fixed title.
    const auto name = GetPluginName();
    OS::MessageBox(a_message, name.empty() ? std::string_view("SFSE") : name);
    OS::ExitProcess(1);
}

} // namespace SFSE::stl
