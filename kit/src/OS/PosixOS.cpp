// The POSIX backend of the OS layer. Whatever only the game process knows (module base, folders,
// message boxes, fault injection) comes from the host-services table the process exports.

#include "OS/OS.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "OS/HostServices.h"

namespace OS {
namespace {

// Finds the host's table. The exported function is looked up once, on the first call, and a null
// result is kept as well, so the host must export it before anything here runs. The table itself
// is asked for anew on each call.
const VPE_HostServices* Host()
{
    static const VPE_GetHostServicesFn lookup = [] {
        void* symbol = ::dlsym(RTLD_DEFAULT, VPE_HostServicesSymbol);
        VPE_GetHostServicesFn fn = nullptr;
        static_assert(sizeof(fn) == sizeof(symbol));
        // Copies the bits because a data pointer and a function pointer are different kinds of
        // pointer in C++; the assertion above guarantees that the sizes agree.
        std::memcpy(&fn, &symbol, sizeof(fn));
        return fn;
    }();
    return lookup ? lookup() : nullptr;
}

// The host's entry, or null when the host or the entry is missing.
template <class Fn> Fn HostEntry(Fn VPE_HostServices::*a_member)
{
    const auto* host = Host();
    return host ? host->*a_member : nullptr;
}

// Asks the host whether the named call should fail this time. Without a host, or without that
// entry, the answer is false and the real call goes ahead.
bool HostFails(const char* a_call)
{
    const auto fail = HostEntry(&VPE_HostServices::failCall);
    return fail && fail(a_call);
}

// ---- page protection ----

constexpr std::uintptr_t kAllocationGranularity = 0x10000;

// Falls back to 4 KiB when the system gives no size. The callers build masks with page - 1, which
// works because a page size is a power of two.
std::uintptr_t PageSize()
{
    static const auto size = [] {
        const long value = ::sysconf(_SC_PAGESIZE);
        return value > 0 ? static_cast<std::uintptr_t>(value) : std::uintptr_t{0x1000};
    }();
    return size;
}

// One mapping as the half-open range [begin, end), with its PROT_ bits.
struct Region
{
    std::uintptr_t begin;
    std::uintptr_t end;
    int prot;
};

// Reads until the kernel reports the end, since a /proc file does not tell its length beforehand.
// An interrupted read is repeated; any other error ends the loop with the text read so far. A
// failed open gives an empty text, which later counts as nothing being mapped.
std::string ReadProcMaps()
{
    std::string text;
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The mappings of the process, in address order, as the kernel reports them.
std::vector<Region> MappedRegions()
{
    std::vector<Region> regions;
    const std::string text = ReadProcMaps();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) {
            eol = text.size();
        }
        const char* line = text.data() + pos;
        const char* last = text.data() + eol;
        pos = eol + 1;

        // A line such as "7f1000-7f3000 r-xp ..." gives begin 0x7f1000, end 0x7f3000 and read plus
        // execute. from_chars returns the place where the number stopped, so the '-' and the blank
        // are checked there; a line of another shape is skipped.
        Region region{};
        auto [dash, ec1] = std::from_chars(line, last, region.begin, 16);
        if (ec1 != std::errc{} || dash == last || *dash != '-') {
            continue;
        }
        auto [space, ec2] = std::from_chars(dash + 1, last, region.end, 16);
        // At least four characters must be left, the blank and three permission letters, because
        // perms[0] to perms[2] are read below.
        if (ec2 != std::errc{} || last - space < 4 || *space != ' ') {
            continue;
        }
        const char* perms = space + 1;
        region.prot = (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) |
                      (perms[2] == 'x' ? PROT_EXEC : 0);
        regions.push_back(region);
    }
    return regions;
}

// Protection of the page at a_page, when [a_page, a_end) is mapped without a gap.
std::optional<int> SpanProtection(std::uintptr_t a_page, std::uintptr_t a_end)
{
    const auto regions = MappedRegions();
    auto it = std::find_if(regions.begin(), regions.end(), [&](const Region& a_region) {
        return a_region.begin <= a_page && a_page < a_region.end;
    });
    if (it == regions.end()) {
        return std::nullopt;
    }
    const int first = it->prot;
    std::uintptr_t covered = it->end;
    // Walks over neighbouring mappings until the span is covered. For a span 0x2000 to 0x5000 and
    // a first mapping that ends at 0x3000, the next one must begin at exactly 0x3000, otherwise
    // there is a gap and no answer. Protections may differ along the way; the first page's is
    // returned, as the Windows call reports it.
    while (covered < a_end) {
        ++it;
        if (it == regions.end() || it->begin != covered) {
            return std::nullopt;
        }
        covered = it->end;
    }
    return first;
}

// The values are compared whole, not bit by bit, so a protection outside this list has no
// counterpart and makes VirtualProtect fail.
std::optional<int> ToPosix(std::uint32_t a_protection)
{
    switch (a_protection) {
    case kNoAccess:
        return PROT_NONE;
    case kReadOnly:
        return PROT_READ;
    case kReadWrite:
        return PROT_READ | PROT_WRITE;
    case kExecute:
        return PROT_EXEC;
    case kExecuteRead:
        return PROT_READ | PROT_EXEC;
    case kExecuteReadWrite:
        return PROT_READ | PROT_WRITE | PROT_EXEC;
    default:
        return std::nullopt;
    }
}

// Execute is tested first because Windows has separate constants for executable pages. Write
// access implies read access in the result, with or without execute.
std::uint32_t ToWindows(int a_prot)
{
    const bool write = (a_prot & PROT_WRITE) != 0;
    if (a_prot & PROT_EXEC) {
        return write ? kExecuteReadWrite : (a_prot & PROT_READ) ? kExecuteRead : kExecute;
    }
    // Windows has no write-only pages
    return write ? kReadWrite : (a_prot & PROT_READ) ? kReadOnly : kNoAccess;
}

// ---- paths and files ----

// The game folder's text appended to a_out: the host's, else the process's current folder, else ".".
void AppendWorkingDirectory(std::string& a_out)
{
    // A null or empty text from the host counts as no answer and falls through to getcwd.
    if (const auto folder = HostEntry(&VPE_HostServices::workingDirectory)) {
        if (const char* text = folder(); text && *text) {
            a_out += text;
            return;
        }
    }
    char current[PATH_MAX];
    a_out += ::getcwd(current, sizeof(current)) ? current : ".";
}

// A text with an embedded NUL names no file the host can open.
bool IsValidPathText(std::string_view a_text)
{
    return a_text.find('\0') == std::string_view::npos;
}

// ---- profile strings ----

constexpr std::string_view kBlanks = " \t";

// Returns a view into the argument, so the result lives no longer than the text behind it. Only
// blanks and tabs are cut, which is why SplitIni takes the '\r' off a line first.
std::string_view Trim(std::string_view a_text)
{
    const auto first = a_text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = a_text.find_last_not_of(kBlanks);
    return a_text.substr(first, last - first + 1);
}

// Folds A to Z only, independent of the locale; bytes of a UTF-8 letter outside ASCII have to
// match exactly.
bool EqualsNoCase(std::string_view a_left, std::string_view a_right)
{
    return a_left.size() == a_right.size() &&
           std::equal(a_left.begin(), a_left.end(), a_right.begin(), [](char a_l, char a_r) {
               const auto lower = [](char a_c) {
                   return a_c >= 'A' && a_c <= 'Z' ? static_cast<char>(a_c + 32) : a_c;
               };
               return lower(a_l) == lower(a_r);
           });
}

// One line of an INI file: its text without the line end, and the line end as it was.
struct IniLine
{
    // The views of a line point into the text given to SplitIni, or to literals for the line end,
    // so that text must outlive the lines.
    std::string_view text;
    std::string_view ending;

