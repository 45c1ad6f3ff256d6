#pragma once

// Reader of the address-library database (format 2): relocation ID -> offset in the game module.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "REL/Version.h"

namespace REL {

struct Mapping
{
    std::uint64_t id;
    std::uint64_t offset;
};

// Decodes a database file. Errors are returned as text, never thrown; the singleton turns them
// into the kit's fatal report.
struct DatabaseFile
{
    std::int32_t format{0};
    Version version;
    std::string moduleName;
    std::int32_t pointerSize{0};
    std::vector<Mapping> entries; // sorted by ID
};

// Parses the bytes of a format-2 database; nothing on success, the reason otherwise.
std::optional<std::string> ParseDatabase(std::span<const std::byte> a_bytes, DatabaseFile& a_out);

// "Data\SFSE\Plugins\versionlib-1-14-70-0.bin" for the version.
std::string DatabasePath(const Version& a_version);

class IDDatabase
{
public:
    // Loaded at first use, from the game folder, for the running game version; a missing file, a
    // version mismatch or a malformed file stops the process with the kit's fatal report.
    static IDDatabase& get();

    // Offset of the ID; an absent ID stops the process with the kit's fatal report.
    std::uint64_t id2offset(std::uint64_t a_id) const;
    // Offset of the ID, or nothing when the database lacks it.
    std::optional<std::uint64_t> try_id2offset(std::uint64_t a_id) const;

    // Every entry, sorted by ID.
    std::span<const Mapping> entries() const noexcept { return file_.entries; }
    const Version& version() const noexcept { return file_.version; }

private:
    IDDatabase() = default;
    void load();

    DatabaseFile file_;
};

namespace database {
// Offset -> ID table: a copy of all entries sorted by offset.
class Offset2ID
{
public:
    Offset2ID();
    explicit Offset2ID(std::span<const Mapping> a_entries);

    // ID of the first entry whose offset is not below a_offset (a lower bound); an offset above the
    // highest one stops the process with the kit's fatal report.
    std::uint64_t operator()(std::uint64_t a_offset) const;
    // The same lookup that reports an offset above the highest one as nothing.
    std::optional<std::uint64_t> find(std::uint64_t a_offset) const;

    std::span<const Mapping> entries() const noexcept { return offsets_; }

private:
    std::vector<Mapping> offsets_;
};
} // namespace database

} // namespace REL
