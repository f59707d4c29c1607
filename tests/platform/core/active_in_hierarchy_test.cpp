// An object's activeness in its tree, which is remembered between changes of the trees.

#include "core_fixture.h"

namespace tp::core_tests {
namespace {

class ActiveInHierarchyTest : public EngineTest {};

TEST_F(ActiveInHierarchyTest, FollowsEveryChangeOfTheChainAfterAnEarlierAnswer) {
    GameObject& top = engine.createObject("Top");
    GameObject& mid = engine.createObject("Mid", &top);
    GameObject& leaf = engine.createObject("Leaf", &mid);
    GameObject& off = engine.createObject("Off");
    off.setActive(false);
    // Asking here makes the leaf remember an answer. Without it the checks below could pass even
    // if changes higher up never cleared that memory.
    ASSERT_TRUE(leaf.activeInHierarchy());

    top.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "a grandparent switched off";
    top.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    // Neither mid nor leaf changes its own flag; only the new ancestor makes the leaf inactive.
    mid.setParent(&off);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "moved under an inactive parent";
    mid.setParent(nullptr);
    EXPECT_TRUE(leaf.activeInHierarchy()) << "made a root";

    engine.runFrame(1.0f / 60);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // A change reaches down, not up: the parent's answer must stay true.
    leaf.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(mid.activeInHierarchy());
}

} // namespace
} // namespace tp::core_tests