    enum class Kind
    {
        kOther, // blank, comment or a line without '='
        kSection,
        kKey,
    };
    Kind kind{Kind::kOther};
    std::string_view name;  // section name or key
    std::string_view value; // trimmed, quotes kept
};

// Cuts a file into lines and classifies each one. Text plus ending of all lines, put together
// again, is the input byte for byte; WritePrivateProfileString depends on this to leave other
// lines untouched. An empty input gives no lines.
std::vector<IniLine> SplitIni(std::string_view a_content)
{
    std::vector<IniLine> lines;
    std::size_t pos = 0;
    while (pos < a_content.size()) {
        std::size_t eol = a_content.find('\n', pos);
        IniLine line;
        if (eol == std::string_view::npos) {
            line.text = a_content.substr(pos);
            pos = a_content.size();
        } else {
            line.text = a_content.substr(pos, eol - pos);
            line.ending = "\n";
            pos = eol + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
            line.ending = line.ending.empty() ? std::string_view("\r") : std::string_view("\r\n");
        }

        auto body = Trim(line.text);
        // The mark is skipped for parsing only and stays in line.text, so a rewrite keeps it.
        // Without this step a section header on the first line would not be recognized.
        if (lines.empty() && body.starts_with("\xEF\xBB\xBF")) {
            body = Trim(body.substr(3)); // a UTF-8 byte order mark
        }
        if (body.empty() || body.front() == ';') {
            // blank or comment
        } else if (body.front() == '[') {
            line.kind = IniLine::Kind::kSection;
            const auto close = body.find(']');
            // For "[Main]" the bracket is found at 5, so four characters from 1 give "Main".
            // Without a closing bracket the rest of the line is the name.
            line.name =
                Trim(body.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        } else if (const auto equals = body.find('='); equals != std::string_view::npos) {
            line.kind = IniLine::Kind::kKey;
            // The first '=' divides the line: "a=b=c" is key "a" with value "b=c". A ';' behind
            // the value is part of the value.
            line.name = Trim(body.substr(0, equals));
            line.value = Trim(body.substr(equals + 1));
        }
        lines.push_back(line);
    }
    return lines;
}

// Only the first section of a name counts: a later section of the same name is neither read nor written.
struct KeyPosition
{
    std::optional<std::size_t> section;    // header of the first section of that name
    std::optional<std::size_t> key;        // first line of the key within that section
    std::optional<std::size_t> sectionEnd; // last non-blank line of that section
};

// Finds the place of a key in one pass, ignoring the case of both names. The three results tell a
// writer what to do: key set means replace the line, only section set means insert after
// sectionEnd, nothing set means append a new section.
KeyPosition FindKey(const std::vector<IniLine>& a_lines, std::string_view a_section, std::string_view a_key)
{
    KeyPosition found;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < a_lines.size(); ++i) {
        const auto& line = a_lines[i];
        if (line.kind == IniLine::Kind::kSection) {
            // Once a section was found this becomes false at the next header, even one with the
            // same name, which ends the search area.
            inFirstSection = !found.section && EqualsNoCase(line.name, a_section);
            if (inFirstSection) {
                found.section = i;
                found.sectionEnd = i;
            }
            continue;
        }
        if (!inFirstSection) {
            continue;
        }
        // Comments count, blank lines do not, so a new key lands right below the section's last
        // text and before the blank lines that separate it from the next section.
        if (!Trim(line.text).empty()) {
            found.sectionEnd = i;
        }
        if (line.kind == IniLine::Kind::kKey && !found.key && EqualsNoCase(line.name, a_key)) {
            found.key = i;
        }
    }
    return found;
}

// Removes one pair of equal quotes. "a' keeps both marks because they differ, and a single quote
// character stays because a pair needs two.
std::string_view Unquote(std::string_view a_value)
{
    if (a_value.size() >= 2 && (a_value.front() == '"' || a_value.front() == '\'') &&
        a_value.back() == a_value.front()) {
        return a_value.substr(1, a_value.size() - 2);
    }
    return a_value;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& a_path)
{
    std::ifstream in(a_path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Checks the input, not content: inserting from an empty file sets the fail bit of the output
    // stream, and an empty file is a valid result here.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}

// Profile files are read and rewritten whole; one lock keeps writers of this process apart.
std::mutex& ProfileLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

// Returns 0 without a host, so a caller has to treat 0 as an unknown module base.
std::uintptr_t GetModuleHandle()
{
    const auto base = HostEntry(&VPE_HostServices::moduleBase);
    return base ? base() : 0;
}

// Mimics the Windows call with mprotect: translate the protection, widen the range to whole pages,
// query the old state, then change it. The old protection is written on success only, and a null
// oldProtect is accepted.
bool VirtualProtect(void* address, std::size_t size, std::uint32_t newProtect, std::uint32_t* oldProtect)
{
    if (HostFails("VirtualProtect")) {
        return false;
    }
    const auto prot = ToPosix(newProtect);
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    // A size of 0 counts as one byte, so the page that holds the address is still changed.
    const auto span = std::max<std::size_t>(size, 1);
    if (!prot || !address || start > UINTPTR_MAX - span) {
        return false;
    }
    const auto page = PageSize();
    // With 4 KiB pages, 4 bytes at 0x1FFE have their last byte at 0x2001, so first is 0x1000 and
    // end is 0x3000: two pages change.
    const std::uintptr_t first = start & ~(page - 1);
    const std::uintptr_t last = start + span - 1;
    // Keeps the addition of one page below from wrapping around at the top of the address space.
    if (last > UINTPTR_MAX - page) {
        return false;
    }
    const std::uintptr_t end = (last & ~(page - 1)) + page;

    // POSIX reports no previous protection: the kernel's mapping list is the query
    const auto previous = SpanProtection(first, end);
    // The query has to come before mprotect, which would replace the answer. A gap in the range
    // also stops the call here, before a part of the pages has been changed.
    if (!previous) {
        return false;
    }
    if (::mprotect(reinterpret_cast<void*>(first), end - first, *prot) != 0) {
        return false;
    }
    if (oldProtect) {
        *oldProtect = ToWindows(*previous);
    }
    return true;
}

// An unmapped address gives kNoAccess, the same as a mapped page without access. Each call reads
// the kernel's mapping list anew, so it is costly in a loop.
std::uint32_t QueryProtection(const void* address)
{
    const auto page = reinterpret_cast<std::uintptr_t>(address) & ~(PageSize() - 1);
    const auto prot = SpanProtection(page, page + 1);
    return prot ? ToWindows(*prot) : kNoAccess;
}

// Answers from the protection of the pages holding the first and the last byte. Address 0, size 0
// and a range that would wrap give false before any lookup. Execute-only pages count as not
// readable.
bool IsReadable(std::uintptr_t a_address, std::size_t a_size)
{
    const auto readable = [](std::uintptr_t a_byte) {
        const auto protection = QueryProtection(reinterpret_cast<const void*>(a_byte));
        return protection != kNoAccess && protection != kExecute;
    };
    return a_address != 0 && a_size != 0 && a_address <= UINTPTR_MAX - a_size && readable(a_address) &&
           readable(a_address + a_size - 1);
}

// Searches for free address space near nearAddress and maps a readable, writable and executable
// block there. Candidates are tried from the nearest outward, and null means that none in reach
// was free. The block is not tracked here, so it stays mapped unless the caller unmaps it.
void* VirtualAllocNear(std::uintptr_t nearAddress, std::size_t size)
{
    // a rel32 reaches +-2 GiB; keep the whole block inside that window
    constexpr std::uintptr_t kReach = 0x80000000u - kAllocationGranularity;
    const auto page = PageSize();
    // With this limit the rounded length cannot exceed kReach, so the subtraction kReach - length
    // below does not wrap.
    if (size == 0 || size > kReach - page) {
        return nullptr;
    }
    // Rounds up to whole pages: 5000 bytes become 8192 with 4 KiB pages.
    const std::uintptr_t length = (size + page - 1) & ~(page - 1);
    // Rounding down moves the anchor by less than 64 KiB from nearAddress. kReach is one granule
    // short of 2 GiB, which makes up for this.
    const std::uintptr_t anchor = nearAddress & ~(kAllocationGranularity - 1);
    // The lower limit is at least one granule, so address 0 is not a candidate.
    const std::uintptr_t lowest = anchor > kReach ? anchor - kReach : kAllocationGranularity;
    // the block's last possible start
    const std::uintptr_t highest =
        anchor <= UINTPTR_MAX - kReach ? anchor + (kReach - length) : (UINTPTR_MAX - length) & ~(page - 1);
    const auto inReach = [&](std::uintptr_t a_start) { return a_start >= lowest && a_start <= highest; };

    const auto tryAt = [&](std::uintptr_t a_hint) -> void* {
        // MAP_FIXED_NOREPLACE makes the call fail when something is mapped there already; plain
        // MAP_FIXED would silently replace that mapping.
        void* result = ::mmap(reinterpret_cast<void*>(a_hint), length, PROT_READ | PROT_WRITE | PROT_EXEC,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (result == MAP_FAILED) {
            return nullptr;
        }
        // kernels without MAP_FIXED_NOREPLACE take the address as a hint
        if (!inReach(reinterpret_cast<std::uintptr_t>(result))) {
            ::munmap(result, length);
            return nullptr;
        }
        return result;
    };

    // step outward from the anchor, above and below, one allocation granule at a time
    const std::uintptr_t roomAbove = highest >= anchor ? highest - anchor : 0;
    const std::uintptr_t roomBelow = anchor >= lowest ? anchor - lowest : 0;
    // Kept apart from roomBelow, which is 0 both when the anchor is the lowest start and when it
    // lies below it.
    const bool canGoBelow = anchor >= lowest;
    // For an anchor of 0x140000000 the order is 0x140000000, 0x140010000, 0x13FFF0000, 0x140020000
    // and so on. Step 0 is tried once, in the upper branch, and the loop ends when both directions
    // are used up.
    for (std::uintptr_t step = 0; step <= roomAbove || (canGoBelow && step <= roomBelow);
         step += kAllocationGranularity) {
        if (step <= roomAbove && anchor + step >= lowest) {
            if (void* result = tryAt(anchor + step)) {
                return result;
            }
        }
        if (canGoBelow && step != 0 && step <= roomBelow) {
            if (void* result = tryAt(anchor - step)) {
                return result;
            }
        }
    }
    return nullptr;
}

namespace {

// NativePath's text appended to a_out, built without a path object (so without storage of its own): the
// separators turned, a leading "./" dropped, a relative path joined to the game folder with one "/".
void AppendNativePath(std::string& a_out, std::string_view windowsPath)
{
    // a_out may hold text already, so its length is kept to tell later whether the folder added
    // anything.
    const std::size_t start = a_out.size();
    const auto appendTurned = [&](std::string_view a_text) {
        const std::size_t from = a_out.size();
        a_out += a_text;
        // Turns the appended part only; what stood in a_out before, such as the game folder, is
        // left alone.
        std::replace(a_out.begin() + static_cast<std::ptrdiff_t>(from), a_out.end(), '\\', '/');
    };
    if (!windowsPath.empty() && (windowsPath.front() == '\\' || windowsPath.front() == '/')) {
        appendTurned(windowsPath);
        return;
    }
    // With the game folder "/game", the path ".\.\Data\a.ini" loses both leading ".\" and becomes
    // "/game/Data/a.ini". A leading ".." is not touched.
    while (windowsPath.size() >= 2 && windowsPath[0] == '.' &&
           (windowsPath[1] == '/' || windowsPath[1] == '\\')) {
        windowsPath.remove_prefix(2);
    }
    AppendWorkingDirectory(a_out);
    if (windowsPath.empty()) {
        return;
    }
    if (a_out.size() > start && a_out.back() != '/') {
        a_out += '/';
    }
    appendTurned(windowsPath);
}

// Tells whether the file is the program or a library loaded in this process. Device and inode are
// compared instead of names, so a link or another spelling of the path is recognized too. A path
// that cannot be examined gives false.
bool IsLoadedModuleAt(const char* a_path)
{
    struct stat target
    {
    };
    if (::stat(a_path, &target) != 0) {
        return false;
    }
    struct Search
    {
        const struct stat* target;
        bool found;
    } search{&target, false};
    ::dl_iterate_phdr(
        [](dl_phdr_info* a_info, std::size_t, void* a_search) {
            auto& found = *static_cast<Search*>(a_search);
            // The main program is listed with an empty name, so its file is reached through
            // /proc/self/exe.
            const char* name = a_info->dlpi_name && *a_info->dlpi_name ? a_info->dlpi_name : "/proc/self/exe";
            struct stat module
            {
            };
            found.found = ::stat(name, &module) == 0 && module.st_dev == found.target->st_dev &&
                          module.st_ino == found.target->st_ino;
            // A nonzero result ends the iteration, so a match is not overwritten by the next
            // module.
            return found.found ? 1 : 0;
        },
        &search);
    return search.found;
}

// The block buffer of the last text file closed on this thread, kept for the next one so that writing
// a file takes no storage of its own; a file opened while another is open on the thread takes new.
thread_local std::string t_spareBlock;

} // namespace

std::filesystem::path NativePath(std::string_view windowsPath)
{
    std::string text;
    AppendNativePath(text, windowsPath);
    return std::filesystem::path(std::move(text));
}

FileKind GetFileKind(std::string_view windowsPath)
{
    if (!IsValidPathText(windowsPath)) {
        return FileKind::kNotFound;
    }
    struct stat status
    {
    };
    // Follows symbolic links, so the kind is that of the target. Errors that mean no such name can
    // be found become kNotFound; others, such as a denied folder, become kError.
    if (::stat(NativePath(windowsPath).c_str(), &status) != 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
            return FileKind::kNotFound;
        default:
            return FileKind::kError;
        }
    }
    if (S_ISREG(status.st_mode)) {
        return FileKind::kRegular;
    }
    if (S_ISDIR(status.st_mode)) {
        return FileKind::kDirectory;
    }
    return FileKind::kOther;
}

bool IsLoadedModule(const std::filesystem::path& path)
{
    return IsLoadedModuleAt(path.c_str());
}

// Opens the file for appending and creates it if needed. A path with a NUL, a failure asked for by
// the host or the file of a loaded module leaves nothing open; the caller learns this from IsOpen.
TextFile::TextFile(std::string_view windowsPath)
{
    if (!IsValidPathText(windowsPath) || HostFails("OpenTextFile")) {
        return;
    }
    // the path's text is built in the block buffer, which is empty until the first line
    block_.swap(t_spareBlock);
    block_.clear();
    AppendNativePath(block_, windowsPath);
    if (!IsLoadedModuleAt(block_.c_str())) {
        // the line ends are written here, as the Windows text mode writes them; lines reach the file in
        // blocks, each in one write
        handle_ = ::open(block_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    }
    // Removes the path text, which would otherwise be written in front of the first line. This
    // must stay behind the open, which still reads the path from the buffer.
    block_.clear();
    // WriteLine flushes once kBlockSize is reached, so the second half gives a nearly full block
    // room for one more line without growing.
    if (handle_ >= 0 && block_.capacity() < kBlockSize * 2) {
        block_.reserve(kBlockSize * 2);
    }
}

// Writes what is left but cannot report an error; a caller that needs the outcome calls Close
// first. After Close the handle is -1 and the block empty, so nothing is written or closed twice.
TextFile::~TextFile()
{
    Flush();
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
    KeepBlock();
}

void TextFile::KeepBlock()
{
    // a buffer that a huge line grew past its usual size is given back instead
    if (block_.capacity() <= 2 * kBlockSize && block_.capacity() > t_spareBlock.capacity()) {
        block_.swap(t_spareBlock);
    }
}

// Writes the block and empties it in every case, so after a failure the text is dropped instead of
// piling up.
void TextFile::Flush()
{
    if (!block_.empty() && handle_ >= 0 && !failed_) {
        const char* data = block_.data();
        std::size_t left = block_.size();
        // write may take fewer bytes than offered, so the loop goes on with the rest.
        // Interruptions are repeated; any other failure sets failed_, which stops later writes and
        // makes Close return false.
        while (left > 0) {
            const ssize_t written = ::write(static_cast<int>(handle_), data, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                failed_ = true;
                break;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    block_.clear();
}

bool TextFile::IsOpen() const
{
    return handle_ >= 0;
}

void TextFile::WriteLine(std::string_view line)
{
    if (handle_ < 0 || failed_) {
        return;
    }
    if (HostFails("WriteTextFile")) {
        // the lines before this one stay
        Flush();
        // Set after the flush, because Flush writes nothing once failed_ is true.
        failed_ = true;
        return;
    }
    std::size_t start = 0;
    // Each '\n' inside the text becomes "\r\n", so "a\nb" is stored as "a\r\nb\r\n". An empty line
    // stores just the line end.
    for (std::size_t lf = line.find('\n'); lf != std::string_view::npos; lf = line.find('\n', start)) {
        block_.append(line.data() + start, lf - start);
        block_.append("\r\n", 2);
        start = lf + 1;
    }
    block_.append(line.data() + start, line.size() - start);
    block_.append("\r\n", 2);
    if (block_.size() >= kBlockSize) {
        Flush();
    }
}

// Returns true only if the blocks were written, the descriptor closed without error and the host
// asked for no failure. A file that is not open, including one closed before, gives false.
bool TextFile::Close()
{
    if (handle_ < 0) {
        return false;
    }
    Flush();
    // Asked before the real close but evaluated after it, so an injected failure does not leak the
    // descriptor.
    const bool injected = HostFails("CloseTextFile");
    const bool closed = ::close(static_cast<int>(handle_)) == 0;
    // Keeps the destructor from closing the number again, which may belong to another file by
    // then.
    handle_ = -1;
    KeepBlock();
    return closed && !failed_ && !injected;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    std::string_view windowsPath)
{
    const auto fit = [bufferSize](std::string_view a_text) {
        // bufferSize counts the terminating NUL as on Windows: with 4, "hello" comes back as
        // "hel", and with 0 or 1 the result is empty.
        return std::string(a_text.substr(0, bufferSize > 0 ? bufferSize - 1 : 0));
    };
    // the Windows call drops trailing blanks of the default
    const auto fallback = [&] {
        const auto last = defaultValue.find_last_not_of(kBlanks);
        return fit(last == std::string_view::npos ? std::string_view{} : defaultValue.substr(0, last + 1));
    };
    if (!IsValidPathText(windowsPath)) {
        return fallback();
    }

    std::optional<std::string> content;
    {
        // The lock covers the reading only; the parsing below works on this call's own copy.
        std::lock_guard lock(ProfileLock());
        content = ReadWholeFile(NativePath(windowsPath));
    }
    if (!content) {
        return fallback();
    }
    // The lines are views into content, which therefore has to stay alive and unchanged until the
    // return.
    const auto lines = SplitIni(*content);
    const auto found = FindKey(lines, section, key);
    if (!found.key) {
        return fallback();
    }
    // The quotes go before the length limit is applied. A key that exists with an empty value
    // gives an empty text, not the default.
    return fit(Unquote(lines[*found.key].value));
}

// Rewrites the whole file with one key changed: read, find the place, build the new text, write a
// temporary file and rename it over the old one. A failure at any of these steps returns false and
// leaves the old file in place.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view windowsPath)
{
    if (!IsValidPathText(windowsPath)) {
        return false;
    }
    const auto path = NativePath(windowsPath);
    if (IsLoadedModule(path)) {
        return false;
    }
    // Held from the reading to the rename. Otherwise two threads could both start from the same
    // old text, and the later rename would drop the other's change.
    std::lock_guard lock(ProfileLock());

    std::string content;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto existing = ReadWholeFile(path);
        if (!existing) {
            // A file that exists but cannot be read ends the call; going on with an empty text
            // would wipe its other settings. A file that does not exist starts empty.
            return false;
        }
        content = std::move(*existing);
    }

    const auto lines = SplitIni(content);
    const auto found = FindKey(lines, section, key);
    // the lines the write makes end as the Windows call ends them; every other line stays as it was
    const std::string_view newline = "\r\n";
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    std::string result;
    result.reserve(content.size() + keyLine.size() + section.size() + 8);
    const auto append = [&](const IniLine& a_line) {
        result.append(a_line.text);
        result.append(a_line.ending);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The old line is replaced as a whole, including its line end.
        if (found.key && i == *found.key) {
            result.append(keyLine);
            result.append(newline);
            continue;
        }
        append(lines[i]);
        // Writing y=2 to section A of "[A]\nx=1\n\n[B]\n" puts "y=2\r\n" after x=1 and before the
        // blank line.
        if (!found.key && found.sectionEnd && i == *found.sectionEnd) {
            // The last line of a file may have no line end; without this the new key would be
            // glued to it.
            if (lines[i].ending.empty()) {
                result.append(newline);
            }
            result.append(keyLine);
            result.append(newline);
        }
    }
    // The section is new, so header and key go to the end of the file, starting on a line of their
    // own.
    if (!found.section) {
        if (!result.empty() && result.back() != '\n') {
            result.append(newline);
        }
        result.append("[").append(section).append("]").append(newline);
        result.append(keyLine).append(newline);
    }

    // a reader never sees a half-written file: the new content replaces the file in one rename
    auto temporary = path;
    // Lies beside the target, so both are on the same file system, which a rename needs. The name
    // is fixed per target; ProfileLock keeps two threads from using it together.
    temporary += ".vpe-write";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(result.data(), static_cast<std::streamsize>(result.size()));
        // Closing flushes the stream's buffer, so a full disk may show up only here; the check has
        // to come after it.
        out.close();
        if (out.fail()) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// Without a host the result is 0, which reads as a key that is neither pressed nor toggled.
std::int16_t GetKeyState(int virtualKey)
{
    const auto state = HostEntry(&VPE_HostServices::keyState);
    return state ? state(virtualKey) : std::int16_t{0};
}

void MessageBox(std::string_view text, std::string_view caption)
{
    // The host takes NUL-terminated texts, which a string_view does not promise, so both are
    // copied.
    const std::string textZ(text);
    const std::string captionZ(caption);
    if (const auto box = HostEntry(&VPE_HostServices::messageBox)) {
        box(textZ.c_str(), captionZ.c_str());
        return;
    }
    std::fprintf(stderr, "%s: %s\n", captionZ.c_str(), textZ.c_str());
    std::fflush(stderr);
}

void ExitProcess(unsigned code)
{
    if (const auto exitHost = HostEntry(&VPE_HostServices::exitProcess)) {
        exitHost(code);
    }
    // the host's handler must not return; when there is none (or it does), exit here
    std::exit(static_cast<int>(code));
}

// An empty path means that there is no such folder. A host that offers the entry has the last
// word: its null gives an empty path and HOME is not tried.
std::filesystem::path GetDocumentsFolder()
{
    if (const auto documents = HostEntry(&VPE_HostServices::documentsFolder)) {
        const char* text = documents();
        return text ? std::filesystem::path(text) : std::filesystem::path();
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        return {};
    }
    auto folder = std::filesystem::path(home) / "Documents";
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

void OutputDebugString(std::string_view text)
{
    // The variable is read once, at the first call. Any nonempty value turns the output on, even
    // "0".
    static const bool enabled = [] {
        const char* flag = std::getenv("VPE_DEBUG_OUTPUT");
        return flag && *flag;
    }();
    if (enabled) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

std::chrono::system_clock::time_point WallClockNow()
{
    if (const auto clock = HostEntry(&VPE_HostServices::wallClockMillis)) {
        // The host's number is taken as milliseconds since the system clock's epoch, so the host
        // can set the time the program sees.
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(clock()));
    }
    return std::chrono::system_clock::now();
}

// Not tied to the host's clock and does not jump when the system time is set. The starting point
// is arbitrary, so only differences between two results have a meaning.
std::int64_t SteadyClockNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::tm LocalTime(std::time_t time)
{
    std::tm result{};
    // This variant fills the caller's structure instead of a shared one, so threads do not
    // overwrite each other's result. A time that cannot be converted gives a zeroed structure.
    if (!::localtime_r(&time, &result)) {
        return std::tm{};
    }
    return result;
}

} // namespace OS
