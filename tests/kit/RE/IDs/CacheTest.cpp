/*
 * Checks that addresses resolved from REL::ID lists are kept once the module has a base, and that
 * nothing is kept while the base is 0. Each test builds a TestModule, and some change
 * host_->moduleBase midway to see whether a result stays or follows. What is kept outlives the
 * test, so a list reused in a second test could arrive there already resolved.
 */
#include "RE/IDs/Cache.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "TestModule.h"

namespace {

using namespace vpe::test;

// One list per test: each keeps its own addresses for the life of the process.
inline constexpr std::array<REL::ID, 3> kKeptList{REL::ID{kFirstListID}, REL::ID{kFirstListID + 1},
                                                  REL::ID{kFirstListID + 2}};
// Offsets 0x400 and then 0x100: results must follow the list's order, not the order of the
// addresses.
inline constexpr std::array<REL::ID, 2> kLateList{REL::ID{kFirstListID + 3}, REL::ID{kFirstListID}};
inline constexpr REL::ID kSingle{kFirstListID + 1};
// With kSetSecond this covers offsets 0x300, 0x400 and 0x100. Offset 0x200 is in neither list and
// serves as a miss.
inline constexpr std::array<REL::ID, 2> kSetFirst{REL::ID{kFirstListID + 2}, REL::ID{kFirstListID + 3}};
inline constexpr std::array<REL::ID, 1> kSetSecond{REL::ID{kFirstListID}};
inline constexpr std::array<REL::ID, 2> kLateSet{REL::ID{kFirstListID + 1}, REL::ID{kFirstListID + 3}};

TEST(IDCache, ResolvesAListOnceAndKeepsIt)
{
    TestModule module;
    const auto addresses = RE::ID::Addresses<kKeptList>();
    ASSERT_EQ(addresses.size(), 3u);
    EXPECT_EQ(addresses[0], kTestBase + 0x100);
    EXPECT_EQ(addresses[1], kTestBase + 0x200);
    EXPECT_EQ(addresses[2], kTestBase + 0x300);
    EXPECT_EQ(RE::ID::Address<kSingle>(), kTestBase + 0x200);

    // the module does not move: what was resolved stays, whatever the handle says later
    module.host_->moduleBase = 0x20000;
    // An equal data pointer shows that the second call returns the same storage, not a new array
    // with equal values.
    EXPECT_EQ(RE::ID::Addresses<kKeptList>().data(), addresses.data());
    EXPECT_EQ(RE::ID::Addresses<kKeptList>()[2], kTestBase + 0x300);
    EXPECT_EQ(RE::ID::Address<kSingle>(), kTestBase + 0x200);
    EXPECT_EQ(kKeptList[2].address(), 0x20000u + 0x300) << "the uncached address follows the handle";
}

TEST(IDCache, KeepsNothingUntilTheModuleHasAHandle)
{
    TestModule module;
    module.host_->moduleBase = 0;
    EXPECT_EQ(RE::ID::Addresses<kLateList>()[0], 0x400u) << "as without the cache: no base";
    EXPECT_EQ(RE::ID::Addresses<kLateList>()[1], 0x100u);

    module.host_->moduleBase = kTestBase;
    // Had the results for base 0 been kept, this would still be 0x400.
    EXPECT_EQ(RE::ID::Addresses<kLateList>()[0], kTestBase + 0x400);
    EXPECT_EQ(RE::ID::Addresses<kLateList>()[1], kTestBase + 0x100);
}

TEST(IDCache, AddressSetHoldsTheAddressesOfEveryListAndNoOther)
{
    TestModule module;
    const auto inSet = [](std::uintptr_t a_address) {
        return RE::ID::InAddressSet<kSetFirst, kSetSecond>(a_address);
    };
    for (const std::uintptr_t offset : {0x100u, 0x300u, 0x400u}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(inSet(kTestBase + offset));
    }
    // Near misses: null, the bare base, an ID's address from neither list, one byte past a member,
    // an offset without its base, and the highest address.
    for (const std::uintptr_t address : {std::uintptr_t{0}, kTestBase, kTestBase + 0x200, kTestBase + 0x101,
                                         kTestBase + 0x500, std::uintptr_t{0x300}, ~std::uintptr_t{0}}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(inSet(address));
    }
}

TEST(IDCache, AddressSetKeepsNothingUntilTheModuleHasAHandle)
{
    TestModule module;
    module.host_->moduleBase = 0;
    EXPECT_TRUE(RE::ID::InAddressSet<kLateSet>(0x200)) << "as without the cache: no base";
    EXPECT_FALSE(RE::ID::InAddressSet<kLateSet>(kTestBase + 0x200));

    module.host_->moduleBase = kTestBase;
    EXPECT_TRUE(RE::ID::InAddressSet<kLateSet>(kTestBase + 0x200));
    EXPECT_TRUE(RE::ID::InAddressSet<kLateSet>(kTestBase + 0x400));
    // The address that matched without a base must be gone, so the set was built anew.
    EXPECT_FALSE(RE::ID::InAddressSet<kLateSet>(0x200));
}

TEST(IDCache, CallsTypedFunctionsAndGlobalsAtTheirKeptAddresses)
{
    TestModule module;
    EXPECT_EQ(RE::ID::Call<kAdd>(2, 3), 5);
    // The arguments make "7-x", and its three characters are the returned count.
    EXPECT_EQ(RE::ID::Call<kFormat>("%d-%s", 7, "x"), 3);
    EXPECT_STREQ(g_formatted, "7-x");
    EXPECT_EQ(RE::ID::Global<kCounter>(), &g_counter);
}

} // namespace
