#include "SFSE/Trampoline.h"

#include <sys/mman.h>

#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "OS/OS.h"
#include "SFSE/API.h"
#include "TestHost.h"

namespace {

using vpe::test::ScopedHost;
using Fn = int (*)(int);

template <class F> std::uintptr_t Addr(F* a_function)
{
    return reinterpret_cast<std::uintptr_t>(a_function);
}

Fn ToFn(std::uintptr_t a_address)
{
    return reinterpret_cast<Fn>(a_address);
}

int Original(int a_value)
{
    return a_value * 2;
}

Fn g_original = nullptr;

int Hook(int a_value)
{
    return g_original(a_value) + 100;
}

int OtherHook(int a_value)
{
    return g_original(a_value) + 1000;
}

int Replacement(int a_value)
{
    return a_value + 1;
}

std::uintptr_t Distance(std::uintptr_t a_from, std::uintptr_t a_to)
{
    return a_from > a_to ? a_from - a_to : a_to - a_from;
}

// Machine code standing in for the game's: placed near this program's functions so that a rel32
// reaches them, then sealed read+execute as a code section is. A read+write+execute pool follows it.
class GameCode
{
public:
    static constexpr std::size_t kCodeSize = 0x1000;
    static constexpr std::size_t kPoolSize = 0x1000;

    struct Function
    {
        Fn entry;
        std::uintptr_t site; // the instruction a test patches
    };

    GameCode()
        : memory_(static_cast<std::uint8_t*>(OS::VirtualAllocNear(Addr(&Original), kCodeSize + kPoolSize)))
    {
    }
    ~GameCode()
    {
        if (memory_) {
            ::munmap(memory_, kCodeSize + kPoolSize);
        }
    }
    GameCode(const GameCode&) = delete;
    GameCode& operator=(const GameCode&) = delete;

    bool valid() const { return memory_ != nullptr; }
    std::uintptr_t base() const { return reinterpret_cast<std::uintptr_t>(memory_); }
    std::byte* pool() const { return reinterpret_cast<std::byte*>(memory_ + kCodeSize); }

    // sub rsp, 8 ; call rel32 ; add rsp, 8 ; ret
    Function CallRel32(std::uintptr_t a_target)
    {
        auto* code = Emit({0x48, 0x83, 0xEC, 0x08, 0xE8, 0, 0, 0, 0, 0x48, 0x83, 0xC4, 0x08, 0xC3});
        Put(code + 5, Rel32(code + 9, a_target));
        return {ToFn(Addr(code)), Addr(code + 4)};
    }

    // jmp rel32
    Function JumpRel32(std::uintptr_t a_target)
    {
        auto* code = Emit({0xE9, 0, 0, 0, 0});
        Put(code + 1, Rel32(code + 5, a_target));
        return {ToFn(Addr(code)), Addr(code)};
    }

    // sub rsp, 8 ; call [rip + disp32] ; add rsp, 8 ; ret ; then the pointer
    Function CallIndirect(std::uintptr_t a_target)
    {
        auto* code = Emit({0x48, 0x83, 0xEC, 0x08, 0xFF, 0x15, 0, 0, 0, 0, 0x48, 0x83,
                           0xC4, 0x08, 0xC3, 0x90, 0,    0,    0, 0, 0, 0, 0,    0});
        Put(code + 6, Rel32(code + 10, Addr(code + 16)));
        Put(code + 16, a_target);
        return {ToFn(Addr(code)), Addr(code + 4)};
    }

    // jmp [rip + disp32] ; then the pointer
    Function JumpIndirect(std::uintptr_t a_target)
    {
        auto* code = Emit({0xFF, 0x25, 0, 0, 0, 0, 0x90, 0x90, 0, 0, 0, 0, 0, 0, 0, 0});
        Put(code + 2, Rel32(code + 6, Addr(code + 8)));
        Put(code + 8, a_target);
        return {ToFn(Addr(code)), Addr(code)};
    }

