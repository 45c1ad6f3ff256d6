// The simulated script loader: the version record read from the library file, the checks and their
// reasons, handles, the load interface, messages, listeners and the trampoline pools.

#include "Loader.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "ModuleImage.h"
#include "REL/Version.h"
#include "SFSE/Interfaces.h"
#include "sim/DataHandler.h"
#include "sim/Game.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using vpe::test::TempFolder;

// The test plays each test plugin's part during its load.
std::function<bool(const char*, const SFSE::LoadInterfaceData*)> g_onLoad;
// One shared log in call order: Record adds a line per message and some tests add a line per load,
// so a single comparison checks how loads and messages interleave.
std::vector<std::string> g_events;
// What each message carried: type, data, length.
std::vector<std::tuple<std::uint32_t, void*, std::uint32_t>> g_payloads;

} // namespace

// C linkage keeps the name unmangled and default visibility keeps it exported, so a separately
// built library can bind to it. The name and the interface pointer go straight to g_onLoad, and
// its answer becomes the plugin's load result.
extern "C" __attribute__((visibility("default"))) bool
VPE_TestPluginLoad(const char* a_name, const SFSE::LoadInterfaceData* a_sfse)
{
    // Calling an empty std::function throws std::bad_function_call, so a test that sets no
    // callback gets a plain successful load instead.
    return g_onLoad ? g_onLoad(a_name, a_sfse) : true;
}

namespace {

// Turns a message into a line such as "Alpha <- SFSE 0": listener, sender, type. The sender must
// not be null, because it is appended as a C string. The data pointer is stored but not followed,
// so a payload may be gone by the time g_payloads is compared.
void Record(const char* a_listener, const SFSE::MessagingMessage* a_message)
{
    g_events.push_back(std::string(a_listener) + " <- " + a_message->sender + " " +
                       std::to_string(a_message->type));
    g_payloads.emplace_back(a_message->type, a_message->data, a_message->dataLen);
}
// A messaging callback receives the message and no context pointer, so each listener is a separate
// function that supplies its own fixed name to Record.
void AlphaListener(SFSE::MessagingMessage* a_message)
{
    Record("Alpha", a_message);
}
void BetaListener(SFSE::MessagingMessage* a_message)
{
    Record("Beta", a_message);
}

// QueryInterface hands back an untyped pointer, which is cast here without a null check. Use this
// only where the messaging interface is offered; callers dereference the result directly.
const SFSE::MessagingInterfaceData* Messaging(const SFSE::LoadInterfaceData* a_sfse)
{
    return static_cast<const SFSE::MessagingInterfaceData*>(a_sfse->QueryInterface(SFSE::kMessaging));
}

// Compares the characters, not the pointers, and is case-sensitive: this is the name exactly as
// the plugin's record spells it.
bool IsAlpha(const char* a_name)
{
    return std::string_view(a_name) == "Alpha Plugin";
}

// Holds at most one game at a time. A test sets g_onLoad first and then calls Load, because the
// callback runs inside LoadPlugins; what it saw is checked after Load returns.
class LoaderTest : public ::testing::Test
{
protected:
    // Most callbacks capture the test body's locals by reference, so g_onLoad must not survive
    // into the next test, where a load would run it against a dead stack frame. The logs are
    // cleared too, since tests compare them whole.
    void TearDown() override
    {
        game_.reset();
        g_onLoad = nullptr;
        g_events.clear();
        g_payloads.clear();
    }

    // A game in a fresh folder with these plugins, loaded.
    sim::Game& Load(std::vector<fs::path> a_plugins,
                    const std::function<void(sim::GameOptions&)>& a_tweak = {})
    {
        // Destroys the previous game before the next one is built. Assigning to game_ further down
        // would otherwise construct the new game while the old one still existed.
        game_.reset();
        // Folders are kept until the fixture goes, so a test that calls Load several times gets a
        // new folder each time and no game sees files of an earlier one.
        folders_.push_back(std::make_unique<TempFolder>());
        sim::GameOptions options;
        options.folder = folders_.back()->path() / "game";
        options.plugins = std::move(a_plugins);
        // The default argument is an empty function, which tests as false. The tweak runs last and
        // can therefore override the folder and the plugin list as well as the other options.
        if (a_tweak) {
            a_tweak(options);
        }
        game_ = std::make_unique<sim::Game>(std::move(options));
        // Plugins load here, not in the constructor, so g_onLoad runs during this call. The
        // returned reference lasts until the next Load or TearDown.
        game_->LoadPlugins();
        return *game_;
    }

