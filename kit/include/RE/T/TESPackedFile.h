#pragma once

// The game's packed-file record of a plugin file: the file record the file lookup gives.

#include <cstdint>

#include "RE/IDs/Cache.h"
#include "RE/IDs/World.h"
#include "RE/T/TESFile.h"
#include "REL/Relocation.h"

namespace RE {

class TESPackedFile : public TESFile
{
public:
    // The file a form with this file index comes from (source true) or the one that last overrides it
    // (source false); null when the game knows none. a_fileIndex points at the form's own field.
    static TESPackedFile* LookupByFileIndex(const std::uint16_t* a_fileIndex, bool a_source)
    {
        return ID::Call<ID::TESPackedFile::LookupByFileIndex>(a_fileIndex, a_source);
    }
};
static_assert(sizeof(TESPackedFile) == sizeof(TESFile));

} // namespace RE