    Function Raw(std::initializer_list<std::uint8_t> a_bytes)
    {
        auto* code = Emit(a_bytes);
        return {ToFn(Addr(code)), Addr(code)};
    }

    void Seal() const
    {
        std::uint32_t old = 0;
        OS::VirtualProtect(memory_, kCodeSize, OS::kExecuteRead, &old);
    }

private:
    std::uint8_t* Emit(std::initializer_list<std::uint8_t> a_bytes)
    {
        auto* code = memory_ + used_;
        std::memcpy(code, a_bytes.begin(), a_bytes.size());
        used_ += (a_bytes.size() + 15) & ~std::size_t{15};
        return code;
    }

    static std::int32_t Rel32(const std::uint8_t* a_instructionEnd, std::uintptr_t a_target)
    {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(a_target - Addr(a_instructionEnd)));
    }

    template <class T> static void Put(std::uint8_t* a_at, T a_value)
    {
        std::memcpy(a_at, &a_value, sizeof(T));
    }

    std::uint8_t* memory_;
    std::size_t used_{0};
};

using Patch = std::uintptr_t (*)(SFSE::Trampoline&, std::uintptr_t, std::uintptr_t);

std::uintptr_t Call5(SFSE::Trampoline& a_t, std::uintptr_t a_src, std::uintptr_t a_dst)
{
    return a_t.write_call<5>(a_src, a_dst);
}
std::uintptr_t Branch5(SFSE::Trampoline& a_t, std::uintptr_t a_src, std::uintptr_t a_dst)
{
    return a_t.write_branch<5>(a_src, a_dst);
}
std::uintptr_t Call6(SFSE::Trampoline& a_t, std::uintptr_t a_src, std::uintptr_t a_dst)
{
    return a_t.write_call<6>(a_src, a_dst);
}
std::uintptr_t Branch6(SFSE::Trampoline& a_t, std::uintptr_t a_src, std::uintptr_t a_dst)
{
    return a_t.write_branch<6>(a_src, a_dst);
}

struct Form
{
    const char* name;
    GameCode::Function (GameCode::*emit)(std::uintptr_t);
    Patch patch;
    std::size_t slotSize;
};

const Form kForms[] = {
    {"call rel32", &GameCode::CallRel32, &Call5, 14},
    {"jump rel32", &GameCode::JumpRel32, &Branch5, 14},
    {"call [rip + disp32]", &GameCode::CallIndirect, &Call6, 8},
    {"jump [rip + disp32]", &GameCode::JumpIndirect, &Branch6, 8},
};

TEST(Trampoline, PatchedCodeReachesTheHookAndTheOriginal)
{
    for (const auto& form : kForms) {
        SCOPED_TRACE(form.name);
        ScopedHost host;
        GameCode code;
        ASSERT_TRUE(code.valid());
        const auto function = (code.*form.emit)(Addr(&Original));
        code.Seal();
        ASSERT_EQ(function.entry(5), 10);

        SFSE::Trampoline trampoline;
        trampoline.set_trampoline(code.pool(), 64);
        const auto previous = form.patch(trampoline, function.site, Addr(&Hook));
        EXPECT_EQ(previous, Addr(&Original));
        g_original = ToFn(previous);

        EXPECT_EQ(function.entry(5), 110);
        EXPECT_EQ(trampoline.allocated_size(), form.slotSize);
        EXPECT_EQ(OS::QueryProtection(reinterpret_cast<const void*>(function.site)), OS::kExecuteRead);
    }
}

