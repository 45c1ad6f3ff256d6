/*
 * Copies log messages into a locked list that tests read back, while a scoped guard keeps that
 * list attached to SFSE's logger.
 */
#include "support/RecordingSink.h"

#include "SFSE/Log.h"

namespace vpe::test {

std::vector<LoggedLine> RecordingSink::Lines()
{
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> RecordingSink::Texts()
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const auto& line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

void RecordingSink::Clear()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// spdlog's base_sink calls this with mutex_ already held, so locking that std::mutex again here
// would deadlock.
void RecordingSink::sink_it_(const spdlog::details::log_msg& a_msg)
{
    lines_.push_back({a_msg.level, std::string(a_msg.payload.data(), a_msg.payload.size())});
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<RecordingSink>())
{
    SFSE::log::add_sink(sink_);
}

ScopedLogCapture::~ScopedLogCapture()
{
    SFSE::log::remove_sink(sink_);
}

} // namespace vpe::test
