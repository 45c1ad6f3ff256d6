#pragma once

// Address-library database files for the kit's tests, written byte by byte.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "REL/Version.h"

namespace vpe::test {

// Little-endian bytes of a database file, written field by field.
class Bytes
{
public:
    template <class T> Bytes& put(T a_value)
    {
        std::byte raw[sizeof(T)];
        std::memcpy(raw, &a_value, sizeof(T));
        // GCC 12 at -O3 sees the first insert's move of the empty old buffer as a write past a
        // zero-sized region (-Wstringop-overflow, a false positive inside libstdc++'s vector)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        return *this;
    }
    Bytes& raw(const std::vector<std::uint8_t>& a_bytes)
    {
        for (const auto byte : a_bytes) {
            bytes_.push_back(static_cast<std::byte>(byte));
        }
        return *this;
    }
    Bytes& text(std::string_view a_text)
    {
        for (const char c : a_text) {
            bytes_.push_back(static_cast<std::byte>(c));
        }
        return *this;
    }
    // An entry in the plainest form: control 0x00, raw u64 ID, raw u64 offset.
    Bytes& entry(std::uint64_t a_id, std::uint64_t a_offset)
    {
        return put<std::uint8_t>(0).put(a_id).put(a_offset);
    }

    const std::vector<std::byte>& bytes() const { return bytes_; }
    std::string str() const
    {
        return std::string(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    }

private:
    std::vector<std::byte> bytes_;
};

inline Bytes Header(std::int32_t a_count, REL::Version a_version = REL::kRuntime_1_14_70,
                    std::int32_t a_format = 2, std::int32_t a_pointerSize = 8)
{
    Bytes bytes;
    bytes.put(a_format);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.put<std::uint32_t>(a_version[i]);
    }
    bytes.put<std::uint32_t>(13).text("Starfield.exe").put(a_pointerSize).put(a_count);
    return bytes;
}

} // namespace vpe::test
