#pragma once

// The pool's side for the game's own string constructor and the start of a new game.

#include <cstddef>

namespace sim::detail {

// The game constructor's copy of the text up to its first zero byte, one reference counted as the
// constructor's; null for "".
const char* ConstructPooled(const char* a_text);
// References the game's constructor made that are not given back yet.
std::size_t ConstructedStringsHeld();
// A new game counts constructed strings and unknown pointers afresh; texts still held stay.
void StartStringPoolGame();
// From now on the pool ignores letter case (true) or keeps every spelling (false). Ignoring case, as
// the game's pool does, it hands back the first spelling pooled since it began to ignore case.
void SetPoolIgnoresCase(bool a_ignore);

} // namespace sim::detail
