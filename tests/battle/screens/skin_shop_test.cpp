// The skin shop: choosing, buying and remembering items, the coin box and the counter's shake.

#include <battle/screens/register_battle_screens.h>
#include <battle/screens/tavik_purchase_manager.h>
#include <battle/screens/tavik_ui_purchase.h>
#include <framework/services/framework_services.h>
#include <framework/services/incentive_pop_up.h>
#include <framework/services/sound_manager.h>
#include <framework/services/store_manager.h>
#include <framework/utilities/scroll_snap_layout_group.h>
#include <framework/utilities/utilities.h>
#include <platform/audio/audio.h>
#include <platform/audio/audio_source.h>
#include <platform/audio/sound_clip.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace battle::test {
namespace {

using framework::ItemInfo;
using framework::StoreManager;
using tp::GameObject;
using tp::Vec2;

// The prefs key of the balance. The products name the same key as their virtual currency, so a
// purchase in the shop changes the value that the tests set and read back.
constexpr const char* kCoins = "VIRTUAL_CURRENCY";
constexpr const char* kChoice = "SELECTED_CHARACTER";
// 1/64 s is exact in binary, so adding up frames brings no rounding: 30 frames are 0.46875 s and
// 60 are 0.9375 s.
constexpr float kFrame = 1.0f / 64;
constexpr float kSpacing = 150; // all four items on screen

// Products: char0, char1 and char3 at 100 coins, char2 at 300; the page lists char0..char3
// (char3 has no product) in one 1080-wide list, 150 apart, at the centre of a 1080 x 1920 screen.
// The scene starts with `start`, after the test has stored what the run begins with.
class SkinShopTest : public ::testing::Test {
protected:
    // The types are registered and the process statics reset before anything is created. The
    // subscription to the static OnSelectItem comes after the reset, so it is made on the fresh
    // state.
    SkinShopTest() {
        tp::registerUi();
        tp::registerAudio();
        framework::registerFrameworkUtilities();
        framework::registerFrameworkServices();
        registerBattleScreens();
        tp::ProcessStatics::resetAll();
        engine->addSystem<tp::TweenSystem>();
        tp::installUi(*engine);
        // One event reports both outcomes of a selection: the flag decides whether the shortage
        // count or the choice count goes up.
        TavikPurchaseManager::OnSelectItem.subscribe(
            [this](ItemInfo&, bool lacking) { (lacking ? shortOfCoins : chosen)++; });
    }
    // Members are destroyed only after this body, so the engine is dropped by hand first.
    // Otherwise the statics would be reset while the scene's objects still exist.
    ~SkinShopTest() override {
        engine.reset();
        tp::ProcessStatics::resetAll();
    }

    // The shop object is switched off while its components and product list are put together, and
    // switched on only when the list is complete. The page comes last, after the store, the sounds
    // and the coin box it works with. Tests must store their starting values before calling this.
    void start() {
        GameObject& shop = engine->createObject("Shop");
        shop.setActive(false);
        auto& store = shop.addComponent<StoreManager>();
        // char3 is listed under the REAL currency, so a tap on it neither takes coins nor reports
        // a shortage, even with 1000 in the balance.
        store.nonConsumableProducts = {{"char0", framework::CurrencyType::VIRTUAL, 100, kCoins},
                                       {"char1", framework::CurrencyType::VIRTUAL, 100, kCoins},
                                       {"char2", framework::CurrencyType::VIRTUAL, 300, kCoins},
                                       {"char3", framework::CurrencyType::REAL, 100, kCoins}};
        shop.addComponent<TavikPurchaseManager>();
        shop.setActive(true);
        addSounds();
        addCoinBox();
        addPage();
        frames(2);
    }

