// The framework's static helpers and generic containers, table by table.

#include "utilities_fixture.h"

#include <framework/utilities/cmath.h>
#include <framework/utilities/cnetwork.h>
#include <framework/utilities/colors.h>
#include <framework/utilities/game_behaviour.h>
#include <framework/utilities/json_utility_arrays.h>
#include <framework/utilities/observed_list.h>
#include <framework/utilities/singleton.h>
#include <framework/utilities/sprite_collider.h>
#include <platform/core/transform.h>
#include <platform/maths/rotation.h>
#include <platform/services/app_settings.h>
#include <platform/ui/ui.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace framework::utilities_tests {
namespace {

using tp::Vec3;

// Checks the helpers against fixed inputs and expected results: angles and number text, colours,
// random picks, scene and pointer lookups, bounds, an announcing list, a singleton, JSON arrays
// and the internet probe. Plain helpers are called directly, while scene tests build objects in
// the engine that UtilitiesTest creates anew for every test. List tests collect announcements as
// text and drain them with take(), so a check covers what happened since the previous drain. Probe
// tests run a socket server on a thread and pass its address through the application settings,
// which their fixture resets afterwards.
TEST(CMathTest, GetAngleIsSignedByTheTurnAboutUp) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    // The sign follows the y part of a x b: for (1,0,0) and (0,0,1) that part is -1, hence -90,
    // and swapping the two gives 90. Where it is zero the angle stays positive, as with 180 for
    // opposite vectors and 45 for a turn out of the flat. A zero vector has no direction and
    // yields 0.
    for (const Case& c : {Case{{1, 0, 0}, {0, 0, 1}, -90}, Case{{0, 0, 1}, {1, 0, 0}, 90},
                          Case{{0, 0, 0}, {1, 2, 3}, 0}, Case{{1, 0, 0}, {-2, 0, 0}, 180},
                          Case{{1, 0, 0}, {1, 1, 0}, 45}, Case{{2, 0, 0}, {5, 0, 0}, 0}})
        EXPECT_NEAR(CMath::GetAngle(c.a, c.b), c.degrees, 1e-3)
            << c.a.x << "," << c.a.y << "," << c.a.z << " to " << c.b.x << "," << c.b.y << ","
            << c.b.z;
}

TEST(CMathTest, FormatNumberWithKAddsAKForEachThousandAboveAHundredThousand) {
    // Shortening starts at 10000, so 9999 keeps its digits and gains a comma. 12345 becomes 12.3K,
    // and 99999 rounds up to 100K. 1234567 still carries one K as 1,235K, while 1e7 takes two.
    // Infinity stays infinite however often it is divided, so it needs an answer of its own.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},         {999, "999"},      {9999, "9,999"},
        {10000, "10K"},   {12345, "12.3K"},  {99999, "100K"},
        {100000, "100K"}, {123456, "123K"},  {1234567, "1,235K"},
        {1e7, "10KK"},    {-5000, "-5,000"}, {std::numeric_limits<double>::infinity(), "Infinity"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CMath::FormatNumberWithK(value), text) << value;
}

TEST(CMathTest, PercentagesTruncateAndDoNotWrap) {
    // The first number is the percentage and the second the whole: 7 * 50 / 100 is 3.5, cut to 3.
    EXPECT_EQ(CMath::GetPercentage(7, 50), 3);
    EXPECT_EQ(CMath::GetPercentage(-7, 50), -3) << "toward zero";
    EXPECT_EQ(CMath::GetPercentage(100000, 100000), 100000000) << "the product passes 2^31";
    // Here the result itself, about ten times the largest int32_t, does not fit, so it is held at
    // the maximum.
    EXPECT_EQ(CMath::GetPercentage(std::numeric_limits<int32_t>::max(), 1000),
              std::numeric_limits<int32_t>::max());
    // The float overload works the other way round and tells what percentage one part in n is: 100
    // / 4 = 25. Zero therefore gives infinity, not an error.
    EXPECT_EQ(CMath::GetPercentage(4.0f), 25);
    EXPECT_TRUE(std::isinf(CMath::GetPercentage(0.0f)));
}