TEST(Trampoline, ReusesTheSlotOfADestination)
{
    ScopedHost host;
    GameCode code;
    ASSERT_TRUE(code.valid());
    const auto first = code.CallRel32(Addr(&Original));
    const auto second = code.CallRel32(Addr(&Original));
    const auto third = code.CallRel32(Addr(&Original));
    code.Seal();
    g_original = &Original;

    SFSE::Trampoline trampoline;
    trampoline.set_trampoline(code.pool(), 64);
    trampoline.write_call<5>(first.site, Addr(&Hook));
    trampoline.write_call<5>(second.site, Addr(&Hook));
    EXPECT_EQ(trampoline.allocated_size(), 14u);
    trampoline.write_call<5>(third.site, Addr(&OtherHook));
    EXPECT_EQ(trampoline.allocated_size(), 28u);

    EXPECT_EQ(first.entry(5), 110);
    EXPECT_EQ(second.entry(5), 110);
    EXPECT_EQ(third.entry(5), 1010);
}

TEST(Trampoline, SiteWithoutABranchHasNoPreviousTarget)
{
    const Patch rows[] = {&Branch5, &Branch6};
    for (const auto patch : rows) {
        SCOPED_TRACE(patch == &Branch5 ? "rel32" : "disp32");
        ScopedHost host;
        GameCode code;
        ASSERT_TRUE(code.valid());
        const auto function = code.Raw({0xB8, 0x07, 0x00, 0x00, 0x00, 0xC3}); // mov eax, 7 ; ret
        code.Seal();
        ASSERT_EQ(function.entry(5), 7);

        SFSE::Trampoline trampoline;
        trampoline.set_trampoline(code.pool(), 64);
        EXPECT_EQ(patch(trampoline, function.site, Addr(&Replacement)), 0u);
        EXPECT_EQ(function.entry(5), 6);
    }
}

