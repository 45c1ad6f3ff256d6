/*
 * Starts the plugin in two stages. SFSEPlugin_Load runs first: it checks that the game module and
 * the script file are there, stores the versions, hands over the script registration callback and
 * the message listener, and installs the input hook. HandleOnPostDataLoad does its work when the
 * post-data-load message arrives: it builds the event names, registers the event sinks and reads
 * the log switches from the INI file. The global log flags link the stages, since loading turns
 * logging on and the later stage sets it anew.
 */
#include "Main.h"

#include <string_view>

#include "Classes/Input.h"
#include "Classes/PlotRoute.h"
#include "Classes/SinkRegistration.h"
#include "Helpers/Files.h"
#include "Helpers/Globals.h"
#include "Helpers/Logging.h"
#include "OS/OS.h"
#include "Papyrus/Binding.h"
#include "PapyrusEventManager/VelmiranteEventManager.h"
#include "SFSE/API.h"
#include "SFSE/Papyrus.h"
#include "SFSE/Trampoline.h"

namespace {

constexpr std::string_view kScriptFolder = ".\\Data\\Scripts\\";
constexpr std::string_view kScriptFile = "VelmirantePapyrusExtender.pex";
constexpr std::string_view kSettingsFolder = ".\\Data\\SFSE\\Plugins\\";
constexpr std::string_view kSettingsSection = "Settings";
constexpr std::size_t kTrampolineSize = 512;

constexpr SFSE::PluginVersionData MakeVersionData()
{
    // Zeroing first leaves unset elements at 0, so a name or author shorter than its array ends in
    // a null and the compatible versions end after the one entry set below.
    SFSE::PluginVersionData data{};
    data.dataVersion = SFSE::PluginVersionData::kVersion;
    data.pluginVersion = SFSE::PackVersion(3, 2, 0, 0);
    for (std::size_t i = 0; i < kPluginName.size(); ++i) {
        // As this runs at compile time for a constinit object, a name longer than its array stops
        // the build.
        data.name[i] = kPluginName[i];
    }
    for (std::size_t i = 0; i < kPluginAuthor.size(); ++i) {
        data.author[i] = kPluginAuthor[i];
    }
    data.addressIndependence = SFSE::PluginVersionData::kAddressIndependence_AddressLibrary_1_14_70;
    data.structureIndependence = SFSE::PluginVersionData::kStructureIndependence_1_14_70_Layout;
    data.compatibleVersions[0] = SFSE::kRuntime_1_14_70;
    data.seVersionRequired = SFSE::PackVersion(0, 2, 13, 0);
    return data;
}

// Only the exact text "1" turns a setting on; "true" or "01" leaves it off.
bool IsSettingOn(std::string_view a_key)
{
    return ReadIniValue(std::string(kSettingsFolder), std::string(kScriptClass),
                        std::string(kSettingsSection), std::string(a_key)) == "1";
}

} // namespace

constinit const SFSE::PluginVersionData SFSEPlugin_Version = MakeVersionData();

void HandleOnPostDataLoad(SFSE::MessagingMessage* a_message)
{
    if (!a_message || a_message->type != SFSE::kPostDataLoad) {
        return;
    }

    VPE_INFO("kPostDataLoad");
    const auto eventCount = VelmiranteEvents::NativeEventManager.BuildNativeEventNames();
    VPE_INFO("built event data for {} native events", eventCount);

    const auto sinkCount = RegisterNativeEventSinks();
    VPE_INFO("registering for events...");
    if (sinkCount == 0) {
        VPE_ERROR("could not register for any event");
        // With no sink registered, the whole game process ends here, not just the plugin.
        OS::ExitProcess(0);
    }
    VPE_INFO("registered for {} native events", sinkCount);

    if (IniFileExists(std::string(kSettingsFolder), std::string(kScriptClass))) {
        bLogging = IsSettingOn("bLogging") ? 1 : 0;
        bDebugLogging = IsSettingOn("bDebugLogging") ? 1 : 0;
        VPE_INFO("settings   --->   INI detected | bLogging [{}] | bDebugLogging [{}]", bLogging.load(),
                 bDebugLogging.load());
    } else {
        // Without an INI file both flags go to 0, which undoes the 1 that SFSEPlugin_Load gave
        // bLogging.
        VPE_INFO("turning off logging");
        bLogging = 0;
        bDebugLogging = 0;
    }
}

bool SFSEPlugin_Load(const SFSE::LoadInterfaceData* a_sfse)
{
    SFSE::Init(a_sfse);
    VPE_INFO("{}", GetTitleText());

    GameModuleHandle = OS::GetModuleHandle();
    if (GameModuleHandle == 0) {
        VPE_ERROR("Starfield.exe handle couldn't be acquired, shutting down");
        return false;
    }

    if (!FileExistsInFolder(std::string(kScriptFolder), std::string(kScriptFile))) {
        ShowErrorMessageBox("ERROR: 'Data/Scripts/VelmirantePapyrusExtender.pex' couldn't be found.", false);
        return false;
    }

    SFSEVersion = REL::Version::unpack(a_sfse->sfseVersion);
    StarfieldVersion = REL::Version::unpack(a_sfse->runtimeVersion);

    // The lambda does its work when SFSE calls it with a virtual machine; there is none at hand to
    // register scripts with here.
    SFSE::SetPapyrusCallback([](RE::BSScript::IVirtualMachine** a_vm) { RegisterPapyrusScripts(a_vm); });

    // A missing interface is logged and the load goes on, but the event sinks and the INI settings
    // depend on this listener.
    if (const auto* messaging = SFSE::GetMessagingInterface()) {
        messaging->RegisterListener(HandleOnPostDataLoad, "SFSE");
    } else {
        SFSE::log::error("Failed to register messaging listener for {}", "SFSE");
    }

    bLogging = 1;
    LastInputEventTime = OS::SteadyClockNanos();
    // a table page that cannot be unprotected leaves the game unhooked; the load goes on
    InstallInputHook();

    SFSE::AllocTrampoline(kTrampolineSize);

    if (!OnPlayerPlotRoute::RegisterOnPlayerPlotRouteEventDispatcher()) {
        ShowErrorMessageBox("ERROR: event 'OnPlayerPlotRoute' couldn't be registered.", false);
        return false;
    }
    return true;
}
