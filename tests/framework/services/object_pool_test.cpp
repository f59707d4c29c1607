// The object pool's copies, and the pooled particle effects that switch themselves off.
#include "services_fixture.h"

#include <framework/services/pooled_sound.h>
#include <framework/utilities/object_pool.h>
#include <framework/utilities/particle_effects.h>
#include <platform/particles/particle_system.h>

#include <tests/support/log_watch.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace framework::test {
namespace {

// Checks how pooled objects are handed out and how particle effects return themselves by going
// inactive. PoolTest registers templates, builds a pool through makePool() and reads its list
// directly, whose order is part of what is tested. A copy's active flag is the only sign that it
// is in use, so the tests play the caller and switch copies on and off themselves. EffectTest uses
// short bursts with known lifetimes, so that the moment of switching off can be bracketed in time.
class PoolTest : public ServicesTest {
protected:
    PoolTest() {
        templates.add("Coin", "Coin");
        templates.add("Gem", "Gem");
        // Two templates whose objects share one name.
        templates.add("SparkRed", "Spark").addComponent<ActiveMarker>().kind = 1;
        templates.add("SparkBlue", "Spark").addComponent<ActiveMarker>().kind = 2;
    }

    // Tells apart copies whose object names are equal.
    class ActiveMarker final : public tp::Component {
    public:
        int32_t kind = 0;
        // Copies have to carry their template's kind, since the shared name test reads it from
        // them, so the field is declared to the type system.
        static void describe(tp::TypeDecl<ActiveMarker>& d) {
            d.field("kind", &ActiveMarker::kind);
        }
    };

