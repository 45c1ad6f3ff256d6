#pragma once

// A game pooled string: one pointer to the pool's NUL-terminated copy of the text.

#include <cstring>
#include <string>
#include <string_view>

#include "RE/IDs/Cache.h"
#include "RE/IDs/Core.h"

namespace RE {

class BSFixedString
{
public:
    BSFixedString() noexcept = default;
    BSFixedString(std::string_view a_text) { assign(a_text); }
    BSFixedString(const char* a_text) { assign(a_text ? std::string_view(a_text) : std::string_view()); }

    // Wraps a pointer already owned by the pool.
    static BSFixedString from_pooled(const char* a_pooled) noexcept
    {
        BSFixedString s;
        s.data_ = a_pooled;
        return s;
    }

    const char* c_str() const noexcept { return data_ ? data_ : ""; }
    const char* data() const noexcept { return data_; }
    std::string_view view() const noexcept { return c_str(); }
    bool empty() const noexcept { return !data_ || data_[0] == '\0'; }
    std::size_t size() const noexcept { return data_ ? std::strlen(data_) : 0; }

    friend bool operator==(const BSFixedString& a, const BSFixedString& b) noexcept
    {
        return a.view() == b.view();
    }

private:
    void assign(std::string_view a_text)
    {
        if (a_text.empty()) {
            data_ = nullptr;
            return;
        }
        data_ = ID::Call<ID::BSFixedString::Intern>(a_text.data(), a_text.size());
    }

    const char* data_{nullptr}; // 00
};
static_assert(sizeof(BSFixedString) == 0x8);

// The game's release of the string in place; the string is empty afterwards.
inline void ReleaseGameString(BSFixedString& a_string)
{
    ID::BSFixedString::Release(&a_string);
}

// The game's constructor in place: the string holds a pooled copy of the text up to its first zero byte.
// The string must be empty (released) before.
inline void ConstructGameString(BSFixedString& a_string, const char* a_text)
{
    ID::BSFixedString::Construct(&a_string, a_text, true);
}

// A pooled string that the game's own constructor makes for the length of one call and its release
// call gives back, as the game's interface calls take their menu names.
class GameFixedString
{
public:
    explicit GameFixedString(const char* a_text) { ID::BSFixedString::Construct(&string_, a_text, true); }
    ~GameFixedString() { ID::BSFixedString::Release(&string_); }
    GameFixedString(const GameFixedString&) = delete;
    GameFixedString& operator=(const GameFixedString&) = delete;

    const BSFixedString& get() const noexcept { return string_; }

private:
    BSFixedString string_;
};

} // namespace RE
