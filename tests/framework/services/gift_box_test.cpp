// The gift box: one opening per run of taps, its item granted once, BACK only when it is done.
#include "services_fixture.h"

#include <framework/services/store_manager.h>
#include <framework/services/ui_character_gift.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework::test {
namespace {

// Builds a small gift screen by hand and plays one gift through on simulated time. The constructor
// assembles the screen while it is inactive, so the gift component already has its fields when the
// screen wakes it. The test then alternates calls with run() and reads the outcome from three
// places: the objects' active states and positions, the preferences, and the names that the select
// handler collects in selected.
class GiftBoxTest : public ServicesTest {
protected:
    GiftBoxTest() {
        ItemInfo::setSelectHandler([this](ItemInfo& item, bool preview) {
            selected.push_back(item.gameObject().name() + (preview ? " preview" : ""));
        });
        tp::GameObject& screen = engine->createObject("GiftScreen");
        screen.setActive(false);
        back = &engine->createObject("BackButton", &screen);
        car = &engine->createObject("Car", &screen);
        box = &engine->createObject("GiftBox", car);
        // As in content: only its name and key are read, it never starts.
        tp::GameObject& item = engine->createObject("char3", &screen);
        item.setActive(false);
        gift = &screen.addComponent<UICharacterGift>();
        gift->UIBackButton = back;
        gift->UICar = car;
        gift->UIGiftBox = box;
        gift->item = &item.addComponent<ItemInfo>();
        gift->item->locker = &engine->createObject("Locker", &item);
        // Starts off centre, so reading x 0 after half a second proves the slide in. The car ends
        // at -850, the same distance on the other side.
        car->transform().setLocalPosition({850, 0, 0});
        screen.setActive(true);
    }
    // The handler belongs to the class and captures this fixture, so it must be gone before
    // selected is destroyed.
    ~GiftBoxTest() override { ItemInfo::setSelectHandler(nullptr); }

    std::vector<std::string> selected;
    tp::GameObject* back = nullptr;
    tp::GameObject* car = nullptr;
    tp::GameObject* box = nullptr;
    UICharacterGift* gift = nullptr;
};

TEST_F(GiftBoxTest, SlidesInThenOpensOnceHowEverOftenItIsTappedAndPaysItsItemOnce) {
    EXPECT_EQ(UICharacterGift::Instance.get(), gift);
    run(0.5);
    EXPECT_EQ(car->transform().localPosition().x, 0.0f);
    gift->OpenGiftBox();
    gift->OpenGiftBox();
    EXPECT_FALSE(back->activeSelf());
    EXPECT_EQ(box->parent(), &gift->gameObject());
    run(0.5);
    // Half a second into the opening, another tap and BACK must both change nothing; the item is
    // not owned yet.
    gift->OpenGiftBox();
    gift->Back();
    EXPECT_TRUE(selected.empty()) << "BACK while the box opens";
    EXPECT_FALSE(StoreManager::IsPurchased("char3"));
    run(1.0);
    EXPECT_TRUE(gift->isGiftOpened());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(car->transform().localPosition().x, -850.0f);
    EXPECT_EQ(prefs.getString("char3"), "1");
    gift->Back();
    EXPECT_EQ(selected, std::vector<std::string>{"char3 preview"});
    // A second opening finds the item owned and gives nothing more.
    gift->OpenGiftBox();
    run(2.0);
    EXPECT_EQ(prefs.getString("char3"), "1");
    gift->gameObject().setActive(false);
    EXPECT_FALSE(UICharacterGift::Instance);
}

} // namespace
} // namespace framework::test
