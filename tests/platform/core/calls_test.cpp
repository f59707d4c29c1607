// Delayed and repeating calls and messages under test: timing, cancelling and lifetime.
#include "core_fixture.h"

#include <tests/support/log_watch.h>

namespace tp::core_tests {
namespace {

using Log = std::vector<std::string>;

// Counts calls by name and per-frame hooks; calls also go to the shared log.
class Counter : public Component {
public:
    int32_t ticks = 0;
    int32_t fires = 0;
    int32_t updates = 0;
    int32_t fixedUpdates = 0;
    // Compared after the increment, so the default 0 is never met by a count that starts at 1.
    int32_t stopAfter = 0;
    // Starts at -1, which no frame reports, so a real delta of 0 can be told from an update that
    // never ran.
    float lastDeltaTime = -1;

    static void describe(TypeDecl<Counter>& d) {
        // Calls by name find only the methods listed here; the string is what invoke and
        // isInvoking are given.
        d.method("Tick", &Counter::Tick).method("Fire", &Counter::Fire);
        d.method("TickUntilStopped", &Counter::TickUntilStopped);
    }
    void Tick() {
        ++ticks;
        Recorder::log().push_back("Counter.Tick");
    }
    void Fire() {
        ++fires;
        Recorder::log().push_back("Counter.Fire");
    }
    void TickUntilStopped() {
        // Cancels from inside its own call, which the scheduler has to notice before it makes the
        // next call that is due.
        if (++ticks == stopAfter)
            cancelInvoke("TickUntilStopped");
    }
    void update() override {
        ++updates;
        lastDeltaTime = Time::deltaTime();
    }
    void fixedUpdate() override { ++fixedUpdates; }
};

// Receives messages by name, each with one kind of argument.
class Receiver : public Component {
public:
    int32_t pings = 0;
    int32_t hit = 0;
    std::string said;

