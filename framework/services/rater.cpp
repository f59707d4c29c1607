// The rate counter and its panel.
#include <framework/services/rater.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/network_reachability.h>
#include <platform/services/web_browser.h>
#include <platform/text/number_text.h>

namespace framework {

// Counts launches down in two stored texts and shows the rating panel when the count runs out and
// the network is reachable. This function only computes a step; canShowRateIt reads and writes the
// preferences around it, and the two buttons restart the count with their own values.
RateCountStep rateCountAtLaunch(const std::string& firstTimeRater, const std::string& counterRater,
                                int32_t initialLaunchCount) {
    RateCountStep step;
    if (firstTimeRater != Rater::kCountedValue) {
        step.firstTimeRater = Rater::kCountedValue;
        step.counterRater = std::to_string(initialLaunchCount);
        return step;
    }
    const auto count = tp::parseInt32(counterRater);
    // Nothing is stored in this case, so the text stays unreadable at later launches until a
    // button overwrites it.
    if (!count) {
        step.unreadable = true;
        return step;
    }
    // Widened to 64 bits so that subtracting 1 from the lowest int cannot overflow. With an
    // initial count of 5, the first launch stores 5, the next four store 4, 3, 2 and 1, and the
    // sixth gets 0 and is due.
    const int64_t left = static_cast<int64_t>(*count) - 1;
    if (left <= 0)
        step.due = true;
    else
        step.counterRater = std::to_string(left);
    return step;
}

void Rater::describe(tp::TypeDecl<Rater>& d) {
    d.field("raterObj", &Rater::raterObj)
        .field("initialLaunchCount", &Rater::initialLaunchCount)
        .field("remindLaterLaunchCount", &Rater::remindLaterLaunchCount)
        .method("btnRatingRateIt", &Rater::btnRatingRateIt)
        .method("btnRatingRemindMeLater", &Rater::btnRatingRemindMeLater)
        .method("rateAppShow", &Rater::rateAppShow);
}

void Rater::start() {
    hidePanel();
    // The counter runs down first, so a launch without network counts too.
    if (canShowRateIt() && checkNetworkAvailability())
        rateAppShow();
}

// Each call uses up one step of the count, so this is not a plain query: calling it twice in a
// launch counts two launches.
bool Rater::canShowRateIt() {
    tp::PreferenceStore& prefs = engine().prefs();
    const RateCountStep step = rateCountAtLaunch(prefs.getString(kFirstTimeKey),
                                                 prefs.getString(kCounterKey), initialLaunchCount);
    if (step.firstTimeRater)
        prefs.setString(kFirstTimeKey, *step.firstTimeRater);
    if (step.counterRater)
        prefs.setString(kCounterKey, *step.counterRater);
    return step.due;
}

bool Rater::checkNetworkAvailability() {
    return tp::networkReachability() != tp::NetworkReachability::NotReachable;
}

void Rater::rateAppShow() {
    if (tp::GameObject* panel = raterObj.get())
        panel->setActive(true);
}

void Rater::btnRatingRateIt() {
    // Rating does not switch the counter off; it restarts it from kRatedCount.
    engine().prefs().setString(kCounterKey, kRatedCount);
    tp::openSettingsAddress(kStorePageSetting);
    hidePanel();
}

void Rater::btnRatingRemindMeLater() {
    // With 15 stored, the panel is next due at the fifteenth launch after this one.
    engine().prefs().setString(kCounterKey, std::to_string(remindLaterLaunchCount));
    hidePanel();
}

void Rater::hidePanel() {
    if (tp::GameObject* panel = raterObj.get())
        panel->setActive(false);
}

} // namespace framework
