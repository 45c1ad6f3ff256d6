// Calls the plugin's bound natives through the simulated script machine with values decoded from the
// input. The game starts once, in a temporary game folder that file access is confined to while a
// native runs (libFuzzer's artifact files aside). Every native the machine has bound is a target, so
// natives added later are covered without a change here. Each input runs its call several times and
// fails when the process's memory keeps growing across the repeats, or when a holder of a pooled string
// takes or gives back a string the pool does not hold.
//
// Built with VPE_FUZZ_THREADS above 1 (or run with the environment variable VPE_FUZZ_THREADS), several
// script threads call natives at once over the one world: each decodes its own part of the input and
// makes its call at the same moment as the others. A native that changes a game structure the game
// grows or replaces without a lock (keyword and outfit arrays, pooled names of forms and references)
// works only on the forms of its own thread, and no native that walks every form and reads those
// structures runs at the same time; every thread shares the rest of the world.

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VPE_FUZZ_TSAN 1
#include <elf.h>
#include <link.h>

#include <fstream>
#endif
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#ifdef VPE_FUZZ_TSAN
// ThreadSanitizer's own annotation: races on the range are expected and never reported.
extern "C" void AnnotateBenignRaceSized(const char* a_file, int a_line, const volatile void* a_memory,
                                        unsigned long a_size, const char* a_description);

// Set by ThreadSanitizer's report hook, which it calls for every report it does not suppress. The run is
// stopped after the round, not in the report: stopping there (halt_on_error) runs libFuzzer's artifact
// writer inside ThreadSanitizer's report, whose locks the writer's own memory accesses then wait on for
// good, so the process hung and wrote nothing.
std::atomic<bool> g_raceReported{false};

extern "C" void __tsan_on_report(const void*)
{
    g_raceReported.store(true);
}
#endif

#include "Confine.h"
#include "RE/A/Actor.h"
#include "RE/B/BGSKeyword.h"
#include "RE/S/SpellItem.h"
#include "RE/T/TESForm.h"
#include "RE/T/TESNPC.h"
#include "RE/T/TESObjectCELL.h"
#include "RE/T/TESObjectREFR.h"
#include "sim/ActorMagic.h"
#include "sim/Actors.h"
#include "sim/EyeTracking.h"
#include "sim/Game.h"
#include "sim/ScriptMachine.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace {

// Form-type codes of the forms made here.
constexpr std::uint8_t kFaction = static_cast<std::uint8_t>(RE::FormType::kFACT);
constexpr std::uint8_t kMagicEffect = static_cast<std::uint8_t>(RE::FormType::kMGEF);
constexpr std::uint8_t kWeapon = static_cast<std::uint8_t>(RE::FormType::kWEAP);
constexpr std::uint8_t kCell = static_cast<std::uint8_t>(RE::FormType::kCELL);
constexpr std::uint8_t kPerk = static_cast<std::uint8_t>(RE::FormType::kPERK);
constexpr std::uint8_t kObjectMod = static_cast<std::uint8_t>(RE::FormType::kOMOD);

constexpr const char* kClass = "VelmirantePapyrusExtender";
// calls of one input after the first two, and the memory each may add besides its arguments' size
constexpr int kRepeats = 8;
constexpr std::size_t kGrowthPerCall = 512;
// The text a huge array of texts carries at most. Its texts are up to 256 bytes and its elements up to
// 70,000, so uncapped the heaviest call (the texts joined, with their copies in the game's pool and in the
// plugin) took tens of MB more than a common huge call; such calls came so rarely that a process's peak
// memory went on rising for an hour each time one came with a new size.
constexpr std::size_t kHugeArrayTextBytes = std::size_t{4} << 20;

#ifndef VPE_FUZZ_THREADS
#define VPE_FUZZ_THREADS 1
#endif

// The natives whose calls change an unlocked game structure in place: arrays they grow or shrink, and
// pooled names they replace while other natives read them without a lock.
constexpr std::string_view kChangesUnlocked[] = {
    "AddKeywordToForm",    "RemoveKeywordFromForm", "AddToOutfitForms", "RemoveOutfitForm",
    "RemoveNthOutfitForm", "RemoveAllOutfitForms",  "SetTESFullName",   "SetDisplayName",
};

