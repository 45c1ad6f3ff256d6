/*
 * Passes one event through RE::BSTEventDetail::NotifySink and checks that the event, the source
 * pointer and the returned control value all cross the ProcessEvent override intact.
 */
#include "RE/B/BSTEvent.h"

#include <gtest/gtest.h>

namespace {

struct TestEvent
{
    int value;
};

class RecordingSink final : public RE::BSTEventSink<TestEvent>
{
public:
    RE::BSEventNotifyControl ProcessEvent(const TestEvent& a_event,
                                          RE::BSTEventSource<TestEvent>* a_source) override
    {
        seen = a_event.value;
        source = a_source;
        return answer;
    }

    int seen{0};
    RE::BSTEventSource<TestEvent>* source{nullptr};
    RE::BSEventNotifyControl answer{RE::BSEventNotifyControl::kContinue};
};

TEST(BSTEvent, ASourceReachesProcessEventThroughTheSinksTable)
{
    RecordingSink sink;
    // Differs from the default kContinue, so an answer that ignores the sink would show.
    sink.answer = RE::BSEventNotifyControl::kStop;
    const TestEvent event{42};
    // Only its address matters: the sink stores the pointer and never dereferences it.
    int sourceObject = 0;

    const auto answer = RE::BSTEventDetail::NotifySink(&sink, &event, &sourceObject);

    EXPECT_EQ(answer, RE::BSEventNotifyControl::kStop);
    EXPECT_EQ(sink.seen, 42);
    EXPECT_EQ(static_cast<void*>(sink.source), static_cast<void*>(&sourceObject));
}

} // namespace
