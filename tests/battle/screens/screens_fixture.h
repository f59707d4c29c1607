// The fixture of the screens tests: the navigator, its pages and a probe for their messages.
#pragma once

#include <battle/screens/page_navigator.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/core/type_decl.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace battle::test {

// Stands for a page's own screen code: records the page messages under the page's name and
// answers the close request at once, or holds it while `answer` is false.
class PageProbe final : public tp::Component {
public:
    bool answer = true;

    static inline std::vector<std::string> messages;
    static inline std::vector<tp::BoolCallback> held;

    static void describe(tp::TypeDecl<PageProbe>& d);
    void OnUIEnable();
    void OnUIDisabling(tp::BoolCallback done);
};

inline constexpr int32_t kCardsPerLine = 4; // generations 0..3 of each line
inline const tp::Vec3 kResultPageScale{1, 1, 1};
inline const tp::Vec3 kGameplayPageScale{0.5f, 0.5f, 0.5f};

// A battle canvas with the navigator, its loading panel, the menu page "Menu" and the
// generation-card screens; page templates "GameplayPage", "ResultPage", "ShopPage" (all three
// in `pages`); a hub whose camera has a play pose. Widgets can be added to the scene as extra
// root objects. Frames are 1/64 s.
class ScreensTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    void load(const std::string& extraRoots = "");
    void frames(int32_t count);
    void seconds(double s) { frames(static_cast<int32_t>(s / kFrame + 0.5)); }

    UI& ui() const { return *UI::Instance; }
    // An object by absolute path ("/Canvas/Menu"), inactive ones included; nullptr if none.
    tp::GameObject* at(const std::string& path) const;
    bool active(const std::string& path) const;
    std::string pageName() const;
    void show(const char* templateName, bool withPanel);

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine;
};

} // namespace battle::test