TEST(CMathTest, OrdinalsSuffixOnlyOneTwoAndThreeSpecially) {
    // The suffix goes by the whole number and not by its last digit, so 21 takes "th" just as 11
    // does.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {21, "21th"}, {0, "0th"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(CMath::GetIndexPostFix(n), text);
}

TEST(ColorsTest, ComponentsFrom255) {
    // 51 / 255 is 0.2, the one component here that is neither 0 nor 1.
    EXPECT_EQ(Colors::RGBA(255, 0, 51, 255), (tp::Color{1, 0, 0.2f, 1}));
    EXPECT_EQ(Colors::RGB(0, 255, 0), (tp::Color{0, 1, 0, 1}));
    // Alpha swaps the fourth component and leaves the other three; its argument is already on the
    // 0 to 1 scale.
    EXPECT_EQ(Colors::Alpha({0.5f, 0.25f, 1, 1}, 0), (tp::Color{0.5f, 0.25f, 1, 0}));
}

class GameBehaviourTest : public UtilitiesTest {};

TEST_F(GameBehaviourTest, UniqueRandomNumbersAvoidTheUsedOnesAndNeverDrawForEver) {
    // With 0 and 2 used, 1 is the sole number left below 3. Repeating the draw keeps a single
    // lucky pick from passing the test.
    for (int32_t run = 0; run < 20; ++run) {
        std::vector<int32_t> used = {0, 2};
        EXPECT_EQ(GameBehaviour::UniqueRandomNumber(3, used), 1);
        // The pick is appended to the caller's list, which is how the next call knows to avoid it.
        EXPECT_EQ(used, (std::vector<int32_t>{0, 2, 1}));
    }
    std::vector<int32_t> full = {0, 1, 2};
    // Once no number is left the answer is -1 and the list stays as it was, so -1 never gets
    // recorded as used.
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(3, full), -1);
    EXPECT_EQ(full, (std::vector<int32_t>{0, 1, 2}));
    std::vector<int32_t> none;
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(0, none), -1);
    EXPECT_TRUE(none.empty());

    std::vector<int32_t> evens = {0, 4};
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(3, 99, evens), 2) << "draws from 0, 2 and 4";
    // Relies on the call before having added 2 to evens, which uses up all three candidates.
    EXPECT_EQ(GameBehaviour::UniqueRandomNumber(3, 99, evens), -1);
}

