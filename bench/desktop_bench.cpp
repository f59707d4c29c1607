// A frame of each game's start screen in the window at 540 x 960 on SDL's offscreen driver, and
// the same frame headless, so the game's own part shows apart from the drawing and the driver's.
//
// Per frame: "CPU" is the whole process (every thread of the GL driver too); main_ms is the
// game's thread (its logic, its draw submission and the driver's work on that thread);
// driver_threads_ms is the rest. The headless case is the game's logic and layout alone. The
// counts are the canvas painter's: draws, texture and vertex uploads and labels rasterised; and
// the share of frames drawn whole and drawn only where they changed (the rest were shown again),
// the share of the frame's pixels drawn, and of its pixels copied onto the window.
// The resident memory is the program's own, played in the window for a few seconds as a player
// starts it (its peak); driver_files_mb is what this process holds mapped from the GL driver's
// libraries (LLVM, Mesa), the same in both.

#include <app/platform_modules.h>
#include <battle/screens/register_battle_screens.h>
#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>
#include <jumping/services/register_jumping_services.h>
#include <jumping/shops/register_jumping_shops.h>
#include <platform/audio/audio_output.h>
#include <platform/content/content_library.h>
#include <platform/core/application.h>
#include <platform/core/engine.h>
#include <platform/desktop/desktop_ad_overlay.h>
#include <platform/desktop/desktop_front_end.h>
#include <platform/desktop/desktop_renderer.h>
#include <platform/prefs/preference_store.h>
#include <platform/render/scene_renderer.h>
#include <platform/services/app_settings.h>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int32_t kWidth = 540;
constexpr int32_t kHeight = 960;
// The start screens' opening moves are over by then.
constexpr int32_t kSettleFrames = 240;

struct Game {
    const char* name;
    int32_t scene;
};
constexpr Game kBattle{"battle", 0};
constexpr Game kJumping{"jumping", 1};

// The window, opened once for the whole program; none when no GL is to be had.
std::unique_ptr<tp::DesktopFrontEnd>& window() {
    static std::unique_ptr<tp::DesktopFrontEnd> opened;
    return opened;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident kilobytes mapped from the GL driver's libraries.
double driverFilesKb() {
    double kb = 0;
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    while (std::getline(maps, line)) {
        if (line.empty())
            continue;
        const std::string first = line.substr(0, line.find(' '));
        if (first.back() != ':') {
            // A mapping's own line: addresses, then its file at the end if it has one.
            driver = line.find("LLVM") != std::string::npos ||
                     line.find("/dri/") != std::string::npos ||
                     line.find("libgallium") != std::string::npos ||
                     line.find("libglapi") != std::string::npos;
        } else if (first == "Rss:" && driver) {
            kb += std::strtod(line.c_str() + first.size(), nullptr);
        }
    }
    return kb;
}

// A process's peak resident kilobytes so far (of its program: the count starts again at exec);
// negative once it is gone.
double peakResidentKb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr);
    return -1;
}

// The program's peak resident kilobytes over a run of `frames` frames in the offscreen window, on
// a store of its own; negative when it did not run. Its peak is read while it runs: the kernel's
// count for a child that ended includes what its parent held when it was started.
double programPeakKb(const Game& game, int32_t frames) {
    const std::string store = (std::filesystem::temp_directory_path() /
                               ("twinplay-desktop-bench-" + std::to_string(getpid()) + ".sqlite"))
                                  .string();
    const std::string framesText = std::to_string(frames);
    const char* argv[] = {TWINPLAY_PROGRAM, game.name,     "--frames", framesText.c_str(),
                          "--prefs",        store.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, TWINPLAY_PROGRAM, nullptr, nullptr, const_cast<char* const*>(argv),
                    environ) != 0)
        return -1;
    double peakKb = -1;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        peakKb = std::max(peakKb, peakResidentKb(child));
        usleep(20'000);
    }
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(store + suffix, ignored);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return peakKb;
}

// A first launch's start screens (the jumping game shows the day's reward over its own), or a
// returning player's: no tutorial, today's reward taken.
enum class Start { FirstLaunch, Returning };

tp::PreferenceStore startScreenStore(Start start) {
    auto prefs = tp::PreferenceStore::inMemory();
    if (start == Start::FirstLaunch)
        return prefs;
    prefs.setInt("LEVEL_TUTORIAL_KEY", 6);
    prefs.setInt("QisFirstTourialFinished", 1);
    prefs.setInt("TumboingFreshDayOpenReward", 1);
    return prefs;
}

tp::ContentLibrary& content() {
    static tp::ContentLibrary library(TWINPLAY_CONTENT_DIR);
    return library;
}

