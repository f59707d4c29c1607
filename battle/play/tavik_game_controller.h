// The transitions between the battle phases: reset at scene start, play, game over, replay,
// revive and pause.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>

namespace battle {

class TavikGameController final : public tp::Component {
public:
    static void describe(tp::TypeDecl<TavikGameController>& d);
    void start() override;

    void DoReset();
    void DoPlay();
    void DoGameOver();
    void DoReplay();
    void DoRevive();
    void DoPause() {}
    void SetLastAdvShowTime();

private:
    tp::Sequence IE_GameOver();
};

} // namespace battle
