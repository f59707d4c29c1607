// The rate-the-app panel: shown after a number of launches while the network is reachable,
// and the store page it opens.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <optional>
#include <string>

namespace framework {

// One launch's step of the rate counter, from the two stored texts.
struct RateCountStep {
    bool due = false;                          // show the panel at this launch
    bool unreadable = false;                   // the counter text is not a number: no panel
    std::optional<std::string> firstTimeRater; // to store, when set
    std::optional<std::string> counterRater;   // to store, when set
};

// The first launch sets the counter up; later ones count it down, and at 0 or less the panel
// is due at every launch (the count is not stored, so it stays at 1) until a button sets it.
RateCountStep rateCountAtLaunch(const std::string& firstTimeRater, const std::string& counterRater,
                                int32_t initialLaunchCount);

class Rater final : public tp::Component {
public:
    static constexpr const char* kFirstTimeKey = "FirstTimeRater";
    static constexpr const char* kCounterKey = "CounterRater";
    static constexpr const char* kCountedValue = "no";
    static constexpr const char* kRatedCount = "100000";
    static constexpr const char* kStorePageSetting = "addresses.store_page";

    tp::Handle<tp::GameObject> raterObj; // the panel
    int32_t initialLaunchCount = 5;
    int32_t remindLaterLaunchCount = 15;

    static void describe(tp::TypeDecl<Rater>& d);

    void btnRatingRateIt();
    void btnRatingRemindMeLater();
    void rateAppShow();
    bool canShowRateIt();
    static bool checkNetworkAvailability();

    void start() override;

private:
    void hidePanel();
};

} // namespace framework