bool ChangesUnlocked(const std::string& a_name)
{
    return std::ranges::find(kChangesUnlocked, std::string_view(a_name)) != std::end(kChangesUnlocked);
}

// The natives that walk every form of the world and read what the natives above change, the forms of
// every thread included; none of them runs while one of those natives does.
constexpr std::string_view kReadsEveryForm[] = {"GetFormsByTESFullName"};

bool ReadsEveryForm(const std::string& a_name)
{
    return std::ranges::find(kReadsEveryForm, std::string_view(a_name)) != std::end(kReadsEveryForm);
}

// Runs one job on each of its threads at the same moment; the caller is thread 0.
class Threads
{
public:
    explicit Threads(std::size_t a_count)
    {
        for (std::size_t i = 1; i < a_count; ++i) {
            workers_.emplace_back([this, i] { Work(i); });
        }
    }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    std::size_t Count() const noexcept { return workers_.size() + 1; }

    // Calls a_job(i) on every thread i at once and returns when every call has returned.
    void Run(const std::function<void(std::size_t)>& a_job)
    {
        {
            std::lock_guard guard(lock_);
            job_ = &a_job;
            pending_ = workers_.size();
            ++round_;
        }
        start_.notify_all();
        a_job(0);
        std::unique_lock lock(lock_);
        done_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    void Work(std::size_t a_index)
    {
        std::uint64_t seen = 0;
        for (;;) {
            const std::function<void(std::size_t)>* job = nullptr;
            {
                std::unique_lock lock(lock_);
                start_.wait(lock, [&] { return round_ != seen; });
                seen = round_;
                job = job_;
            }
            (*job)(a_index);
            std::lock_guard guard(lock_);
            if (--pending_ == 0) {
                done_.notify_one();
            }
        }
    }

    std::mutex lock_;
    std::condition_variable start_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* job_{nullptr};
    std::size_t pending_{0};
    std::uint64_t round_{0};
    std::vector<std::thread> workers_; // they wait for rounds as long as the process lives
};

std::size_t ThreadCount()
{
    const char* given = std::getenv("VPE_FUZZ_THREADS");
    const long count = given && *given ? std::strtol(given, nullptr, 10) : VPE_FUZZ_THREADS;
    return static_cast<std::size_t>(std::clamp(count, 1L, 64L));
}

struct State
{
    std::filesystem::path folder;
    std::unique_ptr<sim::Game> game;
    std::vector<sim::BoundNative> natives;
    std::vector<RE::TESForm*> forms; // one of every kind the simulated world builds
    // with several threads: each thread's own forms of every kind, and the shared ones with them
    std::vector<std::vector<RE::TESForm*>> ownForms;
    std::vector<std::vector<RE::TESForm*>> reachableForms;
    std::unique_ptr<Threads> threads;
    // held shared by the natives that change their own thread's forms unlocked, alone by those that read
    // every form
    std::shared_mutex ownFormsChanging;
    std::filesystem::path log;
    std::vector<std::filesystem::path> laidOut; // what the game folder holds at its top when the game starts
    std::optional<sim::BoundNative> unregisterAll;
    std::atomic<std::uint64_t> calls{0};
    std::uint64_t logStart{0}; // the call count when the log was last started again
};

State* g_state = nullptr;

void AtExit()
{
    if (g_state) {
        std::fprintf(stderr, "natives fuzzer: %llu native calls\n",
                     static_cast<unsigned long long>(g_state->calls.load()));
    }
    if (g_state && !g_state->folder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(g_state->folder, ec);
    }
}

// Forms of each kind the simulated world builds: plain forms (of types the kit gives no class of their
// own, since a native may rightly read a form of a type as its class), named and keyworded ones, a
// keyword, cells, references and actors of every virtual-table kind, a bound object, a reference
// carrying object mods, pack-ins, a persistent cell, aliases and animation graphs, the player.
std::vector<RE::TESForm*> BuildForms(std::uint32_t a_firstID, bool a_player)
{
    std::vector<RE::TESForm*> forms;
    auto& world = sim::World::Get();
    std::uint32_t id = a_firstID;
    for (const std::uint8_t type : {std::uint8_t{0x00}, std::uint8_t{0x30}, std::uint8_t{0xA0}}) {
        forms.push_back(world.AddForm({.id = id++, .type = type}));
        forms.push_back(world.AddForm({.id = id++, .type = type, .fullName = "Form\nName"}));
    }
    auto* keyword = world.AddKeyword(id++, "Keyword");
    forms.push_back(keyword);
    forms.push_back(world.AddForm({.id = id++, .type = kWeapon, .fullName = "", .keywords = {{keyword}}}));
    for (std::size_t kind = 0; kind < 3; ++kind) {
        forms.push_back(world.AddCell({.id = id++, .type = kCell, .fullName = "Cell"}, kind));
    }
    auto* base = forms.front();
    for (std::size_t kind = 0; kind < 42; ++kind) {
        forms.push_back(world.AddReference(base, {.id = id++, .kind = kind, .displayName = "Ref"}));
    }
    for (std::size_t kind = 0; kind < 26; ++kind) {
        forms.push_back(world.AddActor(base, {.id = id++, .kind = kind}));
    }
    forms.push_back(world.AddReference(base, {.id = id++, .extraDataList = false}));
    // magic: an effect, a spell carrying it, a faction and a perk, and an actor with a process on which
    // the spell is active and which belongs to the faction
    auto* effect = world.AddForm({.id = id++, .type = kMagicEffect});
    auto* spell = sim::ActorMagic::AddSpell({.id = id++}, {{.effect = effect}, {.item = false}});
    auto* faction = world.AddForm({.id = id++, .type = kFaction});
    auto* npc = sim::Actors::AddNPC({.form = {.id = id++}});
    auto* caster = world.AddActor(npc, {.id = id++});
    sim::Actors::GiveProcess(caster);
    sim::ActorMagic::SetActiveEffects(caster, {{.spell = spell}, {.entry = false}});
    sim::ActorMagic::SetFactionRank(caster, faction, 0);
    sim::EyeTracking::SetTargetNode(caster, sim::EyeTracking::AddNode());
    for (RE::TESForm* form :
         {effect, static_cast<RE::TESForm*>(spell), faction, world.AddForm({.id = id++, .type = kPerk}),
          static_cast<RE::TESForm*>(npc), static_cast<RE::TESForm*>(caster)}) {
        forms.push_back(form);
    }
    auto* mod = world.AddForm({.id = id++, .type = kObjectMod});
    auto* bound =
        world.AddForm({.id = id++, .type = kWeapon, .bounds = {{-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f}}});
    forms.push_back(mod);
    forms.push_back(bound);
    forms.push_back(
        world.AddReference(bound, {.id = id++,
                                   .extra = {sim::extra::ObjectMods({mod, nullptr, keyword, mod}),
                                             sim::extra::PackIn(base), sim::extra::GroupedPackIn(base),
                                             sim::extra::PersistentCell(base), sim::extra::AliasInstances(1)},
                                   .loaded3D = true,
                                   .animationGraph = true}));
    if (a_player) {
        forms.push_back(world.LookupByID(0x14)); // the player
    }
    std::erase(forms, nullptr);
    return forms;
}

#ifdef VPE_FUZZ_TSAN
// The coverage-counter section of an ELF file: its address before relocation and its size.
std::optional<std::pair<std::uintptr_t, std::size_t>> CounterSection(const std::string& a_path)
{
    std::ifstream file(a_path, std::ios::binary);
    Elf64_Ehdr header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof(header)) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    file.seekg(static_cast<std::streamoff>(header.e_shoff));
    if (!file.read(reinterpret_cast<char*>(sections.data()),
                   static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr)))) {
        return std::nullopt;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    std::string table(names.sh_size, '\0');
    file.seekg(static_cast<std::streamoff>(names.sh_offset));
    if (!file.read(table.data(), static_cast<std::streamsize>(table.size()))) {
        return std::nullopt;
    }
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name < table.size() &&
            std::string_view(table.c_str() + section.sh_name) == "__sancov_cntrs") {
            return std::pair{static_cast<std::uintptr_t>(section.sh_addr),
                             static_cast<std::size_t>(section.sh_size)};
        }
    }
    return std::nullopt;
}