TEST(Trampoline, CreatesItsMemoryNearTheGameModule)
{
    ScopedHost host;
    GameCode code;
    ASSERT_TRUE(code.valid());
    const struct
    {
        const char* name;
        std::uintptr_t moduleBase;
        std::uintptr_t near;
    } rows[] = {
        {"near the module base", code.base(), code.base()},
        {"near the kit without a base", 0, Addr(&SFSE::AllocTrampoline)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        host->moduleBase = row.moduleBase;
        SFSE::Trampoline trampoline;
        trampoline.create(64);
        EXPECT_EQ(trampoline.capacity(), 64u);
        auto* memory = trampoline.allocate(1);
        EXPECT_LT(Distance(Addr(memory), row.near), 0x80000000u);
        EXPECT_EQ(OS::QueryProtection(memory), OS::kExecuteReadWrite);
        ::munmap(memory, 64);
    }
}

// A loader that offers a branch pool, or not.
struct FakeLoader
{
    static inline std::byte* pool = nullptr;
    static void* Allocate(SFSE::PluginHandle, std::size_t) { return pool; }
    static void* Query(std::uint32_t a_id) { return a_id == SFSE::kTrampoline ? &trampoline : nullptr; }
    static SFSE::PluginHandle Handle() { return 1; }

    static inline SFSE::TrampolineInterfaceData trampoline{SFSE::TrampolineInterfaceData::kVersion, &Allocate,
                                                           &Allocate};
    static inline SFSE::LoadInterfaceData load{
        SFSE::PackVersion(0, 2, 17, 0), SFSE::kRuntime_1_14_70, 1, &Query, &Handle, nullptr};
};

TEST(Trampoline, SharedTrampolineTakesTheLoadersBranchPoolWhenOffered)
{
    ScopedHost host;
    GameCode code;
    ASSERT_TRUE(code.valid());
    host->moduleBase = code.base();
    SFSE::Init(&FakeLoader::load, false);
    auto& shared = SFSE::GetTrampoline();
    EXPECT_EQ(&shared, &SFSE::GetTrampoline());

    FakeLoader::pool = code.pool();
    SFSE::AllocTrampoline(128);
    EXPECT_EQ(shared.capacity(), 128u);
    EXPECT_EQ(shared.allocate(1), code.pool());

    FakeLoader::pool = nullptr;
    SFSE::AllocTrampoline(96);
    EXPECT_EQ(shared.capacity(), 96u);
    auto* own = shared.allocate(1);
    EXPECT_NE(own, code.pool());
    EXPECT_LT(Distance(Addr(own), code.base()), 0x80000000u);
    ::munmap(own, 96);
    shared.set_trampoline(nullptr, 0);
}

// Memory more than 2 GiB away from the anchor, or null.
void* FarMemory(std::uintptr_t a_anchor, std::size_t a_size)
{
    constexpr std::uintptr_t kStep = std::uintptr_t{4} << 30;
    for (std::uintptr_t k = 1; k <= 16; ++k) {
        for (const auto hint : {a_anchor + k * kStep, a_anchor - k * kStep}) {
            void* memory = ::mmap(reinterpret_cast<void*>(hint & ~std::uintptr_t{0xFFFF}), a_size,
                                  PROT_READ | PROT_WRITE | PROT_EXEC,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (memory == MAP_FAILED) {
                continue;
            }
            if (Distance(Addr(memory), a_anchor) > (std::uintptr_t{3} << 30)) {
                return memory;
            }
            ::munmap(memory, a_size);
        }
    }
    return nullptr;
}

TEST(TrampolineDeathTest, SlotOutOfReachStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedHost host;
    GameCode code;
    ASSERT_TRUE(code.valid());
    void* far = FarMemory(code.base(), 0x1000);
    if (!far) {
        GTEST_SKIP() << "no free memory more than 2 GiB away";
    }
    const auto call = code.CallRel32(Addr(&Original));
    const auto indirect = code.CallIndirect(Addr(&Original));
    code.Seal();

    SFSE::Trampoline trampoline;
    trampoline.set_trampoline(far, 0x1000);
    EXPECT_EXIT(trampoline.write_call<5>(call.site, Addr(&Hook)), testing::ExitedWithCode(1),
                "out of rel32 reach");
    EXPECT_EXIT(trampoline.write_call<6>(indirect.site, Addr(&Hook)), testing::ExitedWithCode(1),
                "out of rel32 reach");
    ::munmap(far, 0x1000);
}

TEST(TrampolineDeathTest, ExhaustedTrampolineStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedHost host;
    GameCode code;
    ASSERT_TRUE(code.valid());
    const auto first = code.CallRel32(Addr(&Original));
    const auto second = code.CallRel32(Addr(&Original));
    const auto indirect = code.CallIndirect(Addr(&Original));
    code.Seal();

    SFSE::Trampoline trampoline;
    trampoline.set_trampoline(code.pool(), 20);
    trampoline.write_call<5>(first.site, Addr(&Hook));
    EXPECT_EQ(trampoline.free_size(), 6u);

    EXPECT_EXIT(trampoline.write_call<5>(second.site, Addr(&OtherHook)), testing::ExitedWithCode(1),
                "Failed to handle allocation request");
    EXPECT_EXIT(trampoline.write_call<6>(indirect.site, Addr(&OtherHook)), testing::ExitedWithCode(1),
                "Failed to handle allocation request");
    EXPECT_EQ(trampoline.allocate(6), code.pool() + 14);
    EXPECT_EXIT(trampoline.allocate(1), testing::ExitedWithCode(1), "Failed to handle allocation request");
}

TEST(TrampolineDeathTest, RefusedSiteStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedHost host;
    GameCode code;
    ASSERT_TRUE(code.valid());
    const auto function = code.CallRel32(Addr(&Original));
    code.Seal();
    SFSE::Trampoline trampoline;
    trampoline.set_trampoline(code.pool(), 64);

    EXPECT_EXIT(trampoline.write_call<5>(0x10, Addr(&Hook)), testing::ExitedWithCode(1), "not mapped");
    host->failEveryVirtualProtect = true;
    EXPECT_EXIT(trampoline.write_call<5>(function.site, Addr(&Hook)), testing::ExitedWithCode(1),
                "page protection could not be changed");
}

} // namespace