    static void describe(TypeDecl<Receiver>& d) {
        d.method("Ping", &Receiver::Ping).method("Hit", &Receiver::Hit);
        d.method("Say", &Receiver::Say).method("Done", &Receiver::Done);
    }
    void Ping() { ++pings; }
    void Hit(int32_t amount) { hit += amount; }
    void Say(const std::string& text) { said = text; }
    void Done(BoolCallback callback) { callback(true); }
};

class CallsTest : public EngineTest {
protected:
    // Both types are registered before the first one is added to an object, and only once per
    // process. The two pointers are borrowed: the components belong to the Host object.
    CallsTest() {
        static const bool registered = [] {
            ComponentRegistry::instance().add<Counter>("Counter");
            ComponentRegistry::instance().add<Receiver>("Receiver");
            return true;
        }();
        (void)registered;
        GameObject& object = engine.createObject("Host");
        host = &object.addComponent<Recorder>();
        counter = &object.addComponent<Counter>();
    }
    Recorder* host = nullptr;
    Counter* counter = nullptr;
};

// The sequence keeps the pointer across its wait, so the flag must outlive it.
Sequence waitSeconds(double seconds, bool* done) {
    co_await WaitSeconds{seconds};
    *done = true;
}

// One frame before the freeze and eight during it give the 9 updates, whereas the call, the
// repeat, the sequence and the fixed steps measure scaled time and stand still.
TEST_F(CallsTest, TimeScaleZeroFreezesScaledWorkButNotUpdate) {
    engine.runFrame(0.125f);
    const int32_t fixedBefore = counter->fixedUpdates;
    engine.setTimeScale(0);
    bool waited = false;
    counter->invoke("Fire", 0.125f);
    counter->invokeRepeating("Tick", 0.125f, 0.125f);
    counter->startSequence(waitSeconds(0.125, &waited));
    frames(8, 0.125f);
    EXPECT_EQ(counter->fires, 0);
    EXPECT_EQ(counter->ticks, 0);
    EXPECT_FALSE(waited);
    EXPECT_EQ(counter->fixedUpdates, fixedBefore);
    EXPECT_EQ(counter->updates, 9) << "update runs at time scale 0";
    EXPECT_EQ(counter->lastDeltaTime, 0.0f);
    EXPECT_EQ(engine.time().unscaledDeltaTime, 0.125f);

    engine.setTimeScale(1);
    // Eight frames of 0.125 s make exactly 1 s, as 0.125 has no rounding in binary. The repeat is
    // due at 0.125, 0.25 and so on to 1.0, hence 8 ticks.
    frames(8, 0.125f);
    EXPECT_EQ(counter->fires, 1);
    EXPECT_EQ(counter->ticks, 8);
    EXPECT_TRUE(waited);
    // One step of slack is allowed because 0.02 s does not divide a frame evenly and time left
    // over is carried on.
    EXPECT_NEAR(counter->fixedUpdates - fixedBefore, 50, 1); // 1 s of 0.02 s steps
    EXPECT_EQ(counter->lastDeltaTime, 0.125f);
}

TEST_F(CallsTest, ZeroFirstDelayFiresInTheSameFrameAfterUpdate) {
    engine.runFrame(1.0f / 60);
    Recorder::on("Host.update", [this](Recorder&) {
        // The action removes itself; otherwise every later frame would add another repeat and the
        // final count of 1 could not hold.
        Recorder::actions().erase("Host.update");
        counter->invokeRepeating("Tick", 0, 1);
        counter->invoke("Fire", 0);
    });
    Recorder::log().clear();
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(counter->fires, 1);
    // Together these two checks place the call between the update and lateUpdate phases of one
    // frame.
    EXPECT_GT(positionOf("Counter.Tick"), positionOf("Host.update"));
    EXPECT_LT(positionOf("Counter.Tick"), positionOf("Host.lateUpdate"));
    frames(30);
    EXPECT_EQ(counter->ticks, 1) << "next tick is due after 1 s";
}

TEST_F(CallsTest, RepeatingCallsCatchUpWithinAFrame) {
    struct Case {
        float delay;
        float period;
        float frame;
        int32_t frameCount;
        int32_t ticks;
    };
    // The number of ticks follows from time passed, not from frames: with a period of 0.0625 and
    // frames of 0.25 s, 24 frames give 4 * 24 = 96. In the last row the tick at 1.0 s falls on the
    // end of the 60th frame, and neither 1/60 nor 0.1 is exact in binary, so rounding must not
    // lose it.
    const std::vector<Case> cases = {
        {0.2f, 0.2f, 0.2f, 30, 30},        // 6 s
        {0.0625f, 0.0625f, 0.25f, 24, 96}, // four per frame
        {0.5f, 0.5f, 0.125f, 48, 12},      // one every fourth frame
        {0.0f, 0.1f, 1.0f / 60, 60, 11},   // at 0, 0.1, ... 1.0 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "period " << c.period << ", frame " << c.frame);
        // Drops the repeat of the previous case, whose ticks would otherwise be added to this
        // one's.
        counter->cancelInvoke();
        counter->ticks = 0;
        counter->invokeRepeating("Tick", c.delay, c.period);
        frames(c.frameCount, c.frame);
        EXPECT_EQ(counter->ticks, c.ticks);
    }
}

TEST_F(CallsTest, CancelInvokeByNameStopsEveryRegistrationOfThatName) {
    counter->invokeRepeating("Tick", 0.125f, 0.125f);
    counter->invokeRepeating("Tick", 0.125f, 0.125f);
    counter->invokeRepeating("Fire", 0.125f, 0.125f);
    EXPECT_TRUE(counter->isInvoking("Tick"));
    EXPECT_FALSE(counter->isInvoking("TickUntilStopped"));
    engine.runFrame(0.125f);
    EXPECT_EQ(counter->ticks, 2) << "two registrations of one name coexist";
    EXPECT_EQ(counter->fires, 1);

    counter->cancelInvoke("Tick");
    // The answer changes at once, without waiting for a frame, and the other name is unaffected.
    EXPECT_FALSE(counter->isInvoking("Tick"));
    EXPECT_TRUE(counter->isInvoking("Fire"));
    EXPECT_TRUE(counter->isInvoking());
    frames(2, 0.125f);
    EXPECT_EQ(counter->ticks, 2);
    // One call before the cancel and one in each of the two frames since.
    EXPECT_EQ(counter->fires, 3);

    // Without a name every pending call of this component is dropped.
    counter->cancelInvoke();
    EXPECT_FALSE(counter->isInvoking());
    frames(2, 0.125f);
    EXPECT_EQ(counter->fires, 3);
}

// A 0.125 s frame with a period of 0.01 s has calls due at 0, 0.01 and on to 0.12, 13 in all. The
// third cancels the repeat, so the other ten must not run although they were already due.
TEST_F(CallsTest, RepeatingCallCancellingItselfStopsMidCatchUp) {
    counter->stopAfter = 3;
    counter->invokeRepeating("TickUntilStopped", 0, 0.01f);
    frames(2, 0.125f);
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_FALSE(counter->isInvoking("TickUntilStopped"));
}

TEST_F(CallsTest, OneShotCallIsPendingUntilItFires) {
    counter->invoke("Fire", 0.25f);
    EXPECT_TRUE(counter->isInvoking("Fire"));
    engine.runFrame(0.125f);
    EXPECT_TRUE(counter->isInvoking("Fire"));
    EXPECT_EQ(counter->fires, 0);
    // The second frame brings the time to exactly 0.25 s, and a call due at that very moment
    // fires.
    engine.runFrame(0.125f);
    EXPECT_EQ(counter->fires, 1);
    EXPECT_FALSE(counter->isInvoking("Fire"));
}

TEST_F(CallsTest, CallsOutliveDeactivationButNotDestruction) {
    counter->invokeRepeating("Tick", 0.125f, 0.125f);
    counter->gameObject().setActive(false);
    frames(2, 0.125f);
    EXPECT_EQ(counter->ticks, 2);
    // Switched on again first, so that destruction alone explains why the calls end.
    counter->gameObject().setActive(true);
    engine.destroy(&counter->gameObject());
    // The calls are gone as soon as destroy returns. This is the last use of the pointer, because
    // the frames that follow may free the component.
    EXPECT_FALSE(counter->isInvoking("Tick"));
    frames(2, 0.125f); // a call of a freed component would be a use after free
}

TEST_F(CallsTest, CallOfAnUnknownMethodIsLoggedAndDoesNothing) {
    // Capturing starts before the first bad call, so the messages of invoke, invokeRepeating and
    // sendMessage all land in the same text.
    tp::test_support::CapturedLog logged;
    counter->invoke("Missing", 0);
    counter->invokeRepeating("Missing", 0, 0.1f);
    EXPECT_FALSE(counter->isInvoking("Missing"));
    frames(3);
    const bool received = counter->sendMessage("Missing");
    const std::string err = logged.text();
    EXPECT_FALSE(received);
    EXPECT_NE(err.find("Missing"), std::string::npos) << err;
    // The message has to give the object's path as well as the method, so that the caller can be
    // found.
    EXPECT_NE(err.find("/Host"), std::string::npos) << err;
}

TEST_F(CallsTest, SendMessageReachesEveryComponentThatDeclaresTheMethod) {
    GameObject& target = engine.createObject("Target");
    Receiver& a = target.addComponent<Receiver>();
    // Sits between the two receivers and declares none of these methods, so delivery must pass
    // over it and go on to b.
    target.addComponent<Recorder>();
    Receiver& b = target.addComponent<Receiver>();

    EXPECT_TRUE(target.sendMessage("Ping"));
    // The argument is given the exact type that Hit takes, as the text and the callback below are
    // for their methods.
    EXPECT_TRUE(target.sendMessage("Hit", int32_t{7}));
    EXPECT_TRUE(target.sendMessage("Say", std::string("hello")));
    // Each true answer adds 1 and a false one 100, so 2 means exactly two receivers answered, both
    // with true.
    int32_t answers = 0;
    EXPECT_TRUE(
        target.sendMessage("Done", BoolCallback([&](bool ok) { answers += ok ? 1 : 100; })));
    for (Receiver* r : {&a, &b}) {
        EXPECT_EQ(r->pings, 1);
        EXPECT_EQ(r->hit, 7);
        EXPECT_EQ(r->said, "hello");
    }
    EXPECT_EQ(answers, 2);

    // Only the component is destroyed, not its object, so a can still send and b must be skipped
    // from this moment on.
    engine.destroy(&b);
    EXPECT_TRUE(a.sendMessage("Ping")) << "a component sends to its own object";
    EXPECT_EQ(a.pings, 2);
    EXPECT_EQ(b.pings, 1) << "a destroyed component hears nothing";

    // The result tells whether anyone took the message, so false here means that no component on
    // Host declares Ping.
    EXPECT_FALSE(host->sendMessage("Ping")) << "Host has no receiver";
}

} // namespace
} // namespace tp::core_tests