// libFuzzer's coverage counters are plain byte increments from every thread that runs instrumented code:
// the fuzzer's own bookkeeping, not the plugin's. Their races are marked expected for every module loaded
// (the program and the plugin), which ThreadSanitizer checks before it makes a report; a suppression
// would match only after the report is made and symbolised, and ThreadSanitizer keeps every report it
// makes, so a long run's memory would grow with every counter two threads bump.
void ExpectCounterRaces()
{
    dl_iterate_phdr(
        [](dl_phdr_info* a_info, std::size_t, void*) {
            const std::string path =
                a_info->dlpi_name && *a_info->dlpi_name ? a_info->dlpi_name : "/proc/self/exe";
            if (const auto section = CounterSection(path)) {
                AnnotateBenignRaceSized(__FILE__, __LINE__,
                                        reinterpret_cast<const void*>(a_info->dlpi_addr + section->first),
                                        section->second, "libFuzzer's coverage counters");
            }
            return 0;
        },
        nullptr);
}
#endif

void Start()
{
    g_state = new State;
    auto& state = *g_state;
    std::string pattern = (std::filesystem::temp_directory_path() / "vpe-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "natives fuzzer: cannot make a game folder\n");
        std::abort();
    }
    state.folder = pattern;
    std::atexit(AtExit);

    sim::GameOptions options;
    options.folder = state.folder;
    options.plugins = {VPE_PLUGIN_FILE};
    options.compiledScript = VPE_SCRIPT_FILE;
    options.pluginIni = "[Settings]\nbLogging=1\nbDebugLogging=1\n";
    state.game = std::make_unique<sim::Game>(options);
    state.game->SetExitHandler([](unsigned a_code) {
        std::fprintf(stderr, "natives fuzzer: a native ended the game process with code %u\n", a_code);
        std::abort();
    });
    state.game->LoadPlugins();
#ifdef VPE_FUZZ_TSAN
    ExpectCounterRaces();
#endif
    state.game->StartScripts();
    state.game->LoadData();
    state.natives = state.game->Machine().Natives();
    for (const auto& plugin : state.game->Plugins()) {
        state.log = state.game->LogFile(plugin.name);
    }
    if (state.natives.empty()) {
        std::fprintf(stderr, "natives fuzzer: the plugin bound no native\n");
        std::abort();
    }
    state.unregisterAll = state.game->Machine().FindNative(kClass, "UnregisterForAllNativeEvents");
    state.forms = BuildForms(0x10000, true);
    const std::size_t threads = ThreadCount();
    if (threads > 1) {
        for (std::size_t i = 0; i < threads; ++i) {
            state.ownForms.push_back(BuildForms(0x20000 + static_cast<std::uint32_t>(i) * 0x1000, false));
            auto& reachable = state.reachableForms.emplace_back(state.forms);
            reachable.insert(reachable.end(), state.ownForms.back().begin(), state.ownForms.back().end());
        }
        state.threads = std::make_unique<Threads>(threads);
    }
    for (const auto& entry : std::filesystem::directory_iterator(state.folder)) {
        state.laidOut.push_back(entry.path());
    }
    fuzz::SetConfinement(state.folder);
    std::fprintf(stderr, "natives fuzzer: %zu natives, %zu forms, %zu thread%s, game folder %s\n",
                 state.natives.size(), state.forms.size(), threads, threads == 1 ? "" : "s",
                 state.folder.c_str());
}

