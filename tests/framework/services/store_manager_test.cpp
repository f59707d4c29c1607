// The coin store: value text under any locale, balances, purchases, the busy indicator and items.
#include "services_fixture.h"

#include <framework/services/store_manager.h>
#include <framework/services/store_value_text.h>

#include <tests/support/log_watch.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework::test {
namespace {

// Checks the coin store by comparing what the static StoreManager calls return with the text they
// leave in prefs. The number format and parser are tested alone first, because the later balance
// checks rest on them. The fixture then puts up one store and one listener, and the listener's
// callback appends purchase events to a vector, so a test can compare return value, stored text
// and events together. Tests seed a balance by writing its text straight into prefs, which lets
// them cover absent, empty and unreadable values. The last two tests turn to ItemInfo, whose lock
// must agree with the ownership stored under the item's name.
constexpr const char* kCoins = StoreManager::DEFAULT_VIRTUAL_CURENCY;

// Counts how often its object is switched on and off.
class ActivationProbe final : public tp::Component {
public:
    int32_t enables = 0;
    int32_t disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

class StoreTest : public ServicesTest {
protected:
    struct Purchase {
        std::string id;
        bool success = false;
        // Lets EXPECT_EQ compare whole vectors, so a missing, repeated or reordered event fails as
        // well as a wrong id or flag.
        friend bool operator==(const Purchase&, const Purchase&) = default;
    };

    StoreTest() {
        tp::GameObject& object = engine->createObject("Store");
        store = &object.addComponent<StoreManager>();
        // The listener sits on its own object, so a test can destroy the store or the listener
        // without touching the other.
        listener = &engine->createObject("Listener").addComponent<ActivationProbe>();
        // The event is static while the callback captures this fixture. Tying the subscription to
        // the listener component makes it end when that component is destroyed.
        StoreManager::OnPurchaseComplete.subscribe(*listener,
                                                   [this](const std::string& id, bool success) {
                                                       purchases.push_back({id, success});
                                                   });
    }

    // A registered LoaderService whose indicator carries a probe.
    ActivationProbe& addLoader() {
        tp::GameObject& indicator = engine->createObject("Busy");
        auto& probe = indicator.addComponent<ActivationProbe>();
        indicator.setActive(false);
        // Adding the probe to an active object and then hiding that object can itself call the
        // hooks, so the counters are zeroed after the setup. What a test reads later comes from
        // the store call alone.
        probe.enables = probe.disables = 0;
        auto& loader = engine->createObject("Loader").addComponent<LoaderService>();
        loader.loader = &indicator;
        return probe;
    }

    // Gives the raw text rather than the number, since "12,5" and "12.5" give the same balance but
    // differ in what was written.
    std::string stored(const std::string& key) const { return prefs.getString(key); }

