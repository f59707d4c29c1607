// The stored level and tutorial step a battle test starts from.
#pragma once

#include <platform/prefs/preference_store.h>

#include <cstdint>

namespace battle::test {

// The tutorial step at which the first-run tutorial counts as done.
inline constexpr int32_t kTutorialDone = 6;

// The first level template, shown as level `levelNo`, with the tutorial at `tutorialStep`.
void storeProgress(tp::PreferenceStore& prefs, int32_t levelNo,
                   int32_t tutorialStep = kTutorialDone);

} // namespace battle::test
