/*
 * Checks how queued static calls run: when their arguments are packed, which calls are dropped,
 * and when the argument objects are deleted. Tests define handlers with DefineScript, queue calls
 * through the kit's virtual machine interface, and then call RunQueued to deliver them.
 * LateArguments reads its value through a pointer only when asked and counts its deletions in
 * g_deleted, which makes both moments visible. The queue and the handlers belong to one game, so
 * Start discards them and fetches a new machine pointer.
 */
#include "sim/ScriptMachine.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RE/B/BSFixedString.h"
#include "RE/B/BSScript/IVirtualMachine.h"
#include "RE/B/BSScript/PackedArguments.h"
#include "sim/Game.h"
#include "support/TempFolder.h"

namespace {

using RE::BSScript::IVirtualMachine;
using RE::BSScript::Variable;
using sim::Value;

std::atomic<int> g_deleted{0};

// Packs the value it points to at the time the machine asks; counts its deletions.
class LateArguments final : public RE::BSScript::IFunctionArguments
{
public:
    // Only the pointer is kept, so the int must outlive the queued call.
    explicit LateArguments(const int* a_value, bool a_refuse = false) : value_(a_value), refuse_(a_refuse) {}
    ~LateArguments() override { g_deleted.fetch_add(1); }

    bool operator()(std::vector<Variable>& a_args) const override
    {
        // The list is filled even when the answer is a refusal, which lets a test check that the
        // machine discards what a refused packing wrote.
        a_args = {Variable::Int(*value_)};
        return !refuse_;
    }

private:
    const int* value_;
    bool refuse_;
};

class ScriptMachineRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Start();
        // The counter is shared by all tests in the process, so each one sets it back to zero.
        g_deleted = 0;
    }

    void Start()
    {
        // Destroying the old game also deletes the arguments still in its queue, which g_deleted
        // shows.
        game_.reset();
        sim::GameOptions options;
        options.folder = folder_.path() / "game";
        game_ = std::make_unique<sim::Game>(std::move(options));
        game_->StartScripts();
        vm_ = RE::GameVM::GetSingleton()->impl;
    }

    bool Queue(const char* a_class, const char* a_function, const int* a_value, bool a_refuse = false)
    {
        // The machine takes ownership of the new object, even when it refuses the call, so nothing
        // is deleted here.
        return vm_->DispatchStaticCall(a_class, a_function, new LateArguments(a_value, a_refuse), nullptr);
    }

    sim::ScriptMachine& Machine() { return game_->Machine(); }

    vpe::test::TempFolder folder_;
    std::unique_ptr<sim::Game> game_;
    IVirtualMachine* vm_{nullptr};
};

TEST_F(ScriptMachineRun, RunsTheDefinedScriptsWithTheArgumentsPackedWhenTheCallRuns)
{
    std::vector<std::string> seen;
    // Defined as "myscript" and "ONEVENT" but queued as "MyScript" and "OnEvent": the lookup
    // ignores letter case.
    Machine().DefineScript("myscript", "ONEVENT", [&](const std::vector<Value>& a_args) {
        seen.push_back("ran " + sim::ToString(a_args.at(0)));
    });
    int value = 1;
    ASSERT_TRUE(Queue("MyScript", "OnEvent", &value));
    value = 2;
    ASSERT_EQ(Machine().Queued().size(), 1u);
    // Looking at the queue packs the arguments as they are now, 2. That result is not kept, since
    // the run packs again and sees 3.
    EXPECT_EQ(sim::ToString(Machine().Queued()[0].args.at(0)), "2");
    value = 3;

    EXPECT_EQ(Machine().RunQueued(), 1u);

    EXPECT_EQ(seen, std::vector<std::string>{"ran 3"});
    EXPECT_TRUE(Machine().Queued().empty());
}

