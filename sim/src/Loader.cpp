#include "Loader.h"
#include "Text.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <fstream>
#include <ios>
#include <iterator>
#include <limits>
#include <system_error>

#include "GameImpl.h"
#include "ModuleImage.h"
#include "REL/IDDatabase.h"
#include "REL/Version.h"

namespace sim::detail {
namespace {

constexpr const char* kLoaderName = "SFSE";
constexpr std::size_t kPoolSize = 0x10000;
constexpr std::size_t kPoolAlignment = 16;

constexpr std::string_view kNoVersionData = "no version data";
constexpr std::string_view kNotALibrary = "couldn't load plugin (not an ELF64 shared library)";

std::string RecordName(const SFSE::PluginVersionData& a_record)
{
    const auto* end = std::find(std::begin(a_record.name), std::end(a_record.name), '\0');
    return std::string(std::begin(a_record.name), end);
}

// ---- the ELF reader: reads only the parts it needs, every read bounds-checked against the file

class LibraryFile
{
public:
    explicit LibraryFile(const std::filesystem::path& a_path) : in_(a_path, std::ios::binary)
    {
        std::error_code ec;
        const auto size = std::filesystem::file_size(a_path, ec);
        size_ = ec ? 0 : size;
    }

    bool IsOpen() const { return static_cast<bool>(in_); }

    bool Holds(std::uint64_t a_offset, std::uint64_t a_length) const
    {
        return a_offset <= size_ && a_length <= size_ - a_offset;
    }

    bool Read(std::uint64_t a_offset, void* a_out, std::uint64_t a_length)
    {
        if (!Holds(a_offset, a_length) ||
            a_length > static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max())) {
            return false;
        }
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(a_offset));
        in_.read(static_cast<char*>(a_out), static_cast<std::streamsize>(a_length));
        return static_cast<bool>(in_);
    }

    template <class T> std::optional<T> At(std::uint64_t a_offset)
    {
        T value;
        return Read(a_offset, &value, sizeof(T)) ? std::optional<T>(value) : std::nullopt;
    }

    std::optional<std::vector<char>> Bytes(std::uint64_t a_offset, std::uint64_t a_length)
    {
        if (!Holds(a_offset, a_length)) {
            return std::nullopt;
        }
        std::vector<char> bytes(a_length);
        return Read(a_offset, bytes.data(), a_length) ? std::optional(std::move(bytes)) : std::nullopt;
    }

private:
    std::ifstream in_;
    std::uint64_t size_{0};
};