    StoreManager* store = nullptr;
    ActivationProbe* listener = nullptr;
    std::vector<Purchase> purchases;
};

TEST(StoreValueText, EveryDoubleReadsBackBitForBit) {
    // The values stress the shortest text that still reads back: 0.1 + 0.2 needs all 17 digits
    // (0.30000000000000004), and the limits cover the largest double, the smallest subnormal and
    // the smallest normal one with a minus sign.
    const double values[] = {0.0,
                             0.1,
                             -200,
                             1234567.5,
                             0.1 + 0.2,
                             1e21,
                             1e22,
                             1.5e-8,
                             123456789012345678.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::min()};
    for (double value : values) {
        const std::string text = formatStoreValue(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        auto back = parseStoreValue(text);
        // Stops the test before the next line would dereference an empty optional.
        ASSERT_TRUE(back) << text;
        // Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(value)) << text;
    }
    // Whole and fractional values come out as plain digits, with no grouping, exponent or trailing
    // ".0".
    EXPECT_EQ(formatStoreValue(1234567.5), "1234567.5");
    EXPECT_EQ(formatStoreValue(1e6), "1000000");
}

TEST(StoreValueText, ReadsPointDecimalsExponentsAndALoneDecimalComma) {
    // A comma counts as the decimal point when it is the one separator in the text. Blanks around
    // the number are accepted, blanks inside it are not. Failure gives nullopt and not 0, so a
    // caller can tell unreadable text from a real zero.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"12.5", 12.5},
        {"1.5e3", 1500},
        {"-2E-3", -0.002},
        {" 7 ", 7},
        {"12,5", 12.5},
        {"-0,25", -0.25},
        {",5", 0.5},
        {"1,234,5", std::nullopt}, // two commas
        {"1.234,5", std::nullopt}, // grouping plus a comma
        {"1 234", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        // Parsed by the number reader but no balance: a NaN would swallow every payment.
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseStoreValue(text), expected) << '"' << text << '"';
}

TEST_F(StoreTest, AFreshStoreReadsZeroAndStoresItForTheCoinsOnly) {
    EXPECT_EQ(StoreManager::GetBalance(kCoins), 0);
    // Reading the balance of an absent key has a side effect: it writes "0" under that key.
    EXPECT_EQ(stored(kCoins), "0");
    EXPECT_FALSE(StoreManager::IsPurchased("char0"));
    EXPECT_FALSE(prefs.hasKey("char0")) << "IsPurchased writes nothing";
}

TEST_F(StoreTest, GetBalanceReadsStoredTextAndNormalisesOnlyEmptyText) {
    struct Case {
        const char* text;
        double balance;
        const char* storedAfter;
    };
    // Of these texts, just the empty one is rewritten. "abc" counts as 0 but stays in place, and
    // "12,5" keeps its comma, so reading a balance does not destroy text it cannot parse or
    // restyle text it can.
    const Case cases[] = {
        {"", 0, "0"},           {"abc", 0, "abc"},        {"12,5", 12.5, "12,5"},
        {"1500", 1500, "1500"}, {"1.5e3", 1500, "1.5e3"}, {"-200", -200, "-200"},
    };
    for (const Case& c : cases) {
        prefs.setString(kCoins, c.text);
        EXPECT_EQ(StoreManager::GetBalance(kCoins), c.balance) << '"' << c.text << '"';
        EXPECT_EQ(stored(kCoins), c.storedAfter) << '"' << c.text << '"';
    }
}

TEST_F(StoreTest, GiveProductAddsWithoutClampingAndReportsSuccessEvenForDebits) {
    struct Case {
        std::optional<std::string> before; // nullopt: key absent
        double amount;
        const char* after;
    };
    // Absent, empty and unreadable text count as 0, so "abc" plus 5 is stored as "5". A debit may
    // go below zero: 300 - 500 gives "-200". The sum is written back in the point form, which
    // turns "12,5" plus 1 into "13.5", and large sums keep their full digits.
    const Case cases[] = {
        {"300", -500, "-200"},
        {std::nullopt, 100, "100"},
        {"", 1, "1"},
        {"abc", 5, "5"},
        {"12,5", 1, "13.5"},
        {"0", 1234567.5, "1234567.5"},
        {"0.1", 0.2, "0.30000000000000004"},
        {"1e21", 1e21, "2000000000000000000000"},
    };
    for (const Case& c : cases) {
        if (c.before)
            prefs.setString("archar", *c.before);
        else
            prefs.deleteKey("archar");
        // The listener adds to the same vector for the whole test, so it is emptied before each
        // row's single expected event.
        purchases.clear();
        StoreManager::GiveProduct("archar", c.amount);
        EXPECT_EQ(stored("archar"), c.after) << c.before.value_or("(absent)") << " + " << c.amount;
        EXPECT_EQ(purchases, (std::vector<Purchase>{{"archar", true}}));
    }
}

TEST_F(StoreTest, OwnedMeansAboveZeroAndUnreadableTextIsLeftAlone) {
    // The value is parsed before it is compared with zero, so "0,5" is owned while "abc" and ""
    // are not.
    const std::pair<const char*, bool> cases[] = {
        {"1", true},   {"2", true},    {"0,5", true}, {"0", false},
        {"-1", false}, {"abc", false}, {"", false},
    };
    for (const auto& [text, owned] : cases) {
        prefs.setString("sword", text);
        EXPECT_EQ(StoreManager::IsPurchased("sword"), owned) << '"' << text << '"';
        // Unlike GetBalance, the ownership check leaves even the empty text as it is.
        EXPECT_EQ(stored("sword"), text);
    }
}

TEST_F(StoreTest, BuyPaysForTheFirstCoinPricedMatchAndStoresOne) {
    ActivationProbe& busy = addLoader();
    // The three prices tell the entries apart by the coins left from 250: the first would leave
    // 245, the second 150 and the third 240.
    store->nonConsumableProducts = {
        {"char1", CurrencyType::REAL, 5, kCoins},      // not priced in coins
        {"char1", CurrencyType::VIRTUAL, 100, kCoins}, // the match
        {"char1", CurrencyType::VIRTUAL, 10, kCoins},
    };
    prefs.setString(kCoins, "250");
    // Starts at 2 so that setting the count shows as 1, where adding would give 3.
    prefs.setString("char1", "2");

    EXPECT_TRUE(StoreManager::Buy("char1"));

    EXPECT_EQ(stored("char1"), "1") << "owned count set, not added to";
    EXPECT_EQ(stored(kCoins), "150");
    EXPECT_TRUE(StoreManager::IsPurchased("char1"));
    EXPECT_EQ(purchases, (std::vector<Purchase>{{"char1", true}}));
    // The indicator has already been shown and hidden again when Buy returns, with no frame run in
    // between.
    EXPECT_EQ(busy.enables, 1);
    EXPECT_EQ(busy.disables, 1);
}

TEST_F(StoreTest, BuyWithTooFewCoinsWritesNothingAndReportsFailure) {
    store->nonConsumableProducts = {{"stick1", CurrencyType::VIRTUAL, 100, kCoins}};
    // Half a coin short of the price of 100, so a comparison that rounded the balance would
    // wrongly let the purchase through.
    prefs.setString(kCoins, "99.5");

    EXPECT_FALSE(StoreManager::Buy("stick1"));

    EXPECT_EQ(stored(kCoins), "99.5");
    EXPECT_FALSE(prefs.hasKey("stick1"));
    // A known product that costs too much still raises the event, with false. An unknown product
    // raises none.
    EXPECT_EQ(purchases, (std::vector<Purchase>{{"stick1", false}}));
}

TEST_F(StoreTest, BuyOfAnUnknownProductOrWithoutAStoreRaisesNothing) {
    ActivationProbe& busy = addLoader();
    store->nonConsumableProducts = {{"char1", CurrencyType::REAL, 0, kCoins},
                                    {"char2", CurrencyType::VIRTUAL, 10, kCoins}};
    // Enough coins for both products, so the refusals below cannot come from the price.
    prefs.setString(kCoins, "1000");

    EXPECT_FALSE(StoreManager::Buy("char1")); // not priced in coins
    EXPECT_FALSE(StoreManager::Buy("Char2")); // ids match exactly
    engine->destroy(&store->gameObject());
    EXPECT_FALSE(StoreManager::Buy("char2")); // the registered store is gone

    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(stored(kCoins), "1000");
    EXPECT_FALSE(prefs.hasKey("char2"));
    EXPECT_EQ(busy.enables, 3) << "the indicator is shown and hidden each time";
    EXPECT_EQ(busy.disables, 3);
}

TEST_F(StoreTest, DestroyedSubscribersAreDropped) {
    int32_t initialised = 0;
    // The callback refers to a local of this test although the event is static. Destroying the
    // listener below ends the subscription before that local goes out of scope.
    StoreManager::OnStoreInitialized.subscribe(*listener, [&] { ++initialised; });
    engine->destroy(&listener->gameObject());

    StoreManager::GiveProduct(kCoins, 10);
    StoreManager::OnStoreInitialized.raise();

    EXPECT_TRUE(purchases.empty());
    EXPECT_EQ(initialised, 0);
    // Checked after both events have been raised, so it holds whether a dead subscriber is dropped
    // on destruction or on the next raise.
    EXPECT_FALSE(StoreManager::OnPurchaseComplete.hasSubscribers());
    EXPECT_FALSE(StoreManager::OnStoreInitialized.hasSubscribers());
}

TEST_F(StoreTest, TheFirstStoreStaysRegisteredUntilANewRun) {
    auto& second = engine->createObject("Store2").addComponent<StoreManager>();
    // A second store does not take over the registration from the first.
    EXPECT_EQ(StoreManager::instance.get(), store);
    // Both stores still exist here. The reset has to clear the static registration and the
    // subscriptions even though no object was destroyed.
    tp::ProcessStatics::resetAll();
    EXPECT_FALSE(StoreManager::instance);
    EXPECT_FALSE(StoreManager::OnPurchaseComplete.hasSubscribers());
    (void)second;
}

// A locale whose decimal point is a comma, if the machine has one.
std::optional<std::string> decimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8"}) {
        // The std::locale constructor throws runtime_error for a name the system does not know, so
        // a failed name just leads to the next one.
        try {
            std::locale candidate(name);
            // Asks the locale itself for its decimal point instead of relying on its name.
            if (std::use_facet<std::numpunct<char>>(candidate).decimal_point() == ',')
                return name;
        } catch (const std::runtime_error&) {
        }
    }
    return std::nullopt;
}

// Sets the C and C++ global locales for the test's span.
class GlobalLocale {
public:
    explicit GlobalLocale(const std::string& name)
        : previousC_(std::setlocale(LC_ALL, nullptr)),
          previousCpp_(std::locale::global(std::locale(name))) {
        std::setlocale(LC_ALL, name.c_str());
    }
    // Also runs when a failed ASSERT leaves the block early, so the comma locale does not leak
    // into later tests.
    ~GlobalLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
    }
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;

private:
    // Must stay declared before previousCpp_, because members are initialised in this order and
    // std::locale::global with a named locale changes the C locale too. It is a string copy
    // because a later setlocale call may overwrite the text behind the returned pointer.
    std::string previousC_;
    std::locale previousCpp_;
};

