// The armed units of each weapon kind built in code, and the hit-particle templates.
#include <battle/play/stub_handlers.h>
#include <battle/play/tavik_health_handler.h>
#include <battle/play/tavik_particle_controller.h>
#include <battle/play/tavik_player_view.h>
#include <battle/play/tavik_score_handler.h>
#include <platform/animation/animation_system.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particles.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/tween/tween_system.h>

#include <tests/battle/play/weapon_fixture.h>
#include <tests/battle/support/fight_stage.h>
#include <tests/battle/support/frames.h>
#include <tests/battle/support/stored_progress.h>
#include <tests/battle/support/unit_parts.h>

namespace battle::test {

namespace {

// Adds a projectile at rest to `object`. The body is kinematic and without gravity, so the
// projectile stays with its parent until a launch, and the sphere is a trigger, so it reports
// contacts without pushing what it touches.
template <class View>
View& addProjectile(tp::Engine& world, tp::GameObject& object) {
    auto& view = object.addComponent<View>();
    auto& body = object.addComponent<tp::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& sphere = object.addComponent<tp::SphereCollider>();
    sphere.radius = 0.15f;
    sphere.isTrigger = true;
    view.arrowRb = &body;
    view.curve = -5;
    tp::GameObject& flight = world.createObject("Flight", &object);
    view.arrowParticle = &quietParticle(flight);
    return view;
}

// Builds a ranged unit's handler and its projectile template. `onFirstChild` chooses between two
// template shapes: the view sits on a child "Tip" of the arrow, or on the arrow itself.
// `dropsWeapon` adds the collider and body that LooseWeapon releases.
template <class Handler, class View>
Handler& addRanged(tp::Engine& world, tp::GameObject& root, const WeaponUnit& setup,
                   bool onFirstChild, bool dropsWeapon) {
    auto& handler = root.addComponent<Handler>();
    handler.customWaitTimeTillShoot = setup.releaseDelay;
    if (dropsWeapon)
        addWeaponObject(world, root, handler.weaponCollider, handler.weaponBody);
    // The weapon object is added before this return, so a unit without a template lacks only
    // arrowHolder and orgArrow, and its handler reports just the missing template.
    if (!setup.withTemplate)
        return handler;
    tp::GameObject& holder = world.createObject("ArrowHolder", &root);
    // Holder and template share one local position, so a projectile placed in the holder appears
    // where the template is seen.
    holder.transform().setLocalPosition({0, 1.5f, 0.5f});
    handler.arrowHolder = &holder;
    tp::GameObject& arrow = world.createObject("Arrow", &root);
    arrow.transform().setLocalPosition({0, 1.5f, 0.5f});
    handler.orgArrow = &arrow;
    tp::GameObject& carrier = onFirstChild ? world.createObject("Tip", &arrow) : arrow;
    auto& view = addProjectile<View>(world, carrier);
    // The test is made at compile time because a plain `if` would need poisonHolder to exist in
    // each View this template is used with.
    if constexpr (std::is_same_v<View, TavikPoisonView>)
        view.poisonHolder = &world.createObject("Bottle", &carrier);
    return handler;
}

void addWeapon(tp::Engine& world, tp::GameObject& root, const WeaponUnit& setup) {
    switch (setup.kind) {
    case Kind::sword:
        addMelee<TavikSwordHandler>(world, root);
        break;
    case Kind::clubber:
        addMelee<TavikClubberHandler>(world, root);
        break;
    case Kind::bresker:
        addMelee<TavikBreskerHandler>(world, root);
        break;
    case Kind::swordShield:
        addSwordShield(world, root);
        break;
    // The braces are needed: without them the later case labels would jump over the initialised
    // `bomb` and `blast`, which C++ rejects.
    case Kind::bomb: {
        auto& bomb = addMelee<TavikBombManHandler>(world, root);
        tp::GameObject& blast = world.createObject("Blast", &root);
        blast.transform().setLocalPosition({0, 1, 1});
        quietParticle(blast);
        // The template stays inactive, so a search for the blast before the strike finds nothing
        // on show.
        blast.setActive(false);
        bomb.blastParticle = &blast;
        break;
    }
    case Kind::bow:
        addRanged<TavikBowHandler, TavikArrowView>(world, root, setup, true, true);
        break;
    case Kind::balloon:
        addRanged<TavikBalloonArcharHandler, TavikBalloonArrowView>(world, root, setup, false,
                                                                    true);
        break;
    case Kind::spear:
        addRanged<TavikSpearManHandler, TavikSpearView>(world, root, setup, false, true);
        break;
    case Kind::stone:
        // The throwers get no weapon collider or body, which is why the drop test uses other
        // kinds.
        addRanged<TavikStoneThrowerHandler, TavikStoneView>(world, root, setup, true, false);
        break;
    case Kind::poison:
        addRanged<TavikPoisonThrowerHandler, TavikPoisonView>(world, root, setup, false, false);
        break;
    case Kind::giant:
        root.addComponent<TavikGiantHandler>();
        break;
    case Kind::magic:
        root.addComponent<TavikMagicHandler>();
        break;
    }
}

} // namespace

// The names are indexed by the enum's value, so they must stand in the order of Kind: Kind::bow is
// 5 and reads the sixth entry. A new kind needs its name at the same place, or the names after it
// shift.
const char* kindName(Kind kind) {
    static const char* const names[] = {"sword", "swordShield", "clubber", "bresker",
                                        "bomb",  "bow",         "balloon", "spear",
                                        "stone", "poison",      "giant",   "magic"};
    return names[static_cast<int32_t>(kind)];
}

bool isRanged(Kind kind) {
    return kind == Kind::bow || kind == Kind::balloon || kind == Kind::spear ||
           kind == Kind::stone || kind == Kind::poison;
}

void WeaponTest::SetUp() {
    startFightRun();

    writeFightStage(folder);
    folder.writeScene("");
    // The progress values are stored before the engine is built and the scene loaded, so whatever
    // reads them at start-up finds them.
    prefs.setInt(TavikLevelController::LEVEL_TUTORIAL_KEY, kTutorialDone);
    prefs.setInt(TavikLevelController::LEVEL_NO_KEY, 3);
    // The engine keeps a plain pointer to the library, so the library is made first. It is also
    // declared first in the class and is therefore destroyed last.
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    engine_ = std::make_unique<tp::Engine>(prefs, library.get());
    tp::installPhysics(*engine_);
    tp::installAnimation(*engine_);
    tp::installParticles(*engine_);
    engine_->addSystem<tp::TweenSystem>();
    engine_->loadSceneNow(0);

    const FightHub built = buildFightHub(*engine_);
    hub_ = built.hub;
    players_ = built.players;
    levelView_ = built.levelView;
    // The weapons' hub has to be the one just built. A failure here ends the set-up, and the test
    // body is then not run.
    ASSERT_EQ(TavikController::get(), hub_);

    ground_ = &engine_->createObject("Ground");
    ground_->setLayer(ProjectileView::kGroundLayer);
    ground_->transform().setPosition({0, -0.5f, 0});
    ground_->addComponent<tp::BoxCollider>().size = {100, 1, 100};
}

void WeaponTest::TearDown() {
    // The engine goes first, while the library, the preferences and the folder it was built on are
    // still alive.
    engine_.reset();
    endFightRun();
}

// Builds a whole unit in a fixed order: the view's data first, then the weapon, which may
// overwrite the attack kind, then the remaining parts. The running number keeps names unique even
// for two units of one kind, as in "sword 0" and "sword 1".
TavikCommonView& WeaponTest::addUnit(const WeaponUnit& setup) {
    tp::Engine& world = *engine_;
    tp::GameObject& root =
        beginUnit(world, std::string(kindName(setup.kind)) + " " + std::to_string(unitCount_++),
                  ProjectileView::kUnitLayer, setup.position, setup.player);

    auto& view = root.addComponent<TavikCommonView>();
    view.isThisMainPlayer = setup.player;
    view.thisUnitData.unitID = kindName(setup.kind);
    view.totalHealth = setup.health;
    // Not a value any weapon writes, so the stubs' "keep it" shows.
    view.thisPlayerAttackType = AttackType::poison;
    auto& fight = root.addComponent<TavikAttackHandler>();
    fight.minDistance = fight.maxDistance = 2;
    addWeapon(world, root, setup);
    root.addComponent<TavikHealthHandler>();
    auto& score = root.addComponent<TavikScoreHandler>();
    score.mainPlayerHealthbarColor = {0, 1, 0, 1};
    score.opponentPlayerHealthbarColor = {1, 0, 0, 1};
    root.addComponent<TavikPlayerView>();
    addUnitBody(root);
    addUnitModel(world, root, view);

    // Enlisting comes last, so the army or opponent list receives a unit that already has all its
    // parts.
    enlistUnit(view, setup.player, *players_, *levelView_);
    return view;
}

void WeaponTest::frames(int32_t count) {
    runFrames(*engine_, kFrame, count);
}

void WeaponTest::refreshTargets() {
    refreshTargetLists(*players_);
}

// The lookup goes by the base class, so one call serves each melee weapon. Tests rely on a null
// result to tell a ranged unit from a melee one.
MeleeWeaponHandler* WeaponTest::melee(const TavikCommonView& unit) {
    return unit.gameObject().getComponent<MeleeWeaponHandler>();
}

RangedWeaponHandler* WeaponTest::ranged(const TavikCommonView& unit) {
    return unit.gameObject().getComponent<RangedWeaponHandler>();
}

void WeaponTest::attack(TavikCommonView& attacker, TavikCommonView& target, float wait) {
    TavikAttackHandler& fight = loop(attacker);
    // The flag must be set before ShootNow, because a stub ends its attack inside that call. Set
    // afterwards, it would cover that end and the unit would seem to shoot forever.
    fight.isShooting = true;
    fight.ShootNow(&target, wait);
}

} // namespace battle::test