    void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            engine->runFrame(kFrame);
    }
    // The marker keeps a missing key apart from one that holds an empty string.
    std::string stored(const std::string& key) const {
        return prefs.hasKey(key) ? prefs.getString(key) : "<absent>";
    }
    GameObject& item(int32_t k) const { return *items.at(static_cast<size_t>(k)); }
    // Reads the locker's own flag, so the answer does not depend on whether the page or list above
    // it is showing.
    bool locked(int32_t k) const { return item(k).getComponent<ItemInfo>()->locker->activeSelf(); }
    // Clicks the button directly instead of sending a pointer press, so an item need not be at the
    // centre. The one frame that follows counts towards the timing in the shake test.
    void tapItem(int32_t k) {
        item(k).getComponent<tp::Button>()->click();
        frames(1);
    }
    // Drags the list by `by` pixels and lets it settle.
    void dragList(float by) {
        // The middle of the 1080 x 1920 screen, which lies within the list's area.
        const Vec2 from{540, 960};
        engine->input().queuePointer(tp::PointerAction::Down, from);
        frames(1);
        // Ten equal moves, one per frame, make this a drag rather than a jump. With by = -300 the
        // pointer goes from x 540 to 510, 480 and so on down to 240.
        for (int32_t i = 1; i <= 10; ++i) {
            engine->input().queuePointer(tp::PointerAction::Move, from + Vec2(by * i / 10, 0));
            frames(1);
        }
        // Released where the last move ended, so letting go adds no distance. The 60 frames after
        // it give the list almost a second to snap.
        engine->input().queuePointer(tp::PointerAction::Up, from + Vec2(by, 0));
        frames(60);
    }
    float coinX() const { return coinRoot->transform().localPosition().x; }
    // Item k stands at 150 * k on the panel, so it is centred when this is -150 * k: char2 at
    // -300.
    float panelX() const { return list->scrollPanel->anchoredPosition().x; }

    // Declared before the engine, which is built on it, and therefore destroyed after it. It also
    // outlives an engine replaced within a test, which is how a second run finds what the first
    // one stored.
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::Engine> engine = std::make_unique<tp::Engine>(prefs, nullptr);
    // The engine owns these objects. The pointers are stale once it is reset, so the vector has to
    // be cleared before start() fills it again.
    std::vector<GameObject*> items;
    framework::ScrollSnapLayoutGroup* list = nullptr;
    GameObject* coinRoot = nullptr;
    tp::AudioSource* celebrate = nullptr;
    tp::AudioSource* notEnough = nullptr;
    int32_t chosen = 0;
    int32_t shortOfCoins = 0;

private:
    // Builds a source that does not play by itself, so isPlaying() later means that the shop
    // started it. The clip is 22050 frames at 22050 Hz, one second, which is long enough to be
    // still playing a frame after the tap.
    tp::AudioSource& source(const char* name) {
        auto& s = engine->createObject(name).addComponent<tp::AudioSource>();
        s.playOnAwake = false;
        auto clip = std::make_shared<tp::SoundClip>();
        clip->length = 1;
        clip->frames = 22050;
        clip->sampleRate = 22050;
        s.clip = {"clip", clip};
        return s;
    }
    // Each sound gets a source of its own, so a test can tell which of the two was played.
    void addSounds() {
        auto& sounds = engine->createObject("Sounds").addComponent<framework::SoundManager>();
        celebrate = &source("Celebrate");
        notEnough = &source("NotEnough");
        sounds.celebrate = celebrate;
        sounds.notEnoughVC = notEnough;
    }
    // The holder is the parent of the whole box and stays off until the canvas, panel and both
    // boxes are linked.
    void addCoinBox() {
        GameObject& holder = engine->createObject("Incentive");
        holder.setActive(false);
        auto& box = holder.addComponent<framework::IncentivePopUp>();
        GameObject& canvas = engine->createObject("IncentiveCanvas", &holder);
        canvas.addComponent<tp::RectTransform>();
        box.canvas = &canvas.addComponent<tp::Canvas>();
        box.panel = &engine->createObject("Panel", &canvas).addComponent<tp::Image>();
        box.popUpBox = &engine->createObject("Box", &canvas);
        box.coinPopUpBox = &engine->createObject("CoinBox", &canvas);
        holder.setActive(true);
    }
    // Builds the page from the outside in while it is switched off, so that the page finds the
    // coin counter, the list and the four items in place when it is switched on at the end.
    void addPage() {
        GameObject& canvas = engine->createObject("Canvas");
        canvas.addComponent<tp::RectTransform>();
        canvas.addComponent<tp::Canvas>();
        GameObject& pageObject = engine->createObject("Page", &canvas);
        pageObject.setActive(false);
        pageObject.addComponent<tp::RectTransform>();
        auto& page = pageObject.addComponent<TavikUIPurchase>();
        coinRoot = &engine->createObject("Coins", &pageObject);
        coinRoot->addComponent<tp::RectTransform>();
        page.coinRoot = coinRoot;

        GameObject& listObject = engine->createObject("List", &pageObject);
        // Switching on the page does not switch on the list, which has its own flag. The fixture
        // leaves it off and only hands it to the page as playerGroup.
        listObject.setActive(false);
        listObject.addComponent<tp::RectTransform>().setSizeDelta({1080, 400});
        listObject.addComponent<tp::Image>();
        auto& scroll = listObject.addComponent<tp::ScrollRect>();
        // Sideways only, without inertia or limits: the panel follows the pointer exactly and any
        // movement after the release comes from the snapping.
        scroll.vertical = false;
        scroll.inertia = false;
        scroll.movementType = tp::MovementType::Unrestricted;
        list = &listObject.addComponent<framework::ScrollSnapLayoutGroup>();
        list->spacing = kSpacing;
        GameObject& panel = engine->createObject("Panel", &listObject);
        scroll.content = &panel.addComponent<tp::RectTransform>();
        // The scroll view and the snapping list share one panel, so dragging and snapping move the
        // same x that panelX() reads.
        list->scrollPanel = scroll.content;
        GameObject& centre = engine->createObject("Centre", &listObject);
        centre.addComponent<tp::RectTransform>();
        list->centerTransform = &centre;
        for (int32_t k = 0; k < 4; ++k) {
            GameObject& object = engine->createObject("char" + std::to_string(k), &panel);
            object.addComponent<tp::RectTransform>().setAnchoredPosition({kSpacing * k, 0});
            object.addComponent<tp::Image>();
            // The handler refers to the engine's object, not to something local to this loop pass.
            // It looks up ItemInfo at the click, which is why that component may be added
            // afterwards.
            object.addComponent<tp::Button>().clicked.subscribe(
                [&object] { object.getComponent<ItemInfo>()->Select(); });
            auto& info = object.addComponent<ItemInfo>();
            // The key under which the choice is stored is the same for the four items. What sets
            // them apart is the object name, which matches the product id.
            info.key = kChoice;
            info.locker = &engine->createObject("Locker", &object);
            info.locker->addComponent<tp::RectTransform>();
            // Both lists are filled in the same order, so item(k) and the list's CURRENT_ITEM_IND
            // use the same numbers.
            items.push_back(&object);
            list->items.emplace_back(&object);
        }
        page.playerGroup = list;
        pageObject.setActive(true);
    }
};