TEST_F(StoreTest, CoinTextWrittenUnderADecimalCommaLocaleReadsBackUnderAnyOther) {
    const std::optional<std::string> commaLocale = decimalCommaLocale();
    if (!commaLocale)
        GTEST_SKIP() << "no decimal-comma locale is installed; the write and read paths are "
                        "covered without one by the tests above";
    {
        // Lives to the end of this block, so the two reads after it run under the previous locale
        // again.
        GlobalLocale comma(*commaLocale);
        // Confirms that the comma is really in force for the C functions. Without it the test
        // could pass without exercising the locale at all.
        ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
        StoreManager::GiveProduct(kCoins, 1234567.5);
        EXPECT_EQ(stored(kCoins), "1234567.5");
        prefs.setString("old", "12,5");
        EXPECT_EQ(StoreManager::GetBalance("old"), 12.5);
        prefs.setString("bad", "abc");
        EXPECT_EQ(StoreManager::GetBalance("bad"), 0);
    }
    EXPECT_EQ(StoreManager::GetBalance(kCoins), 1234567.5);
    EXPECT_EQ(StoreManager::GetBalance("old"), 12.5);
}

TEST_F(StoreTest, AnItemShowsItsLockUntilOwned) {
    for (const char* owned : {"", "0", "1", "2"}) {
        tp::GameObject& item = engine->createObject("char3");
        tp::GameObject& lock = engine->createObject("lock", &item);
        // Starts hidden, so the unowned rows pass only if ItemInfo switches the lock on.
        lock.setActive(false);
        // The key is the item's object name. It is written before the component is added and the
        // frame runs, so ItemInfo finds it whenever it looks.
        prefs.setString("char3", owned);
        auto& info = item.addComponent<ItemInfo>();
        info.locker = &lock;
        engine->runFrame(1.0f / 64);
        EXPECT_EQ(lock.activeSelf(), !StoreManager::IsPurchased("char3")) << '"' << owned << '"';
        engine->destroy(&item);
    }
}

TEST_F(StoreTest, ItemSelectGoesToTheRegisteredShopWithFalse) {
    auto& info = engine->createObject("stick2").addComponent<ItemInfo>();
    std::vector<std::pair<std::string, bool>> selected;
    ItemInfo::setSelectHandler(
        [&](ItemInfo& item, bool flag) { selected.emplace_back(item.gameObject().name(), flag); });
    EXPECT_TRUE(info.gameObject().sendMessage("Select"));
    // The handler is static and refers to the local vector, so it is cleared before the test ends.
    // That also sets up the case without a shop below.
    ItemInfo::setSelectHandler(nullptr);
    tp::test_support::CapturedLog logged;
    info.Select(); // no shop: logged, nothing else
    EXPECT_EQ(
        logged.errors(),
        std::vector<std::string>{"ItemInfo on /stick2: no skin shop has registered to select it"});
    // Still one entry: the second Select reached no handler.
    EXPECT_EQ(selected, (std::vector<std::pair<std::string, bool>>{{"stick2", false}}));
}

} // namespace
} // namespace framework::test
