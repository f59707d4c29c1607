// The hub around a normal-mode round: the Play button with its score bonus offer, the zoom-out
// after a fall, the revive window with its countdown, the end-of-round multiplier offer, the
// statistics panel and play-again.

#include <jumping/round/bear_player_controller.h>
#include <jumping/round/game_controller.h>
#include <jumping/round/landing_rules.h>
#include <jumping/round/stack_controller.h>
#include <platform/animation/animator.h>
#include <platform/audio/audio_source.h>
#include <platform/core/engine.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>
#include <platform/physics/rigidbody.h>
#include <platform/prefs/preference_store.h>
#include <platform/text/number_text.h>
#include <platform/tween/tweens.h>
#include <platform/ui/graphic.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace jumping {

namespace {

// Takes the player from the Play button through an optional score bonus, and after a fall through
// zoom-out, revive window, end offer and statistics panel to a restart. Buttons, tweens and
// repeating calls named by string drive the steps, so the flow is kept in hub members such as
// currBonusStatus, isRevivedThisRound and isStatisticsShown. Gem purchases act at once, whereas a
// video button only sends a request and leaves the reward to a later result. The ways that end the
// round meet in clickNoSavemeBtn, which fills the statistics once.
constexpr float kSavemeTick = 0.2f;

// Toward zero, as a cast does, but a score times a multiplier past the int32 range stops at
// its bounds instead of being undefined.
int32_t wholePart(double value) {
    // NaN passes through clamp unchanged, and casting it to an integer is undefined, so it is
    // turned into 0 first.
    if (std::isnan(value))
        return 0;
    // Both int32 limits are exact in a double, so the clamped value always fits. For example 66.67
    // gives 66, -1.9 gives -1, and 3e9 stops at 2147483647.
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

} // namespace

// --- helpers

bool gameController::payGems(int32_t price) {
    // An exact match is enough: 50 gems pay a price of 50 and leave 0. On failure nothing is
    // changed or saved, so the caller can simply open the gem window.
    if (currentGemNum < price)
        return false;
    currentGemNum -= price;
    saveCurrGems();
    refreshGameStatusUI();
    return true;
}

bool gameController::requestRewardedVideo(VIDEO_TYPE type) {
    HubServices* s = services();
    if (!s) {
        tp::logError(tp::describeOwner(this) + ": no service object to show a rewarded video");
        return false;
    }
    // The type is set before the video is requested, so the service already knows which reward is
    // at stake. A true result means that the request was made, not that the video was watched.
    s->setVidioType(type);
    s->showAds(kRewardedVideoKind);
    return true;
}

const std::string& gameController::videoButtonSprite() const {
    HubServices* s = services();
    // Both choices are members, so the returned reference stays valid as long as the hub does. A
    // missing service counts as no video.
    return s && s->isAdsAvail(kRewardedVideoKind) ? VideoIsAvilBtnSprite : VideoNotAvilBtnSprite;
}

// --- the start-of-round offer

void gameController::clickPlayBtn() {
    auto& random = tp::processRandom();
    const float u = random.value();
    // The upper bound has to be exclusive: kind is 0, 1 or 2, and kind + 1 becomes the bonus type
    // below.
    const int32_t kind = random.range(0, 3);
    const float v = random.value();
    // Thresholds are tested from the smallest up: a draw of 0.03 gives 4, 0.07 gives 3, and 0.1 or
    // more gives 2.
    const int32_t times = v < 0.05f ? 4 : v < 0.1f ? 3 : 2;

    bool offer = false;
    HubServices* s = services();
    // The daily offer skips the random chance. If any of these conditions fails, a missing service
    // included, the draw against doubleScoreSurpriseRate still decides. Both ways require the
    // finished tutorial.
    if (s && isFreshDay() && isFirstTourialFinished && !s->isNotFirstLoginToday()) {
        s->setNotFirstLoginToday(true); // once per run of the application
        offer = true;
    } else if (u <= doubleScoreSurpriseRate && isFirstTourialFinished) {
        offer = true;
    }
    if (!offer) {
        startPlayGame();
        return;
    }
    // The round does not start here. The window's buttons call startPlayGame later, or request the
    // video.
    setActive(bonusSurpriseInfroWindow, true);
    // The cast relies on the enum order: 1 for all stacks, 2 for normal and 3 for perfect,
    // matching the numbered child lines and the array in refreshBonusInforUI.
    currBonusStatus.type = static_cast<BONUS_TYPE>(kind + 1);
    if (kind == 0)
        currBonusStatus.bonusAllScoreTimes = times;
    else if (kind == 1)
        currBonusStatus.bonusNormalScoreTimes = times;
    else
        currBonusStatus.bonusPerfectScoreTimes = times;
    refreshBonusInforUI();
}

void gameController::refreshBonusInforUI() {
    const auto type = static_cast<int32_t>(currBonusStatus.type);
    const int32_t times[] = {currBonusStatus.bonusAllScoreTimes,
                             currBonusStatus.bonusNormalScoreTimes,
                             currBonusStatus.bonusPerfectScoreTimes};
    // Lines are numbered from 1 and the array from 0, hence times[i - 1]. Every line is switched
    // on or off, so one left from an earlier offer cannot stay visible.
    for (int32_t i = 1; i <= 3; ++i) {
        const std::string line = "score_type_txt" + std::to_string(i);
        setChildActive(bonusSurpriseInfroWindow, line, i == type);
        if (i == type)
            setChildText(bonusSurpriseInfroWindow, line + "/bonusNum",
                         "x" + std::to_string(times[i - 1]));
    }
    setChildText(bonusSurpriseInfroWindow, "diamondButton/Text",
                 std::to_string(surpriseScoreGemsPriceNum));
    setChildSprite(bonusSurpriseInfroWindow, "PlayButton/Button", videoButtonSprite());
}

void gameController::clickDiamondBonusBtn() {
    if (!payGems(surpriseScoreGemsPriceNum)) {
        openNoGemsWindow();
        return;
    }
    // currBonusStatus was filled when the offer was made, so paying only has to leave it in place
    // before the round starts.
    setActive(bonusSurpriseInfroWindow, false);
    startPlayGame();
}

void gameController::clickBonusWatchVideo() {
    VIDEO_TYPE type = VIDEO_TYPE::DOUBLE_ALL_SCORE;
    switch (currBonusStatus.type) {
    case BONUS_TYPE::ALL_STACK_SCORE:
        type = VIDEO_TYPE::DOUBLE_ALL_SCORE;
        break;
    case BONUS_TYPE::NORMAL_STACK_SCORE:
        type = VIDEO_TYPE::DOUBLE_NORMAL_SCORE;
        break;
    case BONUS_TYPE::PERFECT_STACK_SCORE:
        type = VIDEO_TYPE::DOUBLE_PERFECT_SCORE;
        break;
    // With no bonus type there is nothing to reward, so no video is requested and the window stays
    // as it is.
    default:
        return;
    }
    // Without a video to wait for, the offer stays up rather than leave the round unstarted.
    if (requestRewardedVideo(type))
        setActive(bonusSurpriseInfroWindow, false);
}

void gameController::clickNoBonusBtn() {
    setActive(bonusSurpriseInfroWindow, false);
    // The bonus was recorded when the offer opened, so it must be cleared before startPlayGame or
    // the declined multiplier would remain set for the round.
    currBonusStatus = bonusStruce{};
    startPlayGame();
}

// --- after a fall

void gameController::moveDeadCamera() {
    tp::GameObject* cam = mainCamera.get();
    // The callback runs two seconds later, when the hub may be gone. The handle lets it check for
    // that instead of using a dangling this.
    tp::Handle<gameController> self(this);
    auto next = [self] {
        if (gameController* hub = self.get())
            hub->showStartAgainUI();
    };
    if (!cam) {
        // The windows still wait out the zoom's time.
        tp::logError(tp::describeOwner(this) + ": no mainCamera to zoom out");
        tp::tween::delayedCall(2, next);
        return;
    }
    const tp::Vec3 at = cam->transform().position();
    // Kept before the camera moves, because saveme puts the camera back at this point.
    deathCameraPosition = at;
    float c = 0;
    if (tp::GameObject* env = baseEnvironment.get(); env && cameraSlope != 0) {
        const tp::Vec3 e = env->transform().position();
        // The height above the environment divided by the slope gives the distance wanted, and the
        // present distance is taken off. With a height of 10, a slope of 0.5 and a z distance of
        // 12, c is 20 - 12 = 8 and the camera moves by -8 in z. A zero slope skips the division
        // and leaves c at 0.
        c = std::abs((at.y - e.y) / cameraSlope) - std::abs(at.z - e.z);
    }
    float g = 0;
    tp::GameObject* bg = currentBackground.get();
    // Scales the background in proportion to the camera's move: with c = 8 and the background 40
    // away, g is 0.2. Equal z positions would divide by zero, so g stays 0 then.
    if (bg && at.z != bg->transform().position().z)
        g = std::abs(c / (at.z - bg->transform().position().z));
    if (bg)
        tp::tween::scaleBy(bg->transform(), {g, g, g}, 2).setEase(tp::Ease::InSine);
    // The move is started even when c is 0, since its completion is what opens the next window.
    tp::tween::moveBy(cam->transform(), {0, 0, -c}, 2).setEase(tp::Ease::InSine).onComplete(next);
}

void gameController::showStartAgainUI() {
    // A fall in the tutorial costs nothing: the bear is revived at once, without window or
    // countdown, and the tutorial step is then finished or started again.
    if (!isFirstTourialFinished) {
        saveme();
        if (tourialStep == 1)
            finishTourial(1);
        else if (tourialStep == 0)
            startTourial(0);
        return;
    }
    // One revive per round. After it the fall leads to the end offer, or straight to the
    // statistics when the score is 0 and a multiplier would gain nothing.
    if (isRevivedThisRound) {
        if (currentScore <= 0)
            clickNoSavemeBtn();
        else
            showEndBonusOffer(true);
        return;
    }
    setActive(AgainUI, true);
    setActive(indicatorGroup, true);
    setChildText(AgainUI, "SaveMeDiamondButton/Text", std::to_string(reviveCharGemsPriceNum));
    const bearStruct* character = currentCharacter();
    setChildSprite(AgainUI, "loseIcon", character ? character->loseIcon : defaultBearLoseIcon);
    const int32_t shown = tp::processRandom().rangeInclusive(1, 3);
    for (int32_t i = 1; i <= 3; ++i)
        setChildActive(AgainUI, "savemeTxt" + std::to_string(i), i == shown);
    setActive(UIBg, true);
    startInvokSavemeTime();
}

void gameController::showEndBonusOffer(bool setVideoImage) {
    if (!isShown(indicatorGroup))
        setActive(indicatorGroup, true);
    // The offer ends the revive: every way out of it leads to the statistics panel.
    setActive(AgainUI, false);
    setActive(bonusEndSurpriseInfroWindow, true);
    setChildText(bonusEndSurpriseInfroWindow, "diamondButton/Text",
                 std::to_string(endGameSurpriseScoreGemsPriceNum));
    setChildText(bonusEndSurpriseInfroWindow, "PlayButton/timesT",
                 "x" + tp::formatFloat(endGameBonusTimesVideo));
    setChildText(bonusEndSurpriseInfroWindow, "diamondButton/timesT",
                 "x" + tp::formatFloat(endGameBonusTimesDiamond));
    if (setVideoImage)
        setChildSprite(bonusEndSurpriseInfroWindow, "PlayButton/Button", videoButtonSprite());
}

// --- the revive window

void gameController::startInvokSavemeTime() {
    // A restart from the gem window must not add a second run of ticks.
    cancelInvoke("setSavemeTime");
    // savemeTimeOutCount is not reset here, so a countdown stopped for the gem window goes on from
    // where it was.
    invokeRepeating("setSavemeTime", kSavemeTick, kSavemeTick);
}

void gameController::setSavemeTime() {
    savemeTimeOutCount += 1;
    const float ticks = MaxSaveMeTime / kSavemeTick;
    // The limit uses whole seconds but the fill uses the full time. With MaxSaveMeTime 5.5 the
    // window closes at tick 25, while the bar is measured against 27.5 ticks; the jump to 0 at the
    // end covers the rest.
    const float limit = std::floor(MaxSaveMeTime) / kSavemeTick;
    tp::GameObject* mask = childOf(AgainUI, "counterCountProcess/Mask");
    auto* fill = mask ? mask->getComponent<tp::Image>() : nullptr;
    if (static_cast<float>(savemeTimeOutCount) < limit) {
        if (fill && ticks > 0)
            fill->setFillAmount((ticks - static_cast<float>(savemeTimeOutCount)) / ticks);
        return;
    }
    savemeTimeOutCount = 0;
    cancelInvoke("setSavemeTime");
    if (fill)
        fill->setFillAmount(0);
    // Working in double keeps the doubled best score from overflowing. With a best of 100 the
    // bound is 66: a score of 65 goes straight to the statistics, 66 gets the end offer.
    if (currentScore < wholePart(static_cast<double>(heighestScore) * 2 / 3))
        clickNoSavemeBtn();
    else
        showEndBonusOffer(true);
}

void gameController::clickDiamondSaveMeBtn() {
    // Tested here and not left to payGems alone, because the failure path must know whether the
    // gem window opened. After this test the payment below cannot fail.
    if (currentGemNum < reviveCharGemsPriceNum) {
        // The countdown waits while the gem window is up; with no window it runs on.
        if (openNoGemsWindow())
            cancelInvoke("setSavemeTime");
        return;
    }
    payGems(reviveCharGemsPriceNum);
    setActive(AgainUI, false);
    saveme();
}

void gameController::clickRewardSaveme() {
    // Time stops only if a video was requested; otherwise nothing would be coming to start it
    // again. saveme sets the scale back to 1.
    if (requestRewardedVideo(VIDEO_TYPE::SAVE_ME))
        engine().setTimeScale(0);
}

void gameController::clickNoSaveCloseBtn() {
    if (currentScore <= 0)
        clickNoSavemeBtn();
    else
        showEndBonusOffer(false); // the revive ticks keep running
}

void gameController::saveme() {
    engine().setTimeScale(1);
    // The first recovery tick comes with no delay and lowers the count before showing it, so 4
    // displays 3, 2, 1 and the fourth tick ends the countdown.
    saveMeRecoryCount = 4;
    setActive(ObjectRef(reviveCountdownText()), true);
    invokeRepeating("setSavemeRecoryTime", 0, 1);
    cancelInvoke("setSavemeTime");
    setActive(indicatorGroup, false);
    setActive(AgainUI, false);

    // Tutorial falls do not use up the round's single revive.
    if (isFirstTourialFinished)
        isRevivedThisRound = true;
    engine().prefs().setInt("QplayAgainTimes", playAgainTimes);

    if (tp::GameObject* cam = mainCamera.get())
        cam->transform().setPosition(deathCameraPosition);

    // The stack the bear stands on: a body hit may have left a moving stack as the newest.
    auto isMoving = [this](const ObjectRef& stack) {
        return stack &&
               std::find(movingStacks.begin(), movingStacks.end(), stack) != movingStacks.end();
    };
    // Walks back through lastCompareStack until it reaches a stack that is not moving. A missing
    // controller yields an empty reference, which ends the loop. This has to come before the
    // moving stacks are destroyed and the list cleared, since it reads both.
    while (isMoving(lastGameStack)) {
        auto* controller = lastGameStack->getComponent<stackController>();
        lastGameStack = controller ? controller->lastCompareStack : ObjectRef{};
    }
    // A killer that had stopped by itself goes too: the bear and the next stack go in its place.
    movingStacks.push_back(killerStack);
    killerStack = nullptr;
    for (const ObjectRef& stack : movingStacks) {
        // Empty references are skipped here, so killerStack could be appended without a check.
        if (tp::GameObject* s = stack.get()) {
            // The controller is switched off first, so it is already inactive when the stack is
            // handed over for destruction.
            if (auto* controller = s->getComponent<stackController>())
                controller->setEnabled(false);
            engine().destroy(s);
        }
    }
    movingStacks.clear();

    if (tp::GameObject* bear = currentBear.get()) {
        auto* player = bear->getComponent<playerController>();
        if (auto* body = bear->getComponent<tp::Rigidbody>()) {
            // X, Z and rotation are frozen while Y stays free for jumping. Clearing both
            // velocities keeps the motion of the fall from carrying over to the restored position.
            body->constraints = tp::kFreezePositionXZAndRotation;
            body->setVelocity({0, 0, 0});
            body->setAngularVelocity({0, 0, 0});
        }
        if (player)
            bear->transform().setPositionAndRotation(player->lastSuccessfulJumpPos,
                                                     tp::Quat{1, 0, 0, 0});
        // The animator may sit on the bear itself or on a child, so both are tried.
        auto* animator = bear->getComponent<tp::Animator>();
        if (!animator)
            animator = bear->getComponentInChildren<tp::Animator>(true);
        if (animator)
            animator->play("idle");
    }
    changeBearFace(BearFace::PRESET);
    isGameOver = false;
}

void gameController::setSavemeRecoryTime() {
    saveMeRecoryCount -= 1;
    tp::GameObject* text = reviveCountdownText();
    if (saveMeRecoryCount >= 1) {
        if (auto* label = text ? text->getComponent<tp::Text>() : nullptr)
            label->setText(std::to_string(saveMeRecoryCount));
        return;
    }
    saveMeRecoryCount = 0;
    cancelInvoke("setSavemeRecoryTime");
    // The backdrop opened with the revive window stays up through the countdown and goes only now.
    setActive(UIBg, false);
    if (text)
        text->setActive(false);
}

// --- the end offer and the statistics panel

void gameController::clickDiamondEndBonusBtn() {
    if (!payGems(endGameSurpriseScoreGemsPriceNum)) {
        openNoGemsWindow();
        return;
    }
    setActive(bonusEndSurpriseInfroWindow, false);
    // Must be set before clickNoSavemeBtn, which reads the multiplier once and ignores later
    // calls.
    currEndGameBonusTimes = endGameBonusTimesDiamond;
    clickNoSavemeBtn();
}

void gameController::clickEndBonusWatchVideo() {
    if (requestRewardedVideo(VIDEO_TYPE::DOUBLE_ENDGAME_SCORE))
        setActive(bonusEndSurpriseInfroWindow, false);
}

void gameController::clickNoEndBonusBtn() {
    setActive(bonusEndSurpriseInfroWindow, false);
    clickNoSavemeBtn();
}

void gameController::clickNoSavemeBtn() {
    // Stands before the guard, so that even a repeated call stops the countdown.
    cancelInvoke("setSavemeTime");
    // A second call (a late countdown, a late video result) must not count the multiplier again.
    if (isStatisticsShown)
        return;
    isStatisticsShown = true;
    setActive(gameOverStaticsUI, true);
    if (engine().prefs().getInt("TumboingIsSharedOnce2019", 0) != 0)
        setChildActive(gameOverStaticsUI, "Buttons/shareButton/Item", false);
    if (tp::GameObject* music = BgMusicMg.get())
        if (auto* source = music->getComponent<tp::AudioSource>())
            source->pause();

    setChildText(gameOverStaticsUI, "Text/Score/ScoreNumberText", std::to_string(currentScore));
    setChildText(gameOverStaticsUI, "Text/Best Score/ScoreNumberText",
                 std::to_string(heighestScore));
    setChildText(gameOverStaticsUI, "Text/stack_num/ScoreNumberText",
                 std::to_string(stackNumOneRound));
    setChildText(gameOverStaticsUI, "Text/normal_jump/ScoreNumberText",
                 std::to_string(normalJumpTimesOneRound));
    setChildText(gameOverStaticsUI, "Text/perfect_jump/ScoreNumberText",
                 std::to_string(perfectJumpTimesOneRound));

    // The multiplier is not limited to whole numbers; at 1 or less the plain total is shown and
    // nothing is added.
    const float m = currEndGameBonusTimes;
    const std::string total = "Text/total_score/ScoreNumberText";
    if (m > 1) {
        const double score = static_cast<double>(currentScore);
        setChildText(gameOverStaticsUI, "Text/Score/ScoreNumberText",
                     std::to_string(wholePart(m * score)));
        // Adds only the extra part. With a score of 120 and a multiplier of 2.5 the panel shows
        // 300 and the total grows by 180; the first 120 is not added here.
        addPoints(wholeScoles, wholePart((m - 1) * score));
        if (tp::GameObject* t = childOf(gameOverStaticsUI, total))
            if (auto* label = t->getComponent<tp::Text>()) {
                label->color = tp::Color{0, 1, 0, 1};
                label->setText(std::to_string(wholeScoles) + "(x" + tp::formatFloat(m) + ")");
            }
        // Posted and stored after the addition, so both receive the raised total.
        postLeaderboard(wholeScoles, leaderboardTotalScore);
        engine().prefs().setInt("QwholeScoles", wholeScoles);
    } else {
        setChildText(gameOverStaticsUI, total, std::to_string(wholeScoles));
    }
    setActive(AgainUI, false);
    setActive(indicatorGroup, false);
}

void gameController::startAgain() {
    setActive(HighestScoreLine, false);
    setActive(AverageScoreLine, false);
    // Reloads the scene that is already active, by its name. The time scale is set to 1 as well,
    // since a revive video request may have left it at 0.
    engine().loadScene(engine().activeScene().name);
    engine().setTimeScale(1);
}

void gameController::clickStartAgaiinAds() {
    startAgain();
}

} // namespace jumping
