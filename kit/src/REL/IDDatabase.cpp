/*
 * Turns numeric IDs into offsets through a binary database chosen by the game version. On the
 * first IDDatabase::get(), load() builds the path from Module's version, reads the whole file and
 * hands the bytes to ParseDatabase, which decodes the delta-coded entries and sorts them by ID for
 * binary search. Parsing returns problems as text, and load() makes that text, an unreadable file
 * or a version mismatch fatal. Loading happens once, so the runtime version has to be set before
 * the first get(). Offset2ID sorts its own copy of the entries by offset.
 */
#include "REL/IDDatabase.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "OS/OS.h"
#include "REL/Relocation.h"
#include "SFSE/Log.h"

namespace REL {
namespace {

constexpr std::int32_t kFormat = 2;

// Little-endian reads that report running out of data instead of reading past it.
class Reader
{
public:
    explicit Reader(std::span<const std::byte> a_bytes) : bytes_(a_bytes) {}

    template <class T> std::optional<T> read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (remaining() < sizeof(T)) {
            return std::nullopt;
        }
        T value;
        // Copied rather than cast, because fields follow one another without padding and pos_ may
        // not be aligned for T.
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }

    std::optional<std::string> read_text(std::size_t a_length)
    {
        if (remaining() < a_length) {
            return std::nullopt;
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), a_length);
        pos_ += a_length;
        return text;
    }

    // Cannot wrap below zero, since both reads check it before they advance pos_.
    std::size_t remaining() const noexcept { return bytes_.size() - pos_; }

private:
    std::span<const std::byte> bytes_;
    std::size_t pos_{0};
};

