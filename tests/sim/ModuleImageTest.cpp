// The process layout, the module image's sections and placed code, and the database written for it.

#include "ModuleImage.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <span>

#include <gtest/gtest.h>

#include "OS/OS.h"
#include "RE/IDs.h"
#include "RE/T/TESForm.h"
#include "REL/IDDatabase.h"
#include "REL/Relocation.h"
#include "SFSE/Trampoline.h"

namespace {

using sim::ModuleImage;

// Checked against the heap alone; the pool and the image are then required to lie above the heap,
// so the bound holds for them too.
constexpr std::uintptr_t kLowestGameAddress = 10'000'000'000;

// A host function is placed at an ID, or into a slot, only with the signature the ID or slot declares.
template <class ID, class Fn>
concept PlaceableAt = requires(ModuleImage& a_image, const ID& a_id, Fn a_fn)
{
    // A requires-expression only asks whether this call compiles. It is never run, so nothing is
    // placed.
    a_image.PlaceFunction(a_id, a_fn);
};
template <class Slot, class Fn>
concept PlaceableInSlot = requires(ModuleImage& a_image, std::span<std::uintptr_t> a_table,
                                   const Slot& a_slot, Fn a_fn)
{
    // REL::ID{1} merely completes the call; only the match between slot type and function type
    // decides the answer.
    a_image.PlaceSlot(a_table, a_slot, REL::ID{1}, a_fn);
};
using LookupByID = decltype(RE::ID::TESForm::LookupByID);
// These checks run at compile time. The signature must match exactly: a wider parameter or a const
// added to the result is refused, although the machine-level call might look the same.
static_assert(PlaceableAt<LookupByID, RE::TESForm* (*)(std::uint32_t)>);
static_assert(!PlaceableAt<LookupByID, RE::TESForm* (*)(std::uint64_t)>);
static_assert(!PlaceableAt<LookupByID, const RE::TESForm* (*)(std::uint32_t)>);
static_assert(!PlaceableAt<REL::ID, void (*)()>, "an ID without a signature takes no function");
using GetFormType = decltype(RE::TESForm::kSlot_GetFormType);
// The constness of the object pointer is part of the signature, so a function taking a non-const
// form is refused, as is one with a wider result.
static_assert(PlaceableInSlot<GetFormType, std::uint8_t (*)(const RE::TESForm*)>);
static_assert(!PlaceableInSlot<GetFormType, std::uint8_t (*)(RE::TESForm*)>);
static_assert(!PlaceableInSlot<GetFormType, std::uint32_t (*)(const RE::TESForm*)>);
// The first forward distance that a signed 32-bit displacement cannot express, hence the strict
// less-than where it is used. Held as 64 bits because the value does not fit an int32.
constexpr std::int64_t kRel32Reach = std::int64_t{1} << 31;

std::uintptr_t Begin(std::span<std::byte> a_region)
{
    return reinterpret_cast<std::uintptr_t>(a_region.data());
}

// Pins the order heap, branch pool, image, each ending at or before the start of the next. The
// pool sits next to the image because jumps from the image's code must reach it.
TEST(ModuleImage, RegionsLieAboveTenBillionWithTheHeapBelowTheImage)
{
    const auto& image = ModuleImage::Get();
    const auto heap = image.HeapRegion();
    const auto pool = image.BranchPoolRegion();

    EXPECT_GE(Begin(heap), kLowestGameAddress);
    EXPECT_GT(heap.size(), std::size_t{256} << 20) << "game objects need room";
    EXPECT_LE(Begin(heap) + heap.size(), Begin(pool));
    EXPECT_LE(Begin(pool) + pool.size(), image.Base());
    // The image starts on a 64 KiB boundary.
    EXPECT_EQ(image.Base() % 0x10000, 0u);
    // everything a rel32 from the image's code may need to reach
    EXPECT_LT(static_cast<std::int64_t>(image.Base() + image.Size() - Begin(pool)), kRel32Reach);

    // The range is half-open: the last byte belongs to the image and the address just after it
    // does not.
    EXPECT_TRUE(image.Contains(image.Base()));
    EXPECT_TRUE(image.Contains(image.Base() + image.Size() - 1));
    EXPECT_FALSE(image.Contains(image.Base() + image.Size()));
    EXPECT_FALSE(image.Contains(Begin(heap)));
}

TEST(ModuleImage, SectionsHaveTheirProtection)
{
    const auto& image = ModuleImage::Get();
    // One address from each kind of region. AddressOf answers 0 for an ID that was not placed,
    // which the Contains check in the loop catches before the protection is queried. The heap row
    // is exempt from that check, as the heap lies outside the image.
    const struct
    {
        const char* what;
        std::uintptr_t address;
        std::uint32_t protection;
    } rows[] = {
        {"header", image.Base(), OS::kReadOnly},
        {"code", image.AddressOf(RE::ID::MemoryManager::Allocate), OS::kExecuteRead},
        {"virtual table", image.AddressOf(RE::ID::InputHandler::Vtable), OS::kReadOnly},
        {"global", image.AddressOf(RE::ID::GameVM::Singleton), OS::kReadWrite},
        {"heap", Begin(image.HeapRegion()), OS::kReadWrite},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(image.Contains(row.address) || row.address == Begin(image.HeapRegion()));
        EXPECT_EQ(OS::QueryProtection(reinterpret_cast<const void*>(row.address)), row.protection);
    }
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(image.Base()), "MZ", 2), 0);
}

