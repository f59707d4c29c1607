// Scenes from content under test: nested objects, components told apart, templates, overrides.
#include "test_components.h"

#include <platform/content/content_library.h>
#include <platform/maths/rotation.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

namespace tp::content_tests {
namespace {

// The parent's Mover names its own child as target, and parent and child carry fields that T1 in
// kMain overrides only in part. That lets a test tell a value taken from the template (label, the
// Barrel's speed 2) from one replaced by an instance (speed 1 to 9, count 3 to 8).
const char* const kTurret = R"({
  "name": "Turret", "tag": "Gun",
  "components": [{"type": "Mover", "speed": 1, "label": "turret", "target": "Barrel"}],
  "children": [
    {"name": "Barrel", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "Mover", "speed": 2, "count": 3}]}
  ]
})";

// Reference paths start at the object that holds the component: from A, "../B" goes up to World
// and down to B, while a leading "/" starts at the scene's roots. A's follow names T1, which comes
// later in the text, so links can be settled only once the objects exist. The last root gives no
// name, which leaves it the template's.
const char* const kMain = R"({"objects": [
  {"name": "World", "layer": 3, "children": [
    {"name": "A", "tag": "Player",
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Mover", "speed": 4.5, "count": -7, "label": "a",
                     "tint": "#FF000080", "offset": [1, 2, 3],
                     "target": "../B", "follow": "/T1"}]},
    {"name": "B", "active": false,
     "components": [{"type": "Box", "size": 1}, {"type": "Box", "enabled": false, "size": 2}],
     "children": [
       {"name": "Deep", "components": [{"type": "Picker",
          "box": {"object": "..", "index": 1}, "first": "..",
          "items": ["/World/A", ".", null], "spawns": "Turret"}]}
     ]}
  ]},
  {"name": "T1", "template": "Turret", "transform": {"position": [5, 0, 0]},
   "components": [{"type": "Mover", "speed": 9}],
   "children": [{"name": "Barrel", "components": [{"type": "Mover", "count": 8}]},
                {"name": "Extra"}]},
  {"template": "Turret"}
]})";

// Members are built in the order declared and destroyed in reverse. The files must therefore exist
// before the library is made from the folder's root, and the engine, which is given the
// preferences and the library's address, must stay last so that it goes first.
class ContentSceneTest : public ::testing::Test {
protected:
    // The result carries no information; it exists so that the call can initialise a member and so
    // run between the construction of the folder and of the library.
    static bool writeContent(const ContentFolder& folder) {
        registerContentTypes();
        folder.writeBuildList({"main"});
        folder.write("scenes/main.json", kMain);
        folder.write("templates/Turret.json", kTurret);
        return true;
    }

    ContentFolder folder;
    bool written = writeContent(folder); // before the library reads the folder
    ContentLibrary library{folder.root()};
    PreferenceStore prefs = PreferenceStore::inMemory();
    Engine engine{prefs, &library};
};

TEST_F(ContentSceneTest, NestedObjectsKeepTheirPropertiesAndOrder) {
    engine.loadSceneNow(0);
    EXPECT_EQ(engine.activeScene().name, "main");
    const auto roots = engine.roots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "World");
    EXPECT_EQ(roots[1]->name(), "T1");
    EXPECT_EQ(roots[2]->name(), "Turret") << "an instance without a name keeps the template's";

    GameObject* world = roots[0];
    EXPECT_EQ(world->layer(), 3);
    ASSERT_EQ(world->childCount(), 2u);
    GameObject* a = world->child(0);
    GameObject* b = world->child(1);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(b->name(), "B");
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 2, 3));
    // Rotations are compared by the angle between them, because conversion from Euler angles
    // rounds and exact equality of the components would be brittle.
    EXPECT_LT(angleBetween(a->transform().localRotation(), eulerToQuat({0, 90, 0})), 1e-3f);
    EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(b->activeSelf());
    // B is switched off, so the engine's search by name passes over it, yet the path search from
    // its parent on the next line still walks through it to Deep.
    EXPECT_EQ(engine.find("B"), nullptr);
    EXPECT_EQ(world->find("B/Deep"), b->child(0));

    const Mover* mover = a->getComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 4.5f);
    EXPECT_EQ(mover->count, -7);
    EXPECT_EQ(mover->label, "a");
    // Two hex digits make one channel: 80 is 128, hence an alpha of 128/255 rather than exactly
    // one half.
    EXPECT_EQ(mover->tint, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(mover->offset, Vec3(1, 2, 3));
    EXPECT_EQ(mover->target.get(), b) << "relative path";
    // The path leads to an object but the field is a Handle<Mover>, so the link ends at the Mover
    // on T1.
    EXPECT_EQ(mover->follow.get(), roots[1]->getComponent<Mover>()) << "absolute path";

    ASSERT_EQ(b->getComponents<Box>().size(), 2u);
    // The index counts components of the asked type in file order, and a disabled one still takes
    // its place in the count.
    EXPECT_TRUE(b->getComponent<Box>(0)->enabled());
    EXPECT_FALSE(b->getComponent<Box>(1)->enabled());
}

