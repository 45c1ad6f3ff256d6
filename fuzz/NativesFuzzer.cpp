// Calls the plugin's bound natives through the simulated script machine with values decoded from the
// input. The game starts once, in a temporary game folder that file access is confined to while a
// native runs. Every native the machine has bound is a target, so natives added later are covered
// without a change here. Each input runs its call several times and fails when the process's memory
// keeps growing across the repeats.

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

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

struct State
{
    std::filesystem::path folder;
    std::unique_ptr<sim::Game> game;
    std::vector<sim::BoundNative> natives;
    std::vector<RE::TESForm*> forms; // one of every kind the simulated world builds
    std::filesystem::path log;
    std::optional<sim::BoundNative> unregisterAll;
    std::uint64_t calls{0};
    std::uint64_t logStart{0}; // the call count when the log was last started again
};

State* g_state = nullptr;

void AtExit()
{
    if (g_state) {
        std::fprintf(stderr, "natives fuzzer: %llu native calls\n",
                     static_cast<unsigned long long>(g_state->calls));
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
void BuildForms(State& a_state)
{
    auto& world = sim::World::Get();
    std::uint32_t id = 0x10000;
    for (const std::uint8_t type : {std::uint8_t{0x00}, std::uint8_t{0x30}, std::uint8_t{0xA0}}) {
        a_state.forms.push_back(world.AddForm({.id = id++, .type = type}));
        a_state.forms.push_back(world.AddForm({.id = id++, .type = type, .fullName = "Form\nName"}));
    }
    auto* keyword = world.AddKeyword(id++, "Keyword");
    a_state.forms.push_back(keyword);
    a_state.forms.push_back(
        world.AddForm({.id = id++, .type = kWeapon, .fullName = "", .keywords = {{keyword}}}));
    for (std::size_t kind = 0; kind < 3; ++kind) {
        a_state.forms.push_back(world.AddCell({.id = id++, .type = kCell, .fullName = "Cell"}, kind));
    }
    auto* base = a_state.forms.front();
    for (std::size_t kind = 0; kind < 42; ++kind) {
        a_state.forms.push_back(world.AddReference(base, {.id = id++, .kind = kind, .displayName = "Ref"}));
    }
    for (std::size_t kind = 0; kind < 26; ++kind) {
        a_state.forms.push_back(world.AddActor(base, {.id = id++, .kind = kind}));
    }
    a_state.forms.push_back(world.AddReference(base, {.id = id++, .extraDataList = false}));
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
        a_state.forms.push_back(form);
    }
    auto* mod = world.AddForm({.id = id++, .type = kObjectMod});
    auto* bound =
        world.AddForm({.id = id++, .type = kWeapon, .bounds = {{-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f}}});
    a_state.forms.push_back(mod);
    a_state.forms.push_back(bound);
    a_state.forms.push_back(
        world.AddReference(bound, {.id = id++,
                                   .extra = {sim::extra::ObjectMods({mod, nullptr, keyword, mod}),
                                             sim::extra::PackIn(base), sim::extra::GroupedPackIn(base),
                                             sim::extra::PersistentCell(base), sim::extra::AliasInstances(1)},
                                   .loaded3D = true,
                                   .animationGraph = true}));
    a_state.forms.push_back(world.LookupByID(0x14)); // the player
    std::erase(a_state.forms, nullptr);
}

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
    BuildForms(state);
    fuzz::SetConfinement(state.folder);
    std::fprintf(stderr, "natives fuzzer: %zu natives, %zu forms, game folder %s\n", state.natives.size(),
                 state.forms.size(), state.folder.c_str());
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

std::string Text(FuzzedDataProvider& a_data)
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
        return std::string(a_data.ConsumeIntegralInRange<std::size_t>(1, 1 << 14),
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

sim::Value One(FuzzedDataProvider& a_data, Scalar a_type)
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
        return sim::Value::String(Text(a_data));
    case Scalar::kObject:
        break;
    }
    const auto& forms = g_state->forms;
    const auto index = a_data.ConsumeIntegralInRange<std::size_t>(0, forms.size());
    return index == forms.size() ? sim::Value::Form(nullptr) : sim::Value::Form(forms[index]);
}

// One huge array per call at most: natives walk one array against another (references against
// keywords), so two of tens of thousands make a call of billions of steps, which no script sends.
sim::Value Argument(FuzzedDataProvider& a_data, const std::string& a_type, bool& a_hugeTaken)
{
    if (!a_type.ends_with("[]")) {
        return One(a_data, ScalarOf(a_type));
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
    std::vector<sim::Value> elements;
    elements.reserve(size);
    const bool same = size > 16 || a_data.ConsumeBool();
    const auto first = One(a_data, element);
    for (std::size_t i = 0; i < size; ++i) {
        elements.push_back(same || i == 0 ? first : One(a_data, element));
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_data, std::size_t a_size)
{
    FuzzedDataProvider data(a_data, a_size);
    const auto& natives = g_state->natives;
    const auto& native = natives[data.ConsumeIntegralInRange<std::size_t>(0, natives.size() - 1)];
    std::vector<sim::Value> args;
    bool hugeTaken = false;
    for (const auto& type : native.paramTypes) {
        args.push_back(Argument(data, type, hugeTaken));
    }

    // Two calls settle what a first call may set up for good (a registration, a cached name); the
    // repeats after them may add what the game keeps of each call (a console line, a sound played),
    // no more than the arguments' size and a little, besides one growth of a container at most.
    Call(native, args);
    // one input in eight (told by its first byte) also checks that memory stays put when the call repeats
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

    // registrations under names from the input would pile up over a long run; drop them
    if (g_state->unregisterAll) {
        for (const auto& arg : args) {
            if (arg.kind == sim::Value::Kind::kString && !arg.s.empty()) {
                g_state->game->Machine().Call(kClass, g_state->unregisterAll->functionName, {arg});
            }
        }
        g_state->game->Machine().TakeQueued();
    }

    // the log grows with every call; start it again now and then
    if (g_state->calls - g_state->logStart > 4096) {
        g_state->logStart = g_state->calls;
        std::error_code ec;
        std::filesystem::resize_file(g_state->log, 0, ec);
    }
    return 0;
}
