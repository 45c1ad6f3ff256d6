/*
 * Interns strings the way the game's pool does: equal texts share one counted entry, and holders
 * keep a plain pointer to its characters. Make finds or creates the entry and counts a reference,
 * Acquire adds one to a pointer already held, and Release gives one back and deletes the entry at
 * zero. Three maps index the entries by text, by pointer and, while case is ignored, by
 * lower-cased text. They and the totals change together under one lock.
 */
#include "sim/Strings.h"
#include "Strings.h"
#include "Text.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "RE/B/BSFixedString.h"

namespace sim {

namespace {

struct Entry
{
    std::size_t references{0};
    std::size_t constructed{0}; // of the references, those the game's constructor made and not yet given back
    std::string text;
    std::string folded; // the lower-cased key the entry answers for while the pool ignores case, or ""
};

std::string LowerCopy(std::string_view a_text)
{
    std::string out(a_text);
    for (auto& c : out) {
        c = LowerAscii(c);
    }
    return out;
}

// The text maps are keyed by views into the entries' own strings, and byPointer_ by the address of
// those characters. An entry must therefore never move or change its text while it is listed,
// which is why each is held by unique_ptr.
class Pool
{
public:
    const char* Make(std::string_view a_text, bool a_constructed)
    {
        // Empty text is never pooled. It is represented by null, which Acquire and Release ignore.
        if (a_text.empty()) {
            return nullptr;
        }
        std::lock_guard guard(lock_);
        Entry& entry = Find(a_text, ignoreCase_ ? LowerCopy(a_text) : std::string());
        ++entry.references;
        ++references_;
        if (a_constructed) {
            ++entry.constructed;
            ++constructed_;
        }
        return entry.text.c_str();
    }

    void Acquire(const char* a_pooled)
    {
        if (!a_pooled) {
            return;
        }
        std::lock_guard guard(lock_);
        const auto it = byPointer_.find(a_pooled);
        if (it == byPointer_.end()) {
            // A pointer the pool did not hand out, or whose entry is already gone, is counted
            // rather than followed.
            ++unknown_;
            return;
        }
        ++it->second->references;
        ++references_;
    }

    void Release(const char* a_pooled)
    {
        if (!a_pooled) {
            return;
        }
        // Declared before the guard, so it is destroyed after the guard has unlocked.
        std::unique_ptr<Entry> freed; // deleted outside the lock
        std::lock_guard guard(lock_);
        const auto it = byPointer_.find(a_pooled);
        if (it == byPointer_.end()) {
            ++unknown_;
            return;
        }
        Entry& entry = *it->second;
        --entry.references;
        --references_;
        // the pool cannot tell whose reference comes back; it counts the constructor's first
        if (entry.constructed > 0) {
            // Made once by ConstructPooled and once by Make, an entry has two references, one of
            // them constructed. The first Release leaves 1 and 0, whichever holder it came from.
            --entry.constructed;
            --constructed_;
        }
        if (entry.references == 0) {
            byPointer_.erase(it);
            if (!entry.folded.empty()) {
                // Must go before the entry does, since the key is a view of entry.folded.
                folded_.erase(entry.folded);
            }
            const auto text = byText_.find(std::string_view(entry.text));
            // Moved out before the erase, so the characters the map's key views are still alive
            // while the map element is removed.
            freed = std::move(text->second);
            byText_.erase(text);
        }
    }

    Strings::Counts Count()
    {
        std::lock_guard guard(lock_);
        return {byText_.size(), references_, unknown_};
    }

    std::size_t Constructed()
    {
        std::lock_guard guard(lock_);
        return constructed_;
    }

    // Entries already pooled keep their spelling and pointers. They get a lower-cased key again
    // when a later Make reaches them by their exact text.
    void SetIgnoreCase(bool a_ignore)
    {
        std::lock_guard guard(lock_);
        for (auto& [text, entry] : byText_) {
            entry->folded.clear();
        }
        folded_.clear();
        ignoreCase_ = a_ignore;
    }

    // The entry counts and the total are zeroed together. If just the total were, a later Release
    // of an older string would take it below zero.
    void StartGame()
    {
        std::lock_guard guard(lock_);
        for (auto& [text, entry] : byText_) {
            entry->constructed = 0;
        }
        constructed_ = 0;
        unknown_ = 0;
    }

private:
    // The entry for the text, made when there is none; ignoring case, the one for its lower-cased key.
    Entry& Find(std::string_view a_text, std::string a_folded)
    {
        // Ignoring case, "Sword" followed by "SWORD" finds the key "sword" and returns the entry
        // spelled "Sword".
        if (ignoreCase_) {
            if (const auto it = folded_.find(a_folded); it != folded_.end()) {
                return *it->second;
            }
        }
        auto it = byText_.find(a_text);
        if (it == byText_.end()) {
            auto entry = std::make_unique<Entry>();
            entry->text.assign(a_text);
            Entry* made = entry.get();
            // The key views the text inside the heap-allocated entry, so moving the unique_ptr
            // into the map leaves it valid.
            it = byText_.emplace(std::string_view(made->text), std::move(entry)).first;
            byPointer_.emplace(made->text.c_str(), made);
        }
        Entry& entry = *it->second;
        if (ignoreCase_ && entry.folded.empty()) {
            // The key is stored in the entry first, because the map keeps just a view of it.
            entry.folded = std::move(a_folded);
            folded_.emplace(std::string_view(entry.folded), &entry);
        }
        return entry;
    }

    std::mutex lock_;
    bool ignoreCase_{false}; // read and changed under the lock
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> byText_;
    std::unordered_map<const char*, Entry*> byPointer_;
    std::unordered_map<std::string_view, Entry*> folded_; // by lower-cased text while ignoring case
    std::size_t references_{0};
    std::size_t constructed_{0};
    std::size_t unknown_{0};
};

Pool& ThePool()
{
    // lives as long as the process: holders let go of their strings in static destruction too
    static auto* pool = new Pool();
    return *pool;
}

} // namespace

namespace Strings {

const char* Make(std::string_view a_text)
{
    return ThePool().Make(a_text, false);
}

void Acquire(const char* a_pooled)
{
    ThePool().Acquire(a_pooled);
}

void Release(const char* a_pooled)
{
    ThePool().Release(a_pooled);
}

void Assign(RE::BSFixedString& a_string, std::string_view a_text)
{
    Release(a_string.release());
    a_string = RE::BSFixedString::adopt(Make(a_text));
}

Counts Count()
{
    return ThePool().Count();
}

} // namespace Strings

namespace detail {

const char* ConstructPooled(const char* a_text)
{
    // A null text is treated as an empty one, so the result is null in both cases.
    return ThePool().Make(a_text ? std::string_view(a_text) : std::string_view(), true);
}

std::size_t ConstructedStringsHeld()
{
    return ThePool().Constructed();
}

void StartStringPoolGame()
{
    ThePool().StartGame();
}

void SetPoolIgnoresCase(bool a_ignore)
{
    ThePool().SetIgnoreCase(a_ignore);
}

} // namespace detail

} // namespace sim
