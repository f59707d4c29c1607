// Lookups of components by type: by the exact type, a base, an interface beside Component.

#include <platform/core/component.h>
#include <platform/core/game_object.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace tp {
namespace {

class Shape : public Component {};
class Square final : public Shape {};
class Circle final : public Shape {};
class Named {
public:
    virtual ~Named() = default;
    virtual const char* label() const = 0;
};
// Component is not the first base, so the pointer moves on the way to and from Named.
class Tagged final : public Named, public Component {
public:
    const char* label() const override { return "tagged"; }
};

TEST(ComponentLookupTest, ABaseFindsEveryKindBelowItAndNoSiblingIsTakenForAnother) {
    GameObject object("Shapes");
    Square& square = object.addComponent<Square>();
    Circle& circle = object.addComponent<Circle>();
    // Asked twice, so a remembered answer is read as well as a fresh one.
    for (int32_t round = 0; round < 2; ++round) {
        EXPECT_EQ(object.getComponent<Square>(), &square);
        EXPECT_EQ(object.getComponent<Circle>(), &circle);
        EXPECT_EQ(object.getComponent<Shape>(), &square);
        EXPECT_EQ(object.getComponent<Shape>(1), &circle);
        EXPECT_EQ(object.getComponent<Shape>(2), nullptr);
        EXPECT_EQ(object.getComponents<Shape>().size(), 2u);
        EXPECT_EQ(object.getComponent<Tagged>(), nullptr);
    }
    GameObject other("Round");
    Circle& lone = other.addComponent<Circle>();
    EXPECT_EQ(other.getComponent<Square>(), nullptr);
    EXPECT_EQ(other.getComponent<Shape>(), &lone);
}

TEST(ComponentLookupTest, AnInterfaceBesideComponentGivesTheAdjustedPointer) {
    GameObject object("Labelled");
    object.addComponent<Square>();
    Tagged& tagged = object.addComponent<Tagged>();
    for (int32_t round = 0; round < 2; ++round) {
        Named* named = object.getComponent<Named>();
        ASSERT_EQ(named, static_cast<Named*>(&tagged));
        EXPECT_STREQ(named->label(), "tagged");
        EXPECT_EQ(object.getComponent<Tagged>(), &tagged);
        EXPECT_EQ(object.getComponent<Component>(1), static_cast<Component*>(&tagged));
    }
}

} // namespace
} // namespace tp