// Starts from an empty store. char0 stands at x 0 and so is centred from the beginning, which is
// why a choice is stored without any tap.
TEST_F(SkinShopTest, TheFirstRunOwnsTheFirstCharacterButNoStick) {
    start();
    EXPECT_EQ(stored("char0"), "1");
    EXPECT_EQ(stored("stick0"), "<absent>");
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(1));
    EXPECT_EQ(stored(kChoice), "char0") << "the centred owned item is chosen when it shows";
}

// The same lookup for the catalogue tests, whose fixture does not derive from SkinShopTest.
std::string stored_(const tp::PreferenceStore& prefs, const std::string& key) {
    return prefs.hasKey(key) ? prefs.getString(key) : "<absent>";
}

// One tap on one item: the balance before it and the state expected after it. Balances and
// ownership are text because the store is read and written as strings here.
struct Tap {
    const char* name;
    const char* coins;
    int32_t item;
    const char* coinsAfter;
    const char* ownedAfter;
    bool lockedAfter;
    bool celebrated;
    int32_t shortOfCoins; // coin boxes and shakes
};

class SkinShopTapTest : public SkinShopTest, public ::testing::WithParamInterface<Tap> {};

TEST_P(SkinShopTapTest, ALockedItemIsUnlockedAndRememberedOnlyOnceBought) {
    const Tap& tap = GetParam();
    prefs.setString(kCoins, tap.coins);
    start();
    // Opening the page already chooses char0. The choice is noted and the count cleared here, so
    // that the checks below measure the tap alone.
    const std::string choiceBefore = stored(kChoice);
    chosen = 0;
    tapItem(tap.item);
    const std::string id = "char" + std::to_string(tap.item);
    EXPECT_EQ(stored(kCoins), tap.coinsAfter);
    EXPECT_EQ(stored(id), tap.ownedAfter);
    EXPECT_EQ(locked(tap.item), tap.lockedAfter);
    EXPECT_EQ(stored(kChoice), tap.lockedAfter ? choiceBefore : id);
    // The celebration belongs to a purchase: choosing an item that is already owned stays silent.
    EXPECT_EQ(celebrate->isPlaying(), tap.celebrated);
    EXPECT_EQ(chosen, tap.lockedAfter ? 0 : 1);
    EXPECT_EQ(shortOfCoins, tap.shortOfCoins);
    EXPECT_EQ(notEnough->isPlaying(), tap.shortOfCoins > 0);
    // Almost half a second, for the box to open where it should and for an unwanted one to show
    // itself in the other rows.
    frames(30);
    EXPECT_EQ(framework::IncentivePopUp::Instance->IsOpen(), tap.shortOfCoins > 0);
}

