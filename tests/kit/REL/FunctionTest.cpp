#include "REL/Function.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "TestModule.h"

namespace {

using namespace vpe::test;

template <class F, class... Args>
concept CallableWith = requires(const F& a_function, Args... a_args)
{
    a_function(a_args...);
};

// The declared signature is the only one a call compiles with.
static_assert(CallableWith<decltype(kAdd), int, int>);
static_assert(!CallableWith<decltype(kAdd), int>);
static_assert(!CallableWith<decltype(kAdd), const char*, int>);
static_assert(CallableWith<decltype(kFormat), const char*>);
static_assert(CallableWith<decltype(kFormat), const char*, int, double>);
static_assert(!CallableWith<decltype(kFormat), int>);
static_assert(std::is_same_v<decltype(kFormat)::Pointer, int (*)(const char*, ...)>);

TEST(FunctionID, CallsTheGameFunctionWithItsSignature)
{
    TestModule module;
    EXPECT_EQ(kAdd.get(), &AddNumbers);
    EXPECT_EQ(kAdd(40, 2), 42);

    // fixed and variable arguments, integer and floating-point, reach the function as given
    EXPECT_EQ(kFormat("%s %d %.2f %c", "text", -7, 2.5, 'x'), 14);
    EXPECT_STREQ(g_formatted, "text -7 2.50 x");
}

TEST(DataID, IsTheGlobalAtTheID)
{
    TestModule module;
    g_counter = 5;
    ASSERT_EQ(kCounter.get(), &g_counter);
    *kCounter.get() += 1;
    EXPECT_EQ(g_counter, 6);
}

// A game object whose first word is its table.
struct Object
{
    const std::uintptr_t* vtable;
    int value;
};

int ObjectSum(Object* a_object, int a_add)
{
    return a_object->value + a_add;
}
int ObjectProduct(Object* a_object, int a_factor)
{
    return a_object->value * a_factor;
}

std::uintptr_t g_table[4]{};

TEST(VirtualSlot, CallsAndWritesItsSlotOfTheObjectsTable)
{
    ScopedHost host;
    constexpr REL::VirtualSlot<int(Object*, int)> kCompute{2};
    static_assert(!CallableWith<decltype(kCompute), Object*, const char*>);
    static_assert(!CallableWith<decltype(kCompute), const Object*, int>);

    g_table[2] = reinterpret_cast<std::uintptr_t>(&ObjectSum);
    Object object{g_table, 10};
    EXPECT_EQ(kCompute.entry(&object), &ObjectSum);
    EXPECT_EQ(kCompute(&object, 5), 15);

    bool written = false;
    const auto previous = kCompute.write(reinterpret_cast<std::uintptr_t>(g_table), &ObjectProduct, &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(previous, &ObjectSum);
    EXPECT_EQ(kCompute(&object, 5), 50);
    EXPECT_EQ(g_table[1], 0u) << "only its own slot is written";
    EXPECT_EQ(g_table[3], 0u);
}

} // namespace
