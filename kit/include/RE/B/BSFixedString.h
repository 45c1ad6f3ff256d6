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

    // The pool counts its strings' holders: a copy takes a reference, the end of a string gives its
    // reference back, and the pool frees a text with its last reference.
    BSFixedString(const BSFixedString& a_other) noexcept : data_(a_other.data_) { acquire(); }
    BSFixedString(BSFixedString&& a_other) noexcept : data_(a_other.data_) { a_other.data_ = nullptr; }
    BSFixedString& operator=(const BSFixedString& a_other) noexcept
    {
        if (data_ != a_other.data_) {
            BSFixedString copy(a_other);
            swap(copy);
        }
        return *this;
    }
    BSFixedString& operator=(BSFixedString&& a_other) noexcept
    {
        if (this != &a_other) {
            BSFixedString taken(static_cast<BSFixedString&&>(a_other));
            swap(taken);
        }
        return *this;
    }
    ~BSFixedString()
    {
        if (data_) {
            ID::Call<ID::BSFixedString::Release>(this);
        }
    }

    // A new holder of a pointer the pool made: takes a reference of its own.
    static BSFixedString from_pooled(const char* a_pooled) noexcept
    {
        BSFixedString s;
        s.data_ = a_pooled;
        s.acquire();
        return s;
    }
    // Takes over a reference the caller holds.
    static BSFixedString adopt(const char* a_pooled) noexcept
    {
        BSFixedString s;
        s.data_ = a_pooled;
        return s;
    }
    // Hands the string's reference to the caller; the string is empty afterwards.
    const char* release() noexcept
    {
        const char* pooled = data_;
        data_ = nullptr;
        return pooled;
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

    void acquire() const noexcept
    {
        if (data_) {
            ID::Call<ID::BSFixedString::Acquire>(data_);
        }
    }

    void swap(BSFixedString& a_other) noexcept
    {
        const char* mine = data_;
        data_ = a_other.data_;
        a_other.data_ = mine;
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