    // Declared before game_, so it is destroyed after it: members are destroyed in reverse order,
    // and the game goes while its folder object still exists.
    std::vector<std::unique_ptr<TempFolder>> folders_;
    std::unique_ptr<sim::Game> game_;
};

// ---- the version record and the checks

TEST(LoaderRecordReader, ReadsTheExportedRecordFromTheFile)
{
    // The reader answers with a variant: the record on success, otherwise a string with the
    // reason.
    const auto read = sim::detail::ReadVersionRecord(VPE_TP_ALPHA);
    // Fatal on failure, because std::get on the wrong alternative would throw. The streamed
    // std::get<std::string> is evaluated only when the assertion fails, which is when the variant
    // holds the reason.
    ASSERT_TRUE(std::holds_alternative<SFSE::PluginVersionData>(read)) << std::get<std::string>(read);
    const auto& record = std::get<SFSE::PluginVersionData>(read);
    EXPECT_EQ(record.dataVersion, 1u);
    EXPECT_EQ(record.pluginVersion, SFSE::PackVersion(1, 2, 3, 4));
    EXPECT_STREQ(record.name, "Alpha Plugin");
    EXPECT_STREQ(record.author, "Loader Tests");
    EXPECT_EQ(record.addressIndependence, 2u);
    EXPECT_EQ(record.structureIndependence, 8u);
    // A first entry of 0 means an empty list, so Alpha is accepted through its independence values
    // 2 and 8 and not through a listed game version.
    EXPECT_EQ(record.compatibleVersions[0], 0u);
    EXPECT_EQ(record.seVersionRequired, SFSE::PackVersion(0, 2, 13, 0));
}

TEST(LoaderRecordReader, BadFilesGiveAReason)
{
    TempFolder folder;
    const std::string library = vpe::test::ReadFile(VPE_TP_ALPHA);
    // Makes the truncation rows meaningful: the 64-byte cut and the half cut must both really lose
    // data.
    ASSERT_GT(library.size(), 4096u);
    const struct
    {
        const char* what;
        fs::path path;
        std::string want;
    } rows[] = {
        {"no record exported", VPE_TP_NO_RECORD, "no version data"},
        {"empty file", folder.Write("empty.so", ""), "couldn't load plugin (not an ELF64 shared library)"},
        {"text", folder.Write("text.so", "not a library at all"),
         "couldn't load plugin (not an ELF64 shared library)"},
        {"header only", folder.Write("head.so", library.substr(0, 64)),
         "couldn't load plugin (not an ELF64 shared library)"},
        {"cut in half", folder.Write("half.so", library.substr(0, library.size() / 2)),
         "couldn't load plugin (not an ELF64 shared library)"},
        {"missing", folder.path() / "missing.so", "couldn't load plugin (the file cannot be read)"},
    };
    // Each row must yield the reason, never a partly filled record. The 64-byte file still has a
    // complete ELF64 header, yet nothing that header points to, and it is refused with the same
    // words as plain text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto read = sim::detail::ReadVersionRecord(row.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), row.want);
    }
}

TEST(LoaderChecks, IndependenceRulesOfTheLoaderEra)
{
    using Data = SFSE::PluginVersionData;
    // Builds a record that passes the earlier checks, with data version 1 and a non-empty name, so
    // a row's outcome depends on its four arguments and the database flag. Everything else stays
    // zero, including the required loader version, which makes any loader new enough.
    const auto record = [](std::uint32_t a_address, std::uint32_t a_structure, std::uint32_t a_compatible,
                           std::uint32_t a_breaking) {
        Data data{};
        data.dataVersion = 1;
        data.name[0] = 'P';
        data.addressIndependence = a_address;
        data.structureIndependence = a_structure;
        data.compatibleVersions[0] = a_compatible;
        data.reservedBreaking = a_breaking;
        return data;
    };
    constexpr std::uint32_t kGame = SFSE::kRuntime_1_14_70;
    constexpr const char* kIncompatible = "disabled, incompatible with current version of the game";
    constexpr const char* kUpdate = "disabled, address library needs to be updated";
    // For a record that lists no game, the rows accept address bits 1 or 2 together with structure
    // bits 1 or 8. Structure 2 | 4 is 6 and holds neither, and address 4 holds neither, so both
    // are incompatible. Address bit 2 also needs the database. A record with no independence at
    // all passes only when it lists this very game version.
    const struct
    {
        const char* what;
        Data data;
        bool database;
        const char* want; // null: accepted
    } rows[] = {
        {"address library + layout", record(2, 8, 0, 0), true, nullptr},
        {"signatures + no structures", record(1, 1, 0, 0), false, nullptr},
        {"address library without the database", record(2, 8, 0, 0), false, kUpdate},
        {"the database is checked before compatibility", record(2, 0, 0, 0), false, kUpdate},
        {"no structure bit, not listed", record(2, 0, 0, 0), true, kIncompatible},
        {"no address bit, not listed", record(4, 8, 0, 0), true, kIncompatible},
        {"other structure bits only", record(1, 2 | 4, 0, 0), true, kIncompatible},
        {"breaking reserved word", record(1, 1, 0, 1), true, kIncompatible},
        {"dependent, listed", record(0, 0, kGame, 0), false, nullptr},
        {"dependent, another game", record(0, 0, SFSE::PackVersion(1, 13, 61, 0), 0), false, kIncompatible},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The braces give, in order, the loader version, the game version and whether the database
        // is present.
        const auto reason =
            sim::detail::CheckVersionRecord(row.data, {SFSE::PackVersion(0, 2, 15, 0), kGame, row.database});
        // A null want cannot be compared as a string, so accepted rows take the other branch.
        // There, value_or turns an unexpected reason into readable failure output.
        if (row.want) {
            EXPECT_EQ(reason.value_or("accepted"), row.want);
        } else {
            EXPECT_EQ(reason.value_or("accepted"), "accepted");
        }
    }

    // a list ends at its first 0
    auto listed = record(0, 0, 0, 0);
    // Slot 0 stays 0 and the matching version sits in slot 1, so a scan that stops at the first 0
    // never reaches it. The database flag is true, which leaves compatibility as the cause of the
    // refusal.
    listed.compatibleVersions[1] = kGame;
    EXPECT_EQ(sim::detail::CheckVersionRecord(listed, {0, kGame, true}).value_or("accepted"), kIncompatible);
}