// The first row pays 100 out of 150 and keeps 50; 99 is one coin short of the gate. The row names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Taps, SkinShopTapTest,
    ::testing::Values(Tap{"EnoughForItsPrice", "150", 1, "50", "1", false, true, 0},
                      // 150 passes the shop's 100-coin gate but not the item's own price.
                      Tap{"PriceAboveTheBalance", "150", 2, "150", "<absent>", true, false, 1},
                      Tap{"BelowTheGate", "99", 1, "99", "<absent>", true, false, 1},
                      Tap{"NoCoinProduct", "1000", 3, "1000", "<absent>", true, false, 0},
                      Tap{"OwnedIsChosenForFree", "0", 0, "0", "1", false, false, 0}),
    [](const ::testing::TestParamInfo<Tap>& tap) { return std::string(tap.param.name); });

// char2 is owned through the store alone, without a purchase. The first drag puts the panel at
// -300 with char2 in the middle, the second at -150 with char1 there.
TEST_F(SkinShopTest, ScrollingChoosesOwnedItemsOnlyAndTheChoiceReopensTheList) {
    prefs.setString("char2", "1");
    start();
    dragList(-2 * kSpacing); // char2 to the centre
    EXPECT_EQ(stored(kChoice), "char2");
    dragList(kSpacing); // the locked char1
    EXPECT_EQ(stored(kChoice), "char2") << "a locked item at the centre is only looked at";
    EXPECT_TRUE(locked(1));
    EXPECT_EQ(stored("char1"), "<absent>");

    // The next run's page opens on char2.
    engine.reset();
    // A second run over the same prefs. The systems belong to the engine and have to be added
    // again; the type registrations from the constructor are not repeated.
    engine = std::make_unique<tp::Engine>(prefs, nullptr);
    engine->addSystem<tp::TweenSystem>();
    tp::installUi(*engine);
    tp::ProcessStatics::resetAll();
    items.clear();
    start();
    EXPECT_EQ(panelX(), -2 * kSpacing);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 2);
}

TEST_F(SkinShopTest, AStoredChoiceThatNamesNoItemLeavesTheListAtItsStart) {
    prefs.setString(kChoice, "char9");
    start();
    EXPECT_EQ(panelX(), 0);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 0);
}

// The 1000 coins would pay for char1, so the unchanged balance shows that a preview does not buy.
// char3 becomes owned behind the page's back, and its preview must notice that and take the locker
// off.
TEST_F(SkinShopTest, APreviewFromOutsideTheShopChoosesOwnedItemsAndBuysNothing) {
    prefs.setString(kCoins, "1000");
    start();
    ItemInfo::SelectInSkinShop(*item(1).getComponent<ItemInfo>(), true);
    EXPECT_EQ(stored("char1"), "<absent>");
    EXPECT_EQ(stored(kCoins), "1000");
    EXPECT_EQ(stored(kChoice), "char0");
    prefs.setString("char3", "1");
    ItemInfo::SelectInSkinShop(*item(3).getComponent<ItemInfo>(), true);
    EXPECT_EQ(stored(kChoice), "char3");
    EXPECT_FALSE(locked(3));
}

TEST_F(SkinShopTest, TheCounterShakesAndASecondTapRestartsTheShakeWhereItIs) {
    prefs.setString(kCoins, "50");
    start();
    tapItem(1);
    // tapItem() ran one frame, so this makes six, or 0.09375 s. Four more reach 0.15625 s, when
    // the counter is already on its way back from the left.
    frames(5); // 6 frames, near the end of the first 0.1 s leg to -9
    EXPECT_NEAR(coinX(), -TavikUIPurchase::kShakeReach, 0.5);
    frames(4);
    const float midway = coinX();
    EXPECT_GT(midway, -TavikUIPurchase::kShakeReach);
    tapItem(1);
    EXPECT_EQ(shortOfCoins, 2);
    frames(1);
    EXPECT_LT(coinX(), midway) << "the new shake heads for -9 again from where it was";
    // Restarting from an off-centre place must not shift the resting point: the counter still ends
    // at 0.
    frames(30);
    EXPECT_NEAR(coinX(), 0, 1e-3);
}

