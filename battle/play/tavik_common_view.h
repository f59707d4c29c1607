// The hub of one battle unit: its identity, side, health and the wiring of its components.
#pragma once

#include <battle/play/battle_refs.h>
#include <platform/core/component.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>

namespace tp {
class Animator;
class Collider;
class Rigidbody;
} // namespace tp

namespace battle {

class TavikAttackHandler;
class TavikHealthHandler;
class TavikScoreHandler;
class TavikInputHandler;
class TavikPlayerView;

enum class AttackType : int32_t {
    clubber = 0,
    sword = 1,
    swordShield = 2,
    bow = 3,
    bomber = 4,
    bresker = 5,
    spearman = 6,
    balloon = 7,
    stone = 8,
    poison = 9,
};

class TavikCommonView final : public tp::Component {
public:
    struct unitData {
        std::string unitID;
        int32_t unitCurrentGeneration = 0;

        static void describe(tp::TypeDecl<unitData>& d);
    };

    static inline const char* animatorClipName_fall = "fall";
    static inline const char* animatorClipName_run = "run";
    static inline const char* animatorClipName_attack = "attack";

    AttackType thisPlayerAttackType = AttackType::clubber;
    unitData thisUnitData;
    bool isThisMainPlayer = true;
    tp::Handle<TavikAttackHandler> attackHandler;
    tp::Handle<TavikHealthHandler> healthHandler;
    tp::Handle<TavikScoreHandler> scoreHandler;
    tp::Handle<TavikInputHandler> inputHandler;
    tp::Handle<TavikPlayerView> playerView;
    float totalHealth = 100;
    ObjectRef attackPoint;
    bool isReadyToShoot = false;
    bool isDead = false;
    tp::Handle<tp::Animator> anim;
    UnitList targetOpponentList; // index 0 is the current target
    int32_t floatingHash = 0;
    int32_t runHash = 0;
    int32_t fireHash = 0;
    tp::Handle<tp::Rigidbody> playerRb;
    tp::Handle<tp::Collider> playerCollider; // the body collider
    bool isOverrideVelocityOnDead = false;

    static void describe(tp::TypeDecl<TavikCommonView>& d);
    void awake() override; // wiring
    void start() override;
    void fixedUpdate() override; // the velocity reset of a dead unit or a decided fight

    void OnDead();
    // Gravity on, constraints released, colliders off, a small downward push.
    void FallOffBoard();

    // The animator bool, only written when it changes.
    void setAnimatorBool(int32_t hash, bool on);
    bool animatorBool(int32_t hash) const;

    // The current target (entry 0 of the target list) when it is live, else nullptr.
    TavikCommonView* currentTarget() const;
};

} // namespace battle
