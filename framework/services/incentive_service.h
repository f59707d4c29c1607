// The battle game's offer timers and flags in the preference store: the free gift's time, the
// first-time offer, the rate offer's time and the liked page.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <string>

namespace framework {

class IncentiveService final : public tp::Component {
public:
    static constexpr const char* kDailyOfferTimeKey = "DAILY_OFFER_TIME";
    static constexpr const char* kFirstTimeOfferKey = "FIRST_TIME_OFFER";
    static constexpr const char* kDailyRateTimeKey = "DAILY_RATE_TIME";
    static constexpr const char* kPageLikedKey = "incentive_is_liked";
    static constexpr double kOfferDueHours = 6.0;

    // The first one created; a destroyed one counts as none.
    static inline tp::Handle<IncentiveService> Instance;

    static void describe(tp::TypeDecl<IncentiveService>& d);
    static void resetStatics() { Instance = nullptr; }

    // Stamps the local time now under the key.
    static void SaveCurrentTime(const std::string& key);
    static void SetFlagToFirstTimeOffer();
    static bool IsPageLiked();
    static bool IsToGiveStar();

    // No time stored yet: stamps now and answers false. A stamp that cannot be read gives no
    // offer and is left as it is.
    bool IsToShowDailyOffer();
    bool IsToShowRateOffer();
    bool IsToShowFirstTimeOffer();
    void SetFlagToPageLiked();
    // The result page's offer boxes; with no result page, all count as hidden.
    bool IsAllDisabled();
    void DisableOfferBoxes();
    // (-400, 0, 0) and (400, 0, 0) in turn, from the first.
    tp::Vec3 GetInitPosition();

    void awake() override;

private:
    bool isDue(const char* key);

    bool nextFromRight_ = false;
};

} // namespace framework
