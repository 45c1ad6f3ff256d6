#pragma once

// Addresses of fixed relocation IDs, resolved once per process: the game module does not move while the
// game runs, so hot paths and long walks over ID lists need not search the address-library database
// again. Only addresses are kept; whatever game data sits there is read anew by each caller.
//
//     RE::ID::Addresses<RE::ID::Actor::KindVtables>()    // one address per ID of a constant list
//     RE::ID::Address<RE::ID::GameVM::Singleton>()        // one ID
//     RE::ID::Call<RE::ID::TESForm::LookupByID>(formID)   // a typed game function at its kept address
//     RE::ID::InAddressSet<ListA, ListB>(address)         // one of the lists' addresses? (constant time)
//
// Until the game gives a module handle nothing is kept: addresses are worked out as they would be
// without the cache (base 0), so a later handle is not missed.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <type_traits>

#include "REL/Function.h"
#include "REL/Relocation.h"

// The first-use path of the caches, kept out of their callers so that a kept address costs a load and
// a test at each call site, which compilers then inline into hot loops.
#if defined(_MSC_VER)
#define RE_ID_FIRST_USE __declspec(noinline)
#else
#define RE_ID_FIRST_USE [[gnu::noinline, gnu::cold]]
#endif

namespace RE::ID {

namespace detail {

template <std::size_t N> class ResolvedTable
{
public:
    std::span<const std::uintptr_t, N> get(std::span<const REL::ID, N> a_ids)
    {
        if (ready_.load(std::memory_order_acquire)) {
            return addresses_;
        }
        return resolve(a_ids);
    }

private:
    RE_ID_FIRST_USE std::span<const std::uintptr_t, N> resolve(std::span<const REL::ID, N> a_ids)
    {
        std::lock_guard guard(lock_);
        if (ready_.load(std::memory_order_relaxed)) {
            return addresses_;
        }
        if (!offsetsKnown_) {
            for (std::size_t i = 0; i < N; ++i) {
                offsets_[i] = a_ids[i].offset();
            }
            offsetsKnown_ = true;
        }
        const std::uintptr_t base = REL::Module::get().base();
        if (base == 0) {
            // base + offset with no base: the offsets themselves, which never change once known
            return offsets_;
        }
        for (std::size_t i = 0; i < N; ++i) {
            addresses_[i] = base + offsets_[i];
        }
        ready_.store(true, std::memory_order_release);
        return addresses_;
    }

    std::atomic<bool> ready_{false};
    std::mutex lock_;
    bool offsetsKnown_{false};
    std::array<std::uintptr_t, N> offsets_{};
    std::array<std::uintptr_t, N> addresses_{};
};

template <class T> struct IDCount
{
    static constexpr std::size_t value = 1;
};
template <class T, std::size_t N> struct IDCount<std::array<T, N>>
{
    static constexpr std::size_t value = N;
};

template <const auto& kIDs>
std::span<const REL::ID, IDCount<std::remove_cvref_t<decltype(kIDs)>>::value> IDsOf()
{
    using Type = std::remove_cvref_t<decltype(kIDs)>;
    if constexpr (std::is_base_of_v<REL::ID, Type>) {
        return std::span<const REL::ID, 1>(static_cast<const REL::ID*>(&kIDs), 1);
    } else {
        static_assert(std::is_base_of_v<REL::ID, typename Type::value_type>, "a constant list of IDs");
        return std::span<const REL::ID, IDCount<Type>::value>(kIDs.data(), kIDs.size());
    }
}

// Addresses held in an open-addressed table twice the size of their count, probed from a multiplicative
// hash: a test costs a few probes whatever the count.
template <std::size_t N> class AddressSet
{
public:
    static constexpr std::size_t kCapacity = std::bit_ceil(2 * N);

    void insert(std::uintptr_t a_address) noexcept
    {
        for (std::size_t at = SlotOf(a_address);; at = (at + 1) % kCapacity) {
            if (slots_[at] == 0 || slots_[at] == a_address) {
                slots_[at] = a_address;
                return;
            }
        }
    }

    bool contains(std::uintptr_t a_address) const noexcept
    {
        if (a_address == 0) {
            return false;
        }
        for (std::size_t at = SlotOf(a_address);; at = (at + 1) % kCapacity) {
            if (slots_[at] == a_address) {
                return true;
            }
            if (slots_[at] == 0) {
                return false;
            }
        }
    }

private:
    static std::size_t SlotOf(std::uintptr_t a_address) noexcept
    {
        return static_cast<std::size_t>((a_address * 0x9E3779B97F4A7C15ull) >> 32) % kCapacity;
    }

    std::array<std::uintptr_t, kCapacity> slots_{};
};

// The set of the addresses of several constant lists, filled once the module's base is known.
template <std::size_t N> class ResolvedSet
{
public:
    // a_fill(set) inserts every address; a_scan(address) tests the lists one by one, for the time
    // before the base is known, when nothing is kept.
    template <class Fill, class Scan> bool contains(std::uintptr_t a_address, Fill a_fill, Scan a_scan)
    {
        if (!ready_.load(std::memory_order_acquire) && !resolve(a_fill)) {
            return a_scan(a_address);
        }
        return set_.contains(a_address);
    }

private:
    template <class Fill> RE_ID_FIRST_USE bool resolve(Fill a_fill)
    {
        std::lock_guard guard(lock_);
        if (ready_.load(std::memory_order_relaxed)) {
            return true;
        }
        if (REL::Module::get().base() == 0) {
            return false;
        }
        a_fill(set_);
        ready_.store(true, std::memory_order_release);
        return true;
    }

    std::atomic<bool> ready_{false};
    std::mutex lock_;
    AddressSet<N> set_{};
};

} // namespace detail

// The addresses of a constant list of IDs, in its order.
template <const auto& kIDs>
std::span<const std::uintptr_t, detail::IDCount<std::remove_cvref_t<decltype(kIDs)>>::value> Addresses()
{
    constexpr std::size_t kCount = detail::IDCount<std::remove_cvref_t<decltype(kIDs)>>::value;
    static constinit detail::ResolvedTable<kCount> table;
    return table.get(detail::IDsOf<kIDs>());
}

// The address of one ID.
template <const auto& kID> std::uintptr_t Address()
{
    static_assert(std::is_base_of_v<REL::ID, std::remove_cvref_t<decltype(kID)>>, "one ID");
    return Addresses<kID>()[0];
}

// Whether the address is that of an ID of any of the constant lists: the lists' addresses are resolved
// once into one set, so the test takes constant time however long the lists are.
template <const auto&... kLists> bool InAddressSet(std::uintptr_t a_address)
{
    constexpr std::size_t kCount = (detail::IDCount<std::remove_cvref_t<decltype(kLists)>>::value + ...);
    static constinit detail::ResolvedSet<kCount> set;
    return set.contains(
        a_address,
        [](detail::AddressSet<kCount>& a_set) {
            (
                [&] {
                    for (const std::uintptr_t address : Addresses<kLists>()) {
                        a_set.insert(address);
                    }
                }(),
                ...);
        },
        [](std::uintptr_t a_wanted) {
            const auto inList = [&](auto a_addresses) {
                return std::ranges::find(a_addresses, a_wanted) != a_addresses.end();
            };
            return (inList(Addresses<kLists>()) || ...);
        });
}

// The game function of a typed ID, called at its kept address.
template <const auto& kFunction, class... Args> decltype(auto) Call(Args&&... a_args)
{
    using Pointer = typename std::remove_cvref_t<decltype(kFunction)>::Pointer;
    return reinterpret_cast<Pointer>(Address<kFunction>())(static_cast<Args&&>(a_args)...);
}

// The global of a typed data ID, at its kept address.
template <const auto& kData> auto* Global()
{
    using Type = typename std::remove_cvref_t<decltype(kData)>::Type;
    return reinterpret_cast<Type*>(Address<kData>());
}

} // namespace RE::ID
