// Battles of sword units, built in code and run headless: the cost of one fixed step in the
// thick of the fight at 10, 30 and 100 a side, each beside a bare Bullet world holding the same
// bodies ("Bare"), and a whole fight reported as simulated seconds per wall second. Then the
// same measures for units of mixed kinds from the real content, loaded into the battle scene,
// with arrows, spears and stones in flight. Last, whole levels played headless (the first and a
// late one) and frames of the menu, still and with a text changing.

#include "bare_bullet_mirror.h"
#include "menu_frames.h"

#include <app/platform_modules.h>
#include <battle/play/melee_handlers.h>
#include <battle/play/projectile_views.h>
#include <battle/play/register_battle.h>
#include <battle/play/tavik_attack_handler.h>
#include <battle/play/tavik_common_view.h>
#include <battle/play/tavik_controller.h>
#include <battle/play/tavik_game_controller.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_level_controller.h>
#include <battle/play/tavik_level_view.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/tavik_player_controller.h>
#include <battle/play/tavik_player_view.h>
#include <battle/play/tavik_score_handler.h>
#include <battle/screens/register_battle_screens.h>
#include <framework/services/framework_services.h>
#include <framework/utilities/utilities.h>
#include <platform/animation/animation_system.h>
#include <platform/audio/audio_output.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/process_statics.h>
#include <platform/log/log.h>
#include <platform/maths/random.h>
#include <platform/maths/rotation.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particles.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/app_settings.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t kUnitsPerSide = 30;
constexpr float kStep = 0.02f;
constexpr float kFightCap = 120; // simulated seconds

// The hit particle the sword units copy; the only template the battle asks for.
class BenchTemplates final : public tp::SceneSource {
public:
    BenchTemplates() {
        hit_ = std::make_unique<tp::GameObject>("Hit");
        hit_->addComponent<tp::ParticleSystem>();
    }
    const std::vector<tp::SceneEntry>& buildList() const override { return scenes_; }
    std::vector<std::unique_ptr<tp::GameObject>> buildScene(int32_t) override { return {}; }
    const tp::GameObject* findTemplate(std::string_view name) override {
        return name == "Hit" ? hit_.get() : nullptr;
    }

private:
    std::vector<tp::SceneEntry> scenes_;
    std::unique_ptr<tp::GameObject> hit_;
};

struct Battle {
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    BenchTemplates templates;
    std::unique_ptr<tp::Engine> engine;
    battle::TavikLevelController* level = nullptr;
    battle::TavikPlayerController* players = nullptr;
    battle::TavikLevelView* view = nullptr;
};

void addSwordUnit(Battle& b, bool player, tp::Vec3 position, int32_t index) {
    tp::Engine& world = *b.engine;
    tp::GameObject& root = world.createObject("BattleUnit_sword_0 " + std::to_string(index));
    root.setActive(false);
    root.setLayer(8);
    root.transform().setPosition(position);
    if (!player)
        root.transform().setEulerAngles({0, 180, 0});
    auto& unit = root.addComponent<battle::TavikCommonView>();
    unit.isThisMainPlayer = player;
    unit.thisUnitData.unitID = "sword";
    unit.totalHealth = 100;
    auto& loop = root.addComponent<battle::TavikAttackHandler>();
    loop.minDistance = 1.5f;
    loop.maxDistance = 2.0f;
    loop.runSpeed = 150;
    auto& sword = root.addComponent<battle::TavikSwordHandler>();
    root.addComponent<battle::TavikHealthHandler>();
    auto& score = root.addComponent<battle::TavikScoreHandler>();
    root.addComponent<battle::TavikPlayerView>();
    auto& body = root.addComponent<tp::Rigidbody>();
    body.useGravity = false;
    body.constraints = tp::kFreezeRotation | tp::kFreezePositionY;
    auto& capsule = root.addComponent<tp::CapsuleCollider>();
    capsule.center = {0, 1, 0};

    tp::GameObject& blade = world.createObject("Sword", &root);
    blade.transform().setLocalPosition({0.5f, 1, 0.5f});
    sword.weaponCollider = &blade.addComponent<tp::BoxCollider>();
    sword.weaponBody = &blade.addComponent<tp::Rigidbody>();
    sword.swingParticle = &blade.addComponent<tp::ParticleSystem>();
    tp::GameObject& aim = world.createObject("AttackPoint", &root);
    aim.transform().setLocalPosition({0, 1, 0});
    unit.attackPoint = &aim;
    tp::GameObject& canvas = world.createObject("UnitCanvas", &root);
    score.playerCanvas = &canvas;
    score.healthBar = &world.createObject("HealthBar", &canvas).addComponent<tp::Image>();
    for (int32_t i = 0; i < 3; ++i) {
        tp::GameObject& text = world.createObject("CoinText", &canvas);
        text.setActive(false);
        score.scoreTextList.emplace_back(&text.addComponent<tp::Text>());
    }
    score.scorePosList.emplace_back(&world.createObject("CoinPos", &canvas));

    root.setActive(true);
    if (player)
        b.players->PlayerArmy().emplace_back(&unit);
    else
        b.view->opponentList.emplace_back(&unit);
}