TEST(ModuleImageDeathTest, CodeRefusesWritesWithoutAProtectionChange)
{
    // The threadsafe style runs the test binary again for the child process instead of only
    // forking, so the child does not depend on threads that a fork leaves behind.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Volatile keeps the compiler from dropping a store whose value is never read; without the
    // store the child would not die.
    auto* code = reinterpret_cast<volatile std::uint8_t*>(
        ModuleImage::Get().AddressOf(RE::ID::MemoryManager::Allocate));
    // The empty pattern accepts any output, since a memory fault need not print a message.
    EXPECT_DEATH(*code = 0xC3, "");
}

TEST(ModuleImageDeathTest, PlacingAfterTheSealStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The shared image is already sealed when Get returns it here, so a late placement has to end
    // the process with this message. Otherwise the sections and the database could stop agreeing.
    EXPECT_DEATH(ModuleImage::Get().PlaceGlobal(REL::ID{2999999}, 8),
                 "placed after the module image was sealed");
}

TEST(ModuleImage, PlacedFunctionJumpsToItsHostFunction)
{
    const auto entry = ModuleImage::Get().AddressOf(RE::ID::MemoryManager::Allocate);
    ASSERT_NE(entry, 0u);
    EXPECT_EQ(entry % 16, 0u);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry);
    EXPECT_EQ(bytes[0], 0x48);
    EXPECT_EQ(bytes[1], 0xB8); // movabs rax, imm64
    // The 8-byte target starts at offset 2, which is not aligned for a 64-bit read, so it is
    // copied out. The whole entry is 12 bytes: two of opcode, eight of address, two for the jump.
    std::uint64_t target = 0;
    std::memcpy(&target, bytes + 2, sizeof(target));
    EXPECT_EQ(target, reinterpret_cast<std::uint64_t>(&sim::GameHeap::GameAllocate));
    EXPECT_EQ(bytes[10], 0xFF);
    EXPECT_EQ(bytes[11], 0xE0); // jmp rax

    // called through the entry as the plugin calls it
    using AllocateFn = void* (*)(std::size_t, std::size_t);
    using DeallocateFn = void (*)(void*);
    // The entry is called like any function pointer. The jump leaves arguments and return address
    // untouched, so the host function returns straight to this caller.
    const auto allocate = reinterpret_cast<AllocateFn>(entry);
    const auto deallocate =
        reinterpret_cast<DeallocateFn>(ModuleImage::Get().AddressOf(RE::ID::MemoryManager::Deallocate));
    void* memory = allocate(24, 8);
    ASSERT_NE(memory, nullptr);
    const auto heap = ModuleImage::Get().HeapRegion();
    EXPECT_GE(reinterpret_cast<std::uintptr_t>(memory), Begin(heap));
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(memory), Begin(heap) + heap.size());
    deallocate(memory);
}