TEST_F(ContentSceneTest, TwoComponentsOfOneTypeAreToldApartByIndex) {
    engine.loadSceneNow(0);
    // B is inactive, so it is reached from its parent instead of through engine.find, which would
    // give null here.
    GameObject* b = engine.roots()[0]->find("B");
    const Picker* picker = b->find("Deep")->getComponent<Picker>();
    ASSERT_NE(picker, nullptr);
    // Index 1 in the file picks the second Box, the one of size 2. The plain path ".." used for
    // first carries no index and means the Box at index 0, of size 1.
    EXPECT_EQ(picker->box.get(), b->getComponent<Box>(1));
    EXPECT_EQ(picker->box->size, 2.0f);
    EXPECT_EQ(picker->first.get(), b->getComponent<Box>(0));
    EXPECT_EQ(picker->first->size, 1.0f);
    ASSERT_EQ(picker->items.size(), 3u);
    EXPECT_EQ(picker->items[0].get(), engine.roots()[0]->find("A"));
    EXPECT_EQ(picker->items[1].get(), b->find("Deep"));
    // A null in the list becomes an empty handle and keeps its slot, which is why the size above
    // is 3 and not 2.
    EXPECT_FALSE(picker->items[2]);
    EXPECT_EQ(picker->spawns.name, "Turret");
}

TEST_F(ContentSceneTest, TemplateInstanceTakesItsOverrides) {
    engine.loadSceneNow(0);
    GameObject* t1 = engine.find("T1");
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->tag(), "Gun") << "from the template";
    EXPECT_EQ(t1->transform().position(), Vec3(5, 0, 0));
    // The instance's Mover is matched with the template's by type, then only the fields it lists
    // are written: speed goes from 1 to 9 and label stays.
    ASSERT_EQ(t1->getComponents<Mover>().size(), 1u) << "an override, not a second component";
    const Mover* mover = t1->getComponent<Mover>();
    EXPECT_EQ(mover->speed, 9.0f);
    EXPECT_EQ(mover->label, "turret") << "fields not overridden keep the template's values";

    ASSERT_EQ(t1->childCount(), 2u);
    GameObject* barrel = t1->child(0);
    EXPECT_EQ(barrel->name(), "Barrel");
    // The child is matched by its name. T1's entry for Barrel has no transform, so the template's
    // position holds, and its Mover gives only a count: 8 replaces 3 while speed stays 2.
    EXPECT_EQ(barrel->transform().localPosition(), Vec3(0, 1, 0));
    const Mover* barrelMover = barrel->getComponent<Mover>();
    ASSERT_EQ(barrel->getComponents<Mover>().size(), 1u);
    EXPECT_EQ(barrelMover->speed, 2.0f);
    EXPECT_EQ(barrelMover->count, 8);
    EXPECT_EQ(t1->child(1)->name(), "Extra") << "a child of a new name is added";
    EXPECT_EQ(mover->target.get(), barrel) << "the template's inner reference points into the copy";

    // The second instance and the template itself are untouched by T1's overrides.
    GameObject* plain = engine.find("Turret");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getComponent<Mover>()->speed, 1.0f);
    EXPECT_EQ(plain->getComponent<Mover>()->target.get(), plain->find("Barrel"));
    const GameObject* prototype = library.findTemplate("Turret");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->getComponent<Mover>()->speed, 1.0f);
    // Extra was added to T1's copy alone; a second child here would mean that the overrides had
    // been written into the shared template.
    EXPECT_EQ(prototype->childCount(), 1u);
}

// A copy made through instantiate gets "(Clone)" after its name, unlike an instance placed by the
// scene file, and its inner reference must lead to its own Barrel, not to that of the template or
// of another instance.
TEST_F(ContentSceneTest, TemplateCopiedAtRunTimeIsAClone) {
    engine.loadSceneNow(0);
    GameObject* copy = engine.instantiate(TemplateRef{"Turret"});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Turret(Clone)");
    EXPECT_EQ(copy->getComponent<Mover>()->target.get(), copy->find("Barrel"));
    EXPECT_EQ(copy->find("Barrel")->getComponent<Mover>()->count, 3);
}

TEST_F(ContentSceneTest, AReloadBuildsTheSceneAsFirstReadUntouchedByPlay) {
    engine.loadSceneNow(0);
    // This changes the live object only. If the loaded scene shared its data with what the library
    // keeps, the 100 would come back after the reload.
    engine.find("T1")->getComponent<Mover>()->speed = 100;
    // The folder is read once per run, like a template: the reload does not see this.
    folder.write("scenes/main.json", R"({"objects": [{"name": "Rewritten"}]})");
    engine.loadSceneNow(0);
    EXPECT_EQ(engine.find("Rewritten"), nullptr);
    ASSERT_NE(engine.find("T1"), nullptr);
    // 9 is the scene's override, so the reload restores neither the played value 100 nor the
    // template's own 1.
    EXPECT_EQ(engine.find("T1")->getComponent<Mover>()->speed, 9.0f);
    EXPECT_EQ(engine.roots().size(), 3u);
}

} // namespace
} // namespace tp::content_tests
