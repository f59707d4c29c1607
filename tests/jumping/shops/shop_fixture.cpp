// The shops' scene built from the names they look up, and the fixture's reads of it.
#include <jumping/round/register_jumping_round.h>
#include <jumping/shops/register_jumping_shops.h>
#include <platform/animation/animation_system.h>
#include <platform/audio/audio.h>
#include <platform/physics/physics_system.h>
#include <platform/tween/tween_system.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <tests/jumping/shops/shop_fixture.h>

#include <nlohmann/json.hpp>

namespace jumping::test {

namespace {

using Json = nlohmann::json;

// Builds one scene object. The active and children keys are written only when they differ from an
// active object without children, which relies on the loader taking a missing key that way.
Json node(const std::string& name, Json children = Json::array(), bool active = true) {
    Json n = {{"name", name}};
    if (!active)
        n["active"] = false;
    if (!children.empty())
        n["children"] = std::move(children);
    return n;
}

// A braced list of one object is that object to some compilers' reading of nlohmann's
// constructors, so lists of children always come through here as lists.
Json node(const std::string& name, std::initializer_list<Json> children, bool active = true) {
    // Going through a vector forces an array, and passing a Json picks the overload above instead
    // of calling this one again. An empty {} ends as an empty array, so no children key is
    // written.
    return node(name, Json(std::vector<Json>(children)), active);
}

// Sets the whole components array, so a node gets one component this way: wrapping it in withText
// as well would replace the Image.
Json withImage(Json n) {
    n["components"] = Json::array({{{"type", "Image"}}});
    return n;
}

Json withText(Json n) {
    n["components"] = Json::array({{{"type", "Text"}}});
    return n;
}

Json image(const std::string& name, bool active = true) {
    return withImage(node(name, Json::array(), active));
}

Json label(const std::string& name, bool active = true) {
    return withText(node(name, Json::array(), active));
}

Json starGroup() {
    Json shadows = Json::array();
    // Five shadows, the first without a number: starShadow, then starShadow (1) to starShadow (4).
    // Each holds a star that starts inactive, so a lit star is one that code switched on.
    for (int k = 0; k < 5; ++k)
        shadows.push_back(node(k == 0 ? "starShadow" : "starShadow (" + std::to_string(k) + ")",
                               Json::array({node("star", Json::array(), false)})));
    return node("starGroup", shadows);
}

// One layout serves the three characters, Random and Default. The badge is an inactive object with
// an Image inside: tests read its active state from the one and its colour from the other.
Json characterButton(const std::string& name) {
    return node(name, Json::array({image("Biscuit"), image("peticon"), image("mask", false),
                                   node("Lock", Json::array(), false), starGroup(),
                                   node("inforbg", Json::array({image("Image")}), false)}));
}

Json themeButton(const std::string& name) {
    return node(name, Json::array({node("Lock"), image("mask"), node("inforbg", {}, false),
                                   node("outline", {}, false)}));
}

Json funcButton(const std::string& name) {
    return node(name, Json::array({image("Button"), node("inforbg", {}, false)}));
}

Json itemList(const std::string& name, int count) {
    Json items = Json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(
            node("itemBtn (" + std::to_string(i) + ")",
                 Json::array({withImage(node("itemBg", Json::array({image("peticon"),
                                                                    node("itemBgSelect", {}, false),
                                                                    node("Lock", {}, false)}))),
                              node("inforbg", {}, false)})));
    return node(name, Json::array({node("Content", items)}), false);
}

Json menus() {
    Json profile =
        node("Profile",
             Json::array(
                 {image("bearProfile"), image("Mask", false), node("selectedBtn"),
                  label("UnlockInfor", false), label("processTxt", false), starGroup(),
                  node("watchTryGrp",
                       Json::array({node("watchVideoTryBtn", Json::array({image("Button")})),
                                    node("diamondTryBtn", Json::array({label("Text")}))}),
                       false),
                  node("spcialTextGroup",
                       Json::array({node("scoreSpecial", Json::array({label("value")})),
                                    node("doubleScoreRateSpecial", Json::array({label("value")})),
                                    node("firstJumpSpecial", Json::array({label("value")})),
                                    node("secJumpSpecial", Json::array({label("value")}))}))}),
             false);
    // The name holds the control character 0x10 between diamond and Button. It is joined on as a
    // separate char since a hex escape takes in every hex digit after it: written in one literal,
    // the B of Button would become part of the number.
    Json purchase =
        node(std::string("diamond") + '\x10' + "Button",
             Json::array({node("icon", Json::array({label("moneyNumTxt")}), false), node("text")}));
    Json hatTab = node("hatButton", Json::array({node("inforbg", {}, false)}));
    hatTab["components"] = Json::array({{{"type", "Toggle"}, {"isOn", true}}});
    // The item counts 4, 2 and 1 agree with the sizes of the three groups in accessoryGroups; an
    // accessory added there needs its button here.
    Json prop = node(
        "PropMenu",
        Json::array(
            {node("Buttons", Json::array({hatTab, node("clothButton", {node("inforbg", {}, false)}),
                                          node("weaponButton", {node("inforbg", {}, false)})})),
             node("BackgroundUnlockInfor", Json::array({label("processTxt"), label("UnlockInfor")}),
                  false),
             node("controlBtnGroup", Json::array({purchase}), false),
             node("indicatorGroup", Json::array({node("TopDiamond", {label("InfoText")})})),
             itemList("Head", 4), itemList("Chest", 2), itemList("Weapon", 1)}),
        false);
    Json gems = node(
        "Gems",
        Json::array({node(
            "ScrollView",
            Json::array({node(
                "Content", Json::array({node("Item0", Json::array({label("WaitTimeText")}))}))}))}),
        false);
    // Root of the interface. The windows that tests expect to open start inactive, so seeing one
    // shown proves that code opened it, whereas Start and Indicators begin active.
    return node(
        "UI",
        Json::array(
            {node("Start"), node("Indicators"), node("Bg", {}, false),
             node("Again", {node("counterCountProcess", {image("Mask")})}, false),
             node("ShopUI",
                  Json::array({characterButton("Char0"), characterButton("Char1"),
                               characterButton("Char2"), characterButton("Random"),
                               characterButton("Default"), themeButton("RandomTheme"),
                               themeButton("Theme0"), themeButton("Theme1"), node("Characters"),
                               node("Themes", {}, false), node("CharTab", {label("Text")}),
                               node("ThemeTab", {label("Text"), node("inforbg", {}, false)})}),
                  false),
             profile, node("ThemeProfile", {image("bearProfile"), image("Mask")}, false),
             funcButton("ShopButton"), funcButton("AccButton"), funcButton("LevelButton"),
             node("FX", {}, false), node("Gift", {}, false), node("Particles", {}, false), prop,
             node("NoGems", {}, false), gems, label("count_down_txt", false)}));
}

// Head items: hats 0 and 1 (1 is the character model's own), glasses 2, a hat 3 that
// unlocks at 50 total score. Chest: a bag and a scarf. Weapon: one sword.
Json accessoryGroups() {
    // Derives the icon name from the model, so HatA gets icon_HatA. The same model name is also
    // the file name of a template written in SetUp, so a new item needs a template there.
    auto item = [](const std::string& model, int type, int price, int unlockAt) {
        return Json{{"model", model},          {"tYPE", type},
                    {"gemPrice", price},       {"unlockTotalScoreNum", unlockAt},
                    {"icon", "icon_" + model}, {"pos", {0, 0.1, 0}}};
    };
    return {{"headGroups",
             {item("HatA", 0, 10, 0), item("HatB", 0, 7, 0), item("Glasses", 1, 4, 0),
              item("HatC", 0, 3, 50)}},
            {"chestGroups", {item("Bag", 3, 6, 0), item("Scarf", 4, 2, 0)}},
            {"weaponGroups", {item("Sword", 5, 5, 0)}}};
}

// Builds a character with the attach points nested in its bones: headAttach under neck and head,
// chestAttach directly under chest, weaponAttach below wristR. Names and nesting have to match
// kAttachPointPaths, through which onBear searches.
Json bear(const std::string& name, bool ownHat) {
    Json headAttach = node("headAttach");
    if (ownHat)
        headAttach["children"] = Json::array({node("HatB")});
    Json chest =
        node("chest",
             Json::array(
                 {node("neck", {node("head", {headAttach})}), node("chestAttach"),
                  node("shoulderR", {node("elbowR", {node("wristR", {node("weaponAttach")})})})}));
    return {{"name", name},
            {"children",
             {node("body", Json::array({node("Mesh", {node("Face01")}),
                                        node("root", {node("spine", {chest})})}))}}};
}

} // namespace

void ShopTest::SetUp() {
    tp::registerPhysics();
    tp::registerAudio();
    tp::registerUi();
    tp::registerAnimation();
    registerJumpingRound();
    registerJumpingShops();

    folder.write("templates/Bear.json", bear("Bear", false).dump());
    folder.write("templates/BearOwnHat.json", bear("BearOwnHat", true).dump());
    for (const char* model :
         {"HatA", "HatB", "HatC", "Glasses", "Bag", "Scarf", "Sword", "Env", "Bg"})
        folder.write(std::string("templates/") + model + ".json", Json{{"name", model}}.dump());
    folder.write(
        "templates/Card.json",
        Json{{"name", "Card"},
             {"children",
              {image("bearIcon"), node("themeIcon", {node("Biscuit", {image("themepic")})}, false),
               label("unlockDesTxt")}}}
            .dump());

    // The hub's data drives the numbers expected in the tests: character 0 needs 4 plays,
    // character 1 a total score of 100, character 2 needs 3 revives. Character 1 also brings theme
    // 1, so ThemesConstruct must have at least two entries.
    Json hub = {{"type", "gameController"},
                {"defaultBearPrefab", "Bear"},
                {"startUI", "/UI/Start"},
                {"indicatorGroup", "/UI/Indicators"},
                {"UIBg", "/UI/Bg"},
                {"AgainUI", "/UI/Again"},
                {"UICanvas", "/UI"},
                {"gameShopControoler", "/Shop"},
                {"accessaryController", "/Accessories"},
                {"VideoIsAvilBtnSprite", "video"},
                {"VideoNotAvilBtnSprite", "video_off"},
                {"defaultBearShopIcon", "bear_default"},
                {"maxTryCharNum", 2},
                {"tryCharGemsPriceNum", 5},
                {"stackSpeed", {30}},
                {"stackLevelUpNum", {1}},
                {"stackintervalNum", {1.5}},
                {"backGroundTheme",
                 {{{"baseGameBackground", "Bg"}, {"baseEnviromentPrefab", "Env"}},
                  {{"baseGameBackground", "Bg"}, {"baseEnviromentPrefab", "Env"}}}},
                {"ThemesConstruct", {Json::object(), Json::object()}},
                {"bearConstruct",
                 {{{"characterPrefab", "Bear"},
                   {"characterPrefsKeyStr", "bearA"},
                   {"characterIcon", "icon_a"},
                   {"bearGotType", 0},
                   {"bearGotNeedsNum", 4},
                   {"stars", 2}},
                  {{"characterPrefab", "BearOwnHat"},
                   {"characterPrefsKeyStr", "bearB"},
                   {"characterIcon", "icon_b"},
                   {"bearGotType", 8},
                   {"bearGotNeedsNum", 100},
                   {"unlockedThemeIndex", 1},
                   {"unlockedThemeIcon", "theme_b"}},
                  {{"characterPrefab", "Bear"},
                   {"characterPrefsKeyStr", "bearC"},
                   {"characterIcon", "icon_c"},
                   {"bearGotType", 6},
                   {"bearGotNeedsNum", 3}}}}};
    // A button's place in its list is the index passed to clickPet or clickTheme, so the three
    // character buttons keep the order of bearConstruct and the two theme buttons that of
    // ThemesConstruct.
    Json shopComponent = {
        {"type", "jumpShopController"},
        {"shopUI", "/UI/ShopUI"},
        {"shopCharacterButtons", {"/UI/ShopUI/Char0", "/UI/ShopUI/Char1", "/UI/ShopUI/Char2"}},
        {"shopdefaultCharButtons", {"/UI/ShopUI/Random", "/UI/ShopUI/Default"}},
        {"randomThemeButton", "/UI/ShopUI/RandomTheme"},
        {"themesButtons", {"/UI/ShopUI/Theme0", "/UI/ShopUI/Theme1"}},
        {"biscateYellow", {"card", "card_chosen"}},
        {"unlockCharInfor", "/UI/Profile"},
        {"unlockThemeInfor", "/UI/ThemeProfile"},
        {"unlockFX", "/UI/FX"},
        {"giftParticle", "/UI/Particles"},
        {"giftUIimage", "/UI/Gift"},
        {"unlockInforUiPrefab", "Card"},
        {"gameUICanvas", "/UI"},
        {"chooseCharacterBtn", "/UI/ShopUI/CharTab"},
        {"chooseThemesBtn", "/UI/ShopUI/ThemeTab"},
        {"characterScrollview", "/UI/ShopUI/Characters"},
        {"themesScrollview", "/UI/ShopUI/Themes"},
        {"shopFuncButton", "/UI/ShopButton"},
        {"accessaryFuncButton", "/UI/AccButton"},
        {"levelFuncButton", "/UI/LevelButton"},
        {"shopFuncButtonNormalSprite", "shop_normal"},
        {"accessaryFuncButtonNormalSprite", "acc_normal"},
        {"levelFuncButtonNormalSprite", "level_normal"},
        {"FuncButtonDisableSprite", "greyed"}};
    Json accessoryComponent = accessoryGroups();
    // update adds the wiring beside the item groups already there; no key repeats, so no group is
    // lost. The key shopFuncButton means the accessory button here but the shop's own button in
    // the component above.
    accessoryComponent.update({{"type", "jumpAccessoryController"},
                               {"propMenuUI", "/UI/PropMenu"},
                               {"propMenuScrollViews",
                                {"/UI/PropMenu/Head", "/UI/PropMenu/Chest", "/UI/PropMenu/Weapon"}},
                               {"noGemInforWindows", "/UI/NoGems"},
                               {"purchasedGemWindows", "/UI/Gems"},
                               {"shopFuncButton", "/UI/AccButton"}});
    Json scene = Json::array({{{"name", "GameManager"}, {"components", {hub}}},
                              menus(),
                              {{"name", "Shop"}, {"components", {shopComponent}}},
                              {{"name", "Accessories"}, {"components", {accessoryComponent}}}});
    std::string objects = scene.dump();
    // dump gives an array such as [a,b,c,d], and the substring drops the first and last character,
    // so writeScene receives the objects without the brackets. Those 9 characters become the 7
    // that start at position 1.
    folder.writeScene(objects.substr(1, objects.size() - 2));
    library = std::make_unique<tp::ContentLibrary>(folder.root());
    engine_ = std::make_unique<tp::Engine>(prefs, library.get());
    tp::installPhysics(*engine_);
    engine_->addSystem<tp::TweenSystem>();
}

void ShopTest::TearDown() {
    // The lookup set in load reaches beyond this fixture, and its handle refers to an object of
    // this test's engine, so it is emptied before the next test.
    setKeptServiceLookup({});
}

// Stores the given values, loads the scene and runs one frame. The order matters: what is read
// while the scene loads must already be in the preferences, and the services must be findable
// before the first frame runs.
void ShopTest::load(const std::vector<std::pair<std::string, int32_t>>& storedInts) {
    for (const auto& [key, value] : storedInts)
        prefs.setInt(key, value);
    prefs.setInt("TumboingFreshDayOpenReward", 1);
    engine_->loadSceneNow(0);
    // The services are created once per test and marked to outlive scene loads, so what they
    // recorded survives a reload. The lambda captures the Handle by value, since the local one
    // ends with this block.
    if (!services_) {
        auto& kept = engine_->createObject("service");
        engine_->dontDestroyOnLoad(kept);
        services_ = &kept.addComponent<FakeHubServices>();
        tp::Handle<tp::Component> handle(services_);
        setKeptServiceLookup([handle] { return handle; });
    }
    findComponents();
    engine_->runFrame(kFrame);
}

// Loads the scene again with the preferences as they stand, so a test can check what was really
// stored. The component pointers belong to the old scene and are looked up anew before the frame.
void ShopTest::reload() {
    engine_->loadSceneNow(0);
    findComponents();
    engine_->runFrame(kFrame);
}

void ShopTest::findComponents() {
    hub_ = engine_->find("GameManager")->getComponent<gameController>();
    shop_ = engine_->find("Shop")->getComponent<jumpShopController>();
    accessories_ = engine_->find("Accessories")->getComponent<jumpAccessoryController>();
    ASSERT_NE(hub_, nullptr);
    ASSERT_NE(shop_, nullptr);
    ASSERT_NE(accessories_, nullptr);
}

void ShopTest::frames(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        engine_->runFrame(kFrame);
}

// Changes only the hub's live flags, not the preferences or anything already displayed, so it has
// to run before openShop, judgeUnlock or a draw reads them.
void ShopTest::lockCharacters() {
    for (auto& bear : hub().bearConstruct)
        bear.characterUnlockInfor = false;
}

tp::GameObject* ShopTest::find(const std::string& path) const {
    // For /UI/ShopUI/Char0 the search starts past the leading slash and finds the one at 3: root
    // UI, rest ShopUI/Char0. For /UI there is none, slash is npos, and substr cuts the too large
    // count at the end of the string, giving UI.
    const size_t slash = path.find('/', 1);
    tp::GameObject* root = engine_->find(path.substr(1, slash - 1));
    if (!root || slash == std::string::npos)
        return root;
    return root->find(path.substr(slash + 1));
}

// Reads the object's own flag and not its parents', so a badge can count as shown inside a closed
// shop. A missing object counts as not shown, so EXPECT_FALSE says something only for a path that
// exists.
bool ShopTest::shown(const std::string& path) const {
    tp::GameObject* o = find(path);
    return o && o->activeSelf();
}

std::string ShopTest::text(const std::string& path) const {
    tp::GameObject* o = find(path);
    auto* t = o ? o->getComponent<tp::Text>() : nullptr;
    return t ? t->text() : "<none>";
}

std::string ShopTest::sprite(const std::string& path) const {
    tp::GameObject* o = find(path);
    auto* i = o ? o->getComponent<tp::Image>() : nullptr;
    return i ? i->sprite : "<none>";
}

float ShopTest::fill(const std::string& path) const {
    tp::GameObject* o = find(path);
    auto* i = o ? o->getComponent<tp::Image>() : nullptr;
    return i ? i->fillAmount() : -1;
}

// Looks only under the attach point of the given group, so an accessory hung elsewhere on the bear
// is not found. Without a bear or an attach point the result is null.
tp::GameObject* ShopTest::onBear(AccessoryGroup group, const std::string& name) const {
    tp::GameObject* bear = hub_->currentBear.get();
    tp::GameObject* attach =
        bear ? bear->find(kAttachPointPaths[static_cast<size_t>(group)]) : nullptr;
    return attach ? attach->find(name) : nullptr;
}

// list has to be 0, 1 or 2, the places of the names below. itemButton(1, 0) looks for
// /UI/PropMenu/Chest/Content/itemBtn (0) and gives null if it is not there.
tp::GameObject* ShopTest::itemButton(int32_t list, int32_t index) const {
    static const char* const lists[] = {"Head", "Chest", "Weapon"};
    return find(std::string("/UI/PropMenu/") + lists[list] + "/Content/itemBtn (" +
                std::to_string(index) + ")");
}

} // namespace jumping::test
