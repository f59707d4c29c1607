// The page navigator of the battle game.
#pragma once

// The battle game's page navigator: one page at a time under the battle canvas, replaced
// behind a zooming loading panel. It also writes every coin text and runs the generation-card
// screens.

#include <battle/screens/generation_cards.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tp {
class Canvas;
class CanvasGroup;
class Image;
class Text;
class Transform;
} // namespace tp

namespace battle {

class UI final : public tp::Component {
public:
    static constexpr int32_t kSuffixCount = 100;

    // The first live navigator created wins.
    static inline tp::Handle<UI> Instance;

    tp::Handle<tp::Canvas> UICanvas;
    tp::Handle<tp::GameObject> canvas; // never used
    tp::Handle<tp::Image> iLoadingPanel;
    tp::TemplateRef menuPrefab; // the scene holds the first menu page; nothing creates it
    tp::TemplateRef gamePlayPrefab;
    tp::TemplateRef gameOverPrefab;
    tp::TemplateRef purchasePrefab;
    std::vector<tp::TemplateRef> pages;
    tp::TemplateRef previousActivePage; // the entry of pages named like the page closed last
    tp::Handle<tp::GameObject> currentActivePage;
    bool isLoading = false;

    // Generation cards.
    tp::Handle<tp::GameObject> cardCollectionPannel;
    tp::Handle<tp::GameObject> archerPannelCardCollection;
    tp::Handle<tp::GameObject> archarWhiteBar;
    tp::Handle<tp::Text> archarCardText;
    std::vector<CardPanel> archarCardList;
    tp::Handle<tp::GameObject> swordPanelCardCollection;
    tp::Handle<tp::Text> swordCardText;
    tp::Handle<tp::GameObject> swordWhiteBar;
    std::vector<CardPanel> meleeCardList;
    tp::Color selectColor{1, 1, 1, 1};
    tp::Color nonSelectColor{0.6f, 0.6f, 0.6f, 1};
    tp::Handle<tp::GameObject> mergePannel;
    tp::Handle<tp::CanvasGroup> mergeEffectGroup;
    tp::Handle<tp::GameObject> glowEffect;
    tp::Handle<tp::GameObject> newCardUnlockImage;
    tp::Handle<tp::GameObject> GotItButton;
    tp::Handle<tp::GameObject> archerParent;
    std::vector<MergeCard> archerGenarations;
    tp::Handle<tp::GameObject> meleeParent;
    std::vector<MergeCard> meleGenarations;
    tp::Handle<tp::GameObject> cardBlocker;

    static void describe(tp::TypeDecl<UI>& d);
    static void resetStatics();

    // Coin and price texts: grouped whole numbers below 1000, else one decimal and a suffix.
    static std::string changeBigNumToGameStr(double value);
    // Entry i is the suffix of 1000 to the power i + 1.
    static const std::array<std::string, kSuffixCount>& suffixes();

    // Dropped while another show runs.
    void Show(const tp::TemplateRef& page, bool destroyCurrent, bool showLoadingPanel);
    void Hide(tp::BoolCallback completion, bool destroyCurrent);
    void InitPages();
    void MoveTo(tp::Transform& transform, tp::Vec3 target, float duration);

    void ShowMergeUI(const std::string& unitID, int32_t generation);
    tp::Sequence DoMergeSequence(int32_t generation, tp::Handle<tp::GameObject> holder,
                                 std::vector<MergeCard> cards, std::string key);
    void HideMergePannel();
    void OpenCardBox(bool archerTab);
    void ShowCardCollectionUI();

    // previousActivePage's template, or nullptr.
    const tp::GameObject* previousPageTemplate() const;

    void awake() override;
    void start() override;

private:
    tp::Sequence showSequence(tp::TemplateRef page, bool destroyCurrent, bool showLoadingPanel);
    tp::Sequence hideSequence(tp::BoolCallback completion, bool destroyCurrent);
    // False when there is no page to close.
    bool closeCurrentPage(bool destroyCurrent, std::shared_ptr<bool> closed);
    tp::Sequence panelZoom(tp::Handle<tp::Image> image, float factor, float duration);
    tp::Sequence hideLoadingPanel();
    tp::Sequence moveLocal(tp::Handle<tp::GameObject> object, tp::Vec3 target, float duration);
};

} // namespace battle