// Runs the whole path for each row: a plugin file goes into a new game, the scan and the load run,
// and the report is compared. The record rules are tested above on bare data; here they must also
// arrive in the report with the right name.
TEST_F(LoaderTest, ReasonsEndToEnd)
{
    TempFolder junk;
    // The .so name gets the file past the scan's filter, so it ends up as a refused plugin with a
    // report instead of being passed over.
    const fs::path junkLibrary = junk.Write("junk.so", "MZ but not a library");
    const auto noDatabase = [](sim::GameOptions& a_options) { a_options.writeDatabase = false; };
    const auto otherGame = [](sim::GameOptions& a_options) {
        a_options.runtimeVersion = SFSE::PackVersion(1, 15, 216, 0);
    };
    // One step below the 0.2.13 that Alpha's record requires, so this loader is just too old.
    const auto olderLoader = [](sim::GameOptions& a_options) {
        a_options.sfseVersion = SFSE::PackVersion(0, 2, 12, 0);
    };
    // A database exists, but for 1.14.71 while the game stays at its default version. The expected
    // reason is the same as with no database at all.
    const auto otherDatabase = [](sim::GameOptions& a_options) {
        a_options.databaseVersion = SFSE::PackVersion(1, 14, 71, 0);
    };
    // What g_onLoad does if the loader gets as far as calling it. Rows refused earlier use kTrue,
    // so their reason cannot come from the load call.
    enum class Answer
    {
        kTrue,
        kFalse,
        kThrows,
    };
    // The name column shows how far a plugin got: it is empty when no record could be read or the
    // record holds no name, and filled when the record was read but refused, as with data version
    // 0. The row without a load function uses kFalse on purpose: had anything been called, the
    // plugin would be reported as incompatible.
    const struct
    {
        const char* what;
        fs::path plugin;
        std::function<void(sim::GameOptions&)> tweak;
        Answer load;
        std::string name;
        std::string reason; // "" = loaded
    } rows[] = {
        {"loaded", VPE_TP_ALPHA, {}, Answer::kTrue, "Alpha Plugin", ""},
        {"no record", VPE_TP_NO_RECORD, {}, Answer::kTrue, "", "no version data"},
        {"not a library",
         junkLibrary,
         {},
         Answer::kTrue,
         "",
         "couldn't load plugin (not an ELF64 shared library)"},
        {"data version 0", VPE_TP_BAD_DATA, {}, Answer::kTrue, "Test Plugin", "disabled, bad version data"},
        {"record in zeroed data", VPE_TP_BSS_RECORD, {}, Answer::kTrue, "", "disabled, bad version data"},
        {"no name", VPE_TP_NO_NAME, {}, Answer::kTrue, "", "disabled, no name specified"},
        {"no database", VPE_TP_ALPHA, noDatabase, Answer::kTrue, "Alpha Plugin",
         "disabled, address library needs to be updated"},
        {"database of another version", VPE_TP_ALPHA, otherDatabase, Answer::kTrue, "Alpha Plugin",
         "disabled, address library needs to be updated"},
        {"signatures need no database", VPE_TP_SIGNATURES, noDatabase, Answer::kTrue, "Test Plugin", ""},
        {"version bound, this game", VPE_TP_VERSION_BOUND, noDatabase, Answer::kTrue, "Test Plugin", ""},
        {"version bound, another game", VPE_TP_VERSION_BOUND, otherGame, Answer::kTrue, "Test Plugin",
         "disabled, incompatible with current version of the game"},
        {"breaking reserved word",
         VPE_TP_BREAKING,
         {},
         Answer::kTrue,
         "Test Plugin",
         "disabled, incompatible with current version of the game"},
        {"older loader", VPE_TP_ALPHA, olderLoader, Answer::kTrue, "Alpha Plugin",
         "disabled, requires newer script extender"},
        {"no load function: kept, nothing to call", VPE_TP_NO_LOAD, {}, Answer::kFalse, "Test Plugin", ""},
        {"load answers false",
         VPE_TP_ALPHA,
         {},
         Answer::kFalse,
         "Alpha Plugin",
         "reported as incompatible during load"},
        {"load throws",
         VPE_TP_ALPHA,
         {},
         Answer::kThrows,
         "Alpha Plugin",
         "disabled, fatal error occurred while loading plugin"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Captures the row by reference, which holds because Load finishes within the same loop
        // pass.
        g_onLoad = [&row](const char*, const SFSE::LoadInterfaceData*) {
            if (row.load == Answer::kThrows) {
                // The exception leaves through VPE_TestPluginLoad and the plugin's own load
                // function. The loader has to catch it and turn it into a reason, or the test
                // would end here.
                throw std::runtime_error("the plugin gives up");
            }
            return row.load == Answer::kTrue;
        };
        const auto& game = Load({row.plugin}, row.tweak);
        // A refused plugin still gets a report. The check is fatal because front() on an empty
        // list is undefined.
        ASSERT_EQ(game.Plugins().size(), 1u);
        const auto& report = game.Plugins().front();
        // The reported path lies in the game's plugin folder under the original file name, not at
        // the place the test took the file from.
        EXPECT_EQ(report.path, game.PluginsFolder() / row.plugin.filename());
        EXPECT_EQ(report.name, row.name);
        EXPECT_EQ(report.reason, row.reason);
        // The two fields must agree: a plugin counts as loaded exactly when its reason is empty.
        EXPECT_EQ(report.loaded, row.reason.empty());
    }
}

TEST_F(LoaderTest, OnlyLibrariesAreScanned)
{
    TempFolder extra;
    // Unlike junk.so above, which is reported with a reason, a file without a library's name must
    // leave no report at all. The ini text set in the options must not add one either.
    const auto notes = extra.Write("notes.txt", "not a plugin");
    auto& game = Load({VPE_TP_ALPHA, notes},
                      [](sim::GameOptions& a_options) { a_options.pluginIni = "[Settings]\n"; });
    ASSERT_EQ(game.Plugins().size(), 1u);
    EXPECT_EQ(game.Plugins().front().name, "Alpha Plugin");
}

// ---- handles, the load interface and messages

TEST_F(LoaderTest, HandlesAndMessagesFollowTheLoaderOrder)
{
    // Registers during the load, while the handle is valid, so both plugins are listening before
    // the loader sends its first message.
    g_onLoad = [](const char* a_name, const SFSE::LoadInterfaceData* a_sfse) {
        const auto handle = a_sfse->GetPluginHandle();
        g_events.push_back(std::string("load ") + a_name + " as " + std::to_string(handle));
        Messaging(a_sfse)->RegisterListener(handle, "SFSE", IsAlpha(a_name) ? &AlphaListener : &BetaListener);
        return true;
    };
    // given out of order: the loader goes by file name
    auto& game = Load({VPE_TP_BETA, VPE_TP_ALPHA});
    // Both loads finish before any message goes out, and message 0 reaches both listeners before
    // message 1 is sent. Handles start at 1 and follow the file names, although Beta was passed in
    // first.
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "load Alpha Plugin as 1",
                            "load Beta Plugin as 2",
                            "Alpha <- SFSE 0",
                            "Beta <- SFSE 0",
                            "Alpha <- SFSE 1",
                            "Beta <- SFSE 1",
                        }));
    ASSERT_EQ(game.Plugins().size(), 2u);
    EXPECT_TRUE(game.Plugins()[0].loaded);
    EXPECT_TRUE(game.Plugins()[1].loaded);

    using Payload = std::tuple<std::uint32_t, void*, std::uint32_t>;
    EXPECT_EQ(g_payloads,
              (std::vector<Payload>{{0, nullptr, 0}, {0, nullptr, 0}, {1, nullptr, 0}, {1, nullptr, 0}}));

    // Emptied so that the next comparison sees only what LoadData causes.
    g_events.clear();
    g_payloads.clear();
    game.LoadData();
    EXPECT_EQ(g_events, (std::vector<std::string>{
                            "Alpha <- SFSE 2",
                            "Beta <- SFSE 2",
                            "Alpha <- SFSE 3",
                            "Beta <- SFSE 3",
                        }));
    // the data-load messages carry the data handler's pointer
    void* handler = sim::DataHandler::Get();
    ASSERT_NE(handler, nullptr);
    // The data field is the handler's address itself, not the address of a variable that holds it;
    // the length sent along is 8.
    EXPECT_EQ(g_payloads,
              (std::vector<Payload>{{2, handler, 8}, {2, handler, 8}, {3, handler, 8}, {3, handler, 8}}));

    g_events.clear();
    // A second call must neither load a plugin again nor resend messages 0 and 1; either would add
    // a line to the empty log.
    game.LoadPlugins();
    EXPECT_TRUE(g_events.empty()) << "the loader starts once";
}

