// Score texts of the battle screens, and a number label whose icon keeps left of the digits.
#pragma once

#include <platform/core/component.h>
#include <platform/core/game_object.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace tp {
class Text;
} // namespace tp

namespace battle {

class UIGamePlayScore final : public tp::Component {
public:
    // The first live one.
    static inline tp::Handle<UIGamePlayScore> Instance;

    tp::Handle<tp::Text> currentScoreText;
    tp::Handle<tp::Text> bestScoreText;

    static void describe(tp::TypeDecl<UIGamePlayScore>& d);
    // The label written, or nullptr with no live widget.
    static tp::Text* UpdateCurrentScore(double score);
    static tp::Text* UpdateBestScore(int32_t score);
    void awake() override;
};

class UIGameOverScore final : public tp::Component {
public:
    // The first live one.
    static inline tp::Handle<UIGameOverScore> Instance;

    tp::Handle<tp::Text> currentScoreText;
    tp::Handle<tp::Text> currentScoreText2;
    tp::Handle<tp::Text> bestScoreText;
    tp::Handle<tp::Text> bestScoreText2;

    static void describe(tp::TypeDecl<UIGameOverScore>& d);
    // Both labels of a kind; the first is returned (nullptr with no live widget).
    static tp::Text* UpdateCurrentScore(double score);
    static tp::Text* UpdateBestScore(int32_t score);
    void awake() override;
};

// Moves `icon` one textSize left for every further character laid out in `text`.
class TavikUIScore final : public tp::Component {
public:
    tp::Handle<tp::GameObject> icon;
    tp::Handle<tp::Text> text;
    float textSize = 0;
    float xOffset = 0;

    static void describe(tp::TypeDecl<TavikUIScore>& d);
    void update() override;

private:
    float iconOffset = 0;
    int32_t lastCharacterCount = 0;
};

} // namespace battle
