// Instantiating under test: copies with their fields and references, placed, woken and by name.
#include "core_fixture.h"

#include <platform/maths/rotation.h>

#include <tests/support/log_watch.h>

namespace tp::core_tests {
namespace {

using Log = std::vector<std::string>;

// Declared fields of every kind a copy must carry over.
class Holder : public Component {
public:
    float speed = 0;
    int32_t count = 0;
    std::string text;
    Color tint;
    Vec3 offset{0, 0, 0};
    Handle<GameObject> target;
    Handle<Holder> peer;
    std::vector<Handle<GameObject>> parts;
    TemplateRef spawns;

    // All nine data members are listed here, and the first test below checks each of them on the
    // copy. A new member needs a line here and a check there.
    static void describe(TypeDecl<Holder>& d) {
        d.field("speed", &Holder::speed)
            .field("count", &Holder::count)
            .field("text", &Holder::text);
        d.field("tint", &Holder::tint).field("offset", &Holder::offset);
        d.field("target", &Holder::target).field("peer", &Holder::peer);
        d.field("parts", &Holder::parts).field("spawns", &Holder::spawns);
    }
};

class InstantiateTest : public EngineTest {
protected:
    InstantiateTest() {
        // The fixture is constructed anew for each test, while a function-local static is
        // initialised once per process, so Holder is added to the registry a single time.
        static const bool registered = [] {
            ComponentRegistry::instance().add<Holder>("Holder");
            return true;
        }();
        (void)registered;
        // Lives in the engine and not under the enemy, so a copy has no counterpart for it and
        // must keep the handle as it is.
        outside = &engine.createObject("Outside");
    }

    // Enemy (Holder) / Gun (Holder, disabled; Recorder) and Shield (inactive; Recorder).
    std::unique_ptr<GameObject> makeEnemy() {
        // Built with make_unique and not through the engine, so the whole tree stays out of the
        // world and its recorders log nothing.
        auto enemy = std::make_unique<GameObject>("Enemy");
        enemy->setTag("Foe");
        enemy->setLayer(8);
        enemy->transform().setLocalPosition({1, 2, 3});
        enemy->transform().setLocalEulerAngles({0, 90, 0});
        Holder& root = enemy->addComponent<Holder>();
        GameObject& gun = enemy->appendChild(std::make_unique<GameObject>("Gun"));
        Holder& gunHolder = gun.addComponent<Holder>();
        gunHolder.setEnabled(false);
        // Points up from the child to the root, so remapping has to work in both directions.
        gunHolder.target = enemy.get();
        gun.addComponent<Recorder>();
        GameObject& shield = enemy->appendChild(recorded("Shield"));
        shield.setActive(false);

        root.speed = 3.5f;
        root.count = 2;
        root.text = "grr";
        root.tint = {0.1f, 0.2f, 0.3f, 0.4f};
        root.offset = {4, 5, 6};
        root.target = &gun;
        // A handle to a component, not to an object: the copy must find the matching Holder on its
        // own Gun.
        root.peer = &gunHolder;
        // Four cases in one list: inside the subtree, outside it, the root itself and null. Order
        // and length must survive too, since the test reads the entries by index.
        root.parts = {&gun, outside, enemy.get(), nullptr};
        root.spawns = {"Bullet"};
        return enemy;
    }