// The defined, exported symbol of that name in the dynamic symbol table.
std::optional<Elf64_Sym> FindDynamicSymbol(LibraryFile& a_file, const std::vector<Elf64_Shdr>& a_sections,
                                           std::string_view a_name)
{
    for (const auto& table : a_sections) {
        if (table.sh_type != SHT_DYNSYM || table.sh_entsize < sizeof(Elf64_Sym) ||
            table.sh_link >= a_sections.size()) {
            continue;
        }
        const auto& stringTable = a_sections[table.sh_link];
        const auto symbols = a_file.Bytes(table.sh_offset, table.sh_size);
        const auto strings = stringTable.sh_type == SHT_STRTAB
                                 ? a_file.Bytes(stringTable.sh_offset, stringTable.sh_size)
                                 : std::nullopt;
        if (!symbols || !strings) {
            continue;
        }
        const std::uint64_t count = table.sh_size / table.sh_entsize;
        for (std::uint64_t i = 0; i < count; ++i) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, symbols->data() + i * table.sh_entsize, sizeof(symbol));
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings->size()) {
                continue;
            }
            const unsigned binding = ELF64_ST_BIND(symbol.st_info);
            const unsigned visibility = ELF64_ST_VISIBILITY(symbol.st_other);
            if ((binding != STB_GLOBAL && binding != STB_WEAK) ||
                (visibility != STV_DEFAULT && visibility != STV_PROTECTED)) {
                continue;
            }
            const char* text = strings->data() + symbol.st_name;
            const std::size_t room = strings->size() - symbol.st_name;
            const std::size_t length = ::strnlen(text, room);
            if (length < room && std::string_view(text, length) == a_name) {
                return symbol;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<SFSE::PluginVersionData, std::string> ReadVersionRecord(const std::filesystem::path& a_library)
{
    LibraryFile file(a_library);
    if (!file.IsOpen()) {
        return std::string("couldn't load plugin (the file cannot be read)");
    }
    const auto header = file.At<Elf64_Ehdr>(0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
        header->e_type != ET_DYN) {
        return std::string(kNotALibrary);
    }
    if (header->e_shnum == 0 || header->e_shentsize < sizeof(Elf64_Shdr)) {
        return std::string(kNoVersionData);
    }
    std::vector<Elf64_Shdr> sections;
    for (std::uint64_t i = 0; i < header->e_shnum; ++i) {
        const auto section = file.At<Elf64_Shdr>(header->e_shoff + i * header->e_shentsize);
        if (!section) {
            return std::string(kNotALibrary);
        }
        sections.push_back(*section);
    }

    const auto symbol = FindDynamicSymbol(file, sections, SFSE::kPluginVersionSymbol);
    if (!symbol || symbol->st_shndx >= sections.size()) {
        return std::string(kNoVersionData);
    }
    // the record's address, through its section, to the file offset
    const auto& home = sections[symbol->st_shndx];
    constexpr std::uint64_t kSize = sizeof(SFSE::PluginVersionData);
    if (symbol->st_value < home.sh_addr || home.sh_size < kSize ||
        symbol->st_value - home.sh_addr > home.sh_size - kSize) {
        return std::string(kNoVersionData);
    }
    SFSE::PluginVersionData record{};
    if (home.sh_type == SHT_NOBITS) {
        return record; // zero-initialised data
    }
    const std::uint64_t at = home.sh_offset + (symbol->st_value - home.sh_addr);
    if (at < home.sh_offset || !file.Read(at, &record, kSize)) {
        return std::string(kNoVersionData);
    }
    return record;
}

std::optional<std::string_view> CheckVersionRecord(const SFSE::PluginVersionData& a_record,
                                                   const LoaderFacts& a_facts)
{
    using Data = SFSE::PluginVersionData;
    if (a_record.dataVersion == 0) {
        return "disabled, bad version data";
    }
    if (a_record.name[0] == '\0') {
        return "disabled, no name specified";
    }
    constexpr std::uint32_t kAddressBits =
        Data::kAddressIndependence_Signatures | Data::kAddressIndependence_AddressLibrary_1_14_70;
    constexpr std::uint32_t kStructureBits =
        Data::kStructureIndependence_NoStructs | Data::kStructureIndependence_1_14_70_Layout;
    const bool independent = (a_record.addressIndependence & kAddressBits) != 0 &&
                             (a_record.structureIndependence & kStructureBits) != 0 &&
                             a_record.reservedBreaking == 0;
    if ((a_record.addressIndependence & Data::kAddressIndependence_AddressLibrary_1_14_70) != 0 &&
        !a_facts.databaseExists) {
        return "disabled, address library needs to be updated";
    }
    if (!independent) {
        bool compatible = false;
        for (const std::uint32_t version : a_record.compatibleVersions) {
            if (version == 0) {
                break;
            }
            compatible = compatible || version == a_facts.runtimeVersion;
        }
        if (!compatible) {
            return "disabled, incompatible with current version of the game";
        }
    }
    if (a_record.seVersionRequired > a_facts.sfseVersion) {
        return "disabled, requires newer script extender";
    }
    return std::nullopt;
}

// ---- the loader

// What plugins hold pointers to; it stays for the process, beyond its game.
struct Loader::Tables
{
    SFSE::LoadInterfaceData load{};
    SFSE::MessagingInterfaceData messaging{};
    SFSE::TrampolineInterfaceData trampoline{};
    SFSE::MenuInterfaceData menu{};
    SFSE::TaskInterfaceData task{};
    std::deque<std::string> names;
    std::deque<SFSE::PluginInfo> infos;
};

struct Loader::Plugin
{
    enum class State
    {
        kWaiting,
        kLoading,
        kLoaded,
        kFailed,
    };

    std::size_t report;
    SFSE::PluginHandle handle;
    const char* name; // in the tables
    SFSE::PluginInfo* info;
    State state{State::kWaiting};
};

struct Loader::Listener
{
    SFSE::PluginHandle listener;
    std::string sender;
    SFSE::MessagingCallback callback;
};

struct Loader::Pool
{
    SFSE::PluginHandle plugin;
    bool branch;
    std::byte* memory; // null once the loader's region is used up
    std::size_t used;
};

namespace {

Loader* CurrentLoader()
{
    auto* game = CurrentGameImpl();
    return game ? &game->loader : nullptr;
}

void* QueryInterfaceEntry(std::uint32_t a_id)
{
    const auto* loader = CurrentLoader();
    return loader ? loader->QueryInterface(a_id) : nullptr;
}

SFSE::PluginHandle GetPluginHandleEntry()
{
    const auto* loader = CurrentLoader();
    return loader ? loader->LoadingHandle() : SFSE::kInvalidPluginHandle;
}

const SFSE::PluginInfo* GetPluginInfoEntry(const char* a_name)
{
    const auto* loader = CurrentLoader();
    return loader ? loader->PluginInfo(a_name) : nullptr;
}

bool RegisterListenerEntry(SFSE::PluginHandle a_listener, const char* a_sender,
                           SFSE::MessagingCallback a_callback)
{
    auto* loader = CurrentLoader();
    return loader && loader->RegisterListener(a_listener, a_sender, a_callback);
}

bool DispatchEntry(SFSE::PluginHandle a_sender, std::uint32_t a_type, void* a_data, std::uint32_t a_length,
                   const char* a_receiver)
{
    auto* loader = CurrentLoader();
    return loader && loader->Dispatch(a_sender, a_type, a_data, a_length, a_receiver);
}

void* AllocateFromBranchPoolEntry(SFSE::PluginHandle a_plugin, std::size_t a_size)
{
    auto* loader = CurrentLoader();
    return loader ? loader->Allocate(a_plugin, a_size, true) : nullptr;
}

void* AllocateFromLocalPoolEntry(SFSE::PluginHandle a_plugin, std::size_t a_size)
{
    auto* loader = CurrentLoader();
    return loader ? loader->Allocate(a_plugin, a_size, false) : nullptr;
}

bool RegisterMenuEntry(SFSE::PluginHandle, void* a_callback)
{
    return a_callback != nullptr;
}

// The game has no task queue of its own yet: a task runs at once.
void AddTaskEntry(SFSE::PluginHandle, void (*a_task)(void*), void* a_data)
{
    if (a_task) {
        a_task(a_data);
    }
}

// Tables of every game of the process; reachable, so leak checkers do not count them.
std::vector<std::unique_ptr<Loader::Tables>>& RetiredTables()
{
    static auto* tables = new std::vector<std::unique_ptr<Loader::Tables>>();
    return *tables;
}

std::mutex& RetiredTablesLock()
{
    static std::mutex lock;
    return lock;
}

// 64 KiB of read+write+execute memory from the loader's region, within reach of the image's code;
// handed out once for the process. Null when the region is used up.
std::byte* TakePoolMemory()
{
    static std::atomic<std::size_t> taken{0};
    const auto region = ModuleImage::Get().BranchPoolRegion();
    const std::size_t at = taken.fetch_add(kPoolSize);
    if (at > region.size() || kPoolSize > region.size() - at) {
        return nullptr;
    }
    std::byte* memory = region.data() + at;
    if (::mprotect(memory, kPoolSize, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) {
        return nullptr;
    }
    return memory;
}

} // namespace

Loader::Loader(const GameOptions& a_options) : options_(a_options)
{
    auto tables = std::make_unique<Tables>();
    const auto& faults = options_.faults;
    tables->load = {options_.sfseVersion, options_.runtimeVersion, SFSE::LoadInterfaceData::kInterfaceVersion,
                    &QueryInterfaceEntry, &GetPluginHandleEntry,   &GetPluginInfoEntry};
    tables->messaging = {faults.messagingVersion, &RegisterListenerEntry, &DispatchEntry};
    tables->trampoline = {faults.trampolineVersion, &AllocateFromBranchPoolEntry,
                          &AllocateFromLocalPoolEntry};
    tables->menu = {faults.menuVersion, &RegisterMenuEntry};
    tables->task = {faults.taskVersion, &AddTaskEntry};
    tables_ = tables.get();
    std::lock_guard lock(RetiredTablesLock());
    RetiredTables().push_back(std::move(tables));
}

Loader::~Loader() = default;

void Loader::LoadPlugins(const std::filesystem::path& a_pluginsFolder)
{
    if (started_) {
        return;
    }
    started_ = true;

    std::vector<std::filesystem::path> libraries;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(a_pluginsFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code kindError;
        if (it->path().extension() == ".so" && it->is_regular_file(kindError)) {
            libraries.push_back(it->path());
        }
    }
    std::sort(libraries.begin(), libraries.end(),
              [](const auto& a_left, const auto& a_right) { return a_left.filename() < a_right.filename(); });

    // the path text uses the game's separators; only its file name matters here
    const auto databaseName = REL::DatabasePath(REL::Version::unpack(options_.runtimeVersion));
    const auto databaseFile = a_pluginsFolder / databaseName.substr(databaseName.rfind('\\') + 1);
    std::error_code kindError;
    const LoaderFacts facts{options_.sfseVersion, options_.runtimeVersion,
                            std::filesystem::is_regular_file(databaseFile, kindError)};

    // read and check every record, then give the accepted plugins their handles
    SFSE::PluginHandle nextHandle = 1;
    for (const auto& library : libraries) {
        PluginReport report{library, "", false, ""};
        auto record = ReadVersionRecord(library);
        if (auto* reason = std::get_if<std::string>(&record)) {
            report.reason = std::move(*reason);
            reports_.push_back(std::move(report));
            continue;
        }
        const auto& data = std::get<SFSE::PluginVersionData>(record);
        report.name = RecordName(data);
        if (const auto refusal = CheckVersionRecord(data, facts)) {
            report.reason = std::string(*refusal);
            reports_.push_back(std::move(report));
            continue;
        }
        const char* name = tables_->names.emplace_back(report.name).c_str();
        auto* info = &tables_->infos.emplace_back(
            SFSE::PluginInfo{SFSE::PluginInfo::kInfoVersion, name, data.pluginVersion});
        plugins_.push_back(Plugin{reports_.size(), nextHandle++, name, info});
        reports_.push_back(std::move(report));
    }

    for (auto& plugin : plugins_) {
        auto& report = reports_[plugin.report];
        // never closed: anything of a library that ran may still be called
        void* library = ::dlopen(report.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = ::dlerror();
            report.reason = std::string("couldn't load plugin (") + (error ? error : "unknown error") + ")";
            plugin.state = Plugin::State::kFailed;
            continue;
        }
        void* entry = ::dlsym(library, SFSE::kPluginLoadSymbol);
        if (!entry) {
            // nothing to call: the plugin is kept as it is
            plugin.state = Plugin::State::kLoaded;
            report.loaded = true;
            continue;
        }
        SFSE::PluginLoadFn load = nullptr;
        static_assert(sizeof(load) == sizeof(entry));
        std::memcpy(&load, &entry, sizeof(load));

        plugin.state = Plugin::State::kLoading;
        loading_ = plugin.handle;
        bool loaded = false;
        try {
            loaded = load(options_.faults.nullLoadInterface ? nullptr : &tables_->load);
        } catch (...) {
            report.reason = "disabled, fatal error occurred while loading plugin";
        }
        loading_ = SFSE::kInvalidPluginHandle;

        if (loaded) {
            plugin.state = Plugin::State::kLoaded;
            report.loaded = true;
            continue;
        }
        plugin.state = Plugin::State::kFailed;
        if (report.reason.empty()) {
            report.reason = "reported as incompatible during load";
        }
        // a plugin that is not loaded hears nothing
        std::lock_guard lock(lock_);
        std::erase_if(listeners_,
                      [&](const Listener& a_listener) { return a_listener.listener == plugin.handle; });
    }
    loadsDone_ = true;
}

void Loader::SendLoaderMessage(std::uint32_t a_type, void* a_data, std::uint32_t a_length)
{
    Deliver(kLoaderName, kLoaderName, a_type, a_data, a_length, nullptr);
}

void* Loader::QueryInterface(std::uint32_t a_id) const
{
    switch (a_id) {
    case SFSE::kMessaging:
        return &tables_->messaging;
    case SFSE::kTrampoline:
        return options_.faults.noTrampolineInterface ? nullptr : &tables_->trampoline;
    case SFSE::kMenu:
        return &tables_->menu;
    case SFSE::kTask:
        return &tables_->task;
    default:
        return nullptr;
    }
}

const Loader::Plugin* Loader::Active(SFSE::PluginHandle a_handle) const
{
    for (const auto& plugin : plugins_) {
        if (plugin.handle == a_handle) {
            const bool active =
                plugin.state == Plugin::State::kLoading || plugin.state == Plugin::State::kLoaded;
            return active ? &plugin : nullptr;
        }
    }
    return nullptr;
}

// The loader and every plugin accepted at the scan, loaded yet or not.
bool Loader::IsKnownSender(std::string_view a_name) const
{
    if (EqualsNoCase(a_name, kLoaderName)) {
        return true;
    }
    return std::any_of(plugins_.begin(), plugins_.end(),
                       [&](const Plugin& a_plugin) { return EqualsNoCase(a_plugin.name, a_name); });
}

const SFSE::PluginInfo* Loader::PluginInfo(const char* a_name) const
{
    // the infos are filled once every plugin has loaded
    if (!a_name || !loadsDone_) {
        return nullptr;
    }
    for (const auto& plugin : plugins_) {
        if (Active(plugin.handle) && EqualsNoCase(plugin.name, a_name)) {
            return plugin.info;
        }
    }
    return nullptr;
}

bool Loader::RegisterListener(SFSE::PluginHandle a_listener, const char* a_sender,
                              SFSE::MessagingCallback a_callback)
{
    if (options_.faults.refuseListener || !a_callback || !Active(a_listener) ||
        (a_sender && !IsKnownSender(a_sender))) {
        return false;
    }
    // no sender: every other plugin accepted at the scan, never the loader and never the listener itself
    std::vector<std::string_view> senders;
    if (a_sender) {
        senders.push_back(a_sender);
    } else {
        for (const auto& plugin : plugins_) {
            if (plugin.handle != a_listener) {
                senders.push_back(plugin.name);
            }
        }
    }
    std::lock_guard lock(lock_);
    for (const auto sender : senders) {
        // a second registration for the same sender keeps the first
        const bool known = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& a_entry) {
            return a_entry.listener == a_listener && EqualsNoCase(a_entry.sender, sender);
        });
        if (!known) {
            listeners_.push_back({a_listener, std::string(sender), a_callback});
        }
    }
    return true;
}