// ---- call-through functions

struct SeenCall
{
    // The six integer arguments as the hooked step received them, and its frame address, which
    // shows how the stack was aligned at the call.
    std::uint64_t args[6];
    std::uintptr_t frame;
};
// Global because the step is installed as a bare code address and has no other way to hand its
// findings to the test.
SeenCall g_seen{};

// Stands in for the last callee of the route function. On x86-64 the return address and the saved
// frame pointer take 16 bytes, so the frame address is a multiple of 16 exactly when the stack was
// aligned at the call.
std::uint64_t RecordingStep(std::uint64_t a_1, std::uint64_t a_2, std::uint64_t a_3, std::uint64_t a_4,
                            std::uint64_t a_5, std::uint64_t a_6)
{
    g_seen = {{a_1, a_2, a_3, a_4, a_5, a_6}, reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))};
    return 0x5EED;
}

// A near call is one opcode byte and a signed 32-bit distance counted from the next instruction.
// With the site at 0x1000 and a distance of 0x20 the target is 0x1025; a negative distance is
// sign-extended and points backwards. The opcode is not checked here, so callers test for 0xE8
// themselves.
std::uintptr_t DecodeCall(std::uintptr_t a_site)
{
    std::int32_t rel = 0;
    std::memcpy(&rel, reinterpret_cast<const void*>(a_site + 1), sizeof(rel));
    return a_site + 5 + static_cast<std::intptr_t>(rel);
}

// Two rows share one function, which holds two call sites. An unplaced function would have address
// 0, so the loop asserts on that before it reads any bytes.
TEST(ModuleImage, CallThroughHasACallAtEachSiteToItsTarget)
{
    namespace Route = RE::ID::PlotRoute;
    const auto& image = ModuleImage::Get();
    const struct
    {
        REL::ID function;
        std::ptrdiff_t site;
        REL::ID target;
    } rows[] = {
        {Route::TargetFunc, Route::TargetFuncCallOffset, Route::TargetFuncCallee},
        {Route::TargetFunc2And3, Route::TargetFunc2CallOffset, Route::TargetFunc2Callee},
        {Route::TargetFunc2And3, Route::TargetFunc3CallOffset, Route::TargetFunc3Callee},
        {RE::ID::ScriptStartup::Function, RE::ID::ScriptStartup::RegisterCallOffset,
         RE::ID::ScriptStartup::RegisterScriptObjects},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.site);
        const std::uintptr_t site = image.AddressOf(row.function) + static_cast<std::uintptr_t>(row.site);
        ASSERT_NE(image.AddressOf(row.function), 0u);
        EXPECT_EQ(*reinterpret_cast<const std::uint8_t*>(site), 0xE8);
        EXPECT_EQ(DecodeCall(site), image.AddressOf(row.target));
        EXPECT_EQ(*reinterpret_cast<const std::uint8_t*>(site - 1), 0x90) << "the gap before a site is NOPs";
    }
}

