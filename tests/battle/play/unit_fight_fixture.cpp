// The fight fixture's units, its fight start and frames, and the generator seeded for a draw.
#include <battle/play/melee_handlers.h>
#include <battle/play/stub_handlers.h>
#include <battle/play/tavik_animation_trigger.h>
#include <battle/play/tavik_global_data.h>
#include <battle/play/tavik_input_handler.h>
#include <battle/play/tavik_player_view.h>
#include <platform/animation/animation_system.h>
#include <platform/animation/animator.h>
#include <platform/maths/random.h>
#include <platform/particles/particles.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>

#include <tests/battle/play/unit_fight_fixture.h>
#include <tests/battle/support/fight_stage.h>
#include <tests/battle/support/frames.h>
#include <tests/battle/support/stored_progress.h>
#include <tests/battle/support/unit_parts.h>

namespace battle::test {

// Builds the battle hub in an engine, assembles units part by part and steps frames, so that fight
// tests need no authored scene. SetUp runs first and supplies the controllers that addUnit enlists
// into; tests then add units, run a frame to start them and, if needed, call startFight. The
// seeding function tries seeds 1 to 99999 on a private generator and gives the first match to the
// process generator, which then repeats that first value. If none fits, the failure is recorded,
// but the calling test runs on.
void seedForNextValue(const std::function<bool(float)>& wanted) {
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        tp::Random probe(seed);
        if (wanted(probe.value())) {
            tp::seedProcessRandom(seed);
            return;
        }
    }
    FAIL() << "no seed gives the wanted draw";
}

// The order matters: stored progress and content files are written before the library opens the
// folder, and the systems are installed before the hub's objects are built.
void FightTest::SetUp() {
    startFightRun();
    storeProgress(prefs, 3);
    prefs.setInt(TavikPlayerController::kStartMarkerKey, 1); // no starting army
    writeFightStage(folder);
    folder.writeScene("");
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    engine_ = std::make_unique<tp::Engine>(prefs, library.get());
    tp::installPhysics(*engine_);
    tp::installAnimation(*engine_);
    tp::installParticles(*engine_);
    engine_->addSystem<tp::TweenSystem>();

    const FightHub built = buildFightHub(*engine_);
    hub_ = built.hub;
    level_ = built.level;
    players_ = built.players;
    levelView_ = built.levelView;
    frames(1); // the hub's starts: the player controller takes the level's opponents
    // The static accessor must return this hub. A fatal failure here keeps the test body from
    // running.
    ASSERT_EQ(TavikController::get(), hub_);
}

void FightTest::TearDown() {
    // The engine goes first, while the library, preferences and folder it was built on still
    // exist. The raw hub pointers dangle from here on.
    engine_.reset();
    endFightRun();
}

// Fills the view and handlers before the unit's first frame, so its start sees the setup's values.
// Parts are wired by pointer as they are made, and the unit joins its army last, when it is
// complete.
TavikCommonView& FightTest::addUnit(const UnitSetup& setup) {
    tp::Engine& world = *engine_;
    tp::GameObject& root =
        beginUnit(world, "Unit " + std::to_string(unitCount_++), 8, setup.position, setup.player);

    auto& view = root.addComponent<TavikCommonView>();
    view.isThisMainPlayer = setup.player;
    view.thisUnitData.unitID = setup.unitID;
    view.thisUnitData.unitCurrentGeneration = setup.generation;
    view.totalHealth = setup.health;
    auto& loop = root.addComponent<TavikAttackHandler>();
    loop.minDistance = setup.distance;
    loop.maxDistance = setup.distance;
    loop.runSpeed = setup.runSpeed;
    switch (setup.weapon) {
    case Weapon::giant:
        root.addComponent<TavikGiantHandler>();
        break;
    case Weapon::magic:
        root.addComponent<TavikMagicHandler>();
        break;
    case Weapon::bresker:
        addMelee<TavikBreskerHandler>(world, root);
        break;
    case Weapon::swordShield:
        addSwordShield(world, root);
        break;
    // Such a unit still has its attack loop, health and canvas, so a test can use it as attacker
    // or target by hand.
    case Weapon::none:
        break;
    }
    root.addComponent<TavikHealthHandler>();
    auto& score = root.addComponent<TavikScoreHandler>();
    root.addComponent<TavikPlayerView>();
    // Null without a drag collider, and used below under the same condition only.
    TavikInputHandler* input =
        setup.dragCollider ? &root.addComponent<TavikInputHandler>() : nullptr;
    addUnitBody(root);
    if (setup.dragCollider) {
        auto& drag = root.addComponent<tp::BoxCollider>();
        drag.size = {2, 3, 2};
        drag.isTrigger = true;
        input->inputCollider = &drag;
        input->raycastPosition = &world.createObject("RaycastPos", &root);
    }

    tp::Animator& animator = addUnitModel(world, root, view);
    animator.gameObject().addComponent<TavikAnimationTrigger>();

    tp::GameObject& canvas = world.createObject("UnitCanvas", &root);
    canvas.transform().setLocalPosition({0, 2.5f, 0});
    score.playerCanvas = &canvas;
    tp::GameObject& bar = world.createObject("HealthBar", &canvas);
    auto& image = bar.addComponent<tp::Image>();
    image.imageType = tp::ImageType::Filled;
    score.healthBar = &image;
    for (int32_t i = 0; i < setup.coinTexts; ++i) {
        tp::GameObject& label = world.createObject("CoinText (" + std::to_string(i) + ")", &canvas);
        // Inactive means free: an active text counts as a showing pop-up.
        label.setActive(false);
        score.scoreTextList.emplace_back(&label.addComponent<tp::Text>());
    }
    for (int32_t i = 0; i < setup.coinAnchors; ++i) {
        tp::GameObject& anchor = world.createObject("CoinPos (" + std::to_string(i) + ")", &canvas);
        // The default two anchors sit at x = -0.5 and 0.5, one unit above the canvas origin.
        anchor.transform().setLocalPosition({static_cast<float>(i) - 0.5f, 1, 0});
        score.scorePosList.emplace_back(&anchor);
    }

    enlistUnit(view, setup.player, *players_, *levelView_);
    return view;
}

// Call it after adding the units: the target lists are refreshed once, from the armies as they
// stand now.
void FightTest::startFight() {
    level_->startFight = true;
    TavikGlobalData::isInFight = true;
    refreshTargetLists(*players_);
}

// seconds() also ends here, rounded to the nearest whole frame: 0.3 s makes 15.
void FightTest::frames(int32_t count) {
    runFrames(*engine_, kFrame, count);
}

// Tests each text's own active flag, so a pop-up counts even while the canvas above it is hidden,
// as it is before the fight starts.
std::vector<tp::Text*> FightTest::shownCoinTexts(const TavikCommonView& unit) const {
    std::vector<tp::Text*> shown;
    for (const auto& text : unit.scoreHandler->scoreTextList)
        if (text && text->gameObject().activeSelf())
            shown.push_back(text.get());
    return shown;
}

} // namespace battle::test