// Six abreast up to 30 a side, ten for more, so the two armies start apart.
int32_t columnsFor(int32_t perSide) {
    return perSide > 30 ? 10 : 6;
}

// The grid spot of unit i of an army: x across, and its row.
tp::Vec2 gridSpot(int32_t i, int32_t perSide) {
    const int32_t columns = columnsFor(perSide);
    return {-10 + static_cast<float>(i % columns) * 2.5f, static_cast<float>(i / columns) * 2.0f};
}

std::unique_ptr<Battle> buildBattle(int32_t perSide = kUnitsPerSide) {
    tp::registerPhysics();
    tp::registerUi();
    tp::registerAnimation();
    tp::registerParticles();
    battle::registerBattleGame();
    battle::TavikGlobalData::resetAll();
    tp::seedProcessRandom(3);

    auto b = std::make_unique<Battle>();
    b->prefs.setInt(battle::TavikLevelController::LEVEL_TUTORIAL_KEY, 6);
    b->prefs.setInt(battle::TavikLevelController::LEVEL_KEY, 0);
    b->prefs.setInt(battle::TavikLevelController::LEVEL_NO_KEY, 5);
    b->prefs.setInt(battle::TavikPlayerController::kStartMarkerKey, 1);
    b->engine = std::make_unique<tp::Engine>(b->prefs, &b->templates);
    tp::installPhysics(*b->engine);
    tp::installAnimation(*b->engine);
    b->engine->addSystem<tp::TweenSystem>();

    // The hub has no level list: its level build logs "no levels to build" and builds nothing,
    // and the units below are the whole battle.
    tp::GameObject& hubObject = b->engine->createObject("BattleHub");
    hubObject.setActive(false);
    auto& hub = hubObject.addComponent<battle::TavikController>();
    b->level = &hubObject.addComponent<battle::TavikLevelController>();
    b->players = &hubObject.addComponent<battle::TavikPlayerController>();
    auto& particles = hubObject.addComponent<battle::TavikParticleController>();
    particles.normalSwordParticle = {{"Hit"}, {"Hit"}};
    hub.levelController = b->level;
    hub.playerController = b->players;
    hub.particleController = &particles;
    b->view = &b->engine->createObject("Level").addComponent<battle::TavikLevelView>();
    // That line is expected here, so it stays out of the figures; any other still shows.
    const tp::LogSink previous = tp::setLogSink([](tp::LogLevel level, std::string_view message) {
        if (message.find("no levels to build") == std::string_view::npos)
            tp::writeLogLineToStderr(level, message);
    });
    hubObject.setActive(true);
    b->level->currentLevelView = b->view;
    b->engine->runFrame(kStep);
    tp::setLogSink(previous);

    for (int32_t i = 0; i < perSide; ++i) {
        const tp::Vec2 spot = gridSpot(i, perSide);
        addSwordUnit(*b, true, {spot.x, 0, -10 + spot.y}, i);
        addSwordUnit(*b, false, {spot.x, 0, 16 + spot.y}, perSide + i);
    }
    b->engine->runFrame(kStep);
    b->level->startFight = true;
    battle::TavikGlobalData::isInFight = true;
    for (battle::UnitList* army : {&b->players->OpponentArmy(), &b->players->PlayerArmy()})
        for (const auto& unit : battle::UnitList(*army))
            unit->playerView->UpdateOpponentList();
    return b;
}