TEST_F(GameBehaviourTest, LookAtTurnsForwardTowardTheTargetInTheFlat) {
    // The offset is (1, -8, 0). With its height dropped it points along +x, which is what forward
    // must become; with the height kept, forward.y would be about -0.99.
    const tp::Quat turn = GameBehaviour::LookAt({1, 5, 1}, {2, -3, 1});
    const Vec3 forward = tp::rotateVector(turn, {0, 0, 1});
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(forward.y, 0, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
}

TEST_F(GameBehaviourTest, SceneSearches) {
    tp::GameObject& root = engine.createObject("Root");
    tp::GameObject& first = engine.createObject("First", &root);
    // Leaf carries the searched tag but sits one level too deep, and Second differs just in case.
    // Both are there to be left out of the tag search below.
    engine.createObject("Leaf", &first).setTag("Item");
    tp::GameObject& second = engine.createObject("Second", &root);
    tp::GameObject& target = engine.createObject("Target", &second);
    first.setTag("Item");
    second.setTag("item");

    EXPECT_EQ(GameBehaviour::GetChildTransform(root, "Target"), &target)
        << "found under the second child after the first child's own children";
    EXPECT_EQ(GameBehaviour::GetChildTransform(root, "Nowhere"), nullptr);
    EXPECT_EQ(GameBehaviour::FindChildrenWithTag(root, "Item"),
              std::vector<tp::GameObject*>{&first})
        << "direct children only, the tag compared exactly";
    EXPECT_TRUE(GameBehaviour::FindChildrenWithTag(root, "Enemy").empty());
}

TEST_F(GameBehaviourTest, PointerOverUiLooksAtOneCanvas) {
    // Has to run before installUi, since it covers an engine where no event system exists yet.
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(
        engine.createObject("Bare").addComponent<tp::Canvas>(), {540, 960}))
        << "no event system";
    tp::registerUi();
    tp::installUi(engine);
    // Builds a canvas with one image at the given offset. The offset counts from the screen
    // centre, here (540, 960), so an element at -300 is hit at x = 240 and one at 300 at x = 840.
    auto makeCanvas = [&](const char* name, tp::Vec2 at) -> tp::Canvas& {
        tp::GameObject& object = engine.createObject(name);
        object.addComponent<tp::RectTransform>();
        tp::Canvas& canvas = object.addComponent<tp::Canvas>();
        tp::GameObject& element = engine.createObject("Element", &object);
        element.addComponent<tp::RectTransform>().setAnchoredPosition(at);
        element.addComponent<tp::Image>();
        return canvas;
    };
    tp::Canvas& left = makeCanvas("Left", {-300, 0});
    makeCanvas("Right", {300, 0});
    EXPECT_TRUE(GameBehaviour::IsPointerOverUIObject(left, {240, 960}));
    // The point does lie on the right canvas's image; the answer is false because the question is
    // about the left one.
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(left, {840, 960})) << "another canvas";
    EXPECT_FALSE(GameBehaviour::IsPointerOverUIObject(left, {540, 960}));
}

TEST(SpriteColliderTest, OverlapTestsOnBounds) {
    // The second vector holds half sizes: unit spans -1 to 1, so a box of the same size centred at
    // x = 2 meets it at x = 1, and one at 2.5 leaves a gap of 0.5.
    const tp::Bounds unit{{0, 0, 0}, {1, 1, 1}};
    const tp::Bounds touching{{2, 0, 0}, {1, 1, 1}};
    const tp::Bounds apart{{2.5f, 0, 0}, {1, 1, 1}};
    const tp::Bounds inner{{0.2f, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // Centred on a corner of unit and reaching out to 1.1, so IsContains does not ask for the
    // whole second box to be inside.
    const tp::Bounds edgeCentre{{1, 1, 1}, {0.1f, 0.1f, 0.1f}};

    EXPECT_TRUE(SpriteCollider::IsCollided(unit, touching)) << "touching at a face counts";
    EXPECT_FALSE(SpriteCollider::IsCollided(unit, apart));
    EXPECT_TRUE(SpriteCollider::IsContains(unit, edgeCentre)) << "the boundary is inside";
    EXPECT_FALSE(SpriteCollider::IsContains(unit, apart));
    // Centre distance 2 equals 1 + 1, and the circle test wants less than that, unlike IsCollided,
    // which accepts contact.
    EXPECT_FALSE(SpriteCollider::IsCircleInCollision(unit, touching)) << "two radii apart";
    EXPECT_TRUE(SpriteCollider::IsCircleInCollision(unit, inner));
    // Inner reaches 0.2 + 0.5 = 0.7 from the centre of unit, within its radius of 1.
    EXPECT_TRUE(SpriteCollider::IsCircleOverlappedFully(unit, inner));
    EXPECT_FALSE(SpriteCollider::IsCircleOverlappedFully(unit, touching));
    EXPECT_FALSE(SpriteCollider::IsBoxInCollision(unit, touching)) << "touching does not count";
    // The boxes overlap by 0.1 in x and in y, which is enough although they are far apart in z.
    EXPECT_TRUE(SpriteCollider::IsBoxInCollision(unit, {{1.9f, 1.9f, 50}, {1, 1, 1}}))
        << "z is ignored";
}

// Records the notifications of a list as text: "changed 2", "updated".
class ObservedListTest : public ::testing::Test {
protected:
    ObservedListTest() {
        list.Changed.subscribe(
            [this](int32_t i) { heard.push_back("changed " + std::to_string(i)); });
        list.Updated.subscribe([this] { heard.push_back("updated"); });
        // A second subscriber shows that one announcement reaches both, in the order they
        // subscribed.
        list.Updated.subscribe([this] { heard.push_back("updated again"); });
    }
    // Hands over what was heard and leaves the record empty for the next check.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    ObservedList<int32_t> list;
    std::vector<std::string> heard;
};

TEST_F(ObservedListTest, ChangesAnnounceThemselvesAfterTheChange) {
    const std::vector<std::string> updated = {"updated", "updated again"};
    list.Clear();
    EXPECT_EQ(take(), updated) << "clearing an empty list still announces";
    list.AddRange(std::vector<int32_t>{1, 2, 3});
    list.Add(4);
    // Drops the announcements of the two adds, so that the next check sees the write alone.
    take();
    EXPECT_TRUE(list.Set(2, 30));
    EXPECT_EQ(take(), std::vector<std::string>{"changed 2"}) << "a write is a change, no update";
    EXPECT_EQ(*list.At(2), 30);
    EXPECT_TRUE(take().empty()) << "reading announces nothing";
    EXPECT_FALSE(list.Remove(99));
    EXPECT_EQ(take(), updated) << "a remove that finds nothing still announces";
    EXPECT_EQ(list.RemoveAll([](int32_t v) { return v > 100; }), 0);
    EXPECT_EQ(take(), updated);
    EXPECT_TRUE(list.Insert(0, 0));
    // Index 5 equals the size at this point, so inserting at the very end is allowed. The list is
    // then 0, 1, 2, 30, 4, 5, 6.
    EXPECT_TRUE(list.InsertRange(5, std::vector<int32_t>{5, 6}));
    // Takes a start and a count: two elements from index 1, here the values 1 and 2.
    EXPECT_TRUE(list.RemoveRange(1, 2));
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()),
              (std::vector<int32_t>{0, 30, 4, 5, 6}));
}

