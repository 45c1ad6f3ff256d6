/*
 * Declares the binary contract between the script loader and a plugin: plain records, tables of
 * function pointers and the names of the two plugin exports. A plugin exports a version record and
 * a load function; the load function receives a LoadInterfaceData, whose QueryInterface takes a
 * numeric id and returns an untyped pointer. Each interface table starts with its own version
 * word, so a reader can check it before touching the pointers behind it. Both sides are built
 * separately, so moving, resizing or reordering a field breaks the exchange.
 */
#pragma once

// Byte-exact layouts of what the script loader and a plugin exchange. The loader (the simulator's)
// and the kit both build on these, so every offset is asserted.

#include <cstddef>
#include <cstdint>

namespace SFSE {

using PluginHandle = std::uint32_t;
inline constexpr PluginHandle kInvalidPluginHandle = 0xFFFFFFFF;

// major << 24 | minor << 16 | build << 4 | sub
constexpr std::uint32_t PackVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                                    std::uint32_t sub) noexcept
{
    return (major & 0xFF) << 24 | (minor & 0xFF) << 16 | (build & 0xFFF) << 4 | (sub & 0xF);
}

inline constexpr std::uint32_t kRuntime_1_14_70 = PackVersion(1, 14, 70, 0);

// The data record every plugin exports as SFSEPlugin_Version.
struct PluginVersionData
{
    // An enumerator takes no storage, so the constant can live inside the record without moving a
    // field.
    enum : std::uint32_t
    {
        kVersion = 1
    };

    // The values are single bits, so several can be combined with | in the addressIndependence
    // word.
    enum AddressIndependence : std::uint32_t
    {
        kAddressIndependence_Signatures = 1 << 0,
        kAddressIndependence_AddressLibrary_1_14_70 = 1 << 1,
    };

    enum StructureIndependence : std::uint32_t
    {
        kStructureIndependence_NoStructs = 1 << 0,
        kStructureIndependence_1_14_70_Layout = 1 << 3,
    };

    std::uint32_t dataVersion;            // 000
    std::uint32_t pluginVersion;          // 004
    // The text is stored inline, not through a pointer, so the record is self-contained; 256 bytes
    // include the terminating NUL.
    char name[256];                       // 008
    char author[256];                     // 108
    std::uint32_t addressIndependence;    // 208
    std::uint32_t structureIndependence;  // 20C
    // Sixteen 4-byte words fill 0x210 up to 0x250, where seVersionRequired starts.
    std::uint32_t compatibleVersions[16]; // 210
    std::uint32_t seVersionRequired;      // 250
    std::uint32_t reservedNonBreaking;    // 254
    std::uint32_t reservedBreaking;       // 258
};
static_assert(offsetof(PluginVersionData, dataVersion) == 0);
static_assert(offsetof(PluginVersionData, pluginVersion) == 4);
static_assert(offsetof(PluginVersionData, name) == 8);
static_assert(offsetof(PluginVersionData, author) == 264);
static_assert(offsetof(PluginVersionData, addressIndependence) == 520);
static_assert(offsetof(PluginVersionData, structureIndependence) == 524);
static_assert(offsetof(PluginVersionData, compatibleVersions) == 528);
static_assert(offsetof(PluginVersionData, seVersionRequired) == 592);
static_assert(offsetof(PluginVersionData, reservedNonBreaking) == 596);
static_assert(offsetof(PluginVersionData, reservedBreaking) == 600);
// The last field starts at 600 and takes 4 bytes. No member needs more than 4-byte alignment, so
// there is no padding at the end.
static_assert(sizeof(PluginVersionData) == 604);

struct PluginInfo
{
    enum : std::uint32_t
    {
        kInfoVersion = 1
    };

    // Four bytes of padding follow, because the pointer behind it needs 8-byte alignment.
    std::uint32_t infoVersion; // 00
    const char* name;          // 08
    std::uint32_t version;     // 10
};
// The fields end at 0x14; the size is rounded up to 0x18 to keep pointers aligned in an array of
// these.
static_assert(sizeof(PluginInfo) == 0x18);