// CPU time of this thread: the machines that run these are shared, and wall time waits on others.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The two measured steps, apart so a profiler can collect each alone (callgrind
// --toggle-collect=*measuredFrame* or *measuredBareStep*).
[[gnu::noinline]] void measuredFrame(tp::Engine& world) {
    world.runFrame(kStep);
}
[[gnu::noinline]] void measuredBareStep(bench::BareBulletMirror& mirror) {
    mirror.step(kStep);
}

// Steps a fight frame by frame and, after each frame, a bare Bullet world with the same bodies
// from the poses the game just reached, so the two are measured interleaved, on the same
// situations. Reports the step of one side as the benchmark's time and both as counters.
template <class Fight>
void stepBesideBare(benchmark::State& state, const std::function<std::unique_ptr<Fight>()>& build,
                    bool timeBare) {
    std::unique_ptr<Fight> fight = build();
    if (!fight) {
        state.SkipWithError("the battle could not be built");
        return;
    }
    auto mirror = std::make_unique<bench::BareBulletMirror>();
    double game = 0;
    double bare = 0;
    for (auto _ : state) {
        if (battle::TavikGlobalData::isBattleOver) {
            fight.reset(); // one engine at a time
            fight = build();
            if (!fight) {
                state.SkipWithError("the battle could not be built again");
                return;
            }
            mirror = std::make_unique<bench::BareBulletMirror>();
        }
        tp::Engine& world = *fight->engine;
        const double gameStart = threadSeconds();
        measuredFrame(world);
        const double gameTime = threadSeconds() - gameStart;
        mirror->copyFrom(world.system<tp::PhysicsSystem>()->bulletWorld());
        const double bareStart = threadSeconds();
        measuredBareStep(*mirror);
        const double bareTime = threadSeconds() - bareStart;
        game += gameTime;
        bare += bareTime;
        state.SetIterationTime(timeBare ? bareTime : gameTime);
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["game_us"] = game / steps * 1e6;
    state.counters["bare_us"] = bare / steps * 1e6;
    state.counters["over_bare"] = bare > 0 ? game / bare : 0;
    state.counters["bodies"] = mirror->objectCount();
}

// A sword fight of the given size, brought into the thick of it: the armies meet after a few
// seconds.
std::unique_ptr<Battle> swordFightUnderWay(int32_t perSide) {
    auto b = buildBattle(perSide);
    for (int32_t i = 0; i < 200 && !battle::TavikGlobalData::isBattleOver; ++i)
        b->engine->runFrame(kStep);
    return b;
}

void BM_SwordFightStep(benchmark::State& state) {
    const auto perSide = static_cast<int32_t>(state.range(0));
    stepBesideBare<Battle>(
        state, [perSide] { return swordFightUnderWay(perSide); }, false);
}
BENCHMARK(BM_SwordFightStep)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SwordFightStepBare(benchmark::State& state) {
    const auto perSide = static_cast<int32_t>(state.range(0));
    stepBesideBare<Battle>(
        state, [perSide] { return swordFightUnderWay(perSide); }, true);
}
BENCHMARK(BM_SwordFightStepBare)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_WholeBattle(benchmark::State& state) {
    double simulated = 0;
    int64_t survivors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = buildBattle();
        state.ResumeTiming();
        float t = 0;
        while (!battle::TavikGlobalData::isBattleOver && t < kFightCap) {
            b->engine->runFrame(kStep);
            t += kStep;
        }
        simulated += t;
        survivors = static_cast<int64_t>(b->players->PlayerArmy().size() +
                                         b->players->OpponentArmy().size());
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["survivors"] = static_cast<double>(survivors);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

// Six kinds by column, three of them ranged, in the generation both armies share.
constexpr std::array<std::string_view, 6> kMixedKinds = {"shield", "archar", "sword",
                                                         "spear",  "bomb",   "stone"};
constexpr int32_t kMixedGeneration = 1;
constexpr int32_t kBattleScene = 0;

// The battle scene of a fresh run on a stored fifth level with an empty board; its level army
// is replaced by the benchmark's.
struct ContentBattle {
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::Engine> engine;
    battle::TavikPlayerController* players = nullptr;
};

tp::GameObject* addContentUnit(tp::Engine& world, std::string_view kind, tp::GameObject* holder,
                               tp::Vec3 position, bool player) {
    const tp::TemplateRef ref{"BattleUnit_" + std::string(kind) + "_" +
                              std::to_string(kMixedGeneration)};
    tp::GameObject* unit = world.instantiate(ref, holder);
    if (!unit)
        return nullptr;
    unit->transform().setPosition(position);
    if (!player)
        unit->transform().setRotation(tp::eulerToQuat({0, 180, 0}));
    return unit;
}

std::unique_ptr<ContentBattle> buildContentBattle(tp::ContentLibrary& content,
                                                  int32_t perSide = kUnitsPerSide) {
    tp::ProcessStatics::resetAll();
    tp::seedProcessRandom(7);
    auto b = std::make_unique<ContentBattle>();
    b->prefs.setInt(battle::TavikLevelController::LEVEL_TUTORIAL_KEY, 6);
    b->prefs.setInt(battle::TavikLevelController::LEVEL_KEY, 4);
    b->prefs.setInt(battle::TavikLevelController::LEVEL_NO_KEY, 5);
    b->prefs.setInt(battle::TavikPlayerController::kStartMarkerKey, 1);
    b->engine = std::make_unique<tp::Engine>(b->prefs, &content);
    tp::Engine& world = *b->engine;
    tp::installPlatformModules(world, nullptr);
    world.loadSceneNow(kBattleScene);
    world.runFrame(kStep);

    battle::TavikController* hub = battle::TavikController::get();
    battle::TavikLevelController* level = hub ? hub->levelController.get() : nullptr;
    battle::TavikLevelView* view = level ? level->currentLevelView.get() : nullptr;
    auto* game = hub ? hub->gameObject().getComponent<battle::TavikGameController>() : nullptr;
    if (!view || !game || !hub->playerController)
        return nullptr;
    b->players = hub->playerController.get();
    for (const auto& unit : view->opponentList)
        if (unit)
            world.destroy(&unit->gameObject());
    view->opponentList.clear();

    tp::GameObject* playerHolder = b->players->mainPlayerHolder.get();
    tp::GameObject* opponentHolder = view->OpponentHolder.get();
    for (int32_t i = 0; i < perSide; ++i) {
        const std::string_view kind = kMixedKinds[static_cast<size_t>(i) % kMixedKinds.size()];
        const tp::Vec2 spot = gridSpot(i, perSide);
        tp::GameObject* mine =
            addContentUnit(world, kind, playerHolder, {spot.x, 0, -4 - spot.y}, true);
        tp::GameObject* theirs =
            addContentUnit(world, kind, opponentHolder, {spot.x, 0, 14 + spot.y}, false);
        auto* mineView = mine ? mine->getComponent<battle::TavikCommonView>() : nullptr;
        auto* theirView = theirs ? theirs->getComponent<battle::TavikCommonView>() : nullptr;
        if (!mineView || !theirView)
            return nullptr;
        theirView->isThisMainPlayer = false;
        b->players->PlayerArmy().emplace_back(mineView);
        view->opponentList.emplace_back(theirView);
    }
    world.runFrame(kStep);
    // As the Play button does: the gameplay page starts the fight.
    game->DoPlay();
    world.runFrame(kStep);
    return b;
}

int32_t projectilesInFlight(const tp::Engine& world) {
    int32_t count = 0;
    std::vector<const tp::GameObject*> open;
    for (const tp::GameObject* root : world.roots())
        open.push_back(root);
    while (!open.empty()) {
        const tp::GameObject* object = open.back();
        open.pop_back();
        if (!object->activeInHierarchy())
            continue;
        for (const auto& component : object->components())
            if (const auto* shot = dynamic_cast<const battle::ProjectileView*>(component.get());
                shot && shot->isShoot && !shot->isHit)
                ++count;
        for (size_t i = 0; i < object->childCount(); ++i)
            open.push_back(object->child(i));
    }
    return count;
}

void registerContentBattle() {
    // The ad service reads its key from the deployment settings, as the application does.
    tp::setAppSettings(
        tp::AppSettings::fromFile(std::filesystem::path(TWINPLAY_CONTENT_DIR) / "settings.json"));
    tp::registerPlatformModules();
    framework::registerFrameworkUtilities();
    framework::registerFrameworkServices();
    battle::registerBattleScreens();
}

// Frames until the fight is over or the cap; the simulated seconds.
float runFight(tp::Engine& world) {
    float t = 0;
    while (!battle::TavikGlobalData::isBattleOver && t < kFightCap) {
        world.runFrame(kStep);
        t += kStep;
    }
    return t;
}

// Into the thick of it: the armies close in, then frames until the first shots fly.
void warmUp(tp::Engine& world) {
    constexpr int32_t kCloseIn = 150;
    constexpr int32_t kMostFrames = 600;
    for (int32_t i = 0; i < kCloseIn; ++i)
        world.runFrame(kStep);
    for (int32_t i = 0; i < kMostFrames && !battle::TavikGlobalData::isBattleOver &&
                        projectilesInFlight(world) == 0;
         ++i)
        world.runFrame(kStep);
}

// A mixed fight of the given size from the real content, with shots in flight.
std::unique_ptr<ContentBattle> mixedFightUnderWay(tp::ContentLibrary& content, int32_t perSide) {
    auto b = buildContentBattle(content, perSide);
    if (b)
        warmUp(*b->engine);
    return b;
}

void mixedFightStep(benchmark::State& state, bool timeBare) {
    registerContentBattle();
    tp::ContentLibrary content(TWINPLAY_CONTENT_DIR);
    const auto perSide = static_cast<int32_t>(state.range(0));
    stepBesideBare<ContentBattle>(
        state, [&] { return mixedFightUnderWay(content, perSide); }, timeBare);
}

void BM_MixedContentFightStep(benchmark::State& state) {
    mixedFightStep(state, false);
}
BENCHMARK(BM_MixedContentFightStep)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_MixedContentFightStepBare(benchmark::State& state) {
    mixedFightStep(state, true);
}
BENCHMARK(BM_MixedContentFightStepBare)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_MixedContentWholeBattle(benchmark::State& state) {
    registerContentBattle();
    tp::ContentLibrary content(TWINPLAY_CONTENT_DIR);
    double simulated = 0;
    int64_t survivors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = buildContentBattle(content);
        if (!b) {
            state.SkipWithError("the battle scene has no hub, level or unit templates");
            return;
        }
        state.ResumeTiming();
        simulated += runFight(*b->engine);
        state.PauseTiming();
        survivors = static_cast<int64_t>(b->players->PlayerArmy().size() +
                                         b->players->OpponentArmy().size());
        b.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["survivors"] = static_cast<double>(survivors);
}
BENCHMARK(BM_MixedContentWholeBattle)->Unit(benchmark::kMillisecond);

// A level of the real content played headless as the application plays it (frames of 1/60 s):
// a stored board of three strong units, Play, then frames until the fight is over and the result
// page is up. Reports simulated seconds per wall second, level 1 and a late level.
constexpr float kHeadlessFrame = 1.0f / 60;
constexpr float kLevelCap = 60;   // simulated seconds
constexpr float kResultDelay = 3; // the result page follows the last death by 2.5 s

std::unique_ptr<ContentBattle> buildStoredLevel(tp::ContentLibrary& content, int32_t level) {
    tp::ProcessStatics::resetAll();
    tp::seedProcessRandom(7);
    auto b = std::make_unique<ContentBattle>();
    b->prefs.setInt(battle::TavikLevelController::LEVEL_TUTORIAL_KEY, 6);
    b->prefs.setInt(battle::TavikLevelController::LEVEL_KEY, level - 1);
    b->prefs.setInt(battle::TavikLevelController::LEVEL_NO_KEY, level);
    b->prefs.setInt(battle::TavikPlayerController::kStartMarkerKey, 1);
    const std::array<std::pair<std::string_view, std::string_view>, 3> board = {
        {{"Quad (11)", "sword"}, {"Quad (12)", "sword"}, {"Quad (13)", "archar"}}};
    for (const auto& [quad, kind] : board) {
        b->prefs.setString("id_" + std::string(quad), std::string(kind));
        b->prefs.setInt("gen_" + std::string(quad), 4);
    }
    b->engine = std::make_unique<tp::Engine>(b->prefs, &content);
    tp::Engine& world = *b->engine;
    tp::installPlatformModules(world, nullptr);
    world.loadSceneNow(kBattleScene);
    for (int32_t i = 0; i < 3; ++i)
        world.runFrame(kHeadlessFrame);
    battle::TavikController* hub = battle::TavikController::get();
    auto* game = hub ? hub->gameObject().getComponent<battle::TavikGameController>() : nullptr;
    if (!game || !hub->playerController)
        return nullptr;
    b->players = hub->playerController.get();
    game->DoPlay();
    return b;
}

void BM_BattleLevelHeadless(benchmark::State& state) {
    registerContentBattle();
    tp::ContentLibrary content(TWINPLAY_CONTENT_DIR);
    const auto level = static_cast<int32_t>(state.range(0));
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = buildStoredLevel(content, level);
        if (!b) {
            state.SkipWithError("the battle scene has no hub or game controller");
            return;
        }
        state.ResumeTiming();
        float t = 0;
        float sinceOver = 0;
        while (t < kLevelCap && sinceOver < kResultDelay) {
            b->engine->runFrame(kHeadlessFrame);
            t += kHeadlessFrame;
            if (battle::TavikGlobalData::isBattleOver)
                sinceOver += kHeadlessFrame;
        }
        simulated += t;
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleLevelHeadless)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The battle's menu on the real content, a frame at a time: with nothing changing, and with
// one text of the menu given a new value each frame.
void menuFrames(benchmark::State& state, bool changeText) {
    registerContentBattle();
    tp::ContentLibrary content(TWINPLAY_CONTENT_DIR);
    auto b = std::make_unique<ContentBattle>();
    tp::ProcessStatics::resetAll();
    b->prefs.setInt(battle::TavikLevelController::LEVEL_TUTORIAL_KEY, 6);
    b->engine = std::make_unique<tp::Engine>(b->prefs, &content);
    tp::Engine& world = *b->engine;
    tp::installPlatformModules(world, nullptr);
    world.loadSceneNow(kBattleScene);
    for (int32_t i = 0; i < 30; ++i)
        world.runFrame(kHeadlessFrame);
    tp::Text* changing = nullptr;
    if (tp::GameObject* menu = world.find("Canvas"))
        changing = menu->getComponentInChildren<tp::Text>();
    bench::runMenuFrames(state, world, changing, changeText);
}

void BM_BattleMenuFrame(benchmark::State& state) {
    menuFrames(state, false);
}
BENCHMARK(BM_BattleMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleMenuFrameTextChanging(benchmark::State& state) {
    menuFrames(state, true);
}
BENCHMARK(BM_BattleMenuFrameTextChanging)->Unit(benchmark::kMicrosecond);

} // namespace