enum class Scalar
{
    kBool,
    kInt,
    kFloat,
    kString,
    kObject,
};

Scalar ScalarOf(const std::string& a_type)
{
    if (a_type == "Bool") {
        return Scalar::kBool;
    }
    if (a_type == "Int") {
        return Scalar::kInt;
    }
    if (a_type == "Float") {
        return Scalar::kFloat;
    }
    if (a_type == "String") {
        return Scalar::kString;
    }
    return Scalar::kObject;
}

// A text; a huge one only when a_hugeAllowed.
std::string Text(FuzzedDataProvider& a_data, bool a_hugeAllowed)
{
    static const char* const kTexts[] = {
        "",
        "VelmirantePapyrusExtender",
        "TESActivateEvent",
        "OnPlayerPlotRoute",
        "GalaxyStarMapMenu",
        "HUDMenu",
        "Console",
        "root1.Menu_mc.text_tf.text",
        "Data/SFSE/Plugins/VelmirantePapyrusExtender.ini",
        "Data\\Scripts\\VelmirantePapyrusExtender.pex",
        "../outside.txt",
        "/etc/passwd",
        "Data/Scripts",
        "out.txt",
        "0x14",
        "00000014",
        "-1",
        "1e40",
        "nan",
        "Forward",
        "%s%n%x{}{0}",
        "a\r\nb\0c",
    };
    switch (a_data.ConsumeIntegralInRange<int>(0, 15)) {
    case 0:
        // huge
        return std::string(a_data.ConsumeIntegralInRange<std::size_t>(1, a_hugeAllowed ? 1 << 14 : 256),
                           a_data.ConsumeIntegral<char>());
    case 1:
    case 2:
    case 3:
        return std::string(a_data.PickValueInArray(kTexts)) + a_data.ConsumeRandomLengthString(64);
    case 4:
    case 5:
    case 6:
    case 7:
        // any bytes, NUL included
        return a_data.ConsumeRandomLengthString(256);
    default:
        return a_data.PickValueInArray(kTexts);
    }
}