// The loader's message record.
struct MessagingMessage
{
    const char* sender;    // 00
    std::uint32_t type;    // 08
    // Length that goes with data; the pointer itself carries no type, so a receiver has to go by
    // sender and type before it casts.
    std::uint32_t dataLen; // 0C
    void* data;            // 10
};
static_assert(offsetof(MessagingMessage, sender) == 0x00);
static_assert(offsetof(MessagingMessage, type) == 0x08);
static_assert(offsetof(MessagingMessage, dataLen) == 0x0C);
static_assert(offsetof(MessagingMessage, data) == 0x10);
static_assert(sizeof(MessagingMessage) == 0x18);

// Types of the loader's own messages (sender "SFSE").
enum MessageType : std::uint32_t
{
    kPostLoad = 0,
    kPostPostLoad = 1,
    kPostDataLoad = 2,
    kPostPostDataLoad = 3,
};

using MessagingCallback = void (*)(MessagingMessage* message);

struct MessagingInterfaceData
{
    enum : std::uint32_t
    {
        kVersion = 1
    };

    std::uint32_t interfaceVersion;                                                                 // 00
    // A plain function pointer without a this argument, so the plugin identifies itself through
    // the handle it passes first.
    bool (*RegisterListener)(PluginHandle listener, const char* sender, MessagingCallback handler); // 08
    bool (*Dispatch)(PluginHandle sender, std::uint32_t type, void* data, std::uint32_t dataLen,
                     const char* receiver); // 10
};
static_assert(offsetof(MessagingInterfaceData, RegisterListener) == 0x08);
static_assert(offsetof(MessagingInterfaceData, Dispatch) == 0x10);

struct TrampolineInterfaceData
{
    enum : std::uint32_t
    {
        kVersion = 1
    };

    std::uint32_t interfaceVersion;                                         // 00
    void* (*AllocateFromBranchPool)(PluginHandle plugin, std::size_t size); // 08
    void* (*AllocateFromLocalPool)(PluginHandle plugin, std::size_t size);  // 10
};
static_assert(offsetof(TrampolineInterfaceData, AllocateFromBranchPool) == 0x08);
static_assert(offsetof(TrampolineInterfaceData, AllocateFromLocalPool) == 0x10);

struct MenuInterfaceData
{
    enum : std::uint32_t
    {
        kVersion = 2
    };

    std::uint32_t interfaceVersion;                        // 00
    bool (*Register)(PluginHandle plugin, void* callback); // 08
};

struct TaskInterfaceData
{
    enum : std::uint32_t
    {
        kVersion = 1
    };

    std::uint32_t interfaceVersion;                                             // 00
    void (*AddTask)(PluginHandle plugin, void (*task)(void* data), void* data); // 08
};

// The numbers are part of the contract: QueryInterface takes them as plain integers, so
// renumbering an entry would make a plugin ask for a different table.
enum InterfaceID : std::uint32_t
{
    kInvalid = 0,
    kMessaging = 1,
    kTrampoline = 2,
    kMenu = 3,
    kTask = 4,
};

// What SFSEPlugin_Load receives.
struct LoadInterfaceData
{
    enum : std::uint32_t
    {
        kInterfaceVersion = 1
    };

    // The three 32-bit words end at 0C; four bytes of padding bring the first pointer to 10.
    std::uint32_t sfseVersion;                            // 00
    std::uint32_t runtimeVersion;                         // 04
    std::uint32_t interfaceVersion;                       // 08
    void* (*QueryInterface)(std::uint32_t id);            // 10
    PluginHandle (*GetPluginHandle)();                    // 18
    const PluginInfo* (*GetPluginInfo)(const char* name); // 20
};
static_assert(offsetof(LoadInterfaceData, sfseVersion) == 0x00);
static_assert(offsetof(LoadInterfaceData, runtimeVersion) == 0x04);
static_assert(offsetof(LoadInterfaceData, interfaceVersion) == 0x08);
static_assert(offsetof(LoadInterfaceData, QueryInterface) == 0x10);
static_assert(offsetof(LoadInterfaceData, GetPluginHandle) == 0x18);
static_assert(offsetof(LoadInterfaceData, GetPluginInfo) == 0x20);

using PluginLoadFn = bool (*)(const LoadInterfaceData* a_sfse);

// Both names are matched as plain text, so a plugin has to export them exactly like this, without
// C++ name mangling.
inline constexpr const char* kPluginLoadSymbol = "SFSEPlugin_Load";
inline constexpr const char* kPluginVersionSymbol = "SFSEPlugin_Version";

} // namespace SFSE
