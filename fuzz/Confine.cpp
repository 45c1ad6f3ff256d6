/*
 * Defines the C library's file calls in the program itself, so that its calls land here first and
 * can be limited to one folder. Each wrapper hands its path to Refuse; an allowed call goes on to
 * the library's own function, found through Next, and a refused one fails with EACCES and is
 * counted. Refusing takes a folder from SetConfinement and at least one live Confined object.
 * AllowArtifacts adds the paths where libFuzzer writes its findings. Both set plain globals that
 * the checks read without a lock, so call them before confinement begins.
 */
#include "Confine.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {
namespace {

// Empty until SetConfinement, and while it is empty Refuse lets each path through.
std::string g_folder; // canonical, with a trailing '/'
// How many Confined objects are alive. It is shared by all threads, so an object made on one
// thread confines the others too.
std::atomic<int> g_depth{0};
std::atomic<unsigned long> g_refused{0};

// The start of libFuzzer's artifact paths (the prefix with its folder canonical) and its exact
// artifact path (canonical); both empty until AllowArtifacts.
std::string g_artifactPrefix;
// When set, it replaces the prefix rule altogether; see Artifact.
std::string g_exactArtifact;

// The names libFuzzer gives its artifacts after the prefix, each followed by the input's hash.
constexpr std::string_view kArtifactKinds[] = {"crash-", "timeout-",   "oom-",
                                               "leak-",  "slow-unit-", "minimized-from-"};
// hexadecimal digits of the hash (SHA-1)
constexpr std::size_t kHashDigits = 40;

// Lexically normalised absolute form of the path, with the links of its existing part resolved.
std::string Normal(std::filesystem::path a_path)
{
    // Errors are collected here instead of thrown, because this runs inside C calls, several of
    // them noexcept, where an exception would end the program.
    std::error_code ec;
    if (a_path.is_relative()) {
        a_path = std::filesystem::current_path(ec) / a_path;
    }
    // Accepts paths whose last parts do not exist yet, which a file about to be created needs.
    // Resolving links means a path is judged by where it leads: a link inside the folder that
    // points to /etc gives a path under /etc. If resolving fails, the purely textual form is used,
    // with its links left as they are.
    const auto resolved = std::filesystem::weakly_canonical(a_path, ec);
    return (ec ? a_path.lexically_normal() : resolved).string();
}

// True for the folder itself and for what lies below it. The character after the folder's name
// must be '/': with /tmp/fz, "/tmp/fz/a" passes but "/tmp/fz2/a" does not. With "/" as the folder
// the compared text is empty and each absolute path passes. g_folder must not be empty, or size()
// - 1 would wrap round; Refuse tests that first.
bool Inside(std::string_view a_normal)
{
    const std::string_view folder(g_folder.data(), g_folder.size() - 1); // without its '/'
    return a_normal.starts_with(folder) &&
           (a_normal.size() == folder.size() || a_normal[folder.size()] == '/');
}

bool Artifact(std::string_view a_normal)
{
    // With an exact path set, only that one path is allowed and the prefix is ignored.
    if (!g_exactArtifact.empty()) {
        return a_normal == g_exactArtifact;
    }
    if (g_artifactPrefix.empty() || !a_normal.starts_with(g_artifactPrefix)) {
        return false;
    }
    a_normal.remove_prefix(g_artifactPrefix.size());
    for (const auto kind : kArtifactKinds) {
        if (a_normal.starts_with(kind)) {
            // The rest must be the hash and nothing more: "crash-" with 40 lowercase digits
            // passes, while "crash-notes" or a hash followed by ".tmp" does not. No kind is the
            // start of another, so the first that fits decides.
            const auto hash = a_normal.substr(kind.size());
            return hash.size() == kHashDigits && hash.find_first_not_of("0123456789abcdef") == hash.npos;
        }
    }
    return false;
}

// Set while this thread checks a path: the checks themselves call the library and run unconfined, on
// their own thread only, so other threads stay confined meanwhile.
thread_local bool t_checking = false;

// True means the wrapper must fail the call, with errno already set. A null path is passed on,
// leaving the library to deal with it; so is any path while this thread is checking another, while
// no Confined object is alive, or before a folder is set.
bool Refuse(const char* a_path)
{
    if (!a_path || t_checking || g_depth.load(std::memory_order_relaxed) == 0 || g_folder.empty()) {
        return false;
    }
    t_checking = true;
    const std::string normal = Normal(a_path);
    const bool allowed = Inside(normal) || Artifact(normal);
    t_checking = false;
    if (allowed) {
        return false;
    }
    g_refused.fetch_add(1, std::memory_order_relaxed);
    // Set last, because the library calls made while checking may change errno.
    errno = EACCES;
    return true;
}

// Finds the next definition of a_name after this one in the loader's search order. An ordinary
// lookup could return the wrapper itself, which would then call itself without end. Fn must match
// the function's real signature, since the cast cannot check it.
template <class Fn> Fn Next(const char* a_name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, a_name));
}

} // namespace

