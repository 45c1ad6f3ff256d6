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

namespace fuzz {
namespace {

std::string g_folder; // canonical, with a trailing '/'
std::atomic<int> g_depth{0};
std::atomic<unsigned long> g_refused{0};

// Lexically normalised absolute form of the path, with the links of its existing part resolved.
bool Inside(const char* a_path)
{
    if (!a_path) {
        return true;
    }
    std::error_code ec;
    std::filesystem::path path(a_path);
    if (path.is_relative()) {
        path = std::filesystem::current_path(ec) / path;
    }
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    const std::string text = (ec ? path.lexically_normal() : resolved).string() + "/";
    return text.compare(0, g_folder.size(), g_folder) == 0;
}

// Set while this thread checks a path: the checks themselves call the library and run unconfined, on
// their own thread only, so other threads stay confined meanwhile.
thread_local bool t_checking = false;

bool Refuse(const char* a_path)
{
    if (t_checking || g_depth.load(std::memory_order_relaxed) == 0 || g_folder.empty()) {
        return false;
    }
    t_checking = true;
    const bool inside = Inside(a_path);
    t_checking = false;
    if (inside) {
        return false;
    }
    g_refused.fetch_add(1, std::memory_order_relaxed);
    errno = EACCES;
    return true;
}

template <class Fn> Fn Next(const char* a_name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, a_name));
}

} // namespace

void SetConfinement(const std::filesystem::path& a_folder)
{
    g_folder = std::filesystem::weakly_canonical(a_folder).string();
    if (g_folder.empty() || g_folder.back() != '/') {
        g_folder += '/';
    }
}

Confined::Confined()
{
    g_depth.fetch_add(1);
}

Confined::~Confined()
{
    g_depth.fetch_sub(1);
}

unsigned long RefusedCalls()
{
    return g_refused.load();
}

} // namespace fuzz

// The C library's file calls, each checked first.
extern "C" {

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
