// The page navigator: pages behind the loading panel, the coin texts and the card screens.

#include <battle/play/tavik_camera_controller.h>
#include <battle/play/tavik_controller.h>
#include <battle/screens/page_navigator.h>
#include <battle/screens/ui_page.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace battle {

namespace {

// Replaces the current page with a new instance of a template, optionally behind a zooming panel.
// Show starts showSequence, which zooms the panel, has closeCurrentPage ask the old page to close,
// waits frame by frame for its answer, and only then creates the new page and hides the panel.
// Hide takes the same closing path without a successor. isLoading keeps shows from overlapping,
// and currentActivePage links one show to the next. Both zooming and moving are frame loops that
// interpolate from the value found at their start.
constexpr float kPanelCoverScale = 20;
constexpr float kPanelZoomTarget = 1.13f;
constexpr float kPanelZoomSeconds = 0.7f;
constexpr float kPanelHideScale = 1.2f;
constexpr double kPanelHideSeconds = 0.3;

void setUniformScale(tp::GameObject& object, float scale) {
    object.transform().setLocalScale({scale, scale, scale});
}

} // namespace

void UI::describe(tp::TypeDecl<UI>& d) {
    d.field("UICanvas", &UI::UICanvas)
        .field("canvas", &UI::canvas)
        .field("iLoadingPanel", &UI::iLoadingPanel)
        .field("menuPrefab", &UI::menuPrefab)
        .field("gamePlayPrefab", &UI::gamePlayPrefab)
        .field("gameOverPrefab", &UI::gameOverPrefab)
        .field("purchasePrefab", &UI::purchasePrefab)
        .field("pages", &UI::pages)
        .field("previousActivePage", &UI::previousActivePage)
        .field("currentActivePage", &UI::currentActivePage)
        .field("isLoading", &UI::isLoading)
        .field("cardCollectionPannel", &UI::cardCollectionPannel)
        .field("archerPannelCardCollection", &UI::archerPannelCardCollection)
        .field("archarWhiteBar", &UI::archarWhiteBar)
        .field("archarCardText", &UI::archarCardText)
        .field("archarCardList", &UI::archarCardList)
        .field("swordPanelCardCollection", &UI::swordPanelCardCollection)
        .field("swordCardText", &UI::swordCardText)
        .field("swordWhiteBar", &UI::swordWhiteBar)
        .field("meleeCardList", &UI::meleeCardList)
        .field("selectColor", &UI::selectColor)
        .field("nonSelectColor", &UI::nonSelectColor)
        .field("mergePannel", &UI::mergePannel)
        .field("mergeEffectGroup", &UI::mergeEffectGroup)
        .field("glowEffect", &UI::glowEffect)
        .field("newCardUnlockImage", &UI::newCardUnlockImage)
        .field("GotItButton", &UI::GotItButton)
        .field("archerParent", &UI::archerParent)
        .field("archerGenarations", &UI::archerGenarations)
        .field("meleeParent", &UI::meleeParent)
        .field("meleGenarations", &UI::meleGenarations)
        .field("cardBlocker", &UI::cardBlocker)
        .method("HideMergePannel", &UI::HideMergePannel)
        .method("OpenCardBox", &UI::OpenCardBox)
        .method("ShowCardCollectionUI", &UI::ShowCardCollectionUI);
}

void UI::resetStatics() {
    Instance = nullptr;
}

void UI::awake() {
    if (!Instance)
        Instance = this;
}

void UI::start() {
    InitPages();
}

void UI::InitPages() {
    // A page already in the scene has not passed through showSequence, which adds this component
    // itself. closeCurrentPage looks for it first, so it is supplied here, and not twice if
    // InitPages runs again.
    if (tp::GameObject* page = currentActivePage.get(); page && !page->hasComponent<UIPage>())
        page->addComponent<UIPage>();
}

const tp::GameObject* UI::previousPageTemplate() const {
    if (previousActivePage.empty())
        return nullptr;
    return engine().findTemplate(previousActivePage.name);
}

void UI::Show(const tp::TemplateRef& page, bool destroyCurrent, bool showLoadingPanel) {
    if (isLoading)
        return;
    startSequence(showSequence(page, destroyCurrent, showLoadingPanel));
}

void UI::Hide(tp::BoolCallback completion, bool destroyCurrent) {
    startSequence(hideSequence(std::move(completion), destroyCurrent));
}