TEST(ModuleImage, CallThroughPassesItsArgumentsToAHookedSite)
{
    namespace Route = RE::ID::PlotRoute;
    auto& image = ModuleImage::Get();
    const std::uintptr_t site = image.AddressOf(Route::TargetFunc2And3) + Route::TargetFunc3CallOffset;
    // Opcode and distance, the whole of the call that the hook overwrites. The image is shared by
    // all tests in the process, so these bytes must go back afterwards.
    std::uint8_t saved[5];
    std::memcpy(saved, reinterpret_cast<const void*>(site), sizeof(saved));

    // hooked the way a plugin hooks it: a trampoline slot near the image
    SFSE::Trampoline trampoline;
    trampoline.create(64);
    // Returns the address the call went to before, which must be the callee placed at this site.
    const auto original = trampoline.write_call<5>(site, reinterpret_cast<std::uintptr_t>(&RecordingStep));
    EXPECT_EQ(original, image.AddressOf(Route::TargetFunc3Callee));

    using RouteFn = std::uint64_t (*)(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                                      std::uint64_t, std::uint64_t);
    const auto function = reinterpret_cast<RouteFn>(image.AddressOf(Route::TargetFunc2And3));
    g_seen = {};
    // The hooked site is the function's last call, so the step's own result comes back. The sixth
    // value has its high half set: cut to 32 bits it would arrive as 0x66 and fail the comparison
    // below.
    EXPECT_EQ(function(11, 22, 33, 44, 55, 0xFFFF'FFFF'0000'0066), 0x5EEDu) << "the last call's result";
    const std::uint64_t want[6] = {11, 22, 33, 44, 55, 0xFFFF'FFFF'0000'0066};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g_seen.args[i], want[i]) << "argument " << i + 1;
    }
    EXPECT_EQ(g_seen.frame % 16, 0u) << "the stack is 16-byte aligned at the call";

    // Code pages refuse plain writes, so the bytes go back through safe_write. The call after it
    // returns 0 instead of 0x5EED, which shows the hook is gone.
    ASSERT_TRUE(REL::safe_write(site, saved, sizeof(saved)));
    EXPECT_EQ(function(1, 2, 3, 4, 5, 6), 0u) << "the unhooked route step finds no route";
}

// ---- the address-library database

TEST(ModuleImage, MappingsAreSortedAndDecodeFromTheDatabase)
{
    const auto mappings = ModuleImage::Get().Mappings();
    ASSERT_FALSE(mappings.empty());
    // Strictly increasing, so the list is sorted and also free of duplicate IDs.
    for (std::size_t i = 1; i < mappings.size(); ++i) {
        EXPECT_LT(mappings[i - 1].id, mappings[i].id);
    }
    for (const auto& mapping : mappings) {
        EXPECT_EQ(ModuleImage::Get().AddressOf(REL::ID{mapping.id}),
                  ModuleImage::Get().Base() + mapping.offset);
    }
    // An ID that was never placed answers 0, not the image base.
    EXPECT_EQ(ModuleImage::Get().AddressOf(REL::ID{1}), 0u);

    const REL::Version version{1, 14, 70, 0};
    const auto bytes = sim::WriteDatabase(version, "Starfield.exe", mappings);
    REL::DatabaseFile file;
    // Reads the bytes back with the parser from REL, so writer and reader are checked against each
    // other; the next test pins the bytes themselves.
    const auto error = REL::ParseDatabase(bytes, file);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(file.format, 2);
    EXPECT_EQ(file.version, version);
    EXPECT_EQ(file.moduleName, "Starfield.exe");
    EXPECT_EQ(file.pointerSize, 8);
    ASSERT_EQ(file.entries.size(), mappings.size());
    for (std::size_t i = 0; i < mappings.size(); ++i) {
        EXPECT_EQ(file.entries[i].id, mappings[i].id);
        EXPECT_EQ(file.entries[i].offset, mappings[i].offset);
    }
}

TEST(ModuleImage, DatabaseHeaderAndCompressedEntries)
{
    // The first ID is too large for a delta from 0, so all 8 bytes are written. The second entry
    // is one ID further, and its offset 0x1128 is a multiple of 8. The previous offset 0x1122
    // divided by 8 is 0x224 and 0x1128 divided by 8 is 0x225, again one step, so the entry fits in
    // its control byte 0x91.
    const REL::Mapping entries[] = {{0x0102030405060708, 0x1122}, {0x0102030405060709, 0x1128}};
    const auto bytes = sim::WriteDatabase(REL::Version{1, 14, 70, 0}, "ab", entries);
    const unsigned char want[] = {
        2,    0,    0,    0,                    // format
        1,    0,    0,    0,    14,  0,   0, 0, // version
        70,   0,    0,    0,    0,   0,   0, 0, //
        2,    0,    0,    0,    'a', 'b',       // module name
        8,    0,    0,    0,                    // pointer size
        2,    0,    0,    0,                    // count
        0x60,                                   // control: raw u64 ID, raw u16 offset
        0x08, 0x07, 0x06, 0x05, 4,   3,   2, 1, //
        0x22, 0x11,                             //
        0x91,                                   // control: ID + 1, scaled offset + 1
    };
    // Fatal, since memcmp would otherwise read beyond a shorter result.
    ASSERT_EQ(bytes.size(), sizeof(want));
    EXPECT_EQ(std::memcmp(bytes.data(), want, sizeof(want)), 0);
}

// The database of the image, decoded here by the format's rules alone: it holds every placed ID at its
// offset, and uses every ID code, every offset code and the scaled offsets.
TEST(ModuleImage, DatabaseOfTheImageUsesEveryCode)
{
    const auto mappings = ModuleImage::Get().Mappings();
    const auto bytes = sim::WriteDatabase(REL::Version{1, 14, 70, 0}, "Starfield.exe", mappings);

    // Skips the 4-byte format and the four 32-bit version parts, so decoding starts at the name
    // length.
    std::size_t at = 4 + 16;
    // Reads a little-endian value and moves on. The loop also stops at the end of the data, so
    // truncated input gives a failed check and not a read out of bounds.
    const auto take = [&](std::size_t a_size) {
        EXPECT_LE(at + a_size, bytes.size());
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < a_size && at + i < bytes.size(); ++i) {
            value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
        }
        at += a_size;
        return value;
    };
    const auto nameLength = take(4);
    at += nameLength;
    ASSERT_EQ(take(4), 8u);
    const auto count = take(4);
    ASSERT_EQ(count, mappings.size());

    // code -> how the value follows from the previous one
    const auto next = [&](unsigned a_code, std::uint64_t a_previous) -> std::uint64_t {
        // Codes 0, 6 and 7 hold the value itself, and the others are relative to the previous one.
        // The offset field has three bits and cannot exceed 7, but the ID field has four, so a
        // code from 8 up ends in the default branch.
        switch (a_code) {
        case 0:
            return take(8);
        case 1:
            return a_previous + 1;
        case 2:
            return a_previous + take(1);
        case 3:
            return a_previous - take(1);
        case 4:
            return a_previous + take(2);
        case 5:
            return a_previous - take(2);
        case 6:
            return take(2);
        case 7:
            return take(4);
        default:
            ADD_FAILURE() << "code " << a_code;
            return 0;
        }
    };
    std::set<unsigned> idCodes, offsetCodes;
    std::set<bool> scaled;
    std::map<std::uint64_t, std::uint64_t> decoded;
    std::uint64_t id = 0, offset = 0;
    bool ordered = true;
    for (std::uint64_t i = 0; i < count && at < bytes.size(); ++i) {
        // The low four bits are the ID code, the next three the offset code, and the top bit marks
        // a scaled offset. 0x91 therefore reads as ID code 1, offset code 1, scaled.
        const unsigned control = static_cast<unsigned>(bytes[at++]);
        const bool isScaled = (control & 0x80) != 0;
        // The ID has to be decoded before the offset, because its bytes come first in the stream.
        const std::uint64_t nextID = next(control & 0x0F, id);
        ordered = ordered && nextID > id;
        id = nextID;
        // When scaled, the code works in units of 8 on both sides: a previous offset of 0x1122
        // becomes 0x224, plus 1 is 0x225, times 8 is 0x1128. The remainder of the previous offset
        // is dropped by the division.
        offset = isScaled ? next((control >> 4) & 7, offset / 8) * 8 : next((control >> 4) & 7, offset);
        idCodes.insert(control & 0x0F);
        offsetCodes.insert((control >> 4) & 7);
        scaled.insert(isScaled);
        EXPECT_TRUE(decoded.emplace(id, offset).second) << "ID " << id << " twice";
    }
    // Nothing may be left over: a wrong length for any code would shift the position and show
    // here.
    EXPECT_EQ(at, bytes.size());
    EXPECT_FALSE(ordered) << "some entries step down";

    // Collected in a map because the file's entries are not in ID order while the mappings are;
    // the comparison then ignores order.
    std::map<std::uint64_t, std::uint64_t> placed;
    for (const auto& mapping : mappings) {
        placed.emplace(mapping.id, mapping.offset);
    }
    EXPECT_EQ(decoded, placed);
    // Full sets mean that any reader of this database has to handle all eight codes in both
    // fields, including the downward steps 3 and 5.
    EXPECT_EQ(idCodes, (std::set<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(offsetCodes, (std::set<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(scaled, (std::set<bool>{false, true}));
}

} // namespace