TEST_F(ObservedListTest, OutsideTheListNothingChangesAndNothingIsAnnounced) {
    list.AddRange(std::vector<int32_t>{1, 2});
    take();
    EXPECT_FALSE(list.Set(2, 9));
    EXPECT_FALSE(list.Set(-1, 9));
    EXPECT_EQ(list.At(5), nullptr);
    // With two elements, 2 would still be a valid place to insert; 3 is the first that is not.
    EXPECT_FALSE(list.Insert(3, 9));
    EXPECT_FALSE(list.InsertRange(-1, std::vector<int32_t>{9}));
    // Just one element remains from index 1, and a range that runs over the end is refused whole
    // instead of being shortened.
    EXPECT_FALSE(list.RemoveRange(1, 2));
    EXPECT_FALSE(list.RemoveRange(0, -1));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), (std::vector<int32_t>{1, 2}));
}

class Service : public Singleton<Service> {};

TEST_F(GameBehaviourTest, SingletonFindsTheLiveInstanceAndSearchesAgainAfterItIsGone) {
    // An empty search must not be remembered as the answer, or the component added next would not
    // be found.
    EXPECT_EQ(Service::Instance(), nullptr);
    tp::GameObject& first = engine.createObject("First");
    Service& one = first.addComponent<Service>();
    EXPECT_EQ(Service::Instance(), &one);
    Service& two = engine.createObject("Second").addComponent<Service>();
    EXPECT_EQ(Service::Instance(), &one) << "kept while it lives";
    // From here on the instance found so far is gone, so the lookup has to drop it and search the
    // scene again.
    engine.destroy(&first);
    EXPECT_EQ(Service::Instance(), &two);
}

