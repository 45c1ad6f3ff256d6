/*
 * Switches HUD notifications off and on by rewriting the game's code at a fixed set of sites. The
 * first call has to save each site's original bytes in the shared SavedCodeBytes before anything
 * is overwritten, since those bytes are what a later call with false puts back.
 */
#include "Papyrus/HUDNatives.h"

#include <mutex>
#include <vector>

#include "Helpers/CodeBytes.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "RE/IDs.h"
#include "REL/Relocation.h"

namespace Velmirante {
namespace {

constexpr std::int32_t kSiteSize = 5;
// 0x90 is the one-byte x86 no-operation. The length equals the number of bytes saved per site, so
// both targets cover the same range.
const std::vector<std::uint8_t> kNoOperation(kSiteSize, 0x90);

} // namespace

bool SuppressHUDNotifications_Velmirante(VM&, std::uint32_t, StaticTag, bool a_suppress)
{
    // capture, comparison and writing of every site under the one lock, so calls never interleave
    std::lock_guard lock(SavedCodeBytesMutex);
    const auto& sites = RE::ID::HUDNotifications::Sites;
    if (SavedCodeBytes.size() != sites.size()) {
        for (const auto& site : sites) {
            const std::uintptr_t address = REL::Relocation<>{site.function, site.offset}.address();
            SavedCodeBytes.push_back({address, ReadBytes(address, kSiteSize)});
        }
        VPE_INFO("size: {}", SavedCodeBytes.size());
    }
    for (const auto& record : SavedCodeBytes) {
        const std::vector<std::uint8_t>& target = a_suppress ? kNoOperation : record.bytes;
        if (ReadCompareBytes(target, record.address, true)) {
            continue;
        }
        if (!WriteBytes(target, record.address)) {
            return false;
        }
    }
    return true;
}

} // namespace Velmirante
