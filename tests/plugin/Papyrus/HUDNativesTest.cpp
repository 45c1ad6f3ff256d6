/*
 * Switches the game's HUD notification calls off and on through the SuppressHUDNotifications
 * native and checks the code bytes at the call sites, the bytes saved for restoring them and the
 * lines logged. Suppress goes through the script call, while AllSitesHold and ExpectSavedOriginals
 * read the simulated code and SavedCodeBytes directly. Both outlast a single game, so Forget
 * clears them around each test. The first call, on or off, has to capture the sites before one is
 * patched, or a later restore would write back no-operations.
 */
#include "Papyrus/HUDNatives.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Helpers/Globals.h"
#include "NativesFixture.h"
#include "sim/HUDNotifications.h"

namespace {

namespace HUD = sim::HUDNotifications;

constexpr const char* kSizeLine = "[SuppressHUDNotifications_Velmirante] size: 5";
// Five one-byte x86 NOPs, the same length as the call they replace: the E8 opcode and its
// four-byte offset.
const HUD::SiteBytes kNoOperation{0x90, 0x90, 0x90, 0x90, 0x90};

// Each test starts as the process does: the game's code as shipped and nothing saved.
class HUDNotifications : public vpe::test::NativesTest
{
protected:
    void SetUp() override
    {
        // Comes before the base set-up here and after the base tear-down below, so leftover
        // patches never meet a running fixture.
        Forget();
        NativesTest::SetUp();
    }

    void TearDown() override
    {
        NativesTest::TearDown();
        Forget();
    }

    static void Forget()
    {
        HUD::Reset();
        std::lock_guard lock(SavedCodeBytesMutex);
        SavedCodeBytes.clear();
    }

    bool Suppress(bool a_on) { return Call("SuppressHUDNotifications", {Value::Bool(a_on)}).b; }

    static bool AllSitesHold(bool a_patched)
    {
        // One differing site is enough for false, so a half-patched state fails for both values of
        // a_patched.
        for (std::size_t i = 0; i < HUD::kSiteCount; ++i) {
            if (HUD::SiteBytesNow(i) != (a_patched ? kNoOperation : HUD::OriginalBytes(i))) {
                return false;
            }
        }
        return true;
    }

    static void ExpectSavedOriginals()
    {
        std::lock_guard lock(SavedCodeBytesMutex);
        // The size has to be right before the loop indexes the vector. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_EQ(SavedCodeBytes.size(), HUD::kSiteCount);
        for (std::size_t i = 0; i < HUD::kSiteCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(SavedCodeBytes[i].address, HUD::SiteAddress(i));
            const auto original = HUD::OriginalBytes(i);
            EXPECT_EQ(SavedCodeBytes[i].bytes, std::vector<std::uint8_t>(original.begin(), original.end()));
        }
    }
};

TEST_F(HUDNotifications, TheShippedSitesAreCallsThatShowTheNotification)
{
    for (std::size_t i = 0; i < HUD::kSiteCount; ++i) {
        EXPECT_EQ(HUD::OriginalBytes(i)[0], 0xE8) << "site " << i;
    }
    EXPECT_EQ(HUD::Raise("Quest started"), HUD::kSiteCount);
}

TEST_F(HUDNotifications, FirstRestoreCapturesTheSitesAndWritesNothing)
{
    EXPECT_TRUE(Suppress(false));
    EXPECT_EQ(Lines(), (Texts{kSizeLine}));
    ExpectSavedOriginals();
    EXPECT_TRUE(AllSitesHold(false));
    EXPECT_EQ(HUD::Raise("Location discovered"), HUD::kSiteCount);
}

TEST_F(HUDNotifications, OnOffOnAgainAndTwiceOn)
{
    EXPECT_TRUE(Suppress(true));
    EXPECT_TRUE(AllSitesHold(true));
    EXPECT_EQ(HUD::Raise("hidden"), 0u);

    EXPECT_TRUE(Suppress(false));
    EXPECT_TRUE(AllSitesHold(false));
    EXPECT_EQ(HUD::Raise("shown"), HUD::kSiteCount);

    EXPECT_TRUE(Suppress(true));
    EXPECT_TRUE(Suppress(true)) << "a site already patched is left as it is";
    EXPECT_TRUE(AllSitesHold(true));
    EXPECT_EQ(HUD::Raise("hidden again"), 0u);

    EXPECT_EQ(Lines(), (Texts{kSizeLine})) << "the size line comes with the first call only";
    ExpectSavedOriginals();
}

TEST_F(HUDNotifications, SavedBytesLastForTheProcess)
{
    EXPECT_TRUE(Suppress(true));
    StartGame(); // a new game in the same process: the patch and the saved bytes stay
    EXPECT_EQ(HUD::Raise("hidden"), 0u);
    EXPECT_TRUE(Suppress(false));
    EXPECT_TRUE(Lines().empty()) << "nothing captured again";
    EXPECT_TRUE(AllSitesHold(false));
    ExpectSavedOriginals();
}

TEST_F(HUDNotifications, AWriteFailingHalfWayStopsAndALaterCallFinishes)
{
    // each write changes the protection twice: the third site's first change fails
    sim::GameOptions options;
    // Sites 0 and 1 use up changes 1 to 4, so change 5 is the first one for site 2.
    options.faults.failVirtualProtectCalls = {5};
    StartGame(std::move(options));

    EXPECT_FALSE(Suppress(true));
    EXPECT_EQ(Lines(), (Texts{kSizeLine, "[WriteBytes] VirtualProtect error 01."}));
    EXPECT_EQ(HUD::SiteBytesNow(0), kNoOperation);
    EXPECT_EQ(HUD::SiteBytesNow(1), kNoOperation);
    for (std::size_t i = 2; i < HUD::kSiteCount; ++i) {
        EXPECT_EQ(HUD::SiteBytesNow(i), HUD::OriginalBytes(i)) << "site " << i << " is untouched";
    }
    EXPECT_EQ(HUD::Raise("partly hidden"), 3u);

    log_.Clear();
    // The capture was complete before the write failed, so the retry logs no size line and does
    // not save the no-operations already at sites 0 and 1.
    EXPECT_TRUE(Suppress(true));
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(AllSitesHold(true));
    ExpectSavedOriginals();
}

TEST_F(HUDNotifications, CallsFromSeveralThreadsSaveOnlyTheShippedBytes)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // The results are ignored because the capture is what counts: a thread capturing after
        // another had patched would save no-operations, and ExpectSavedOriginals would show it.
        threads.emplace_back([this] { Suppress(true); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ExpectSavedOriginals();
    EXPECT_EQ(Lines(), (Texts{kSizeLine}));
    EXPECT_TRUE(Suppress(false));
    EXPECT_TRUE(AllSitesHold(false));
}

} // namespace
