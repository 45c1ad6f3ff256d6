#pragma once

// The game's reader-writer lock, taken and released through the game's own functions.

#include <cstddef>
#include <cstdint>

#include "RE/IDs/Core.h"
#include "RE/Layout.h"

namespace RE {

class BSReadWriteLock
{
public:
    void LockRead() { ID::BSReadWriteLock::LockRead(this); }

    void UnlockRead() { ID::BSReadWriteLock::UnlockRead(this); }

    // members
    std::uint32_t writerThread; // 00: the thread holding it for writing, 0 for none
    std::uint32_t lockCount;    // 04
};
RE_ASSERT_OFFSET(BSReadWriteLock, lockCount, 0x04);
static_assert(sizeof(BSReadWriteLock) == 0x8);

// Holds a lock for reading for its scope.
class BSAutoReadLock
{
public:
    explicit BSAutoReadLock(BSReadWriteLock& a_lock) : lock_(a_lock) { lock_.LockRead(); }
    ~BSAutoReadLock() { lock_.UnlockRead(); }
    BSAutoReadLock(const BSAutoReadLock&) = delete;
    BSAutoReadLock& operator=(const BSAutoReadLock&) = delete;

private:
    BSReadWriteLock& lock_;
};

} // namespace RE