TEST_F(LoaderTest, LoadInterfaceOffersTheLoadersInterfaces)
{
    struct Seen
    {
        SFSE::LoadInterfaceData load{};
        std::uint32_t versions[6]{};
        bool present[6]{};
        // Starts as a non-null marker that is never dereferenced. Finding null later proves that
        // the lookup ran during the load and answered null.
        const SFSE::PluginInfo* duringLoad{reinterpret_cast<const SFSE::PluginInfo*>(1)};
    } seen;
    const SFSE::LoadInterfaceData* sfse = nullptr;
    // Records what Alpha sees and lets Beta through untouched, since a second pass would overwrite
    // the values.
    g_onLoad = [&](const char* a_name, const SFSE::LoadInterfaceData* a_sfse) {
        if (!IsAlpha(a_name)) {
            return true;
        }
        sfse = a_sfse;
        seen.load = *a_sfse;
        // Asks for IDs 0 to 5, one on either side of the four that are offered, so both ends of
        // the range are checked.
        for (std::uint32_t id = 0; id < 6; ++id) {
            // Each offered interface begins with a 32-bit version, so it can be read without
            // knowing the concrete type. A null answer is recorded as version 0.
            const auto* data = static_cast<const std::uint32_t*>(a_sfse->QueryInterface(id));
            seen.present[id] = data != nullptr;
            seen.versions[id] = data ? *data : 0;
        }
        seen.duringLoad = a_sfse->GetPluginInfo("ALPHA plugin");
        return true;
    };
    // The two fault versions differ from the usual 1 and from each other, so the rows below show
    // which ID each one changes: ID 3 reports 3 and ID 4 reports 2.
    Load({VPE_TP_ALPHA, VPE_TP_BETA}, [](sim::GameOptions& a_options) {
        a_options.sfseVersion = SFSE::PackVersion(0, 2, 18, 0);
        a_options.faults.menuVersion = 3;
        a_options.faults.taskVersion = 2;
    });
    // The pointer saved during the load is used again further down, so the loader's interface has
    // to stay alive after the load call returns.
    ASSERT_NE(sfse, nullptr);
    EXPECT_EQ(seen.load.sfseVersion, SFSE::PackVersion(0, 2, 18, 0));
    EXPECT_EQ(seen.load.runtimeVersion, SFSE::kRuntime_1_14_70);
    EXPECT_EQ(seen.load.interfaceVersion, 1u);

    const struct
    {
        std::uint32_t id;
        bool present;
        std::uint32_t version;
    } rows[] = {{0, false, 0}, {1, true, 1}, {2, true, 1}, {3, true, 3}, {4, true, 2}, {5, false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(seen.present[row.id], row.present);
        EXPECT_EQ(seen.versions[row.id], row.version);
    }

    // the infos are there once every plugin has loaded
    EXPECT_EQ(seen.duringLoad, nullptr);
    // The lookup ignores case but returns the name as the record spells it, with the version from
    // the same record. An unknown name and a null name both answer null.
    const auto* alpha = sfse->GetPluginInfo("ALPHA plugin");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->infoVersion, 1u);
    EXPECT_STREQ(alpha->name, "Alpha Plugin");
    EXPECT_EQ(alpha->version, SFSE::PackVersion(1, 2, 3, 4));
    EXPECT_NE(sfse->GetPluginInfo("beta plugin"), nullptr);
    EXPECT_EQ(sfse->GetPluginInfo("Gamma Plugin"), nullptr);
    EXPECT_EQ(sfse->GetPluginInfo(nullptr), nullptr);
    EXPECT_EQ(sfse->GetPluginHandle(), SFSE::kInvalidPluginHandle) << "valid only during a load";
}

