// The generation cards: presented at a line's first merge, hidden, collected and tabbed.
#include <battle/play/board_hooks.h>
#include <battle/screens/generation_cards.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>

#include <gmock/gmock.h>
#include <tests/battle/screens/screens_fixture.h>
#include <tests/support/log_watch.h>

#include <string>
#include <vector>

namespace battle::test {
namespace {

// Runs the merge card screen and the card collection inside the loaded battle scene and reads the
// outcome from object activity, colours and the two stored generations. Each test first calls
// start(), which stores a generation per line and loads the scene. It then enters through
// BoardHooks::runShowMergeUI or a ui() method and steps time with seconds(). Stored values are the
// link between the two screens: a presentation raises them, and the collection unlocks slots from
// them.
class GenerationCards : public ScreensTest {
protected:
    // Both generations are stored before the scene loads, so the screens start with them already
    // in place.
    void start(int32_t archer, int32_t melee) {
        prefs.setInt(kArcherGenUnlockedKey, archer);
        prefs.setInt(kMeleeGenUnlockedKey, melee);
        load();
    }
    std::string card(const char* line, int32_t g) {
        return std::string("/Canvas/Merge/") + line + "/Card" + std::to_string(g);
    }
    // Which slots of a line show unlocked, as "UULL"; "?" where both or neither show.
    std::string slots(const char* line) {
        std::string shown;
        for (int32_t g = 0; g < kCardsPerLine; ++g) {
            const std::string slot =
                std::string("/Canvas/Collection/") + line + "/Slot" + std::to_string(g);
            const bool unlocked = active(slot + "/Unlocked");
            // Equal states, both shown or both hidden, give "?", so a half-switched slot fails the
            // comparison visibly instead of passing as locked. With Unlocked active and Locked
            // inactive the slot reads "U".
            shown += unlocked == active(slot + "/Locked") ? '?' : unlocked ? 'U' : 'L';
        }
        return shown;
    }
};

TEST_F(GenerationCards, FirstMergeOfALinePresentsTheCardAndStoresItAtTheEnd) {
    start(0, 0);
    // The unit ID is spelled "archar" while the scene objects say "Archer"; the hook is called
    // with the ID, so the two spellings must not be unified here alone.
    BoardHooks::runShowMergeUI("archar", 1);

    EXPECT_TRUE(active("/Canvas/Merge"));
    EXPECT_TRUE(active("/Canvas/Merge/ArcherCards"));
    EXPECT_TRUE(active(card("ArcherCards", 1)));
    EXPECT_FALSE(active(card("ArcherCards", 0)));
    EXPECT_TRUE(active("/Canvas/Merge/Blocker"));
    EXPECT_FALSE(active("/Canvas/Merge/GotIt"));
    EXPECT_EQ(at("/Canvas/Merge/Blocker")->getComponent<tp::Image>()->color,
              (tp::Color{0, 0, 0, 1}));

    // By 1.5 s the black blocker is gone and the effects are fully opaque, yet the preference
    // still holds 0.
    seconds(1.5);
    EXPECT_FALSE(active("/Canvas/Merge/Blocker"));
    EXPECT_FLOAT_EQ(at("/Canvas/Merge/Effects")->getComponent<tp::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(prefs.getInt(kArcherGenUnlockedKey), 0) << "stored only at the end";

    // This is 2.7 s after the merge: the presentation has ended, the button is offered, and only
    // the archer generation has been stored.
    seconds(1.2);
    EXPECT_TRUE(active("/Canvas/Merge/NewCard"));
    EXPECT_TRUE(active("/Canvas/Merge/GotIt"));
    EXPECT_FLOAT_EQ(at("/Canvas/Merge/ArcherCards")->transform().localPosition().y, -36);
    EXPECT_EQ(prefs.getInt(kArcherGenUnlockedKey), 1);
    EXPECT_EQ(prefs.getInt(kMeleeGenUnlockedKey), 0);
}

TEST_F(GenerationCards, OnlyANewGenerationOfAShopLineIsPresented) {
    struct Case {
        const char* unitID;
        int32_t generation;
        int32_t storedArcher, storedMelee;
        bool presented;
        int32_t archerAfter, meleeAfter;
    };
    // A card is presented when the unit belongs to a shop line, the generation is above the one
    // stored for that line, and a card exists for it. For {"sword", 3, 0, 1}, 3 is above 1, so the
    // card shows and 3 is stored although 2 was skipped.
    const std::vector<Case> cases = {
        {"archar", 1, 1, 0, false, 1, 0}, // already presented
        {"archar", 1, 2, 0, false, 2, 0}, // never stored lower again
        {"sword", 3, 0, 1, true, 0, 3},
        {"sword", 1, 3, 0, true, 3, 1}, // the lines count apart
        {"club", 2, 0, 0, false, 0, 0},
        {"archar", kCardsPerLine, 0, 0, false, 0, 0}, // no card for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unitID) + " " + std::to_string(c.generation));
        // The fixture is rebuilt by hand so that no case sees the preferences or scene of the one
        // before; the framework's own TearDown then ends the last case.
        TearDown();
        SetUp();
        start(c.storedArcher, c.storedMelee);
        // Capturing begins after start(), so messages logged while loading do not count.
        tp::test_support::CapturedLog log;
        BoardHooks::runShowMergeUI(c.unitID, c.generation);
        // Cards are numbered from 0, which makes kCardsPerLine the first generation without one;
        // it must log exactly one error.
        EXPECT_EQ(log.errors().size(), c.generation >= kCardsPerLine ? 1u : 0u) << log.text();
        EXPECT_EQ(active("/Canvas/Merge"), c.presented);
        // Three seconds outlast the presentation, so a store at its end has happened before the
        // values are read.
        seconds(3);
        EXPECT_EQ(prefs.getInt(kArcherGenUnlockedKey), c.archerAfter);
        EXPECT_EQ(prefs.getInt(kMeleeGenUnlockedKey), c.meleeAfter);
    }
}

TEST_F(GenerationCards, GotItHidesTheScreenAndTheShownCard) {
    start(0, 0);
    BoardHooks::runShowMergeUI("sword", 2);
    seconds(3);
    ui().HideMergePannel();
    for (const char* path : {"/Canvas/Merge", "/Canvas/Merge/MeleeCards", "/Canvas/Merge/GotIt",
                             "/Canvas/Merge/NewCard", "/Canvas/Merge/Effects/Glow"})
        EXPECT_FALSE(active(path)) << path;
    EXPECT_FALSE(active(card("MeleeCards", 2)));
    EXPECT_FLOAT_EQ(at("/Canvas/Merge/Effects")->getComponent<tp::CanvasGroup>()->alpha(), 0);
}

TEST_F(GenerationCards, CollectionUnlocksEverySlotUpToTheStoredGeneration) {
    struct Case {
        int32_t storedArcher, storedMelee;
        const char* archer;
        const char* melee;
    };
    // Slot g is unlocked when g is at most the stored generation: 1 gives slots 0 and 1, hence
    // "UULL". INT32_MAX would also expose a rule that adds one to the stored value, since that sum
    // overflows.
    const std::vector<Case> cases = {
        {0, 0, "ULLL", "ULLL"},  // a fresh store: generation 0 of both lines
        {1, 3, "UULL", "UUUU"},  // slot 2 too, although never presented
        {-1, 9, "LLLL", "UUUU"}, // out-of-range stored values do not reach past the list
        {INT32_MAX, 2, "UUUU", "UUUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedArcher) + " " + std::to_string(c.storedMelee));
        TearDown();
        SetUp();
        start(c.storedArcher, c.storedMelee);
        ui().OpenCardBox(true);
        EXPECT_TRUE(active("/Canvas/Collection"));
        EXPECT_EQ(slots("ArcherSlots"), c.archer);
        EXPECT_EQ(slots("MeleeSlots"), c.melee);
    }
}

TEST_F(GenerationCards, CardBoxOpensTheChosenTab) {
    start(0, 0);
    const tp::Color selected = ui().selectColor, other = ui().nonSelectColor;
    // Both tabs open in the same scene, so the second pass also proves that the archer tab, its
    // bar and its title colour are switched back.
    for (bool archerTab : {true, false}) {
        SCOPED_TRACE(archerTab);
        ui().OpenCardBox(archerTab);
        EXPECT_EQ(active("/Canvas/Collection/ArcherTab"), archerTab);
        EXPECT_EQ(active("/Canvas/Collection/ArcherBar"), archerTab);
        EXPECT_EQ(active("/Canvas/Collection/SwordTab"), !archerTab);
        EXPECT_EQ(active("/Canvas/Collection/SwordBar"), !archerTab);
        EXPECT_EQ(at("/Canvas/Collection/ArcherTitle")->getComponent<tp::Text>()->color,
                  archerTab ? selected : other);
        EXPECT_EQ(at("/Canvas/Collection/SwordTitle")->getComponent<tp::Text>()->color,
                  archerTab ? other : selected);
    }
}

} // namespace
} // namespace battle::test
