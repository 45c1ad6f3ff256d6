// One input frame through the hooked handler slot: the game's own handling, then the plugin's walk of
// the list, its names of each key and the 256-key sweep. No script is registered.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "Classes/Input.h"
#include "Helpers/Logging.h"
#include "sim/Game.h"
#include "sim/Input.h"

namespace {

// Keys held over the frames: letters A, B, C, ...
std::vector<sim::FrameEvent> HeldFrame(std::int64_t a_keys, float a_seconds)
{
    // a frame always carries at least the mouse's movement, so the list is never empty
    std::vector<sim::FrameEvent> events{sim::Other(sim::EventKind::kMouseMove)};
    for (std::int64_t i = 0; i < a_keys; ++i) {
        const sim::Button key{sim::Device::kKeyboard, 0x41u + static_cast<std::uint32_t>(i)};
        events.push_back(a_seconds == 0.0f ? sim::Press(key) : sim::Hold(key, a_seconds));
    }
    return events;
}

void HookedFrame(benchmark::State& a_state)
{
    auto& input = sim::Input::Get();
    const auto keys = a_state.range(0);
    PressedKeys.Clear();
    input.Frame(HeldFrame(keys, 0.0f)); // the keys go down outside the measure
    const auto frame = HeldFrame(keys, 0.5f);
    for (auto _ : a_state) {
        benchmark::DoNotOptimize(input.Frame(frame));
    }
    if (PressedKeys.Size() != keys) {
        a_state.SkipWithError("the held keys were not kept");
    }
    PressedKeys.Clear();
}

BENCHMARK(HookedFrame)->Arg(0)->Arg(1)->Arg(10);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    vpe::bench::BenchGame game;
    if (!InstallInputHook()) {
        return 1;
    }
    bLogging = 0;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