void startScreenInWindow(benchmark::State& state, const Game& game, Start start) {
    tp::DesktopFrontEnd& desktop = *window();
    tp::PreferenceStore prefs = startScreenStore(start);
    tp::Application app(prefs, content(), game.scene, [&desktop](tp::Engine& engine) {
        tp::installPlatformModules(engine, nullptr);
        desktop.installOn(engine);
    });
    app.start();
    for (int32_t i = 0; i < kSettleFrames; ++i)
        desktop.step(app.engine(), kFrame, tp::EventUse::CloseOnly);
    const tp::CanvasPaintStats before = tp::canvasPaintStats(app.engine());
    const tp::SceneRenderer& renderer = *app.engine().system<tp::SceneRenderer>();
    const int64_t wholeBefore = renderer.framesDrawn();
    const int64_t partBefore = renderer.framesDrawnInPart();
    const int64_t copiedBefore = renderer.pixelsCopiedToWindow();
    int64_t frames = 0;
    double mainSeconds = 0;
    double processSeconds = 0;
    double drawnShare = 0;
    int64_t drawnSoFar = renderer.framesDrawn() + renderer.framesDrawnInPart();
    for (auto _ : state) {
        const double main0 = threadCpuSeconds();
        const double process0 = processCpuSeconds();
        desktop.step(app.engine(), kFrame, tp::EventUse::CloseOnly);
        mainSeconds += threadCpuSeconds() - main0;
        processSeconds += processCpuSeconds() - process0;
        const int64_t drawnNow = renderer.framesDrawn() + renderer.framesDrawnInPart();
        const tp::PixelRect area =
            drawnNow != drawnSoFar ? renderer.lastFrameStats().area : tp::PixelRect{};
        drawnSoFar = drawnNow;
        drawnShare += static_cast<double>(area.width) * static_cast<double>(area.height) /
                      (static_cast<double>(kWidth) * static_cast<double>(kHeight));
        ++frames;
    }
    const tp::CanvasPaintStats after = tp::canvasPaintStats(app.engine());
    const auto perFrame = [&](double total) { return total / static_cast<double>(frames); };
    state.counters["main_ms"] = perFrame(mainSeconds) * 1e3;
    state.counters["driver_threads_ms"] = perFrame(processSeconds - mainSeconds) * 1e3;
    state.counters["draws"] = perFrame(static_cast<double>(after.draws - before.draws));
    state.counters["texture_uploads"] =
        perFrame(static_cast<double>(after.textureUploads - before.textureUploads));
    state.counters["vertex_uploads"] =
        perFrame(static_cast<double>(after.vertexUploads - before.vertexUploads));
    state.counters["labels_rasterised"] =
        perFrame(static_cast<double>(after.labelsRasterised - before.labelsRasterised));
    state.counters["drawn_whole"] =
        perFrame(static_cast<double>(renderer.framesDrawn() - wholeBefore));
    state.counters["drawn_in_part"] =
        perFrame(static_cast<double>(renderer.framesDrawnInPart() - partBefore));
    state.counters["drawn_share"] = perFrame(drawnShare);
    state.counters["copied_share"] =
        perFrame(static_cast<double>(renderer.pixelsCopiedToWindow() - copiedBefore) /
                 (static_cast<double>(kWidth) * static_cast<double>(kHeight)));
    state.counters["driver_files_mb"] = driverFilesKb() / 1024;
    app.quit();
}

void startScreenHeadless(benchmark::State& state, const Game& game) {
    tp::PreferenceStore prefs = startScreenStore(Start::Returning);
    tp::Application app(prefs, content(), game.scene,
                        [](tp::Engine& engine) { tp::installPlatformModules(engine, nullptr); });
    app.start();
    app.engine().input().setScreenSize(kWidth, kHeight);
    for (int32_t i = 0; i < kSettleFrames; ++i)
        app.engine().runFrame(kFrame);
    for (auto _ : state)
        app.engine().runFrame(kFrame);
    app.quit();
}

void BM_StartScreenFrame(benchmark::State& state, Game game, Start start) {
    startScreenInWindow(state, game, start);
}
BENCHMARK_CAPTURE(BM_StartScreenFrame, battle, kBattle, Start::Returning)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartScreenFrame, jumping, kJumping, Start::Returning)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartScreenFrame, battle_first_launch, kBattle, Start::FirstLaunch)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartScreenFrame, jumping_first_launch, kJumping, Start::FirstLaunch)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartScreenFrameHeadless(benchmark::State& state, Game game) {
    startScreenHeadless(state, game);
}
BENCHMARK_CAPTURE(BM_StartScreenFrameHeadless, battle, kBattle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartScreenFrameHeadless, jumping, kJumping)->Unit(benchmark::kMillisecond);

// The program itself (this process holds both games and the benchmark's own).
void BM_WindowResidentMemory(benchmark::State& state, Game game) {
    constexpr int32_t kFrames = 120;
    double peakKb = 0;
    for (auto _ : state)
        peakKb = programPeakKb(game, kFrames);
    if (peakKb < 0)
        state.SkipWithError("the program did not run in the offscreen window");
    state.counters["rss_mb"] = peakKb / 1024;
}
BENCHMARK_CAPTURE(BM_WindowResidentMemory, battle, kBattle)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_WindowResidentMemory, jumping, kJumping)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Offscreen unless told otherwise: nobody watches, and no display is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    tp::setAppSettings(
        tp::AppSettings::fromFile(std::filesystem::path(TWINPLAY_CONTENT_DIR) / "settings.json"));
    tp::registerPlatformModules();
    tp::registerDesktop();
    framework::registerFrameworkUtilities();
    framework::registerFrameworkServices();
    jumping::registerJumpingServices();
    jumping::registerJumpingShops();
    battle::registerBattleScreens();
    tp::DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    try {
        window() = std::make_unique<tp::DesktopFrontEnd>(options);
    } catch (const tp::NoDisplayError& e) {
        std::printf("desktop_bench: skipped, no window with OpenGL opens here: %s\n", e.what());
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window().reset();
    return 0;
}
