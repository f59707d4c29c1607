// A unit's world-space canvas: the health bar and a small pool of floating coin texts.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/euler_quat_memo.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tp {
class Canvas;
class Image;
class Text;
class Transform;
} // namespace tp

namespace battle {

class TavikCommonView;

class TavikScoreHandler final : public tp::Component {
public:
    tp::Handle<TavikCommonView> playerCommonView;
    tp::Handle<tp::GameObject> playerCanvas;
    tp::Handle<tp::Image> healthBar;
    tp::Color mainPlayerHealthbarColor{0.2f, 0.8f, 0.2f, 1};
    tp::Color opponentPlayerHealthbarColor{0.9f, 0.2f, 0.2f, 1};
    std::vector<tp::Handle<tp::Text>> scoreTextList;
    std::vector<tp::Handle<tp::GameObject>> scorePosList;

    static void describe(tp::TypeDecl<TavikScoreHandler>& d);
    void start() override;
    void update() override;

    void UpdateHealthBar(float max, float current);
    void TogglePlayerCanvas(bool on);
    void ShowScore(int32_t n);
    void InitializePlayer(TavikCommonView& view);

    // Frames the canvas's turn was worked out, and the Euler conversions among them: a unit
    // that keeps its heading leaves its canvas settled, and an upright unit's turn is the same.
    int32_t canvasTurnsWorkedOut() const { return canvasTurnsWorkedOut_; }
    int32_t canvasTurnConversions() const { return canvasTurn_.conversions(); }

private:
    void levelCanvas(tp::Transform& placed);

    tp::EulerQuatMemo canvasTurn_;
    // The inputs of the last levelling that stored nothing new: the same again store nothing.
    tp::Quat settledParentTurn_{1, 0, 0, 0};
    tp::Quat settledOwnTurn_{1, 0, 0, 0};
    bool settled_ = false;
    int32_t canvasTurnsWorkedOut_ = 0;
};

// "$" and n, or "$" n/1000 "K" from 1000 on.
std::string coinPopUpText(int32_t n);

} // namespace battle
