// A unit's root, body, model with its animator, and its place in its army, built in code.
#include <platform/animation/animator.h>
#include <platform/particles/particle_system.h>
#include <platform/physics/collider.h>
#include <platform/physics/rigidbody.h>

#include <tests/battle/support/unit_parts.h>

#include <memory>

namespace battle::test {

namespace {

// animBool looks these up by the same spelling, so a bool that a test reads has to be listed here.
constexpr const char* kUnitBools[] = {"run", "attack", "jump", "block", "dead", "fall"};

// Builds a new controller for each call, so units share no parameters. The hash comes from the
// Animator's own stringToHash, which keeps lookups by name and by hash on the same parameter.
tp::AssetRef<tp::AnimatorController> unitAnimatorController() {
    auto controller = std::make_shared<tp::AnimatorController>();
    for (const char* name : kUnitBools) {
        tp::AnimatorParameter p;
        p.name = name;
        p.hash = tp::Animator::stringToHash(name);
        p.type = tp::AnimatorParameterType::Bool;
        controller->parameters.push_back(p);
    }
    // The only state, with no transitions added: setting "run" or "attack" changes the bool but
    // leaves the model in Idle. Tests should therefore read the bools, not the state.
    tp::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    controller->states.push_back(idle);
    return {"BattleUnit", controller};
}

} // namespace

tp::GameObject& beginUnit(tp::Engine& world, const std::string& name, int32_t layer,
                          tp::Vec3 position, bool player) {
    tp::GameObject& root = world.createObject(name);
    // Stays inactive so that the parts added next can be linked before they wake; enlistUnit
    // switches the root on at the end.
    root.setActive(false);
    root.setLayer(layer);
    root.transform().setPosition(position);
    if (!player)
        root.transform().setEulerAngles({0, 180, 0});
    return root;
}

void addUnitBody(tp::GameObject& root) {
    auto& body = root.addComponent<tp::Rigidbody>();
    body.useGravity = false;
    body.constraints = tp::kFreezeRotation;
    auto& capsule = root.addComponent<tp::CapsuleCollider>();
    capsule.center = {0, 1, 0};
}

// The view must already exist, as it receives the links. Call this before enlistUnit, so the
// animator and attack point are in place when the unit wakes.
tp::Animator& addUnitModel(tp::Engine& world, tp::GameObject& root, TavikCommonView& view) {
    tp::GameObject& model = world.createObject("Model", &root);
    auto& animator = model.addComponent<tp::Animator>();
    animator.controller = unitAnimatorController();
    view.anim = &animator;
    tp::GameObject& aim = world.createObject("AttackPoint", &root);
    aim.transform().setLocalPosition({0, 1, 0});
    view.attackPoint = &aim;
    return animator;
}

// Comes last in building a unit, as it wakes everything added so far. A player unit joins the
// player controller's army, an opponent the level view's list.
void enlistUnit(TavikCommonView& view, bool player, TavikPlayerController& players,
                TavikLevelView& levelView) {
    view.gameObject().setActive(true);
    if (player)
        players.PlayerArmy().emplace_back(&view);
    else
        levelView.opponentList.emplace_back(&view);
}

// A unit without an animator also reads as false, so a false result alone does not show that the
// bool was cleared.
bool animBool(const TavikCommonView& unit, const char* name) {
    return unit.anim && unit.anim->getBool(name);
}

tp::ParticleSystem& quietParticle(tp::GameObject& object) {
    auto& particle = object.addComponent<tp::ParticleSystem>();
    particle.playOnAwake = false;
    particle.looping = false;
    particle.duration = 0.05f;
    particle.startLifetime = tp::FloatRange{0.05f};
    return particle;
}

// The handles are outputs, set to the new box and body. Unlike the unit's own body, the weapon's
// has gravity on and no rotation lock. The box is 0.1 wide and centred at 0.6, so it spans 0.55 to
// 0.65 to the unit's side.
void addWeaponObject(tp::Engine& world, tp::GameObject& root, tp::Handle<tp::Collider>& collider,
                     tp::Handle<tp::Rigidbody>& body) {
    tp::GameObject& weapon = world.createObject("Weapon", &root);
    weapon.transform().setLocalPosition({0.6f, 1, 0});
    auto& rb = weapon.addComponent<tp::Rigidbody>();
    rb.useGravity = true;
    auto& box = weapon.addComponent<tp::BoxCollider>();
    box.size = {0.1f, 0.1f, 0.1f};
    collider = &box;
    body = &rb;
}

TavikSwordShieldHandler& addSwordShield(tp::Engine& world, tp::GameObject& root) {
    auto& shield = addMelee<TavikSwordShieldHandler>(world, root);
    // addWeaponObject takes its collider handle by non-const reference, which needs exactly this
    // type, so the left-hand collider passes through a local. Both weapons are named "Weapon" and
    // sit at the same offset; tell them apart by the handler's links, not by name.
    tp::Handle<tp::Collider> leftCollider;
    addWeaponObject(world, root, leftCollider, shield.leftHandWeaponRb);
    shield.leftHandWeaponCol = leftCollider;
    shield.shieldParticlePos = &world.createObject("ShieldPos", &root);
    return shield;
}

} // namespace battle::test
