// The desktop's ad overlay: its canvas objects, its countdown and its close button.
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/desktop/desktop_ad_overlay.h>
#include <platform/ui/ui.h>

#include <cmath>

namespace tp {

// Does nothing once done_ is set, so a countdown that was closed early stays silent until its
// object is destroyed.
void AdVideoCountdown::update() {
    if (done_)
        return;
    remaining -= engine().time().unscaledDeltaTime;
    // Returns before the text is redrawn, so the last number on screen is 1 and not 0.
    if (remaining <= 0) {
        remaining = 0;
        finish(true);
        return;
    }
    showRemaining();
}

// Rounds up so that a started second still counts: 4.2 left shows 5, and 0.3 left shows 1.
void AdVideoCountdown::showRemaining() {
    if (countdownText)
        countdownText->setText(std::to_string(static_cast<int32_t>(std::ceil(remaining))));
}

// Every ending comes through here: update() with true, closeEarly() and onDestroy() with false.
// The first one wins. done_ is set before the callback runs, because the callback destroys the
// overlay, and the finish(false) from onDestroy() must then find nothing left to report.
void AdVideoCountdown::finish(bool rewarded) {
    if (done_)
        return;
    done_ = true;
    // Taken out first: the callback may drop this component's overlay.
    auto callback = std::move(finished);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    finished = nullptr;
    if (callback)
        callback(rewarded);
}

namespace {

RectTransform& addElement(Engine& engine, GameObject& parent, const char* name, Vec2 position,
                          Vec2 size) {
    GameObject& object = engine.createObject(name, &parent);
    RectTransform& rect = object.addComponent<RectTransform>();
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

// Anchors on the parent's two opposite corners, with no offset and no extra size, make the rect
// follow the parent's own size.
void stretch(RectTransform& rect) {
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 1});
    rect.setAnchoredPosition({0, 0});
    rect.setSizeDelta({0, 0});
}

Text& addText(GameObject& object, const std::string& shown, float fontSize) {
    Text& text = object.addComponent<Text>();
    text.setText(shown);
    text.setFontSize(fontSize);
    text.color = {1, 1, 1, 1};
    // Lets a press on the "×" label go through to the close button beneath it.
    text.setRaycastTarget(false);
    return text;
}

} // namespace

// The callback holds this, so it is cleared before the destroy. Otherwise onDestroy() would call
// finished() on an overlay that is already being torn down.
DesktopAdOverlay::~DesktopAdOverlay() {
    if (AdVideoCountdown* countdown = countdown_.get()) {
        countdown->finished = nullptr;
        countdown->engine().destroy(&countdown->gameObject());
    }
}

// Uses neither argument and succeeds at once. Success is posted before availability, and from here
// on showRewardedVideo() no longer refuses for lack of initialisation.
void DesktopAdOverlay::initialise(const std::string& /*appKey*/, const AdMetadata& /*metadata*/) {
    initialised_ = true;
    post(AdEventKind::InitSuccess);
    AdEvent availability;
    availability.kind = AdEventKind::Available;
    availability.available = true;
    post(std::move(availability));
}

bool DesktopAdOverlay::isRewardedVideoAvailable(std::string_view /*placement*/) const {
    return initialised_ && !showing();
}

// Each refusal is reported as an event and returns before placement_ or countdown_ changes, so a
// refused call leaves a video that is already showing untouched.
void DesktopAdOverlay::showRewardedVideo(std::string_view placement) {
    if (!initialised_)
        return showFailed(placement, "the ad network is not initialised");
    if (showing())
        return showFailed(placement, "a video is already showing");
    Engine* engine = Engine::currentOrNull();
    if (!engine)
        return showFailed(placement, "no game is running");
    // Kept as an owned copy because finished() needs it seconds later, when the caller's view may
    // be gone.
    placement_ = std::string(placement);
    build(*engine);
    post(AdEventKind::Opened, placement_);
}

void DesktopAdOverlay::build(Engine& engine) {
    GameObject& root = engine.createObject(kRootName);
    engine.dontDestroyOnLoad(root);
    root.addComponent<RectTransform>();
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.setSortingOrder(kSortingOrder);
    canvas.setMatchWidthOrHeight(0.5f);

    RectTransform& screen = addElement(engine, root, "Screen", {0, 0}, {0, 0});
    stretch(screen);
    Image& backdrop = screen.gameObject().addComponent<Image>();
    backdrop.color = {0.04f, 0.04f, 0.07f, 0.96f};

    addText(addElement(engine, root, "Video", {0, 140}, {900, 180}).gameObject(), "Video", 110);
    GameObject& countdownObject =
        addElement(engine, root, "Countdown", {0, -100}, {500, 260}).gameObject();
    Text& countdownText = addText(countdownObject, "", 180);

    RectTransform& close = addElement(engine, root, "Close", {-40, -40}, {150, 150});
    // Anchors and pivot share the top right corner, so the position {-40, -40} leaves a gap of 40
    // units to both edges.
    close.setAnchors({1, 1}, {1, 1});
    close.setPivot({1, 1});
    close.gameObject().addComponent<Image>().color = {1, 1, 1, 0.2f};
    Button& closeButton = close.gameObject().addComponent<Button>();
    RectTransform& label = addElement(engine, close.gameObject(), "Label", {0, 0}, {0, 0});
    stretch(label);
    addText(label.gameObject(), "\u00d7", 110);

    AdVideoCountdown& countdown = root.addComponent<AdVideoCountdown>();
    countdown.remaining = kVideoSeconds;
    countdown.countdownText = &countdownText;
    // Writes the first number here, as update() has not run yet: 5 seconds shows "5".
    countdownText.setText(std::to_string(static_cast<int32_t>(std::ceil(kVideoSeconds))));
    // Captures this, so whatever ends the overlay's interest in the countdown must clear finished
    // first, as the destructor and resetRun() do.
    countdown.finished = [this](bool rewarded) { finished(rewarded); };
    closeButton.clicked.subscribe(countdown, [&countdown] { countdown.closeEarly(); });
    countdown_ = &countdown;
}

// Posts Rewarded before Closed, and both before the object is destroyed. The countdown is already
// done at this point, so destroying it reports nothing more.
void DesktopAdOverlay::finished(bool rewarded) {
    if (rewarded)
        post(AdEventKind::Rewarded, placement_);
    post(AdEventKind::Closed, placement_);
    if (AdVideoCountdown* countdown = countdown_.get())
        countdown->engine().destroy(&countdown->gameObject());
    countdown_.reset();
}

GameObject* DesktopAdOverlay::overlay() const {
    AdVideoCountdown* countdown = countdown_.get();
    return countdown ? &countdown->gameObject() : nullptr;
}

// Lets go of the countdown without destroying its object. With the callback cleared, a countdown
// that ends later posts nothing into the next run, which has to call initialise() again.
void DesktopAdOverlay::resetRun() {
    AdNetwork::resetRun();
    initialised_ = false;
    if (AdVideoCountdown* countdown = countdown_.get())
        countdown->finished = nullptr;
    countdown_.reset();
}

// Takes the refused placement as an argument, since placement_ may belong to the video that is
// showing.
void DesktopAdOverlay::showFailed(std::string_view placement, std::string error) {
    AdEvent event;
    event.kind = AdEventKind::ShowFailed;
    event.placement = std::string(placement);
    event.error = std::move(error);
    post(std::move(event));
}

void registerDesktop() {
    auto& registry = ComponentRegistry::instance();
    if (!registry.find("AdVideoCountdown"))
        registry.add<AdVideoCountdown>("AdVideoCountdown");
}

} // namespace tp
