// The battle game's scene navigation: loads behind a full-screen panel that fades in before the
// load and out after it, and the back key's fixed chain of reactions.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

#include <cstdint>

namespace tp {
class Canvas;
class Image;
} // namespace tp

namespace framework {

class Navigation final : public tp::Component {
public:
    static constexpr const char* kExitQuestion = "ARE YOU SURE YOU WANT TO EXIT??";

    // The first one created; a destroyed one counts as none.
    static inline tp::Handle<Navigation> Instance;

    // Holds the panel; active only while a fade runs.
    tp::Handle<tp::Canvas> canvas;
    tp::Handle<tp::Image> panel;
    float loadingTime = 0.6f; // seconds of each fade
    bool autoHideLoadingPanel = true;
    // From a load's request until the new scene's panel has faded out; requests meanwhile
    // are dropped.
    bool isLoading = false;

    static void describe(tp::TypeDecl<Navigation>& d);
    static void resetStatics();

    void LoadScene(int32_t buildIndex, bool withFade);
    // The back key: an open dialog, the coin box, the shop page, a fight, else the exit
    // question; the first case that applies wins.
    void Back();
    // Fades the panel out, then switches the canvas off and ends the load.
    void EndLoad();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void OnScenceLoad();
    tp::Sequence fadeInAndLoad(int32_t buildIndex);
    tp::Sequence fadeOut();

    uint64_t sceneLoadedSubscription_ = 0;
};

} // namespace framework