bool Loader::Dispatch(SFSE::PluginHandle a_sender, std::uint32_t a_type, void* a_data, std::uint32_t a_length,
                      const char* a_receiver)
{
    const auto* sender = Active(a_sender);
    if (!sender) {
        return false;
    }
    return Deliver(sender->name, sender->name, a_type, a_data, a_length, a_receiver) > 0;
}

std::size_t Loader::Deliver(std::string_view a_sender, const char* a_senderText, std::uint32_t a_type,
                            void* a_data, std::uint32_t a_length, const char* a_receiver)
{
    // callbacks run outside the lock: they may register listeners or dispatch themselves
    std::vector<SFSE::MessagingCallback> callbacks;
    {
        std::lock_guard lock(lock_);
        for (const auto& listener : listeners_) {
            if (!EqualsNoCase(listener.sender, a_sender)) {
                continue;
            }
            if (a_receiver) {
                const auto* plugin = Active(listener.listener);
                if (!plugin || !EqualsNoCase(plugin->name, a_receiver)) {
                    continue;
                }
            }
            callbacks.push_back(listener.callback);
        }
    }
    for (const auto callback : callbacks) {
        SFSE::MessagingMessage message{a_senderText, a_type, a_length, a_data};
        callback(&message);
    }
    return callbacks.size();
}

void* Loader::Allocate(SFSE::PluginHandle a_plugin, std::size_t a_size, bool a_branchPool)
{
    if ((a_branchPool && options_.faults.noBranchPool) || a_size == 0 || a_size > kPoolSize ||
        !Active(a_plugin)) {
        return nullptr;
    }
    std::lock_guard lock(lock_);
    auto pool = std::find_if(pools_.begin(), pools_.end(), [&](const Pool& a_pool) {
        return a_pool.plugin == a_plugin && a_pool.branch == a_branchPool;
    });
    if (pool == pools_.end()) {
        pools_.push_back({a_plugin, a_branchPool, TakePoolMemory(), 0});
        pool = std::prev(pools_.end());
    }
    const std::size_t at = (pool->used + kPoolAlignment - 1) & ~(kPoolAlignment - 1);
    if (!pool->memory || at > kPoolSize || a_size > kPoolSize - at) {
        return nullptr;
    }
    pool->used = at + a_size;
    return pool->memory + at;
}

} // namespace sim::detail
