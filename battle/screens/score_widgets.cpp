// The score texts of the gameplay and result pages, and the label whose icon keeps its place.
#include <battle/screens/score_widgets.h>
#include <platform/text/number_text.h>
#include <platform/ui/graphic.h>

#include <string>

namespace battle {

namespace {

// Routes scores to whichever score widget is live and keeps a label's icon clear of its digits.
// The static update functions find their widget through Instance, format the number and pass it to
// this helper, which returns the label written or null when the handle is empty. Callers can
// therefore report scores on pages that lack a widget or label.
tp::Text* write(const tp::Handle<tp::Text>& label, const std::string& text) {
    tp::Text* shown = label.get();
    if (shown)
        shown->setText(text);
    return shown;
}

} // namespace

void UIGamePlayScore::describe(tp::TypeDecl<UIGamePlayScore>& d) {
    d.field("currentScoreText", &UIGamePlayScore::currentScoreText)
        .field("bestScoreText", &UIGamePlayScore::bestScoreText);
}

void UIGamePlayScore::awake() {
    // A second widget does not displace a live first one; once that is gone, the next to wake
    // takes over.
    if (!Instance)
        Instance = this;
}

tp::Text* UIGamePlayScore::UpdateCurrentScore(double score) {
    UIGamePlayScore* widget = Instance.get();
    return widget ? write(widget->currentScoreText, tp::formatDouble(score)) : nullptr;
}

tp::Text* UIGamePlayScore::UpdateBestScore(int32_t score) {
    UIGamePlayScore* widget = Instance.get();
    return widget ? write(widget->bestScoreText, std::to_string(score)) : nullptr;
}

void UIGameOverScore::describe(tp::TypeDecl<UIGameOverScore>& d) {
    d.field("currentScoreText", &UIGameOverScore::currentScoreText)
        .field("currentScoreText2", &UIGameOverScore::currentScoreText2)
        .field("bestScoreText", &UIGameOverScore::bestScoreText)
        .field("bestScoreText2", &UIGameOverScore::bestScoreText2);
}

void UIGameOverScore::awake() {
    if (!Instance)
        Instance = this;
}

tp::Text* UIGameOverScore::UpdateCurrentScore(double score) {
    UIGameOverScore* widget = Instance.get();
    if (!widget)
        return nullptr;
    // Formatted once so that both labels show the same text.
    const std::string text = tp::formatDouble(score);
    write(widget->currentScoreText2, text);
    // Only this label decides the result: null can come back although the second label was
    // written.
    return write(widget->currentScoreText, text);
}

tp::Text* UIGameOverScore::UpdateBestScore(int32_t score) {
    UIGameOverScore* widget = Instance.get();
    if (!widget)
        return nullptr;
    const std::string text = "BEST " + std::to_string(score);
    write(widget->bestScoreText2, text);
    return write(widget->bestScoreText, text);
}

void TavikUIScore::describe(tp::TypeDecl<TavikUIScore>& d) {
    d.field("icon", &TavikUIScore::icon)
        .field("text", &TavikUIScore::text)
        .field("textSize", &TavikUIScore::textSize)
        .field("xOffset", &TavikUIScore::xOffset);
}

void TavikUIScore::update() {
    if (!text || !icon)
        return;
    const int32_t count = text->characterCount();
    // The icon moves only when the length changes, so new textSize or xOffset values wait until
    // then.
    if (count == lastCharacterCount)
        return;
    lastCharacterCount = count;
    // One extra width is kept as a gap: 3 characters at size 20 give -80, and an xOffset of 5 puts
    // the icon at -85.
    iconOffset = -static_cast<float>(count + 1) * textSize;
    tp::Transform& moved = icon->transform();
    moved.setLocalPosition({iconOffset - xOffset, moved.localPosition().y, 0});
}

} // namespace battle