std::int32_t Integer(FuzzedDataProvider& a_data)
{
    static constexpr std::int32_t kInts[] = {0,
                                             1,
                                             -1,
                                             2,
                                             7,
                                             0x14,
                                             31,
                                             32,
                                             33,
                                             63,
                                             64,
                                             255,
                                             256,
                                             264,
                                             276,
                                             0x800,
                                             0xFFFF,
                                             65536,
                                             0x7FFF,
                                             -0x8000,
                                             1 << 20,
                                             std::numeric_limits<std::int32_t>::max(),
                                             std::numeric_limits<std::int32_t>::min()};
    return a_data.ConsumeBool() ? a_data.PickValueInArray(kInts) : a_data.ConsumeIntegral<std::int32_t>();
}

float Real(FuzzedDataProvider& a_data)
{
    static constexpr float kFloats[] = {0.0f,
                                        -0.0f,
                                        1.0f,
                                        -1.0f,
                                        0.5f,
                                        std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::lowest(),
                                        std::numeric_limits<float>::min(),
                                        std::numeric_limits<float>::denorm_min(),
                                        2147483648.0f,
                                        -2147483904.0f,
                                        1e30f};
    if (a_data.ConsumeBool()) {
        return a_data.PickValueInArray(kFloats);
    }
    const auto bits = a_data.ConsumeIntegral<std::uint32_t>();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// One value; a_inHugeArray keeps its text short.
sim::Value One(FuzzedDataProvider& a_data, Scalar a_type, std::span<RE::TESForm* const> a_forms,
               bool a_inHugeArray = false)
{
    // now and then a value of another type or none, which the machine refuses or passes as none
    const auto pick = a_data.ConsumeIntegralInRange<int>(0, 15);
    const auto type = pick == 0 ? static_cast<Scalar>(a_data.ConsumeIntegralInRange<int>(0, 4)) : a_type;
    if (pick == 1) {
        return sim::Value::None();
    }
    switch (type) {
    case Scalar::kBool:
        return sim::Value::Bool(a_data.ConsumeBool());
    case Scalar::kInt:
        return sim::Value::Int(Integer(a_data));
    case Scalar::kFloat:
        return sim::Value::Float(Real(a_data));
    case Scalar::kString:
        return sim::Value::String(Text(a_data, !a_inHugeArray));
    case Scalar::kObject:
        break;
    }
    const auto index = a_data.ConsumeIntegralInRange<std::size_t>(0, a_forms.size());
    return index == a_forms.size() ? sim::Value::Form(nullptr) : sim::Value::Form(a_forms[index]);
}

// One huge array per call at most: natives walk one array against another (references against
// keywords), so two of tens of thousands make a call of billions of steps, which no script sends.
sim::Value Argument(FuzzedDataProvider& a_data, const std::string& a_type, bool& a_hugeTaken,
                    std::span<RE::TESForm* const> a_forms)
{
    if (!a_type.ends_with("[]")) {
        return One(a_data, ScalarOf(a_type), a_forms);
    }
    const auto element = ScalarOf(a_type.substr(0, a_type.size() - 2));
    std::size_t size = 0;
    switch (a_data.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return sim::Value::None();
    case 1:
        size = 0;
        break;
    case 2:
        // huge, now and then
        if (a_data.ConsumeIntegralInRange<int>(0, 7) == 0 && !a_hugeTaken) {
            a_hugeTaken = true;
            size = a_data.ConsumeIntegralInRange<std::size_t>(1000, 70000);
        } else {
            size = a_data.ConsumeIntegralInRange<std::size_t>(17, 300);
        }
        break;
    default:
        size = a_data.ConsumeIntegralInRange<std::size_t>(1, 16);
        break;
    }
    const bool same = size > 16 || a_data.ConsumeBool();
    // the elements of an array of more than 16 carry short texts: tens of thousands of huge ones make
    // a call's texts (and a text joined from them) reach gigabytes, past what any process is given
    const bool huge = size > 16;
    const auto first = One(a_data, element, a_forms, huge);
    if (first.kind == sim::Value::Kind::kString) {
        size = std::min(size, kHugeArrayTextBytes / (first.s.size() + 1));
    }
    std::vector<sim::Value> elements;
    elements.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        elements.push_back(same || i == 0 ? first : One(a_data, element, a_forms, huge));
    }
    sim::Value::Kind kind = sim::Value::Kind::kNone;
    for (const auto& value : elements) {
        if (value.kind != sim::Value::Kind::kNone) {
            kind = value.kind;
        }
    }
    return sim::Value::Array(kind, std::move(elements));
}