struct Score {
    std::string name;
    int32_t points = 0;
    // Needed to compare whole vectors of scores in the round trip below.
    friend bool operator==(const Score&, const Score&) = default;
};
// Generates the JSON conversions as free functions, which must stand in the namespace of Score to
// be found. Reading a score throws when a key is missing or the value is not an object.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, name, points)

TEST(JsonUtilityArraysTest, ArraysTravelInsideAnItemsObject) {
    const std::vector<Score> scores = {{"a", 1}, {"b", 2}};
    const std::string compact = JsonUtilityArrays::ToJson(scores);
    EXPECT_EQ(compact, R"({"Items":[{"name":"a","points":1},{"name":"b","points":2}]})");
    EXPECT_NE(JsonUtilityArrays::ToJson(scores, true).find('\n'), std::string::npos);
    EXPECT_EQ(JsonUtilityArrays::FromJson<Score>(compact), scores);
    // In order: no text, an array without its wrapper, Items that is no array, a missing Items,
    // and an element that is no score. Each ends in an empty vector and no exception.
    for (const char* bad : {"", "[1, 2]", "{\"Items\": 3}", "{\"Other\": []}", "{\"Items\": [1]}"})
        EXPECT_TRUE(JsonUtilityArrays::FromJson<Score>(bad).empty()) << bad;
}

// A server on the loopback that answers one request with `reply` and closes.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) {
        // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
        // reads it back. Listening starts before the thread does, so a client can connect even if
        // accept has not been reached yet.
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 1);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The thread uses fd_ through this, so the server has to stay where it was built; copying
        // is deleted below.
        thread_ = std::thread([this, reply = std::move(reply)] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0)
                return;
            char buffer[512];
            (void)recv(client, buffer, sizeof buffer, 0);
            (void)send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            // Closing the connection marks the end of the reply, as the replies used here carry no
            // length.
            close(client);
        });
    }
    OneShotServer(const OneShotServer&) = delete;
    OneShotServer& operator=(const OneShotServer&) = delete;
    ~OneShotServer() {
        // Wakes an accept that is still waiting when no client ever came; without it the join
        // would hang. Joining is required, since destroying a running std::thread ends the
        // program.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class InternetProbeTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so they go back to the defaults even after a
    // failed check.
    ~InternetProbeTest() override { tp::setAppSettings({}); }
    void probe(const std::string& address) {
        // The doubled braces make a JSON object; a single pair of strings in one set of braces
        // would be read as an array.
        tp::setAppSettings(tp::AppSettings::fromJson({{"network", {{"probe_address", address}}}},
                                                     "test settings"));
    }
};

TEST_F(InternetProbeTest, AnAnsweringAddressMeansInternet) {
    OneShotServer server("HTTP/1.1 204 No Content\r\n\r\n");
    probe(server.address());
    EXPECT_TRUE(CNetwork::HasInternet());
}

TEST_F(InternetProbeTest, EveryFailureIsFalse) {
    // Must come first, while the settings still hold no probe address.
    EXPECT_FALSE(CNetwork::HasInternet()) << "no setting";
    {
        OneShotServer server("HTTP/1.0 503 Service Unavailable\r\n\r\n");
        probe(server.address());
        EXPECT_FALSE(CNetwork::HasInternet()) << "an error status";
    }
    {
        OneShotServer server("hello");
        probe(server.address());
        EXPECT_FALSE(CNetwork::HasInternet()) << "not an answer of the web";
    }
    std::string closed;
    {
        // Starting and destroying a server yields a port that was free a moment ago and has no
        // listener now.
        OneShotServer gone("");
        closed = gone.address();
    }
    probe(closed);
    EXPECT_FALSE(CNetwork::HasInternet()) << "nothing listens";
    // A scheme other than http, a missing host, a space in the path and a missing scheme.
    for (const char* bad : {"ftp://127.0.0.1/", "http://", "http://host/a b", "127.0.0.1"}) {
        probe(bad);
        EXPECT_FALSE(CNetwork::HasInternet()) << bad;
    }
}

} // namespace
} // namespace framework::utilities_tests
