#pragma once

// Records the kit log's lines as plain texts ("[Tag] text") with their levels.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace vpe::test {

struct LoggedLine
{
    spdlog::level::level_enum level;
    std::string text;
};

class RecordingSink final : public spdlog::sinks::base_sink<std::mutex>
{
public:
    std::vector<LoggedLine> Lines();
    std::vector<std::string> Texts();
    void Clear();

protected:
    void sink_it_(const spdlog::details::log_msg& a_msg) override;
    void flush_() override {}

private:
    std::vector<LoggedLine> lines_;
};

// Attaches a recording sink to the kit's logger for the scope.
class ScopedLogCapture
{
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<std::string> Texts() { return sink_->Texts(); }
    std::vector<LoggedLine> Lines() { return sink_->Lines(); }
    void Clear() { sink_->Clear(); }

private:
    std::shared_ptr<RecordingSink> sink_;
};

} // namespace vpe::test