// The bytes the arguments carry: texts and array elements.
std::size_t Payload(const std::vector<sim::Value>& a_args)
{
    std::size_t bytes = 0;
    for (const auto& arg : a_args) {
        bytes += arg.s.size() + sizeof(sim::Value) * arg.elements.size();
        for (const auto& element : arg.elements) {
            bytes += element.s.size();
        }
    }
    return bytes;
}

std::size_t AllocatedBytes()
{
    return __sanitizer_get_current_allocated_bytes();
}

void Call(const sim::BoundNative& a_native, const std::vector<sim::Value>& a_args)
{
    auto& machine = g_state->game->Machine();
    const auto start = std::chrono::steady_clock::now();
    {
        fuzz::Confined confined;
        machine.Call(kClass, a_native.functionName, a_args);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > std::chrono::seconds(1)) {
        std::fprintf(stderr, "natives fuzzer: a call of %s took %.1f s (payload %zu bytes)\n",
                     a_native.functionName.c_str(), std::chrono::duration<double>(took).count(),
                     Payload(a_args));
    }
    machine.TakeQueued();
    ++g_state->calls;
}

// A native and its arguments decoded from the input, with forms taken from the given ones; a huge array
// only when a_hugeAllowed.
const sim::BoundNative& Decode(FuzzedDataProvider& a_data, std::span<RE::TESForm* const> a_forms,
                               std::span<RE::TESForm* const> a_ownForms, bool a_hugeAllowed,
                               std::vector<sim::Value>& a_args)
{
    const auto& natives = g_state->natives;
    const auto& native = natives[a_data.ConsumeIntegralInRange<std::size_t>(0, natives.size() - 1)];
    const auto forms = ChangesUnlocked(native.functionName) ? a_ownForms : a_forms;
    bool hugeTaken = !a_hugeAllowed;
    for (const auto& type : native.paramTypes) {
        a_args.push_back(Argument(a_data, type, hugeTaken, forms));
    }
    return native;
}

// Registrations under names from the input would pile up over a long run; drop them.
void DropRegistrations(const std::vector<sim::Value>& a_args)
{
    if (!g_state->unregisterAll) {
        return;
    }
    for (const auto& arg : a_args) {
        if (arg.kind == sim::Value::Kind::kString && !arg.s.empty()) {
            g_state->game->Machine().Call(kClass, g_state->unregisterAll->functionName, {arg});
        }
    }
    g_state->game->Machine().TakeQueued();
}

