#pragma once

// Confines the process's file access to one folder while it is switched on: opening, creating,
// renaming or removing a path outside the folder fails with EACCES. The calls are the C library's,
// replaced in this executable, so a plugin loaded into it is confined without a change of its own.

#include <filesystem>

namespace fuzz {

// The folder paths must stay in; relative paths resolve against the working directory as usual.
void SetConfinement(const std::filesystem::path& a_folder);

// libFuzzer's artifact files stay allowed, as it writes them from its signal handlers and death
// callbacks while a native may still run: with -exact_artifact_path=F given, exactly F; otherwise a
// file under the -artifact_prefix=P (the working directory when none is given) whose name after P is
// one of libFuzzer's kinds ("crash-", "timeout-", ...) followed by the input's hash. The flags are
// read from libFuzzer's command line as it reads them (the last one given holds).
void AllowArtifacts(int a_argc, char** a_argv);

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