void SetConfinement(const std::filesystem::path& a_folder)
{
    // Made canonical so that it compares like with like against the paths from Normal. This form
    // throws on failure, so a bad folder shows at set-up and not during a run.
    g_folder = std::filesystem::weakly_canonical(a_folder).string();
    if (g_folder.empty() || g_folder.back() != '/') {
        g_folder += '/';
    }
}

void AllowArtifacts(int a_argc, char** a_argv)
{
    // Reads the same flags libFuzzer will read from the command line. When a flag is repeated, the
    // last one counts.
    constexpr std::string_view kPrefixFlag = "-artifact_prefix=";
    constexpr std::string_view kExactFlag = "-exact_artifact_path=";
    std::string_view prefix;
    std::string_view exact;
    for (int i = 1; i < a_argc; ++i) {
        const std::string_view arg = a_argv[i];
        // What follows this flag is not meant for libFuzzer, so a prefix given there must not
        // widen what is allowed.
        if (arg == "-ignore_remaining_args=1") {
            break;
        }
        if (arg.starts_with(kPrefixFlag)) {
            prefix = arg.substr(kPrefixFlag.size());
        } else if (arg.starts_with(kExactFlag)) {
            exact = arg.substr(kExactFlag.size());
        }
    }
    // The empty case must skip Normal, which would turn an empty path into the current directory;
    // Artifact would then take that for an exact path and ignore the prefix. Relative paths are
    // fixed against the directory current at this moment, so a later change of directory does not
    // move them.
    g_exactArtifact = exact.empty() ? std::string() : Normal(std::filesystem::path(exact));
    // libFuzzer joins the prefix and the name as texts: "out/run-" names "out/run-crash-...", "out/"
    // names "out/crash-..."
    const auto slash = prefix.rfind('/');
    // Only the folder part goes through Normal; what follows the last slash is the start of a file
    // name and is added back as text. With /w as the current directory, "out/run-" gives
    // "/w/out/run-", "run-" gives "/w/run-", and no flag at all gives "/w/".
    const std::string_view folder =
        slash == prefix.npos ? std::string_view(".") : prefix.substr(0, slash + 1);
    std::string start = Normal(std::filesystem::path(folder));
    // The resolved folder may or may not end in a slash; the test avoids a doubled one, as for the
    // root.
    if (start.empty() || start.back() != '/') {
        start += '/';
    }
    g_artifactPrefix = start + std::string(slash == prefix.npos ? prefix : prefix.substr(slash + 1));
}

Confined::Confined()
{
    // Counted, not just switched on, so objects may be nested or overlap between threads;
    // confinement ends when the last one is gone.
    g_depth.fetch_add(1);
}

Confined::~Confined()
{
    g_depth.fetch_sub(1);
}

// The total since the program started, over all threads. Nothing resets it, so to judge one
// stretch of work compare the values before and after.
unsigned long RefusedCalls()
{
    return g_refused.load();
}

} // namespace fuzz