TEST_F(LoaderTest, InterfaceFaults)
{
    // Starts as the opposite of the expected value, so the check fails if the callback never runs.
    // The flags in the second half follow the same pattern.
    bool sawNull = false;
    g_onLoad = [&](const char*, const SFSE::LoadInterfaceData* a_sfse) {
        sawNull = a_sfse == nullptr;
        return true;
    };
    Load({VPE_TP_ALPHA}, [](sim::GameOptions& a_options) { a_options.faults.nullLoadInterface = true; });
    EXPECT_TRUE(sawNull);

    bool trampolinePresent = true;
    bool messagingPresent = false;
    // Replaces the first callback before the second Load, which drops the first game. Removing one
    // interface must leave the others in place, so messaging is queried as well.
    g_onLoad = [&](const char*, const SFSE::LoadInterfaceData* a_sfse) {
        trampolinePresent = a_sfse->QueryInterface(SFSE::kTrampoline) != nullptr;
        messagingPresent = a_sfse->QueryInterface(SFSE::kMessaging) != nullptr;
        return true;
    };
    Load({VPE_TP_ALPHA}, [](sim::GameOptions& a_options) { a_options.faults.noTrampolineInterface = true; });
    EXPECT_FALSE(trampolinePresent);
    EXPECT_TRUE(messagingPresent);
}

