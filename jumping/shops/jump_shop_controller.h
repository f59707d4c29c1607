// The character and theme shop's declaration, defined across two files.
#pragma once

// The character and theme shop over the start menu: choosing the bear (a character, the
// default bear or a random one) and the theme, the unlock conditions of locked entries, the
// "new" badges; also the unlock celebration and the try characters beside it.
//
// jump_shop_controller.cpp holds the shop screen, unlock_celebration.cpp the celebration and
// the try actions.

#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace jumping {

class gameController;

class jumpShopController final : public tp::Component {
public:
    using ObjectRef = tp::Handle<tp::GameObject>;

    ObjectRef shopUI;
    ObjectRef shopCharToturialInfor;
    std::vector<ObjectRef> shopCharacterButtons;
    std::vector<ObjectRef> shopdefaultCharButtons; // [0] random, [1] default bear
    ObjectRef randomThemeButton;
    std::vector<ObjectRef> themesButtons;
    std::vector<std::string> biscateYellow; // [0] normal, [1] chosen
    ObjectRef unlockCharInfor;
    ObjectRef unlockThemeInfor;
    ObjectRef unlockFX;
    ObjectRef giftParticle;
    ObjectRef giftUIimage;
    tp::TemplateRef unlockInforUiPrefab;
    ObjectRef gameUICanvasObject;
    ObjectRef chooseCharacterBtn;
    ObjectRef chooseThemesBtn;
    ObjectRef characterScrollview;
    ObjectRef themesScrollview;
    std::vector<int32_t> unlockMenuIndexList;
    std::vector<ObjectRef> unlockMenuNoteInforList;
    ObjectRef shopFuncButton;
    ObjectRef levelFuncButton;
    ObjectRef accessaryFuncButton;
    std::string shopFuncButtonNormalSprite;
    std::string accessaryFuncButtonNormalSprite;
    std::string levelFuncButtonNormalSprite;
    std::string FuncButtonDisableSprite;
    int32_t currShopCharChooseIndex = 8888;

    static void describe(tp::TypeDecl<jumpShopController>& d);

    void start() override;

    // --- the shop screen
    void openShop();
    void closeShop();
    void chooseCharacterView();
    void chooseThemesView();
    void refreshShop();
    void refreshThemesView();
    void clickPet(int32_t index);
    void clickTheme(int32_t index);
    void refreshPetProfileInfor();
    void choosenBearBtn();
    void closeUnlockCharInfor();
    void closeUnlockThemeInfor();

    // --- the celebration and the try characters (unlock_celebration.cpp)
    void queueUnlockCelebration(int32_t characterIndex);
    void startUnlockFx();
    void showGiftParticle();
    void showUnlockUIinfor();
    void clickTryBearBtn();
    void clickTryBearDiamondBtn();
    void tryBear();

    void showShopBadge();
    tp::GameObject* gameUICanvas() const { return gameUICanvasObject.get(); }

    const ObjectRef& selectedCharacterButton() const { return selectedCharButton; }
    const ObjectRef& selectedThemeButtonShown() const { return selectedThemeButton; }

private:
    int32_t lastBearIndexOnOpen = 0;
    int32_t lastThemeIndexOnOpen = 0;
    ObjectRef selectedCharButton;
    ObjectRef selectedThemeButton;
    tp::Handle<gameController> gameCtrl;

    gameController* hub() const;
    bool switchTab(const ObjectRef& page, const ObjectRef& otherPage, const ObjectRef& tab,
                   const ObjectRef& otherTab);
    void markCharacterChosen(const ObjectRef& button);
    void moveThemeOutline(const ObjectRef& button);
    void showStars(const ObjectRef& root, int32_t count, bool hideFirst);
    // The profile panel's picture, stars and bonus labels.
    void showProfile(const std::string& icon, int32_t stars, int32_t SpecialScoreAdd,
                     float doubleRate, float firstJump, float secondJump);
    void showLockedCharacter(int32_t index);
    void setFuncButtonSprite(const ObjectRef& button, const std::string& sprite) const;
};

} // namespace jumping