    ObjectPool& makePool(std::vector<std::string> prefabNames, int32_t preload,
                         bool autoPreload = true) {
        tp::GameObject& object = engine->createObject("Pool");
        // An active object would wake the pool as soon as it is added, before prefabs is filled,
        // and there would be nothing to preload.
        object.setActive(false);
        auto& pool = object.addComponent<ObjectPool>();
        for (const auto& name : prefabNames)
            pool.prefabs.push_back({name});
        pool.noOfPreloadObjects = preload;
        pool.autoPreload = autoPreload;
        object.setActive(true); // wakes with the fields set
        return pool;
    }
};

TEST_F(PoolTest, PreloadMakesInactiveNamedCopiesUnderThePoolInTemplateOrder) {
    ObjectPool& pool = makePool({"Coin", "Gem"}, 3);
    std::vector<std::string> names;
    // Two templates with three copies each give six entries, grouped by template and not
    // alternating.
    for (const auto& entry : pool.list) {
        ASSERT_TRUE(entry);
        names.push_back(entry->name());
        EXPECT_FALSE(entry->activeSelf());
        EXPECT_EQ(entry->parent(), &pool.gameObject());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Coin", "Coin", "Gem", "Gem", "Gem"}));

    EXPECT_TRUE(makePool({"Coin"}, 3, false).list.empty()) << "autoPreload off";
}

TEST_F(PoolTest, PoolHandsOutInactiveCopiesFirstAndCreatesOnlyWhenAllAreInUse) {
    // With two copies of each, list[0] and list[1] are Coins, and list[2] and list[3] are Gems;
    // the indexes below rest on this.
    ObjectPool& pool = makePool({"Coin", "Gem"}, 2);
    tp::GameObject* first = pool.Pool(tp::TemplateRef{"Gem"});
    EXPECT_EQ(first, pool.list[2].get()) << "the first inactive Gem in list order";
    EXPECT_EQ(pool.Pool(tp::TemplateRef{"Gem"}), first) << "still inactive: handed out again";
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";

    first->setActive(true);
    // Asks by position: index 1 of prefabs is the Gem. The first Gem is active now, so the search
    // moves on to list[3].
    tp::GameObject* second = pool.Pool(1);
    EXPECT_EQ(second, pool.list[3].get());
    second->setActive(true);

    // Both Gems are active while both Coins are free. A free copy of another name does not serve,
    // so the list grows from 4 to 5 with the new copy at its end.
    tp::GameObject* third = pool.Pool(tp::TemplateRef{"Gem"});
    EXPECT_EQ(pool.list.size(), 5u) << "all Gems in use: a new one";
    EXPECT_EQ(third, pool.list.back().get());
    EXPECT_EQ(third->name(), "Gem");

    first->setActive(false);
    EXPECT_EQ(pool.Pool(tp::TemplateRef{"Gem"}), first) << "returned to the pool";
    EXPECT_EQ(pool.PoolFirstPrefab(), pool.list[0].get());
    EXPECT_EQ(pool.firstPrefab().name, "Coin");
}

TEST_F(PoolTest, TemplatesOfOneNameServeEachOther) {
    // Copies are matched by object name, and both templates produce objects called "Spark". The
    // first request for SparkBlue therefore gets the red copy at the front of the list; once that
    // is active, the second gets the blue one.
    ObjectPool& pool = makePool({"SparkRed", "SparkBlue"}, 1);
    ASSERT_EQ(pool.list.size(), 2u);
    std::set<int32_t> kindsForBlue;
    for (int32_t i = 0; i < 2; ++i) {
        tp::GameObject* spark = pool.Pool(tp::TemplateRef{"SparkBlue"});
        kindsForBlue.insert(spark->getComponent<ActiveMarker>()->kind);
        spark->setActive(true);
    }
    EXPECT_EQ(kindsForBlue, (std::set<int32_t>{1, 2})) << "a red copy served a blue request";
}

TEST_F(PoolTest, DestroyedAndRemovedCopiesLeaveThePool) {
    ObjectPool& pool = makePool({"Coin"}, 3);
    tp::GameObject* a = pool.list[0].get();
    tp::GameObject* b = pool.list[1].get();
    tp::GameObject* c = pool.list[2].get();

    engine->destroy(a); // destroyed elsewhere
    // The entry of the destroyed copy is passed over, although the pool was not told about the
    // destruction.
    EXPECT_EQ(pool.Pool(tp::TemplateRef{"Coin"}), b);
    pool.Remove(b);
    EXPECT_TRUE(b->isAlive()) << "Remove only forgets it";
    // b is still inactive and alive here, so getting c proves that the pool has forgotten b.
    EXPECT_EQ(pool.Pool(tp::TemplateRef{"Coin"}), c);
    pool.DestroyObject(c);
    EXPECT_FALSE(c->isAlive());
    // Empty means that the entry of a is gone as well, not only those of b and c.
    EXPECT_TRUE(pool.list.empty());

    tp::GameObject* fresh = pool.Pool(tp::TemplateRef{"Coin"});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isAlive());
    engine->runFrame(1.0f / 64);
}

TEST_F(PoolTest, DestroyObjectsThenPoolCreatesAFreshCopy) {
    ObjectPool& pool = makePool({"Coin"}, 2);
    // A copy of the handles, taken before the list is cleared. They all turn false afterwards,
    // which shows that the objects were destroyed and not merely dropped from the list.
    std::vector<tp::Handle<tp::GameObject>> before = pool.list;
    pool.DestroyObjects();
    EXPECT_TRUE(pool.list.empty());
    EXPECT_TRUE(std::none_of(before.begin(), before.end(), [](const auto& h) { return bool(h); }));

    tp::GameObject* fresh = pool.Pool(tp::TemplateRef{"Coin"});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool.list.size(), 1u);
    EXPECT_TRUE(fresh->isAlive());
}

