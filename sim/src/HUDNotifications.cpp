/*
 * Simulates the places where the game shows a HUD notification: functions in the module image
 * whose calls, at the offsets of the site table, lead to ShowNotification, which records the text.
 * Placing them also notes the address and first bytes of each site, so that Raise can run the code
 * as it stands now and Reset can put the placed bytes back. All of it shares one state object; its
 * lock guards the recorded texts, while the tables are filled during placement and only read
 * afterwards.
 */
#include "sim/HUDNotifications.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "ModuleImage.h"
#include "Placers.h"
#include "ProcessLayout.h"
#include "RE/IDs.h"
#include "sim/CallRecords.h"

namespace sim {
namespace {

namespace Sites = RE::ID::HUDNotifications;
using HUDNotifications::kSiteCount;
using HUDNotifications::SiteBytes;

// The HUD's own function that every site calls.
inline constexpr REL::FunctionID<void(const char* text)> kShowNotification{2015010};

struct State
{
    std::mutex lock;
    std::vector<std::string> shown;
    // Index i means the same site here, in original and in Sites::Sites.
    std::array<std::uintptr_t, kSiteCount> sites{};
    std::array<SiteBytes, kSiteCount> original{};
    std::vector<std::uintptr_t> functions; // the distinct functions, in table order
};

State& TheState()
{
    // never destroyed: game functions may run while the process ends
    static State* state = new State();
    return *state;
}

State& PlacedState()
{
    // Called for its effect, with the result dropped: the tables are filled by
    // PlaceHUDNotifications, and would read as zeros and an empty list before it has run.
    ModuleImage::Get();
    return TheState();
}

void ShowNotification(const char* a_text)
{
    auto& state = TheState();
    std::lock_guard guard(state.lock);
    RecordCall(state.shown, a_text ? a_text : "");
}

} // namespace

void PlaceHUDNotifications(ModuleImage& a_image)
{
    static_assert(Sites::Sites.size() == kSiteCount);
    auto& state = TheState();
    a_image.PlaceFunction(kShowNotification, &ShowNotification);

    // one function for each distinct ID, its calls in address order
    std::vector<std::uint64_t> placed;
    for (const auto& site : Sites::Sites) {
        // Sites of functions A, B, A give two functions: A with two calls, placed on the first
        // round, and B with one; the third round is skipped.
        if (std::find(placed.begin(), placed.end(), site.function.id()) != placed.end()) {
            continue;
        }
        std::vector<ModuleImage::CallSite> calls;
        for (const auto& other : Sites::Sites) {
            if (other.function.id() == site.function.id()) {
                calls.push_back({other.offset, kShowNotification});
            }
        }
        std::sort(calls.begin(), calls.end(),
                  [](const auto& a, const auto& b) { return a.offset < b.offset; });
        state.functions.push_back(a_image.PlaceCallThrough(site.function, calls));
        placed.push_back(site.function.id());
    }
    // Runs after every function is placed, since it copies the finished code.
    for (std::size_t i = 0; i < kSiteCount; ++i) {
        state.sites[i] = a_image.AddressOf(Sites::Sites[i].function) + Sites::Sites[i].offset;
        std::memcpy(state.original[i].data(), reinterpret_cast<const void*>(state.sites[i]),
                    HUDNotifications::kSiteSize);
    }
}

namespace HUDNotifications {

std::size_t Raise(const std::string& a_text)
{
    auto& state = PlacedState();
    std::size_t before = 0;
    {
        // The lock is released before the functions run: ShowNotification takes the same mutex,
        // which is not recursive.
        std::lock_guard guard(state.lock);
        before = state.shown.size();
    }
    using Fn = void (*)(const char*);
    // Each distinct function runs once and passes through all its sites. A site redirected to code
    // that never reaches ShowNotification adds no text, so the result shows how many arrived.
    for (const std::uintptr_t function : state.functions) {
        reinterpret_cast<Fn>(function)(a_text.c_str());
    }
    std::lock_guard guard(state.lock);
    return state.shown.size() - before;
}

std::vector<std::string> Shown()
{
    auto& state = PlacedState();
    std::lock_guard guard(state.lock);
    return state.shown;
}

std::uintptr_t SiteAddress(std::size_t a_site)
{
    // An index of kSiteCount or more throws std::out_of_range.
    return PlacedState().sites.at(a_site);
}

SiteBytes SiteBytesNow(std::size_t a_site)
{
    SiteBytes bytes{};
    // Read from the live code, so a changed site differs from its OriginalBytes.
    std::memcpy(bytes.data(), reinterpret_cast<const void*>(SiteAddress(a_site)), bytes.size());
    return bytes;
}

SiteBytes OriginalBytes(std::size_t a_site)
{
    return PlacedState().original.at(a_site);
}

void Reset()
{
    auto& state = PlacedState();
    // Every site is rewritten, changed or not.
    for (std::size_t i = 0; i < kSiteCount; ++i) {
        ModuleImage::Get().WriteCode(state.sites[i], state.original[i]);
    }
    std::lock_guard guard(state.lock);
    state.shown.clear();
}

} // namespace HUDNotifications
} // namespace sim