TEST_F(ScriptMachineRun, DropsAndReportsTheCallsNoScriptDefinesOrThatCannotBePacked)
{
    int runs = 0;
    Machine().DefineScript("Known", "Event", [&](const std::vector<Value>&) { ++runs; });
    int value = 7;
    Queue("Unknown", "Event", &value);
    Queue("Known", "Event", &value);
    Queue("Known", "Other", &value);
    Queue("Known", "Event", &value, true);

    std::vector<sim::QueuedCall> dropped;
    // Of the four calls only the second runs. The other three are handed over in the order they
    // were queued.
    EXPECT_EQ(Machine().RunQueued(&dropped), 1u);

    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0].className + "." + dropped[0].functionName, "Unknown.Event");
    EXPECT_EQ(sim::ToString(dropped[0].args.at(0)), "7");
    EXPECT_EQ(dropped[1].className + "." + dropped[1].functionName, "Known.Other");
    EXPECT_EQ(dropped[2].className + "." + dropped[2].functionName, "Known.Event");
    // The packer wrote 7 before refusing, yet no arguments are reported for the call.
    EXPECT_TRUE(dropped[2].args.empty());
    // Dropped calls have left the queue too, so a second run finds nothing.
    EXPECT_EQ(Machine().RunQueued(), 0u);
}

TEST_F(ScriptMachineRun, HandlersRunOutsideTheMachinesLocks)
{
    int value = 1;
    int later = 0;
    // The handler enters the machine three times while RunQueued is still on the stack, which
    // could block if the run held a lock around it.
    Machine().DefineScript("First", "Event", [&](const std::vector<Value>&) {
        // queue, define and look at the queue from inside a running script
        Queue("Second", "Event", &value);
        Machine().DefineScript("Second", "Event", [&](const std::vector<Value>&) { ++later; });
        // Only Second is counted, because First left the queue before its handler started.
        EXPECT_EQ(Machine().Queued().size(), 1u);
    });
    Queue("First", "Event", &value);

    EXPECT_EQ(Machine().RunQueued(), 1u);
    // what a script queues waits for the next run
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Machine().RunQueued(), 1u);
    EXPECT_EQ(later, 1);
}

TEST_F(ScriptMachineRun, TheMachineDeletesTheArgumentsOnceItHasPackedThemOrRefusedTheCall)
{
    int value = 0;
    // A null class name is refused at once, and the arguments are deleted all the same.
    EXPECT_FALSE(vm_->DispatchStaticCall(nullptr, "Event", new LateArguments(&value), nullptr));
    EXPECT_EQ(g_deleted.load(), 1);

    Queue("Any", "Event", &value);
    Queue("Any", "Event", &value);
    // Packs both calls for viewing, but the argument objects must stay for the later run.
    Machine().Queued();
    EXPECT_EQ(g_deleted.load(), 1);
    // No script named Any is defined, so both calls are dropped; their arguments still go, which
    // takes the count from 1 to 3.
    Machine().RunQueued();
    EXPECT_EQ(g_deleted.load(), 3);

    Queue("Any", "Event", &value);
    // Taking the calls out empties the queue and deletes the one argument object, the fourth.
    Machine().TakeQueued();
    EXPECT_EQ(g_deleted.load(), 4);

    // a new game drops its queue with the arguments, and every script
    Queue("Any", "Event", &value);
    int runs = 0;
    // This handler belongs to the game about to be replaced. If it survived the restart, the call
    // queued afterwards would run it.
    Machine().DefineScript("Any", "Event", [&](const std::vector<Value>&) { ++runs; });
    Start();
    EXPECT_EQ(g_deleted.load(), 5);
    Queue("Any", "Event", &value);
    EXPECT_EQ(Machine().RunQueued(), 0u);
    EXPECT_EQ(runs, 0);
}

TEST_F(ScriptMachineRun, TheKitsStaticCallHandsCopiesOfItsArguments)
{
    std::vector<std::string> seen;
    Machine().DefineScript("Receiver", "Event", [&](const std::vector<Value>& a_args) {
        for (const auto& arg : a_args) {
            seen.push_back(sim::ToString(arg));
        }
    });
    std::string text = "text";
    // This overload takes plain C++ values and packs them itself. The string is changed before the
    // run, so the handler sees "text" only if a copy was made.
    ASSERT_TRUE(vm_->DispatchStaticCall(RE::BSFixedString("Receiver"), RE::BSFixedString("Event"), nullptr,
                                        text, std::int32_t{-5}, true, std::vector<std::int32_t>{1, 2}));
    text = "changed";

    EXPECT_EQ(Machine().RunQueued(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"\"text\"", "-5", "true", "[1, 2]"}));
}

} // namespace
