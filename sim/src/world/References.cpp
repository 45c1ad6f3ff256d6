// References and actors: placement from a base object, position and 3D state, the guarded member, the
// game's distance and 3D tests, and the game's read locks they carry.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <thread>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/Actor.h"
#include "RE/B/BSReadWriteLock.h"
#include "RE/IDs.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/World.h"

namespace sim::world {
namespace {

// Default form types for AddReference and AddActor. A type set in ReferenceData takes precedence
// in CoreOf.
constexpr auto kReferenceType = static_cast<std::uint8_t>(RE::FormType::kREFR);
constexpr auto kActorType = static_cast<std::uint8_t>(RE::FormType::kACHR);

struct ReferenceState
{
    Point position{};
    bool loaded3D{false};
    // Empty means the game is given a null name, which differs from a marker whose name is an
    // empty string.
    std::optional<std::string> mapMarkerName{};
    std::vector<const RE::BGSKeyword*> keywords{};
};
State<ReferenceState> g_references;
// Calls of the has-keyword test, by reference.
State<std::atomic<std::size_t>> g_keywordTests;

float GetReferenceDistance(const RE::TESObjectREFR* a_first, const RE::TESObjectREFR* a_second, std::uint64_t)
{
    const ReferenceState* first = a_first ? g_references.Find(a_first) : nullptr;
    const ReferenceState* second = a_second ? g_references.Find(a_second) : nullptr;
    // A null or unknown reference on either side gives 0, the same answer as two references at one
    // spot.
    if (!first || !second) {
        return 0.0f;
    }
    // Widened to double before subtracting and squaring: a difference of 1e20 squares to 1e40,
    // which a float cannot hold. From (0, 0, 0) to (3, 4, 0) the sum is 9 + 16 = 25 and the
    // distance 5.
    const double dx = double{first->position.x} - double{second->position.x};
    const double dy = double{first->position.y} - double{second->position.y};
    const double dz = double{first->position.z} - double{second->position.z};
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

std::uint8_t IsReference3DLoaded(void*, std::uint32_t, const RE::TESObjectREFR* const* a_ref)
{
    // The game passes a pointer to the reference pointer, and either may be null. The reference
    // also needs a live record, a stricter test than the distance function makes.
    const RE::TESObjectREFR* ref = a_ref && LiveRecordOf(*a_ref) ? *a_ref : nullptr;
    const ReferenceState* state = ref ? g_references.Find(ref) : nullptr;
    return state && state->loaded3D ? 1 : 0;
}

const char* GetReferenceMapMarkerName(const RE::TESObjectREFR* a_marker)
{
    const ReferenceState* state = a_marker ? g_references.Find(a_marker) : nullptr;
    // The pointer leads into the stored state, so it is good only as long as that state keeps its
    // name.
    return state && state->mapMarkerName ? state->mapMarkerName->c_str() : nullptr;
}

bool ReferenceHasKeyword(const RE::TESObjectREFR* a_ref, const RE::BGSKeyword* a_keyword)
{
    // Counted before the keyword is looked at, so a test with a null keyword counts too. Relaxed
    // order is enough, as no other data depends on this number.
    g_keywordTests.Of(a_ref).fetch_add(1, std::memory_order_relaxed);
    const ReferenceState* state = a_ref && a_keyword ? g_references.Find(a_ref) : nullptr;
    return state && std::ranges::find(state->keywords, a_keyword) != state->keywords.end();
}

// Announces the reader first and then checks for a writer again. The writer does the reverse,
// setting its mark and then reading the count, so with sequentially consistent order at least one
// of them sees the other and both cannot go ahead.
void LockForReading(RE::BSReadWriteLock* a_lock)
{
    std::atomic_ref<std::uint32_t> writer(a_lock->writerThread);
    std::atomic_ref<std::uint32_t> count(a_lock->lockCount);
    for (;;) {
        // Waiting here without touching the count lets a writer that is draining readers see it
        // reach 0.
        while (writer.load(std::memory_order_acquire) != 0) {
            std::this_thread::yield();
        }
        count.fetch_add(1, std::memory_order_seq_cst);
        if (writer.load(std::memory_order_seq_cst) == 0) {
            return;
        }
        count.fetch_sub(1, std::memory_order_seq_cst); // a writer came first: let it finish
    }
}

} // namespace

// A null list gives a lock that does nothing, here and in the destructor. A thread that already
// holds a read or write lock on the same list must not make one: it would wait for itself forever.
ListWriteLock::ListWriteLock(RE::ExtraDataList* a_list) : lock_(a_list ? &a_list->extraRWLock : nullptr)
{
    if (!lock_) {
        return;
    }
    std::atomic_ref<std::uint32_t> writer(lock_->writerThread);
    std::atomic_ref<std::uint32_t> count(lock_->lockCount);
    // A failed exchange stores the value it found in free, so it is set back to 0 each time round.
    // Left at 1, the next try would match a lock that is already held and take it. The 1 written
    // is only a mark, not a thread's ID.
    for (std::uint32_t free = 0; !writer.compare_exchange_weak(free, 1, std::memory_order_seq_cst);
         free = 0) {
        std::this_thread::yield();
    }
    // With the mark set no new reader stays in, so the count can only settle at 0 once the present
    // readers leave.
    while (count.load(std::memory_order_seq_cst) != 0) {
        std::this_thread::yield();
    }
}

ListWriteLock::~ListWriteLock()
{
    // Release order makes the writes done under the lock visible to the next reader or writer that
    // sees the 0.
    if (lock_) {
        std::atomic_ref<std::uint32_t>(lock_->writerThread).store(0, std::memory_order_release);
    }
}

namespace {

void UnlockForReading(RE::BSReadWriteLock* a_lock)
{
    std::atomic_ref<std::uint32_t> count(a_lock->lockCount);
    std::uint32_t held = count.load();
    do {
        // Tested before each attempt, since a failed exchange reloads held. A plain subtraction
        // from 0 would wrap to 4294967295 and keep every later writer waiting.
        if (held == 0) {
            detail::Fail(fmt::format("the read lock at {} released while nobody holds it",
                                     static_cast<void*>(a_lock)));
        }
    } while (!count.compare_exchange_weak(held, held - 1, std::memory_order_release));
}

} // namespace

// Reading a const list still changes its lock words, hence the const_cast. A null list is allowed
// and locks nothing.
ListReadLock::ListReadLock(const RE::ExtraDataList* a_list)
    : lock_(a_list ? &const_cast<RE::ExtraDataList*>(a_list)->extraRWLock : nullptr)
{
    if (lock_) {
        LockForReading(lock_);
    }
}

ListReadLock::~ListReadLock()
{
    if (lock_) {
        UnlockForReading(lock_);
    }
}

namespace {

} // namespace

FormCore CoreOf(World& a_world, const ReferenceData& a_data, std::uint8_t a_type)
{
    // The passed type is used only if the data has none. A type of 0 set in the data counts as
    // given and is kept.
    return {a_data.id, a_data.type.value_or(a_type), a_world.FileIndexFor(a_data.files, a_data.fileIndex),
            a_data.editorID, a_data.gameName};
}

void InitReference(Record& a_record, RE::TESObjectREFR& a_ref, RE::TESForm* a_base,
                   const ReferenceData& a_data)
{
    g_references.Of(&a_ref) = {a_data.position, a_data.loaded3D, a_data.mapMarkerName, a_data.keywords};
    a_ref.data_objectReference = a_base;
    a_ref.parentCell = a_data.cell;
    // A raw member value wins over guarded data. It is stored as the pointer's bits with no block
    // behind it, while guarded data gets a real record allocated for this reference.
    if (a_data.guardedMember) {
        a_ref.guardedRecord = reinterpret_cast<RE::TESObjectREFR::GuardedRecord*>(*a_data.guardedMember);
    } else if (a_data.guardedData) {
        using Guarded = RE::TESObjectREFR::GuardedRecord;
        auto* guarded =
            ::new (AllocateFor(a_record, sizeof(Guarded), alignof(Guarded), "a guarded record")) Guarded{};
        guarded->data = reinterpret_cast<void*>(*a_data.guardedData);
        a_ref.guardedRecord = guarded;
    }
    WriteExtraData(a_record, a_ref, a_data);
    InitReferenceProperties(a_record, a_ref, a_data);
    // The handle must be given before the next line copies it from the record into the reference.
    GiveHandle(a_record);
    a_ref.refHandle = a_record.handle;
}

namespace {

template <class T>
T* MakeReference(World& a_world, Class a_class, RE::TESForm* a_base, const ReferenceData& a_data,
                 std::uint8_t a_type)
{
    // Checked before anything is allocated. With a kind count of 3, kinds 0 to 2 pass and 3 stops
    // the game.
    if (a_data.kind >= KindCount(a_class)) {
        detail::Fail(
            fmt::format("reference kind {} is not one of the game's classes of that shape", a_data.kind));
    }
    auto [record, ref] = NewForm<T>(a_class, {}, a_data.kind, CoreOf(a_world, a_data, a_type), "a reference");
    InitReference(*record, *ref, a_base, a_data);
    return ref;
}

} // namespace

void PlaceReferences(ModuleImage& a_image)
{
    a_image.PlaceFunction(RE::ID::TESObjectREFR::GetDistance, &GetReferenceDistance);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::Is3DLoaded, &IsReference3DLoaded);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::GetMapMarkerName, &GetReferenceMapMarkerName);
    a_image.PlaceFunction(RE::ID::TESObjectREFR::HasKeyword, &ReferenceHasKeyword);
    // The game's read-lock calls run the same two functions as ListReadLock, so both kinds of
    // reader share one count and ListWriteLock waits for either.
    a_image.PlaceFunction(RE::ID::BSReadWriteLock::LockRead, &LockForReading);
    a_image.PlaceFunction(RE::ID::BSReadWriteLock::UnlockRead, &UnlockForReading);
}

} // namespace sim::world

namespace sim {

// A reference that has never been tested has no counter and reports 0.
std::size_t KeywordTests(const RE::TESObjectREFR* a_ref)
{
    const auto* count = world::g_keywordTests.Find(a_ref);
    return count ? count->load(std::memory_order_relaxed) : 0;
}

} // namespace sim

namespace sim {

RE::TESObjectREFR* World::AddReference(RE::TESForm* a_base, const ReferenceData& a_data)
{
    return world::MakeReference<RE::TESObjectREFR>(*this, world::Class::kReference, a_base, a_data,
                                                   world::kReferenceType);
}

RE::Actor* World::AddActor(RE::TESForm* a_base, const ReferenceData& a_data)
{
    // Differs from AddReference in the object type, the class, which also sets the allowed kinds,
    // and the default form type.
    return world::MakeReference<RE::Actor>(*this, world::Class::kActor, a_base, a_data, world::kActorType);
}

} // namespace sim
