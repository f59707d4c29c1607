// A scripted jumping round headless on the real content: Play, four taps timed to land, then
// frames until the next stack ends the round. Reports frames and simulated seconds per wall
// second. Then a frame of the menu, still and with a text changing.

#include "menu_frames.h"

#include <app/platform_modules.h>
#include <jumping/round/game_controller.h>
#include <jumping/services/register_jumping_services.h>
#include <jumping/shops/register_jumping_shops.h>
#include <platform/audio/audio_output.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/maths/random.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/graphic.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int32_t kFirstTap = 173; // frames after Play
constexpr int32_t kTapPeriod = 146;
constexpr int32_t kTaps = 4;
constexpr int32_t kRoundFrames = 900;

void BM_ScriptedJumpingRound(benchmark::State& state) {
    tp::registerPlatformModules();
    jumping::registerJumpingServices();
    jumping::registerJumpingShops();
    tp::ContentLibrary content(TWINPLAY_CONTENT_DIR);
    int64_t frames = 0;
    int32_t score = 0;
    for (auto _ : state) {
        // The seed of the round scenario, whose taps these are.
        tp::seedProcessRandom(7);
        auto prefs = tp::PreferenceStore::inMemory();
        prefs.setInt("QisFirstTourialFinished", 1);
        // Today's daily reward window would open over Play on a fresh store.
        prefs.setInt("TumboingFreshDayOpenReward", 1);
        tp::Engine engine(prefs, &content);
        tp::installPlatformModules(engine, nullptr);
        engine.input().setScreenSize(1080, 1920);
        engine.loadSceneNow(1);
        engine.runFrame(kFrame);
        engine.runFrame(kFrame);
        jumping::gameController* hub = jumping::gameController::find();
        if (!hub) {
            state.SkipWithError("no hub in the jumping scene");
            return;
        }
        hub->clickPlayBtn();
        for (int32_t f = 0; f < kRoundFrames; ++f) {
            const int32_t sinceFirst = f - kFirstTap;
            if (sinceFirst >= 0 && sinceFirst % kTapPeriod < 2 && sinceFirst / kTapPeriod < kTaps)
                engine.input().queuePointer(sinceFirst % kTapPeriod == 0 ? tp::PointerAction::Down
                                                                         : tp::PointerAction::Up,
                                            {540, 300});
            engine.runFrame(kFrame);
        }
        frames += kRoundFrames;
        score = hub->currentScore;
    }
    // A round whose taps land nothing ends at the first stack and measures an idle scene.
    if (score == 0)
        state.SkipWithError("the scripted taps landed nothing: the round's timing has changed");
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["simulated_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(kFrame), benchmark::Counter::kIsRate);
    state.counters["score"] = score;
}
BENCHMARK(BM_ScriptedJumpingRound)->Unit(benchmark::kMillisecond);

// The jumping menu on the real content, a frame at a time: with nothing changing, and with one
// text of the menu given a new value each frame.
void menuFrames(benchmark::State& state, bool changeText) {
    tp::registerPlatformModules();
    jumping::registerJumpingServices();
    jumping::registerJumpingShops();
    tp::ContentLibrary content(TWINPLAY_CONTENT_DIR);
    tp::seedProcessRandom(7);
    auto prefs = tp::PreferenceStore::inMemory();
    prefs.setInt("QisFirstTourialFinished", 1);
    prefs.setInt("TumboingFreshDayOpenReward", 1);
    tp::Engine engine(prefs, &content);
    tp::installPlatformModules(engine, nullptr);
    engine.input().setScreenSize(1080, 1920);
    engine.loadSceneNow(1);
    for (int32_t i = 0; i < 30; ++i)
        engine.runFrame(kFrame);
    tp::Text* changing = nullptr;
    for (tp::GameObject* root : engine.roots())
        if (!changing)
            changing = root->getComponentInChildren<tp::Text>();
    bench::runMenuFrames(state, engine, changing, changeText);
}

void BM_JumpingMenuFrame(benchmark::State& state) {
    menuFrames(state, false);
}
BENCHMARK(BM_JumpingMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_JumpingMenuFrameTextChanging(benchmark::State& state) {
    menuFrames(state, true);
}
BENCHMARK(BM_JumpingMenuFrameTextChanging)->Unit(benchmark::kMicrosecond);

} // namespace