// Each thread decodes its own part of the input and makes its call at the same moment as the others.
// One thread of a round, the one the input's first byte names, may take a huge array: the rare rounds in
// which several threads took one at once added each time to the process's peak memory, long into a run,
// and races need the calls at once, not their size.
void RunThreads(const std::uint8_t* a_data, std::size_t a_size)
{
    auto& threads = *g_state->threads;
    const std::size_t count = threads.Count();
    const std::size_t hugeThread = a_size > 0 ? a_data[0] % count : 0;
    std::vector<std::vector<sim::Value>> args(count);
    threads.Run([&](std::size_t a_index) {
        const std::size_t begin = a_size * a_index / count;
        const std::size_t end = a_size * (a_index + 1) / count;
        FuzzedDataProvider data(a_data + begin, end - begin);
        const auto& native = Decode(data, g_state->reachableForms[a_index], g_state->ownForms[a_index],
                                    a_index == hugeThread, args[a_index]);
        if (ChangesUnlocked(native.functionName)) {
            std::shared_lock guard(g_state->ownFormsChanging);
            Call(native, args[a_index]);
        } else if (ReadsEveryForm(native.functionName)) {
            std::lock_guard guard(g_state->ownFormsChanging);
            Call(native, args[a_index]);
        } else {
            Call(native, args[a_index]);
        }
    });
    for (const auto& one : args) {
        DropRegistrations(one);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* a_argc, char*** a_argv)
{
    // libFuzzer writes its artifacts from its signal handlers, while a native may still run
    fuzz::AllowArtifacts(*a_argc, *a_argv);
    Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_data, std::size_t a_size)
{
    if (g_state->threads) {
        RunThreads(a_data, a_size);
    } else {
        FuzzedDataProvider data(a_data, a_size);
        std::vector<sim::Value> args;
        const auto& native = Decode(data, g_state->forms, g_state->forms, true, args);

        // Two calls settle what a first call may set up for good (a registration, a cached name); the
        // repeats after them may add what the game keeps of each call (a console line, a sound played),
        // no more than the arguments' size and a little, besides one growth of a container at most.
        Call(native, args);
        // one input in eight (told by its first byte) also checks that memory stays put when the call
        // repeats
        if (a_size > 0 && (a_data[0] & 7) == 0) {
            Call(native, args);
            std::size_t grown = 0;
            std::size_t largest = 0;
            auto last = AllocatedBytes();
            for (int i = 0; i < kRepeats; ++i) {
                Call(native, args);
                const auto now = AllocatedBytes();
                const auto step = now > last ? now - last : 0;
                grown += step;
                largest = std::max(largest, step);
                last = now;
            }
            const std::size_t allowed = (kRepeats - 1) * (kGrowthPerCall + 2 * Payload(args));
            if (grown - largest > allowed) {
                std::fprintf(stderr, "natives fuzzer: memory grew by %zu bytes over %d calls of %s\n", grown,
                             kRepeats, native.functionName.c_str());
                std::abort();
            }
        }
        DropRegistrations(args);
    }

#ifdef VPE_FUZZ_TSAN
    if (g_raceReported.load()) {
        std::fprintf(stderr, "natives fuzzer: ThreadSanitizer reported a data race\n");
        std::abort();
    }
#endif

    // a holder that gives a pooled string back twice, or one the pool never made, miscounts its holders
    if (sim::Strings::Count().unknown != 0) {
        std::fprintf(stderr,
                     "natives fuzzer: a pooled string the pool does not hold was taken or given back\n");
        std::abort();
    }

    // the log grows with every call, and every dump leaves a file of its own at the top of the game
    // folder (a run of an hour leaves gigabytes); now and then start the log again and remove the files
    // the game did not lay out
    if (g_state->calls - g_state->logStart > 4096) {
        g_state->logStart = g_state->calls;
        std::error_code ec;
        std::filesystem::resize_file(g_state->log, 0, ec);
        for (const auto& entry : std::filesystem::directory_iterator(g_state->folder, ec)) {
            if (entry.is_regular_file(ec) && std::ranges::find(g_state->laidOut, entry.path()) ==
                                                 g_state->laidOut.end()) {
                std::filesystem::remove(entry.path(), ec);
            }
        }
    }
    return 0;
}
