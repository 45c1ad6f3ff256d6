// Actors: NPC forms, the AI process with its chain of records, and the player.

#include <deque>
#include <new>
#include <string>

#include <fmt/format.h>

#include "Areas.h"
#include "ModuleImage.h"
#include "ProcessLayout.h"
#include "RE/A/AIProcess.h"
#include "RE/A/Actor.h"
#include "RE/F/FaceGenAnimationData.h"
#include "RE/F/FaceMorphData.h"
#include "RE/H/HighProcessData.h"
#include "RE/IDs.h"
#include "RE/M/MiddleHighProcessData.h"
#include "RE/P/PlayerCharacter.h"
#include "RE/P/ProcessFaceData.h"
#include "RE/T/TESNPC.h"
#include "sim/Actors.h"
#include "sim/Strings.h"
#include "sim/World.h"

namespace sim::world {
namespace {

constexpr std::uint32_t kPlayerFormID = 0x14;
constexpr std::uint32_t kPlayerBaseFormID = 0x7;
constexpr auto kNpcType = static_cast<std::uint8_t>(RE::FormType::kNPC_);

// The texts an actor's process records point at, kept as the pool would keep them.
State<std::deque<std::string>> g_texts;
// Kept apart from the game's variable so that SetPlayerPresent can empty that variable and later
// restore the same player.
RE::Actor* g_player = nullptr;
RE::Actor** g_playerSingleton = nullptr; // the game's variable at its ID

// Constructs a value-initialized T in memory allocated for the owner's record.
template <class T> T* MakeRecord(Record& a_owner, const char* a_what)
{
    return ::new (AllocateFor(a_owner, sizeof(T), alignof(T), a_what)) T{};
}

} // namespace

RE::Actor* ThePlayer() noexcept
{
    return g_player;
}

// Has to run before ResetActors and SetPlayerPresent, which both write through the pointer set
// here.
void PlaceActors(ModuleImage& a_image)
{
    g_playerSingleton = static_cast<RE::Actor**>(
        a_image.PlaceGlobal(RE::ID::PlayerCharacter::Singleton, sizeof(RE::Actor*), alignof(RE::Actor*)));
}

void ResetActors()
{
    // Both pointers are cleared before the heap check, so a game started without a heap has no
    // player rather than the last game's.
    g_player = nullptr;
    *g_playerSingleton = nullptr;
    if (!HeapAvailable()) {
        return;
    }
    // The base form comes first because AddActor needs it. The game's variable is filled last,
    // when the player already has its AI process.
    RE::TESNPC* base = Actors::AddNPC({.form = {.id = kPlayerBaseFormID,
                                                .editorID = "Player",
                                                .fullName = "Player",
                                                .files = {"Starfield.esm"}}});
    g_player = World::Get().AddActor(
        base, {.id = kPlayerFormID, .editorID = "PlayerRef", .files = {"Starfield.esm"}});
    Actors::GiveProcess(g_player);
    *g_playerSingleton = g_player;
}

} // namespace sim::world

namespace sim {

// Answers from g_player, so it still returns the player after SetPlayerPresent(false) has hidden
// it from the game.
RE::Actor* World::Player() const
{
    return world::ThePlayer();
}

void Actors::SetPlayerPresent(bool a_present)
{
    *world::g_playerSingleton = a_present ? world::g_player : nullptr;
}

void Actors::SetCrosshairRef(RE::TESObjectREFR* a_ref)
{
    if (!world::ThePlayer()) {
        detail::Fail("the world has no player (an exhausted game heap)");
    }
    static_cast<RE::PlayerCharacter*>(world::ThePlayer())->crosshairRef = a_ref;
}

RE::TESNPC* Actors::AddNPC(const NpcData& a_data)
{
    using namespace world;
    const auto components = ComponentsOf(a_data.form);
    auto [record, npc] = NewForm<RE::TESNPC>(Class::kNPC, components, 0,
                                             CoreOf(World::Get(), a_data.form, kNpcType), "an NPC");
    FillComponents(*record, npc, a_data.form);
    // These two fields belong to the NPC alone, so they are set here after FillComponents has
    // dealt with the shared form data.
    npc->baseData.flags = a_data.baseFlags;
    npc->templateNPC = a_data.templateNPC;
    return npc;
}

// Builds the records from the process downward. faceChain says how many links exist: 2 creates
// middleHigh and faceData but no animationData or morphData. Zero or less creates none, and values
// above 4 act like 4. The high record is independent of the chain.
RE::AIProcess* Actors::GiveProcess(RE::Actor* a_actor, const ProcessData& a_data)
{
    using namespace world;
    Record* owner = RecordOf(a_actor);
    if (!owner) {
        detail::Fail("only an actor of the world gets an AI process");
    }
    auto* process = MakeRecord<RE::AIProcess>(*owner, "an AI process");
    if (a_data.faceChain >= 1) {
        process->middleHigh = MakeRecord<RE::MiddleHighProcessData>(*owner, "a process record");
    }
    if (a_data.faceChain >= 2) {
        // Each deeper step dereferences the record made by the one before, so the thresholds must
        // stay in ascending order.
        process->middleHigh->faceData = MakeRecord<RE::ProcessFaceData>(*owner, "face data");
    }
    if (a_data.faceChain >= 3) {
        process->middleHigh->faceData->animationData =
            MakeRecord<RE::FaceGenAnimationData>(*owner, "face animation data");
    }
    if (a_data.faceChain >= 4) {
        process->middleHigh->faceData->animationData->morphData =
            MakeRecord<RE::FaceMorphData>(*owner, "a face-morph block");
    }
    if (a_data.high) {
        auto* high = MakeRecord<RE::HighProcessData>(*owner, "a process record");
        high->headTrackHandle = a_data.headTrackHandle;
        if (a_data.lastSaid) {
            auto& texts = g_texts.Of(a_actor);
            // A deque leaves existing elements in place on push_back, so text pointers held by
            // earlier process records stay valid; a vector could move the strings.
            texts.push_back(*a_data.lastSaid);
            Strings::Assign(high->lastSaidText, texts.back());
        }
        process->high = high;
    }
    // Attached only once complete. A process the actor had before is replaced and not freed here.
    a_actor->currentProcess = process;
    return process;
}

} // namespace sim