// The page reference is taken by value, as the sequence lives on over many frames after Show and
// its argument are gone.
tp::Sequence UI::showSequence(tp::TemplateRef page, bool destroyCurrent, bool showLoadingPanel) {
    isLoading = true;
    if (showLoadingPanel) {
        if (tp::Image* panel = iLoadingPanel.get()) {
            setUniformScale(panel->gameObject(), kPanelCoverScale);
            panel->gameObject().setActive(true);
            // The old page is not touched until the zoom from 20 down to 1.13 has ended, about 0.7
            // seconds later.
            co_await panelZoom(iLoadingPanel, kPanelZoomTarget, kPanelZoomSeconds);
        } else {
            tp::logError(tp::describeOwner(this) + ": no loading panel to show");
        }
    }

    // The flag has shared ownership because the page's answer may come frames later, or even after
    // this sequence has ended; the callback then still writes to valid memory.
    auto closed = std::make_shared<bool>(false);
    if (!closeCurrentPage(destroyCurrent, closed)) {
        // The scene always holds the menu page, so this is broken content.
        tp::logError(tp::describeOwner(this) + ": no current page to replace; the show stops");
        co_return;
    }
    while (!*closed)
        co_await tp::NextFrame{};

    tp::GameObject* parent = UICanvas ? &UICanvas->gameObject() : nullptr;
    // The template is fetched besides the instance because its own scale, rotation and name are
    // written onto the instance below.
    const tp::GameObject* prototype = engine().findTemplate(page.name);
    tp::GameObject* shown = prototype ? engine().instantiate(page, parent) : nullptr;
    if (shown) {
        shown->transform().setLocalScale(prototype->transform().localScale());
        // Zero offsets put the edges of the page on its anchors, so a page with stretched anchors
        // fills its parent.
        if (auto* rect = shown->getComponent<tp::RectTransform>()) {
            rect->setOffsetMin({0, 0});
            rect->setOffsetMax({0, 0});
        }
        shown->transform().setLocalRotation(prototype->transform().localRotation());
        shown->transform().setLocalPosition({0, 0, 0});
        shown->addComponent<UIPage>();
        // closeCurrentPage finds the entry of a page by comparing names with the template's, so
        // the instance must carry exactly that name.
        shown->setName(prototype->name());
    } else {
        tp::logError(tp::describeOwner(this) + ": no page template \"" + page.name + "\"");
    }
    currentActivePage = shown;

    if (TavikController* hub = TavikController::get(); hub && hub->cameraController)
        hub->cameraController->SetPlaytimeCameraPos();
    // From here Show accepts calls again, while the loading panel still has its 0.3 seconds to go.
    isLoading = false;
    co_await hideLoadingPanel();
}

tp::Sequence UI::hideSequence(tp::BoolCallback completion, bool destroyCurrent) {
    auto closed = std::make_shared<bool>(false);
    if (!closeCurrentPage(destroyCurrent, closed))
        co_return;
    while (!*closed)
        co_await tp::NextFrame{};
    if (completion)
        completion(true);
}

// Starts the closing and returns; true means only that a page was asked, and the flag behind
// closed tells when it has answered. Callers therefore poll the flag before they go on.
bool UI::closeCurrentPage(bool destroyCurrent, std::shared_ptr<bool> closed) {
    tp::GameObject* page = currentActivePage.get();
    if (!page)
        return false;
    // An entry without a template is compared by its own name. If no entry matches,
    // previousActivePage keeps its former value.
    for (const tp::TemplateRef& entry : pages) {
        const tp::GameObject* prototype = engine().findTemplate(entry.name);
        const std::string& name = prototype ? prototype->name() : entry.name;
        if (name == page->name()) {
            previousActivePage = entry;
            break;
        }
    }
    // Runs once, however many components of the page answer.
    tp::Handle<tp::GameObject> target = page;
    // The callback holds a handle instead of the pointer, because the page may be gone by the time
    // it answers. Without destroyCurrent it only sets the flag and leaves the object to the page.
    tp::BoolCallback done = [closed, target, destroyCurrent](bool) {
        if (*closed)
            return;
        *closed = true;
        if (destroyCurrent)
            if (tp::GameObject* object = target.get())
                if (tp::Engine* e = object->engine())
                    e->destroy(object);
    };
    // The UIPage component is preferred; a page without one gets the message directly. Both are
    // handed the same callback, and the result tells whether there was a receiver.
    const UIPage* relay = page->getComponent<UIPage>();
    const bool answered = relay ? relay->Hide(done) : page->sendMessage("OnUIDisabling", done);
    // A page with no receiver cannot answer; it is closed at once.
    if (!answered)
        done(true);
    return true;
}

tp::Sequence UI::panelZoom(tp::Handle<tp::Image> image, float factor, float duration) {
    if (!image)
        co_return;
    // The start scale is read once, so each step is measured from a fixed point and not from the
    // step before. From 20 to 1.13, t = 0.5 gives 20 - 18.87 * 0.5 = 10.565.
    const tp::Vec3 from = image->gameObject().transform().localScale();
    const tp::Vec3 to{factor, factor, factor};
    float t = 0;
    while (t < 1) {
        // A duration of zero or less jumps to the end in one step and avoids the division.
        t = duration > 0 ? t + tp::Time::deltaTime() / duration : 1;
        tp::Image* shown = image.get();
        if (!shown)
            co_return;
        // A long frame can push t past 1, say to 1.05; the cap makes the last step land exactly on
        // the target.
        shown->gameObject().transform().setLocalScale(from + (to - from) * std::min(t, 1.0f));
        co_await tp::NextFrame{};
    }
}

tp::Sequence UI::hideLoadingPanel() {
    if (!iLoadingPanel)
        co_return;
    // The panel is set to 1.2 at once, with no zoom, and stays there until the wait is over.
    setUniformScale(iLoadingPanel->gameObject(), kPanelHideScale);
    co_await tp::WaitSeconds{kPanelHideSeconds};
    if (tp::Image* panel = iLoadingPanel.get())
        panel->gameObject().setActive(false);
}

void UI::MoveTo(tp::Transform& transform, tp::Vec3 target, float duration) {
    // The object is passed on instead of the transform, since the sequence can follow it through a
    // handle and notice when it is destroyed.
    startSequence(moveLocal(&transform.gameObject(), target, duration));
}

tp::Sequence UI::moveLocal(tp::Handle<tp::GameObject> object, tp::Vec3 target, float duration) {
    if (!object)
        co_return;
    const tp::Vec3 from = object->transform().localPosition();
    float t = 0;
    while (t < 1) {
        t = duration > 0 ? t + tp::Time::deltaTime() / duration : 1;
        // Resolved anew in each frame; the move ends quietly once the object is gone.
        tp::GameObject* moved = object.get();
        if (!moved)
            co_return;
        moved->transform().setLocalPosition(from + (target - from) * std::min(t, 1.0f));
        co_await tp::NextFrame{};
    }
}

} // namespace battle
