// The fixture of the result page tests: a hub, the ad service, the result page and the wheel.
#pragma once

#include <battle/play/tavik_level_controller.h>
#include <battle/screens/tavik_ui_game_over.h>
#include <battle/screens/tavik_ui_spinner.h>
#include <platform/content/content_library.h>
#include <platform/core/engine.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdint>
#include <memory>
#include <string>

namespace battle::test {

// The finished fight the result page reads.
struct FinishedFight {
    int32_t levelNo = 1; // lastLevelIndexWas
    bool won = true;
    int32_t collected = 0; // currentLevelCoinCounter
};

// A battle hub with its level controller, the ad service on a kept object (headless network,
// outcomes queued like a script's "ad" lines), a canvas, and the templates "ResultPage" (a
// result page with every reference) and "WheelOnly" (a wheel alone). The wheel's test clip
// "Wheel" swings its needle from +40 to -40 degrees over 1 s and back; coinMulti is 2 for the
// first 0.25 s of each way, 3 up to 0.75 s, then 4. Frames are 1/64 s.
class ResultPageTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    // Loads the scene; the store starts with the given balance.
    void load(double balance = 0);
    // Stores what the flow leaves after the fight (a win has already unlocked the next level)
    // and shows the result page, which starts on the next frame.
    TavikUIGameOver& showResultPage(const FinishedFight& fight);
    void frames(int32_t count);
    void seconds(double s) { frames(static_cast<int32_t>(s / kFrame + 0.5)); }

    TavikLevelController& level() const;
    TavikUiSpinner& spinner() const;
    double balance() const;
    bool shown(const std::string& pagePath) const;
    std::string scoreText() const;
    // The scene was loaded again since load().
    bool reloaded() const;

    tp::test_support::TempContentFolder folder;
    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    std::unique_ptr<tp::ContentLibrary> library;
    std::unique_ptr<tp::Engine> engine;
    tp::GameObject* page = nullptr;
    tp::Handle<TavikLevelController> loadedLevel;
};

} // namespace battle::test