// The packaged catalogue: the item template "ShopItem_char2", the coin product "char2" at 100.
class SkinShopCatalogueTest : public ::testing::Test {
protected:
    // The files are written before the library is opened on their folder, and the scene is loaded
    // before the single frame that lets its components run.
    SkinShopCatalogueTest() {
        framework::registerFrameworkServices();
        registerBattleScreens();
        tp::ProcessStatics::resetAll();
        folder.write("templates/ShopItem_char2.json",
                     R"({"name": "ShopItem_char2", "components": [{"type": "ItemInfo"}]})");
        // Lies beside the templates folder, not in it, and holds an ItemInfo, so it would pass for
        // an item if a name could lead to it.
        folder.write("x.json", R"({"name": "x", "components": [{"type": "ItemInfo"}]})");
        folder.writeScene(R"({"name": "Shop", "components": [
            {"type": "StoreManager", "nonConsumableProducts": [{"id": "char2",
             "currencyType": 1, "price": 100, "virtualCurrencyID": "VIRTUAL_CURRENCY"}]},
            {"type": "TavikPurchaseManager"}]})");
        library = std::make_unique<tp::ContentLibrary>(folder.root());
        engine = std::make_unique<tp::Engine>(prefs, library.get());
        engine->loadSceneNow(0);
        engine->runFrame(kFrame);
    }
    ~SkinShopCatalogueTest() override {
        engine.reset();
        tp::ProcessStatics::resetAll();
    }
    TavikPurchaseManager& manager() const { return *TavikPurchaseManager::Instance; }
    // The tests compare this pointer with later results, so they rely on repeated lookups of one
    // name giving the same object.
    static const ItemInfo* char2() {
        return TavikPurchaseManager::GetItemInfo("ShopItem_", "char2");
    }

    // The engine uses the library, which reads the folder. This order destroys them the other way
    // round, the user before what it uses.
    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine;
};

TEST_F(SkinShopCatalogueTest, AStoredNamePicksOnlyItemsOfTheCatalogue) {
    ASSERT_NE(char2(), nullptr);
    for (const char* stored : {"../x", "a/b", "a\\b", "", "..", "char9"}) {
        prefs.setString(kChoice, stored);
        EXPECT_EQ(manager().GetCurrentItemInfo("ShopItem_", kChoice, "char2"), char2())
            << "\"" << stored << "\" falls back to the default";
        EXPECT_EQ(TavikPurchaseManager::GetItemInfo("ShopItem_", stored), nullptr) << stored;
    }
    // With an empty prefix the name would lead from templates to the x.json written above. Null
    // therefore means that the name was refused, not that there was no file.
    EXPECT_EQ(TavikPurchaseManager::GetItemInfo("", "../x"), nullptr);
    prefs.setString(kChoice, "char2");
    // The reverse case: a stored name that exists wins, even though the default names nothing.
    EXPECT_EQ(manager().GetCurrentItemInfo("ShopItem_", kChoice, "char9"), char2());
}

// The catalogue has a single item, so the random pick can only be char2. With 50 coins nothing is
// bought; with 150 the price of 100 leaves 50.
TEST_F(SkinShopCatalogueTest, ARandomUnlockBuysWhatIsNotOwnedAndOnlyWhenPaid) {
    prefs.setString(kCoins, "50");
    EXPECT_EQ(manager().UnlockRandomCharacter("ShopItem_", kChoice), nullptr);
    EXPECT_EQ(stored_(prefs, "char2"), "<absent>");
    prefs.setString(kCoins, "150");
    EXPECT_EQ(manager().UnlockRandomCharacter("ShopItem_", kChoice), char2());
    EXPECT_EQ(stored_(prefs, "char2"), "1");
    EXPECT_EQ(stored_(prefs, kCoins), "50");
    EXPECT_EQ(manager().UnlockRandomCharacter("ShopItem_", kChoice), nullptr) << "all owned";
}

} // namespace
} // namespace battle::test