// ---- listeners

TEST_F(LoaderTest, ListenerRules)
{
    struct Row
    {
        const char* what;
        SFSE::PluginHandle handle; // kSelf: the loading plugin's own
        const char* sender;
        SFSE::MessagingCallback callback;
        bool want;
    };
    // Stands for a handle that is known only once the plugin is loading; the callback swaps in the
    // real one.
    constexpr SFSE::PluginHandle kSelf = 0xFFFF;
    // The order matters, because all rows run within one load and earlier registrations affect
    // later ones. The first row binds AlphaListener to the loader. The next three answer true but
    // add nothing, which the message count afterwards confirms. Handle 2 belongs to Beta, which
    // has not loaded while these rows run.
    const Row alphaRows[] = {
        {"the loader's messages", kSelf, "SFSE", &AlphaListener, true},
        {"the same again: a no-op", kSelf, "SFSE", &AlphaListener, true},
        {"sender names ignore case", kSelf, "sfse", &AlphaListener, true},
        {"another callback for the same sender: ignored", kSelf, "SFSE", &BetaListener, true},
        {"its own messages", kSelf, "ALPHA PLUGIN", &AlphaListener, true},
        {"a plugin accepted at the scan, not loaded yet", kSelf, "Beta Plugin", &AlphaListener, true},
        {"an unknown sender", kSelf, "Gamma Plugin", &AlphaListener, false},
        {"no callback", kSelf, "SFSE", nullptr, false},
        {"a handle never given", 7, "SFSE", &AlphaListener, false},
        {"the loader's handle", 0, "SFSE", &AlphaListener, false},
        {"the handle of a plugin still waiting", 2, "SFSE", &AlphaListener, false},
    };
    // The null sender binds BetaListener to Alpha's messages, so the second row finds that sender
    // taken and AlphaListener is not added. Message 77 below shows it: Beta hears it once through
    // BetaListener.
    const Row betaRows[] = {
        {"no sender: every other plugin, neither the loader nor itself", kSelf, nullptr, &BetaListener, true},
        {"then a sender it listens to already: ignored", kSelf, "alpha plugin", &AlphaListener, true},
    };
    // Mismatches are gathered by name inside the load callback and compared after Load, so one run
    // shows all the rows that went wrong.
    std::vector<std::string> wrong;
    const SFSE::MessagingInterfaceData* messaging = nullptr;
    g_onLoad = [&](const char* a_name, const SFSE::LoadInterfaceData* a_sfse) {
        messaging = Messaging(a_sfse);
        const auto self = a_sfse->GetPluginHandle();
        // The two arrays differ in length and therefore in type; the conditional needs both sides
        // as the same span type.
        for (const auto& row :
             IsAlpha(a_name) ? std::span<const Row>(alphaRows) : std::span<const Row>(betaRows)) {
            const auto handle = row.handle == kSelf ? self : row.handle;
            if (messaging->RegisterListener(handle, row.sender, row.callback) != row.want) {
                wrong.push_back(std::string(a_name) + ": " + row.what);
            }
        }
        return true;
    };
    Load({VPE_TP_ALPHA, VPE_TP_BETA});
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Alpha <- SFSE 0", "Alpha <- SFSE 1"}))
        << "one registration, one message; a listener of every sender hears no loader message";

    // a plugin's own messages reach who listens to it, or only the receiver named
    ASSERT_NE(messaging, nullptr);
    std::uint32_t payload = 5;
    // Handle 1 is Alpha and 2 is Beta. Alpha listens to itself and to Beta by name, and Beta
    // listens to all others. So 77 from Alpha reaches both, while 80 from Beta reaches Alpha
    // alone, because a null-sender registration leaves out the plugin that made it.
    const struct
    {
        const char* what;
        SFSE::PluginHandle sender;
        std::uint32_t type;
        const char* receiver;
        bool want;
        std::vector<std::string> events;
    } dispatches[] = {
        {"to every listener", 1, 77, nullptr, true, {"Alpha <- Alpha Plugin 77", "Beta <- Alpha Plugin 77"}},
        {"to one receiver", 1, 78, "beta PLUGIN", true, {"Beta <- Alpha Plugin 78"}},
        {"to a receiver not listening: nobody heard it", 1, 79, "Gamma Plugin", false, {}},
        {"from a plugin listened to before it loaded", 2, 80, nullptr, true, {"Alpha <- Beta Plugin 80"}},
        {"to itself, listening to every sender: nobody heard it", 2, 83, "Beta Plugin", false, {}},
        {"to itself, listening to itself by name", 1, 84, "Alpha Plugin", true, {"Alpha <- Alpha Plugin 84"}},
        {"from the loader's handle", 0, 81, nullptr, false, {}},
        {"from a handle never given", 9, 82, nullptr, false, {}},
    };
    for (const auto& row : dispatches) {
        SCOPED_TRACE(row.what);
        g_events.clear();
        // The answer tells whether at least one listener got the message, so a valid sender with
        // nobody listening gives false, just like an invalid handle.
        EXPECT_EQ(messaging->Dispatch(row.sender, row.type, &payload, sizeof(payload), row.receiver),
                  row.want);
        EXPECT_EQ(g_events, row.events);
    }
}

