// Tests of set-field: a script's text written into a declared field of a live component.
#include <platform/core/engine.h>
#include <platform/core/type_decl.h>
#include <platform/headless/field_setter.h>
#include <platform/headless/script.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tp {
namespace {

// Checks how a script's text is written into a declared field, with the field's type deciding how
// the text is read. The fixture gives one object an Offer and leaves the other without one, and
// most tests go through its set helper. Refusals come in two kinds: a name or value that can never
// be right throws ScriptError, while an object that merely lacks the component gives false and a
// problem text.
class Offer final : public Component {
public:
    int32_t price = 5;
    float chance = 0.2f;
    bool shown = false;
    std::string title = "Bonus";
    Handle<GameObject> window;
    Vec3 at{0, 0, 0};

    // The names given here are the ones a script uses after the type name, as in "Offer.price".
    static void describe(TypeDecl<Offer>& d) {
        d.field("price", &Offer::price)
            .field("chance", &Offer::chance)
            .field("shown", &Offer::shown)
            .field("title", &Offer::title)
            .field("window", &Offer::window)
            .field("at", &Offer::at);
    }
};

class FieldSetter : public testing::Test {
protected:
    FieldSetter() {
        ComponentRegistry::instance().add<Offer>("Offer");
        offer = &holder.addComponent<Offer>();
        // The reference starts out set, so writing null later has something to clear.
        offer->window = &engine.createObject("Window");
    }

    // Keeps the rule that the result is true exactly when no problem text was written. A
    // ScriptError is not caught here and leaves through the caller.
    bool set(const std::string& field, const std::string& value) {
        std::string problem;
        const bool done = setDeclaredField(holder, field, value, problem);
        EXPECT_EQ(done, problem.empty()) << problem;
        return done;
    }

    PreferenceStore prefs = PreferenceStore::inMemory();
    // The engine is declared before the two references below because their initialisers create
    // objects in it.
    Engine engine{prefs, nullptr};
    GameObject& holder = engine.createObject("Holder");
    GameObject& other = engine.createObject("Other");
    Offer* offer = nullptr;
};

TEST_F(FieldSetter, WritesEachKindOfValueFromText) {
    // This is the second root named Window, after the one from the fixture, so its path is
    // "/Window[1]".
    GameObject& spare = engine.createObject("Window");
    ASSERT_TRUE(set("Offer.price", "12"));
    // A float field takes a whole number too; the text needs no decimal point.
    ASSERT_TRUE(set("Offer.chance", "0"));
    ASSERT_TRUE(set("Offer.shown", "true"));
    ASSERT_TRUE(set("Offer.at", "[1, 2.5, -3]"));
    ASSERT_TRUE(set("Offer.window", "/Window[1]"));
    EXPECT_EQ(offer->price, 12);
    EXPECT_EQ(offer->chance, 0.0f);
    EXPECT_TRUE(offer->shown);
    EXPECT_EQ(offer->at, Vec3(1, 2.5f, -3));
    EXPECT_EQ(offer->window.get(), &spare);
    // For a reference, the word null clears the field; for the text field in the next test it is
    // just four letters.
    ASSERT_TRUE(set("Offer.window", "null"));
    EXPECT_FALSE(offer->window);
}

TEST_F(FieldSetter, ATextFieldTakesTextThatLooksLikeAnotherValue) {
    // Text is stored as it stands, without being read as a number, flag or list, and an empty text
    // is a valid value.
    for (const char* text : {"12", "true", "null", "two words", "[1]", ""}) {
        ASSERT_TRUE(set("Offer.title", text));
        EXPECT_EQ(offer->title, text);
    }
}

TEST_F(FieldSetter, RefusesNamesAndValuesTheFieldDoesNotTake) {
    struct Case {
        std::string field;
        std::string value;
        std::string message;
    };
    // The price is a 32-bit integer: 1.5 is refused, not cut to 1, and 99999999999 is above the
    // largest value, 2147483647.
    const std::vector<Case> cases = {
        {"Nope.price", "1", "no component type \"Nope\""},
        {"Offer.cost", "1", "Offer declares no field \"cost\""},
        {"Offer.price", "1.5", "Offer.price: expected a whole number"},
        {"Offer.price", "many", "Offer.price: expected a whole number"},
        {"Offer.price", "99999999999", "out of range"},
        {"Offer.shown", "yes", "Offer.shown: expected true or false"},
        {"Offer.window", "/Nowhere", "no object at \"/Nowhere\""},
        {"Offer.at", "[1, 2]", "Offer.at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + c.value);
        std::string problem;
        try {
            setDeclaredField(holder, c.field, c.value, problem);
            // Reached whenever nothing was thrown, so a plain false result would fail the case as
            // well.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The fields still hold their initial values, so a refused text has changed nothing.
    EXPECT_EQ(offer->price, 5);
    EXPECT_TRUE(offer->shown == false);
}

TEST_F(FieldSetter, AnObjectWithoutTheComponentIsAFailedStepNotABadScript) {
    std::string problem;
    // The type and field names are valid here; only this object has no such component, hence a
    // result and not an exception.
    EXPECT_FALSE(setDeclaredField(other, "Offer.price", "1", problem));
    EXPECT_EQ(problem, "the object has no Offer");
}

} // namespace
} // namespace tp
