#pragma once

// Confines the process's file access to one folder while it is switched on: opening, creating,
// renaming or removing a path outside the folder fails with EACCES. The calls are the C library's,
// replaced in this executable, so a plugin loaded into it is confined without a change of its own.

#include <filesystem>

namespace fuzz {

// The folder paths must stay in; relative paths resolve against the working directory as usual.
void SetConfinement(const std::filesystem::path& a_folder);

// While a Confined lives, paths outside the folder are refused (the fuzzer's own files are not).
class Confined
{
public:
    Confined();
    ~Confined();
    Confined(const Confined&) = delete;
    Confined& operator=(const Confined&) = delete;
};

// How many calls were refused so far.
unsigned long RefusedCalls();

} // namespace fuzz