// With a single plugin loaded, "every other plugin" is an empty set. The registration still
// succeeds, yet neither the four loader messages nor the plugin's own dispatch may reach it.
TEST_F(LoaderTest, AListenerOfEverySenderHearsNeitherTheLoaderNorItself)
{
    const SFSE::MessagingInterfaceData* messaging = nullptr;
    SFSE::PluginHandle self = 0;
    bool registered = false;
    g_onLoad = [&](const char*, const SFSE::LoadInterfaceData* a_sfse) {
        messaging = Messaging(a_sfse);
        self = a_sfse->GetPluginHandle();
        registered = messaging->RegisterListener(self, nullptr, &AlphaListener);
        return true;
    };
    auto& game = Load({VPE_TP_ALPHA});
    game.LoadData();
    EXPECT_TRUE(registered);
    ASSERT_NE(messaging, nullptr);
    std::uint32_t payload = 1;
    EXPECT_FALSE(messaging->Dispatch(self, 90, &payload, sizeof(payload), nullptr)) << "only itself listens";
    EXPECT_TRUE(g_events.empty());
}

TEST_F(LoaderTest, AFailedLoadHearsNothing)
{
    bool registeredForFailed = false;
    // Alpha registers first and fails afterwards, so its listener is already in place when the
    // load is refused and has to be dropped with it. Beta then registers for the failed Alpha by
    // name, which still works.
    g_onLoad = [&](const char* a_name, const SFSE::LoadInterfaceData* a_sfse) {
        const auto handle = a_sfse->GetPluginHandle();
        const auto* messaging = Messaging(a_sfse);
        if (IsAlpha(a_name)) {
            messaging->RegisterListener(handle, "SFSE", &AlphaListener);
            return false;
        }
        registeredForFailed = messaging->RegisterListener(handle, "Alpha Plugin", &BetaListener);
        messaging->RegisterListener(handle, "SFSE", &BetaListener);
        return true;
    };
    auto& game = Load({VPE_TP_ALPHA, VPE_TP_BETA});
    EXPECT_EQ(game.Plugins()[0].reason, "reported as incompatible during load");
    EXPECT_TRUE(registeredForFailed) << "a sender is known from the scan";
    game.LoadData();
    // All four loader messages reach Beta alone; one line from Alpha would mean that its
    // registration outlived the failed load.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Beta <- SFSE 0", "Beta <- SFSE 1", "Beta <- SFSE 2",
                                                  "Beta <- SFSE 3"}));
}