TEST_F(PoolTest, BadRequestsGiveNothing) {
    ObjectPool& empty = makePool({}, 2);
    EXPECT_EQ(empty.PoolRandomly(), nullptr);
    EXPECT_EQ(empty.PoolFirstPrefab(), nullptr);
    EXPECT_TRUE(empty.firstPrefab().empty());

    // Capturing starts before the second pool is made, so the first of the four errors below is
    // the one from its preload. The other three follow in the order of the requests.
    tp::test_support::CapturedLog logged;
    ObjectPool& pool = makePool({"Coin", "Missing"}, 1);
    EXPECT_EQ(pool.list.size(), 1u) << "an unknown template is skipped";
    // prefabs has two entries, so 2 is the first index past its end.
    EXPECT_EQ(pool.Pool(2), nullptr);
    EXPECT_EQ(pool.Pool(-1), nullptr);
    EXPECT_EQ(pool.Pool(tp::TemplateRef{"Missing"}), nullptr);
    EXPECT_EQ(logged.errors(),
              (std::vector<std::string>{"ObjectPool on /Pool: no template named \"Missing\"",
                                        "ObjectPool on /Pool: template index 2 is outside prefabs",
                                        "ObjectPool on /Pool: template index -1 is outside prefabs",
                                        "ObjectPool on /Pool: no template named \"Missing\""}));
}

TEST_F(PoolTest, PoolRandomlyDrawsAmongTheTemplates) {
    ObjectPool& pool = makePool({"Coin", "Gem"}, 0);
    std::set<std::string> names;
    // Each copy is activated and nothing is preloaded, so every draw has to create a new one. If
    // both templates are equally likely, 40 draws miss one of them about twice in 2^40 runs.
    for (int32_t i = 0; i < 40; ++i)
        if (tp::GameObject* copy = pool.PoolRandomly()) {
            names.insert(copy->name());
            copy->setActive(true);
        }
    EXPECT_EQ(names, (std::set<std::string>{"Coin", "Gem"}));
}

class EffectTest : public ServicesTest {
protected:
    // A system that emits a burst at once and whose particles live `life` seconds.
    static void shortBurst(tp::ParticleSystem& system, float life) {
        system.looping = false;
        system.duration = 0.25f;
        system.startLifetime = tp::FloatRange{life};
        system.emission.rateOverTime = 0;
        system.emission.bursts = {{0, 5}};
    }
};

TEST_F(EffectTest, ParticleEffectSwitchesOffOnceItsSystemHasStopped) {
    tp::GameObject& object = engine->createObject("Hit");
    object.setActive(false);
    shortBurst(object.addComponent<tp::ParticleSystem>(), 0.5f);
    object.addComponent<ParticleEffect>();
    object.setActive(true);

    // Emission ends at 0.25 s but the particles live until 0.5 s, so the object has to wait for
    // the particles and not just for the duration.
    run(0.25);
    EXPECT_TRUE(object.activeSelf()) << "particles still alive";
    run(1);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(EffectTest, ParticleEffectsPlaysItsSystemsAndWaitsForAllOfThem) {
    tp::GameObject& object = engine->createObject("Burst");
    object.setActive(false);
    std::vector<tp::ParticleSystem*> systems;
    for (float life : {0.25f, 1.0f}) {
        auto& system = engine->createObject("part", &object).addComponent<tp::ParticleSystem>();
        shortBurst(system, life);
        // Without this the systems would start by themselves, and isPlaying() below would not
        // prove that the effect started them.
        system.playOnAwake = false;
        systems.push_back(&system);
    }
    auto& effects = object.addComponent<ParticleEffects>();
    effects.ps = {systems[0], systems[1]};
    object.setActive(true);
    EXPECT_TRUE(systems[0]->isPlaying() && systems[1]->isPlaying());

    // At 0.75 s the system with a life of 0.25 s has stopped, while the particles of the other
    // last until 1 s. The next run goes to 1.75 s, past both.
    run(0.75);
    EXPECT_TRUE(systems[0]->isStopped());
    EXPECT_TRUE(object.activeSelf()) << "the longer one still runs";
    run(1);
    EXPECT_FALSE(object.activeSelf());

    object.setActive(true);
    EXPECT_TRUE(systems[1]->isPlaying()) << "played again on every activation";
}

TEST_F(EffectTest, ParticleEffectsWithNoSystemsSwitchesOffAtTheFirstFrame) {
    tp::GameObject& object = engine->createObject("Nothing");
    // ps stays empty, so there is nothing to wait for.
    object.addComponent<ParticleEffects>();
    engine->runFrame(1.0f / 64);
    EXPECT_FALSE(object.activeSelf());
}

} // namespace
} // namespace framework::test
