// A plugin library for the loader's tests. Its version record comes from compile definitions; its
// load function hands the load interface to the test executable, which plays the plugin's part.

#include <dlfcn.h>

#include <cstring>

#include "SFSE/Interfaces.h"

#ifndef VPE_TP_NAME
// This default and the ones below apply only where the build sets no value of its own, so one
// source gives libraries with different records.
#define VPE_TP_NAME "Test Plugin"
#endif
#ifndef VPE_TP_DATA_VERSION
#define VPE_TP_DATA_VERSION SFSE::PluginVersionData::kVersion
#endif
#ifndef VPE_TP_ADDRESS
#define VPE_TP_ADDRESS SFSE::PluginVersionData::kAddressIndependence_AddressLibrary_1_14_70
#endif
#ifndef VPE_TP_STRUCTURE
#define VPE_TP_STRUCTURE SFSE::PluginVersionData::kStructureIndependence_1_14_70_Layout
#endif
#ifndef VPE_TP_COMPATIBLE
#define VPE_TP_COMPATIBLE 0
#endif
#ifndef VPE_TP_RESERVED_BREAKING
#define VPE_TP_RESERVED_BREAKING 0
#endif

namespace {

constexpr SFSE::PluginVersionData MakeRecord()
{
    constexpr char kName[] = VPE_TP_NAME;
    constexpr char kAuthor[] = "Loader Tests";
    SFSE::PluginVersionData data{};
    data.dataVersion = VPE_TP_DATA_VERSION;
    data.pluginVersion = SFSE::PackVersion(1, 2, 3, 4);
    // `sizeof` counts the terminating null, so the loop copies the characters alone: 11 of the 12
    // bytes of "Test Plugin". The null after them comes from the zeroed `data`. A name too long
    // for the field breaks the constant evaluation and so the build.
    for (std::size_t i = 0; i + 1 < sizeof(kName); ++i) {
        data.name[i] = kName[i];
    }
    for (std::size_t i = 0; i + 1 < sizeof(kAuthor); ++i) {
        data.author[i] = kAuthor[i];
    }
    data.addressIndependence = VPE_TP_ADDRESS;
    data.structureIndependence = VPE_TP_STRUCTURE;
    data.compatibleVersions[0] = VPE_TP_COMPATIBLE;
    data.seVersionRequired = SFSE::PackVersion(0, 2, 13, 0);
    data.reservedBreaking = VPE_TP_RESERVED_BREAKING;
    return data;
}

} // namespace

#if defined(VPE_TP_RECORD_IN_BSS)
// zero-initialised and writable: the record lies in a section without file data
extern "C" __attribute__((visibility("default"))) SFSE::PluginVersionData SFSEPlugin_Version;
SFSE::PluginVersionData SFSEPlugin_Version{};
#elif !defined(VPE_TP_NO_RECORD)
// A const object at namespace scope has internal linkage in C++ unless declared extern first;
// without this line the symbol would not be exported.
extern "C" __attribute__((visibility("default"))) const SFSE::PluginVersionData SFSEPlugin_Version;
constinit const SFSE::PluginVersionData SFSEPlugin_Version = MakeRecord();
#endif

extern "C" {

#if !defined(VPE_TP_NO_LOAD)
__attribute__((visibility("default"))) bool SFSEPlugin_Load(const SFSE::LoadInterfaceData* a_sfse)
{
    using Hook = bool (*)(const char* name, const SFSE::LoadInterfaceData* sfse);
    // Searches the process's global symbols, so the executable must export the hook dynamically.
    // Without it the load reports failure.
    void* symbol = ::dlsym(RTLD_DEFAULT, "VPE_TestPluginLoad");
    if (!symbol) {
        return false;
    }
    Hook hook = nullptr;
    // Copies the pointer's bytes because standard C++ does not guarantee a cast from an object
    // pointer to a function pointer.
    std::memcpy(&hook, &symbol, sizeof(hook));
    return hook(VPE_TP_NAME, a_sfse);
}
#endif
}