TEST_F(LoaderTest, RefusedListenerFault)
{
    bool answered = true;
    g_onLoad = [&](const char*, const SFSE::LoadInterfaceData* a_sfse) {
        // The same arguments succeed in ListenerRules, so a false answer here comes from the
        // fault. The empty log then shows that a refused listener is not kept either.
        answered = Messaging(a_sfse)->RegisterListener(a_sfse->GetPluginHandle(), "SFSE", &AlphaListener);
        return true;
    };
    Load({VPE_TP_ALPHA}, [](sim::GameOptions& a_options) { a_options.faults.refuseListener = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(g_events.empty());
}

// ---- trampoline pools

TEST_F(LoaderTest, PoolsGiveExecutableMemoryNearTheImage)
{
    struct Seen
    {
        void* branch[3]{};
        void* local{nullptr};
        void* tooLarge{nullptr};
        void* empty{nullptr};
        void* badHandle{nullptr};
        void* beyond{nullptr};
    } seen;
    g_onLoad = [&](const char*, const SFSE::LoadInterfaceData* a_sfse) {
        const auto handle = a_sfse->GetPluginHandle();
        const auto* pools =
            static_cast<const SFSE::TrampolineInterfaceData*>(a_sfse->QueryInterface(SFSE::kTrampoline));
        // Sizes are rounded up to 16: 14 takes 16 bytes and 100 takes 112, together 128. That is
        // why the later request for 0x10000 - 128 bytes fits exactly and one for 16 more does not.
        seen.branch[0] = pools->AllocateFromBranchPool(handle, 14);
        seen.branch[1] = pools->AllocateFromBranchPool(handle, 100);
        // Comes from a separate pool, so these 32 bytes do not count against the branch pool's 64
        // KiB.
        seen.local = pools->AllocateFromLocalPool(handle, 32);
        // One byte more than a whole pool. This and the next two refusals must use up no space, or
        // the request for the rest of the pool would fail.
        seen.tooLarge = pools->AllocateFromBranchPool(handle, 0x10001);
        seen.empty = pools->AllocateFromBranchPool(handle, 0);
        seen.badHandle = pools->AllocateFromBranchPool(handle + 1, 16);
        seen.branch[2] = pools->AllocateFromBranchPool(handle, 0x10000 - 128); // the rest of the pool
        seen.beyond = pools->AllocateFromBranchPool(handle, 16);
        return true;
    };
    Load({VPE_TP_ALPHA});

    const auto& image = sim::ModuleImage::Get();
    const auto region = image.BranchPoolRegion();
    const auto low = reinterpret_cast<std::uintptr_t>(region.data());
    // The local block is checked against the same region as the branch blocks: both pools lie
    // inside BranchPoolRegion.
    for (void* memory : {seen.branch[0], seen.branch[1], seen.branch[2], seen.local}) {
        ASSERT_NE(memory, nullptr);
        const auto address = reinterpret_cast<std::uintptr_t>(memory);
        EXPECT_GE(address, low);
        EXPECT_LT(address, low + region.size());
        // Measured to the far end of the image, the worst case for a jump. The subtraction is
        // unsigned, so a block above the image would wrap to a huge value and fail as well.
        EXPECT_LT(image.Base() + image.Size() - address, std::uintptr_t{1} << 31) << "within rel32 reach";
        EXPECT_EQ(address % 16, 0u);
    }
    // Each block must start at or beyond the end of the one before it, so blocks do not overlap.
    EXPECT_GE(static_cast<char*>(seen.branch[1]) - static_cast<char*>(seen.branch[0]), 14);
    EXPECT_GE(static_cast<char*>(seen.branch[2]) - static_cast<char*>(seen.branch[1]), 100);
    EXPECT_EQ(seen.tooLarge, nullptr);
    EXPECT_EQ(seen.empty, nullptr);
    EXPECT_EQ(seen.badHandle, nullptr);
    EXPECT_EQ(seen.beyond, nullptr) << "64 KiB per pool";

    // the memory runs code: mov eax, 42; ret
    const std::uint8_t code[] = {0xB8, 42, 0, 0, 0, 0xC3};
    // A plain copy followed by a call, with no protection change between them, so pool memory has
    // to be writable and executable at once. The six bytes fit the 100-byte block.
    std::memcpy(seen.branch[1], code, sizeof(code));
    EXPECT_EQ(reinterpret_cast<int (*)()>(seen.branch[1])(), 42);
}

TEST_F(LoaderTest, NoBranchPoolFaultLeavesTheLocalPool)
{
    // A non-null marker, so that null afterwards proves the pool was asked and refused. The local
    // pointer starts as null for the opposite reason.
    void* branch = reinterpret_cast<void*>(1);
    void* local = nullptr;
    g_onLoad = [&](const char*, const SFSE::LoadInterfaceData* a_sfse) {
        const auto* pools =
            static_cast<const SFSE::TrampolineInterfaceData*>(a_sfse->QueryInterface(SFSE::kTrampoline));
        branch = pools->AllocateFromBranchPool(a_sfse->GetPluginHandle(), 16);
        local = pools->AllocateFromLocalPool(a_sfse->GetPluginHandle(), 16);
        return true;
    };
    Load({VPE_TP_ALPHA}, [](sim::GameOptions& a_options) { a_options.faults.noBranchPool = true; });
    EXPECT_EQ(branch, nullptr);
    EXPECT_NE(local, nullptr);
}

} // namespace