// The C library's file calls, each checked first.
extern "C" {

// The mode is an optional argument that callers pass only when a file may be created, so it is
// read only then and is otherwise 0. The library's function is looked up on the first allowed call
// and kept in the static; #a_name makes the looked-up name the same as the wrapper's.
#define VPE_OPEN_LIKE(a_name)                                                                                \
    int a_name(const char* a_path, int a_flags, ...)                                                         \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if (a_flags & (O_CREAT | O_TMPFILE)) {                                                               \
            va_list args;                                                                                    \
            va_start(args, a_flags);                                                                         \
            mode = static_cast<mode_t>(va_arg(args, unsigned));                                              \
            va_end(args);                                                                                    \
        }                                                                                                    \
        if (fuzz::Refuse(a_path)) {                                                                          \
            return -1;                                                                                       \
        }                                                                                                    \
        static const auto next = fuzz::Next<int (*)(const char*, int, ...)>(#a_name);                        \
        return next(a_path, a_flags, mode);                                                                  \
    }

// Refuse resolves a relative path against the current directory, which fits only AT_FDCWD, and an
// absolute path makes a_dir irrelevant; these two cases are checked. A path relative to another
// directory descriptor goes straight to the library.
#define VPE_OPENAT_LIKE(a_name)                                                                              \
    int a_name(int a_dir, const char* a_path, int a_flags, ...)                                              \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if (a_flags & (O_CREAT | O_TMPFILE)) {                                                               \
            va_list args;                                                                                    \
            va_start(args, a_flags);                                                                         \
            mode = static_cast<mode_t>(va_arg(args, unsigned));                                              \
            va_end(args);                                                                                    \
        }                                                                                                    \
        if ((a_dir == AT_FDCWD || a_path[0] == '/') && fuzz::Refuse(a_path)) {                               \
            return -1;                                                                                       \
        }                                                                                                    \
        static const auto next = fuzz::Next<int (*)(int, const char*, int, ...)>(#a_name);                   \
        return next(a_dir, a_path, a_flags, mode);                                                           \
    }

// The names ending in 64 are separate symbols that code built for large files calls, so each needs
// its own wrapper; covering open alone would leave open64 calls unchecked.
VPE_OPEN_LIKE(open)
VPE_OPEN_LIKE(open64)
VPE_OPENAT_LIKE(openat)
VPE_OPENAT_LIKE(openat64)

#define VPE_FOPEN_LIKE(a_name)                                                                               \
    FILE* a_name(const char* a_path, const char* a_mode)                                                     \
    {                                                                                                        \
        if (fuzz::Refuse(a_path)) {                                                                          \
            return nullptr;                                                                                  \
        }                                                                                                    \
        static const auto next = fuzz::Next<FILE* (*)(const char*, const char*)>(#a_name);                   \
        return next(a_path, a_mode);                                                                         \
    }

VPE_FOPEN_LIKE(fopen)
VPE_FOPEN_LIKE(fopen64)

// The last argument is noexcept where the C library declares the call so.
#define VPE_PATH_CALL(a_name, a_params, a_args, a_check, ...)                                                \
    int a_name a_params __VA_ARGS__                                                                          \
    {                                                                                                        \
        if (a_check) {                                                                                       \
            return -1;                                                                                       \
        }                                                                                                    \
        static const auto next = fuzz::Next<int(*) a_params>(#a_name);                                       \
        return next a_args;                                                                                  \
    }

VPE_PATH_CALL(creat, (const char* a_path, mode_t a_mode), (a_path, a_mode), fuzz::Refuse(a_path))
VPE_PATH_CALL(creat64, (const char* a_path, mode_t a_mode), (a_path, a_mode), fuzz::Refuse(a_path))
VPE_PATH_CALL(mkdir, (const char* a_path, mode_t a_mode), (a_path, a_mode), fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(rmdir, (const char* a_path), (a_path), fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(unlink, (const char* a_path), (a_path), fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(remove, (const char* a_path), (a_path), fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(truncate, (const char* a_path, off_t a_size), (a_path, a_size), fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(rename, (const char* a_from, const char* a_to), (a_from, a_to),
              fuzz::Refuse(a_from) || fuzz::Refuse(a_to), noexcept)
VPE_PATH_CALL(link, (const char* a_from, const char* a_to), (a_from, a_to),
              fuzz::Refuse(a_from) || fuzz::Refuse(a_to), noexcept)
VPE_PATH_CALL(symlink, (const char* a_target, const char* a_link), (a_target, a_link), fuzz::Refuse(a_link),
              noexcept)
VPE_PATH_CALL(mkdirat, (int a_dir, const char* a_path, mode_t a_mode), (a_dir, a_path, a_mode),
              (a_dir == AT_FDCWD || a_path[0] == '/') && fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(unlinkat, (int a_dir, const char* a_path, int a_flags), (a_dir, a_path, a_flags),
              (a_dir == AT_FDCWD || a_path[0] == '/') && fuzz::Refuse(a_path), noexcept)
VPE_PATH_CALL(renameat, (int a_fromDir, const char* a_from, int a_toDir, const char* a_to),
              (a_fromDir, a_from, a_toDir, a_to),
              ((a_fromDir == AT_FDCWD || a_from[0] == '/') && fuzz::Refuse(a_from)) ||
                  ((a_toDir == AT_FDCWD || a_to[0] == '/') && fuzz::Refuse(a_to)),
              noexcept)
}