// One of the eight codes by which a value follows from the previous one; nothing when the data ends.
std::optional<std::uint64_t> DecodeStep(Reader& a_reader, unsigned a_code, std::uint64_t a_previous)
{
    const auto from8 = [&](auto a_combine) -> std::optional<std::uint64_t> {
        const auto delta = a_reader.read<std::uint8_t>();
        return delta ? std::optional<std::uint64_t>(a_combine(*delta)) : std::nullopt;
    };
    const auto from16 = [&](auto a_combine) -> std::optional<std::uint64_t> {
        const auto delta = a_reader.read<std::uint16_t>();
        return delta ? std::optional<std::uint64_t>(a_combine(*delta)) : std::nullopt;
    };
    const auto plus = [&](std::uint64_t a_delta) { return a_previous + a_delta; };
    const auto minus = [&](std::uint64_t a_delta) { return a_previous - a_delta; };
    const auto raw = [](std::uint64_t a_value) { return a_value; };

    // Codes 1 to 5 build on the previous value, while 0, 6 and 7 replace it. With a previous value
    // of 100 and a next byte of 5, code 2 gives 105 and code 3 gives 95; code 1 gives 101 and
    // consumes no data.
    switch (a_code) {
    case 0:
        return a_reader.read<std::uint64_t>();
    case 1:
        return a_previous + 1;
    case 2:
        return from8(plus);
    case 3:
        return from8(minus);
    case 4:
        return from16(plus);
    case 5:
        return from16(minus);
    case 6:
        return from16(raw);
    case 7: {
        const auto value = a_reader.read<std::uint32_t>();
        return value ? std::optional<std::uint64_t>(*value) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& a_path)
{
    std::ifstream in(a_path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::byte> bytes;
    char buffer[65536];
    // The last block is usually short: read() then fails, but gcount() still counts the bytes it
    // got. A file of 70000 bytes arrives as 65536 and then 4464, and the next pass gets 0 and ends
    // the loop.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        const auto* first = reinterpret_cast<const std::byte*>(buffer);
        bytes.insert(bytes.end(), first, first + in.gcount());
    }
    // Reaching the end also sets the fail state, so only bad() tells a real read error from a
    // normal finish.
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

// Returns the error text, or nothing on success. Fields are read strictly in file order, each
// checked before the next, and a_out is assigned only at the end, so a failed parse leaves it as
// it was.
std::optional<std::string> ParseDatabase(std::span<const std::byte> a_bytes, DatabaseFile& a_out)
{
    Reader reader(a_bytes);
    DatabaseFile file;

    const auto format = reader.read<std::int32_t>();
    if (!format) {
        return "address library database is truncated: no format field";
    }
    if (*format != kFormat) {
        return fmt::format("unsupported address library database format {} (expected {})", *format, kFormat);
    }
    file.format = *format;

    std::uint16_t parts[4]{};
    for (auto& part : parts) {
        const auto value = reader.read<std::uint32_t>();
        if (!value) {
            return "address library database is truncated in the version field";
        }
        // Each part takes 32 bits in the file but 16 in Version. Without this check 65536 would be
        // narrowed to 0 and could match the wrong version.
        if (*value > std::numeric_limits<std::uint16_t>::max()) {
            return fmt::format("address library database version part {} is out of range", *value);
        }
        part = static_cast<std::uint16_t>(*value);
    }
    file.version = Version(parts[0], parts[1], parts[2], parts[3]);

    const auto nameLength = reader.read<std::uint32_t>();
    if (!nameLength) {
        return "address library database is truncated in the module name length";
    }
    auto name = reader.read_text(*nameLength);
    if (!name) {
        return fmt::format("address library database is truncated in the module name ({} bytes announced)",
                           *nameLength);
    }
    file.moduleName = std::move(*name);

    const auto pointerSize = reader.read<std::int32_t>();
    if (!pointerSize) {
        return "address library database is truncated in the pointer size";
    }
    // Scaled entries divide by this value, so zero must not get through.
    if (*pointerSize <= 0) {
        return fmt::format("address library database has an invalid pointer size {}", *pointerSize);
    }
    file.pointerSize = *pointerSize;

    const auto count = reader.read<std::int32_t>();
    if (!count) {
        return "address library database is truncated in the entry count";
    }
    if (*count < 0) {
        return fmt::format("address library database has a negative entry count {}", *count);
    }

    // every entry takes at least its control byte, so the data bounds what is worth reserving
    file.entries.reserve(std::min(static_cast<std::size_t>(*count), reader.remaining()));
    const auto scale = static_cast<std::uint64_t>(file.pointerSize);
    std::uint64_t prevID = 0;
    std::uint64_t prevOffset = 0;
    for (std::int32_t i = 0; i < *count; ++i) {
        const auto control = reader.read<std::uint8_t>();
        if (!control) {
            return fmt::format("address library database is truncated: entry {} of {} is missing", i, *count);
        }
        // The control byte packs the ID code in bits 0 to 3, the offset code in bits 4 to 6 and
        // the scale flag in bit 7. For example, 0x91 means ID code 1, offset code 1, scaled.
        const unsigned idCode = *control & 0x0Fu;
        const unsigned offsetCode = (*control >> 4) & 0x07u;
        const bool scaled = (*control & 0x80u) != 0;
        // Four bits can hold up to 15 but only 0 to 7 are defined. The offset code is masked to
        // three bits and needs no such check.
        if (idCode > 7) {
            return fmt::format(
                "address library database entry {} has an invalid ID code {} (control byte 0x{:02X})", i,
                idCode, *control);
        }

        // The ID's bytes come before the offset's, so these two calls cannot be swapped.
        const auto id = DecodeStep(reader, idCode, prevID);
        if (!id) {
            return fmt::format("address library database is truncated in the ID of entry {}", i);
        }
        // A scaled offset is stepped in units of the pointer size and multiplied back below. With
        // size 8, a previous offset of 0x1000 and code 1, the step goes from 0x200 to 0x201 and
        // the result is 0x1008.
        const auto offset = DecodeStep(reader, offsetCode, scaled ? prevOffset / scale : prevOffset);
        if (!offset) {
            return fmt::format("address library database is truncated in the offset of entry {}", i);
        }

        // Deltas refer to the preceding entry in file order, which is why sorting has to wait
        // until every entry is decoded.
        prevID = *id;
        prevOffset = scaled ? *offset * scale : *offset;
        file.entries.push_back({prevID, prevOffset});
    }

    // try_id2offset relies on this order. Being stable, the sort keeps entries with the same ID in
    // file order, so a lookup finds the one that came first.
    std::stable_sort(file.entries.begin(), file.entries.end(),
                     [](const Mapping& a_left, const Mapping& a_right) { return a_left.id < a_right.id; });
    a_out = std::move(file);
    return std::nullopt;
}

std::string DatabasePath(const Version& a_version)
{
    return "Data\\SFSE\\Plugins\\versionlib-" + a_version.string('-') + ".bin";
}

IDDatabase& IDDatabase::get()
{
    static IDDatabase instance;
    static std::once_flag loaded;
    // Callers arriving during the first load wait for it to finish, so none of them sees a
    // half-filled table.
    std::call_once(loaded, [] { instance.load(); });
    return instance;
}

void IDDatabase::load()
{
    const auto version = Module::get().version();
    const auto path = OS::NativePath(DatabasePath(version));
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        SFSE::stl::report_and_fail(
            fmt::format("Failed to locate the address library database: {}", path.string()));
    }

    DatabaseFile file;
    // A value here means failure: ParseDatabase returns its error text and nothing when all went
    // well.
    if (const auto error = ParseDatabase(*bytes, file)) {
        SFSE::stl::report_and_fail(
            fmt::format("Failed to read the address library database {}: {}", path.string(), *error));
    }
    // The file name alone does not prove the content, so the version stored inside must match as
    // well.
    if (file.version != version) {
        SFSE::stl::report_and_fail(
            fmt::format("Address Library version mismatch\nDatabase version: {}\nGame version: {}",
                        file.version.string(), version.string()));
    }
    file_ = std::move(file);
}

std::optional<std::uint64_t> IDDatabase::try_id2offset(std::uint64_t a_id) const
{
    const auto& entries = file_.entries;
    const auto it =
        std::lower_bound(entries.begin(), entries.end(), a_id,
                         [](const Mapping& a_entry, std::uint64_t a_value) { return a_entry.id < a_value; });
    // lower_bound stops at the first ID not below a_id, which may be a larger one, so equality is
    // checked too. With IDs 10 and 20, a search for 15 lands on 20 and yields nothing.
    if (it == entries.end() || it->id != a_id) {
        return std::nullopt;
    }
    return it->offset;
}

// For callers that cannot go on without the offset: an unknown ID ends the process, whereas
// try_id2offset lets the caller decide.
std::uint64_t IDDatabase::id2offset(std::uint64_t a_id) const
{
    const auto offset = try_id2offset(a_id);
    if (!offset) {
        SFSE::stl::report_and_fail(fmt::format("Failed to find the ID within the address library: {}", a_id));
    }
    return *offset;
}

namespace database {

// Loads the database if nothing has done so yet.
Offset2ID::Offset2ID() : Offset2ID(IDDatabase::get().entries()) {}

// Works on a copy, because IDDatabase needs its own entries to stay in ID order.
Offset2ID::Offset2ID(std::span<const Mapping> a_entries) : offsets_(a_entries.begin(), a_entries.end())
{
    // Entries sharing an offset keep their incoming order, which is ascending by ID when they come
    // from IDDatabase.
    std::stable_sort(offsets_.begin(), offsets_.end(), [](const Mapping& a_left, const Mapping& a_right) {
        return a_left.offset < a_right.offset;
    });
}

std::optional<std::uint64_t> Offset2ID::find(std::uint64_t a_offset) const
{
    const auto it = std::lower_bound(
        offsets_.begin(), offsets_.end(), a_offset,
        [](const Mapping& a_entry, std::uint64_t a_value) { return a_entry.offset < a_value; });
    if (it == offsets_.end()) {
        return std::nullopt;
    }
    return it->id;
}

std::uint64_t Offset2ID::operator()(std::uint64_t a_offset) const
{
    const auto id = find(a_offset);
    if (!id) {
        SFSE::stl::report_and_fail(fmt::format(
            "Failed to find the offset within the database: 0x{:08X}\nCompiled IDDatabase version: {}",
            a_offset, Module::get().version().string()));
    }
    return *id;
}

} // namespace database

} // namespace REL