    GameObject* outside = nullptr;
};

TEST_F(InstantiateTest, CopyKeepsFieldsAndStateAndRemapsInnerReferences) {
    auto enemy = makeEnemy();
    // The copy's fields and children are all there when it wakes.
    float speedSeenAtWake = -1;
    // Runs inside the instantiate call below, when the copied Gun wakes. The speed starts at -1,
    // so a hook that never ran also fails the later comparison with 3.5.
    Recorder::on("Gun.awake", [&](Recorder& r) {
        speedSeenAtWake = r.gameObject().parent()->getComponent<Holder>()->speed;
    });
    GameObject& copy = engine.instantiate(*enemy);

    // The suffix goes on the root's name; the child keeps its plain "Gun".
    EXPECT_EQ(copy.name(), "Enemy(Clone)");
    EXPECT_EQ(copy.child(0)->name(), "Gun");
    EXPECT_EQ(copy.tag(), "Foe");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_LT(angleBetween(copy.transform().rotation(), eulerToQuat({0, 90, 0})), 1e-3f);
    EXPECT_EQ(speedSeenAtWake, 3.5f);

    GameObject* gun = copy.find("Gun");
    GameObject* shield = copy.find("Shield");
    // A find on an object must return the inactive Shield as well, unlike engine.find. The test
    // stops here if either is missing, because the lines below dereference both.
    ASSERT_TRUE(gun && shield);
    const Holder* holder = copy.getComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->speed, 3.5f);
    EXPECT_EQ(holder->count, 2);
    EXPECT_EQ(holder->text, "grr");
    EXPECT_EQ(holder->tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(holder->offset, Vec3(4, 5, 6));
    EXPECT_EQ(holder->spawns.name, "Bullet");
    EXPECT_EQ(holder->target.get(), gun) << "into the subtree: remapped";
    EXPECT_EQ(holder->peer.get(), gun->getComponent<Holder>());
    ASSERT_EQ(holder->parts.size(), 4u);
    EXPECT_EQ(holder->parts[0].get(), gun);
    EXPECT_EQ(holder->parts[1].get(), outside) << "outside the subtree: kept";
    EXPECT_EQ(holder->parts[2].get(), &copy);
    EXPECT_FALSE(holder->parts[3]);
    EXPECT_EQ(gun->getComponent<Holder>()->target.get(), &copy);
    EXPECT_FALSE(gun->getComponent<Holder>()->enabled());
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_FALSE(shield->activeSelf());

    // The original is untouched, out of the world and never woken.
    EXPECT_EQ(enemy->getComponent<Holder>()->target.get(), enemy->child(0));
    EXPECT_EQ(engine.find("Enemy"), nullptr);
    EXPECT_EQ(hooksOf("Gun"), (Log{"awake", "onEnable"})) << "only the copy's Gun woke";
    EXPECT_TRUE(hooksOf("Shield").empty());
}

TEST_F(InstantiateTest, CopyIsPlacedUnderAParentOrAtAGivenPose) {
    auto enemy = makeEnemy();
    GameObject& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    GameObject& child = engine.instantiate(*enemy, &parent);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().localPosition(), Vec3(1, 2, 3));
    // The parent is neither turned nor scaled, so the world position is a plain sum: (10 + 1, 2,
    // 3).
    EXPECT_EQ(child.transform().position(), Vec3(11, 2, 3));

    // The given pose replaces the template's own position (1, 2, 3) and its yaw of 90.
    GameObject& posed = engine.instantiate(*enemy, {7, 8, 9}, eulerToQuat({0, 45, 0}));
    EXPECT_EQ(posed.parent(), nullptr);
    EXPECT_EQ(posed.transform().position(), Vec3(7, 8, 9));
    EXPECT_LT(angleBetween(posed.transform().rotation(), eulerToQuat({0, 45, 0})), 1e-3f);
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateWakesWhenActivated) {
    auto sleeper = recorded("Sleeper", recorded("Inner"));
    sleeper->setActive(false);
    GameObject& copy = engine.instantiate(*sleeper);
    frames(2);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(Recorder::log().empty());
    // The wake happens inside this call, parent before child: no frame runs before the log is
    // compared.
    copy.setActive(true);
    EXPECT_EQ(Recorder::log(), (Log{"Sleeper(Clone).awake", "Sleeper(Clone).onEnable",
                                    "Inner.awake", "Inner.onEnable"}));
}

TEST_F(InstantiateTest, CopyOfALiveObjectLivesOnItsOwn) {
    Recorder& original = spawn("Live");
    engine.runFrame(1.0f / 60);
    GameObject& copy = engine.instantiate(original.gameObject());
    EXPECT_EQ(hooksOf("Live(Clone)"), (Log{"awake", "onEnable"}));
    engine.destroy(&original.gameObject());
    engine.runFrame(1.0f / 60);
    EXPECT_TRUE(copy.isAlive());
    // One frame has run since the copy was made, so one start and one update are due, whatever
    // happened to the original.
    EXPECT_EQ(countOf("Live(Clone).start"), 1);
    EXPECT_EQ(countOf("Live(Clone).update"), 1);
}

TEST_F(InstantiateTest, TemplateByNameComesFromTheSceneSource) {
    scenes.addTemplate(makeEnemy());
    // The lookup by name can fail, so this overload returns a pointer, where copying a given
    // object returns a reference.
    GameObject* copy = engine.instantiate(TemplateRef{"Enemy"});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_EQ(copy->getComponent<Holder>()->target.get(), copy->find("Gun"));

    tp::test_support::CapturedLog logged;
    GameObject* missing = engine.instantiate(TemplateRef{"Nothing"});
    const std::string err = logged.text();
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(err.find("Nothing"), std::string::npos) << err;
}

} // namespace
} // namespace tp::core_tests
