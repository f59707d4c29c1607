// The headless driver: each script command run against the application, frame by frame.
#include <platform/core/application.h>
#include <platform/headless/driver.h>
#include <platform/headless/drop_aim.h>
#include <platform/headless/dumps.h>
#include <platform/headless/field_setter.h>
#include <platform/headless/object_paths.h>
#include <platform/headless/service_records.h>
#include <platform/prefs/preference_store.h>
#include <platform/prefs/store_files.h>
#include <platform/services/ad_outcomes.h>
#include <platform/services/application_quit.h>
#include <platform/services/headless_games_service.h>
#include <platform/services/network_reachability.h>
#include <platform/services/permission_plugin.h>
#include <platform/services/platform_messages.h>
#include <platform/services/system_language.h>
#include <platform/text/number_text.h>
#include <platform/time/clock.h>
#include <platform/time/ticks.h>

#include <cmath>
#include <fstream>
#include <iostream>

namespace tp {

namespace {

constexpr int32_t kDragSteps = 10;
// After the straight moves, the pointer is nudged until what it carries is where it should be.
constexpr int32_t kSteerSteps = 20;
// Serves two tests in dragOnto: whether the carried object moved at all, and whether it is close
// enough to the aim.
constexpr float kSteerTolerance = 0.5f; // pixels
constexpr double kWaitUntilSecondsByDefault = 60;
constexpr int64_t kLongestClockShift = kMaxScriptClockSeconds * kTicksPerSecond;

// Texts from scripts, scenes and the store need not be valid UTF-8; a bad byte shows as U+FFFD.
std::string quoted(const std::string& text) {
    // The JSON form also adds the quotes and escapes line breaks, so a message stays on one line.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Gives the stored value as the text expect-pref compares, whatever its type. A missing key gives
// "<absent>", so a script can expect that text to check that a key is not there.
std::string storedText(const PreferenceStore& prefs, const std::string& key) {
    for (const auto& [k, value] : prefs.entries()) {
        if (k != key)
            continue;
        switch (value.type) {
        case PreferenceStore::Type::Int:
            return std::to_string(value.i);
        case PreferenceStore::Type::Float:
            return formatFloat(value.f);
        case PreferenceStore::Type::String:
            return value.s;
        }
    }
    return "<absent>";
}

} // namespace

// The clock's time at construction is the base that later clock settings are counted from.
HeadlessDriver::HeadlessDriver(Application& app, PreferenceStore& prefs, ManualClock& clock)
    : app_(app), prefs_(prefs), clock_(clock), startTicks_(clock.utcNowTicks()) {}

// Returns 0 when each command and requested dump succeeded, else 1. A ScriptError thrown by a
// command is not caught here and passes to the caller.
int32_t HeadlessDriver::run(const Script& script, const DriverOptions& options) {
    // Store writes at the top of a script are the saved state the application starts from.
    size_t first = 0;
    // Stops at the first command of another kind; store writes after that run in their turn, with
    // the application already started. The index is kept so that none is applied twice.
    for (; first < script.commands.size(); ++first) {
        const auto& command = script.commands[first];
        if (command.name != "set-pref" && command.name != "delete-pref")
            break;
        applyPref(command);
    }
    // Done before start, so the initial state is already written out when the application comes
    // up.
    prefs_.flush();
    frameRunner_ = options.frameRunner;
    outputFolder_ = options.outputFolder;
    app_.start();

    for (size_t i = first; i < script.commands.size(); ++i)
        if (!execute(script.commands[i], script.file))
            return 1;

    // The extra frames come before the dumps, so the dumps show the state after them.
    if (app_.running())
        runFrames(options.extraFrames);
    if (options.dumpPrefsFile &&
        !writeFile(*options.dumpPrefsFile, dumpPrefs(prefs_), "--dump-prefs"))
        return 1;
    if (options.dumpTreeFile) {
        // The tree lives in the engine and needs a running application; the store dump above does
        // not.
        if (!app_.running())
            return fail("--dump-tree", "the application has quit");
        if (!writeFile(*options.dumpTreeFile, dumpTree(app_.engine()), "--dump-tree"))
            return 1;
    }
    // Comes last because dumpTree still needs the live engine.
    app_.quit();
    return 0;
}

// Reads args and dereferences the parsed numbers without a test: the command must already have
// been checked for its argument count and number format.
void HeadlessDriver::applyPref(const ScriptCommand& command) {
    const std::string& key = command.args[0];
    if (command.name == "delete-pref") {
        prefs_.deleteKey(key);
        return;
    }
    const std::string& type = command.args[1];
    const std::string& value = command.args[2];
    if (type == "int")
        prefs_.setInt(key, *parseInt32(value));
    else if (type == "float")
        prefs_.setFloat(key, *parseFloat(value));
    else
        prefs_.setString(key, value);
}

// Runs up to count frames, stopping early if the application ends; a count of 0 or less does
// nothing. Paused frames still count and move the clock, so "wait" during a pause lets time pass
// without running the game.
void HeadlessDriver::runFrames(int64_t count) {
    for (int64_t i = 0; i < count && app_.running(); ++i) {
        // Counted before the clock is set, so the first frame already sees 1/60 s gone; frame 90
        // is 1.5 s after the start, plus any shift.
        ++framesRun_;
        // Exact ticks from the frame count: no drift from adding 1/60 s again and again.
        clock_.setUtcTicks(startTicks_ + clockShiftTicks_ + framesRun_ * kTicksPerSecond / 60);
        // A backgrounded game gets no frames: its rounds and timers stand still.
        if (paused_)
            continue;
        // The frame runner, when given, replaces the plain engine frame. Its false becomes a quit
        // request, handled just below in the same way as the game's own.
        if (!frameRunner_)
            app_.engine().runFrame(kFrameTime);
        else if (!frameRunner_(app_.engine(), kFrameTime))
            ApplicationQuit::Quit();
        // The game asked to leave (the exit question's YES): the run ends as a quit would.
        if (ApplicationQuit::requested()) {
            // Cleared so that the request does not also end the application after a later restart.
            ApplicationQuit::clear();
            app_.quit();
        }
    }
}

// The action is PointerAction's number; callers here pass 0 to press, 1 to move and 2 to release.
// The frame run afterwards gives each queued action a frame of its own.
void HeadlessDriver::pointer(int32_t action, float x, float y) {
    app_.engine().input().queuePointer(static_cast<PointerAction>(action), {x, y});
    runFrames(1);
}

void HeadlessDriver::tapAt(Vec2 at) {
    pointer(0, at.x, at.y);
    // The frame of the press may have ended the application, and then there is no one to release
    // to.
    if (app_.running())
        pointer(2, at.x, at.y);
}

// Press and release fall in separate frames, so the game can see the key held for one frame.
void HeadlessDriver::pressKey(const std::string& key) {
    app_.engine().input().queueKey(key, true);
    runFrames(1);
    if (app_.running()) {
        app_.engine().input().queueKey(key, false);
        runFrames(1);
    }
}

GameObject* HeadlessDriver::objectAt(const std::string& path) const {
    return objectAtPath(app_.engine(), path);
}

// Polls once per frame until the condition holds, failing on timeout or when the application
// quits.
bool HeadlessDriver::waitUntil(const ScriptCommand& command, const std::string& where) {
    const std::string& path = command.args[0];
    const WaitCondition condition = *parseWaitCondition(command.args[1]);
    const double seconds =
        command.args.size() > 2 ? *parseDouble(command.args[2]) : kWaitUntilSecondsByDefault;
    // Seconds become whole frames: 0.5 gives 30, and the default 60 gives 3600.
    const int64_t frames = std::llround(seconds * 60.0);
    const char* state = condition == WaitCondition::Exists   ? "there"
                        : condition == WaitCondition::Absent ? "gone"
                                                             : command.args[1].c_str();
    auto holds = [&] {
        // Looked up afresh at each check, as the object may be created or destroyed while waiting.
        const GameObject* object = objectAt(path);
        switch (condition) {
        case WaitCondition::Active:
            return object && object->activeInHierarchy();
        case WaitCondition::Inactive:
            // An object that does not exist counts as inactive; "exists" and "absent" tell the two
            // cases apart.
            return !object || !object->activeInHierarchy();
        case WaitCondition::Exists:
            return object != nullptr;
        case WaitCondition::Absent:
            return object == nullptr;
        }
        return false;
    };
    // Checks before running a frame, so a condition that already holds costs none, and a wait of 0
    // seconds checks exactly once. With 30 frames allowed there are up to 31 checks.
    for (int64_t frame = 0;; ++frame) {
        // Must come before holds(), which looks the object up in the engine.
        if (!app_.running())
            return fail(where, "the application quit before " + quoted(path) + " was " + state);
        if (holds())
            return true;
        if (frame == frames)
            return fail(where, quoted(path) + " was not " + state + " within " +
                                   formatDouble(seconds) + " s");
        runFrames(1);
    }
}

// Takes up to 12 frames: press, ten even moves, release. From x = 0 to x = 100 the moves land on
// 10, 20 and so on up to 100.
void HeadlessDriver::drag(Vec2 from, Vec2 to) {
    pointer(0, from.x, from.y);
    for (int32_t step = 1; step <= kDragSteps && app_.running(); ++step) {
        const Vec2 p = from + (to - from) * (static_cast<float>(step) / kDragSteps);
        pointer(1, p.x, p.y);
    }
    if (app_.running())
        pointer(2, to.x, to.y);
}

// Drags one object onto another in three stages: press on the carried object, ten moves towards
// the aim, then small corrections by where the object really shows. True means the gesture was
// made, not that the game accepted the drop; the script has to check that itself.
bool HeadlessDriver::dragOnto(const ScriptCommand& command, const std::string& where) {
    Engine& engine = app_.engine();
    const std::string& carriedPath = command.args[0];
    const std::string& targetPath = command.args[1];
    GameObject* carriedFound = objectAt(carriedPath);
    GameObject* targetFound = objectAt(targetPath);
    if (!carriedFound || !targetFound)
        return fail(where, "no object at " + quoted(carriedFound ? targetPath : carriedPath));
    GameObject& carried = *carriedFound;
    GameObject& target = *targetFound;
    const auto start = engine.screenPointOf(carried);
    if (!start)
        return fail(where, quoted(carriedPath) + " is not on screen");
    // The game may destroy either object during the frames run below. The handles let aim()
    // notice, so the plain references are used only right after it has succeeded.
    const Handle<GameObject> carriedAlive(&carried), targetAlive(&target);
    auto aim = [&]() -> std::optional<DropAim> {
        if (!carriedAlive || !targetAlive)
            return std::nullopt;
        return dropAim(engine, carried, target);
    };
    // Tested before the press, so a failure here leaves no pointer held down.
    if (!aim())
        return fail(where, quoted(targetPath) + " is not on screen");

    pointer(0, start->x, start->y);
    Vec2 at = *start;
    for (int32_t step = 1; step <= kDragSteps && app_.running(); ++step) {
        // The aim is worked out again for each step, because the target or the view may move
        // during the drag.
        const auto goal = aim();
        if (!goal)
            break;
        // Measured from the start and not from the last position: step 3 is 30% of the way to the
        // present aim, and step 10 lands on it even if it has moved.
        at = *start + (goal->point - *start) * (static_cast<float>(step) / kDragSteps);
        pointer(1, at.x, at.y);
    }
    // What the pointer carries need not sit under it (a lifted unit floats nearer the camera
    // than the pointer's spot on the ground): nudge the pointer until it shows at the aim.
    for (int32_t step = 0; step < kSteerSteps && app_.running(); ++step) {
        const auto goal = aim();
        if (!goal || !goal->steersCarried)
            break;
        // Where the object shows after the last frame; each round corrects by what the previous
        // move really did.
        const auto shown = engine.screenPointOf(carried);
        if (!shown)
            break;
        // It did not move with the pointer at all: there is nothing to steer.
        if (glm::length(*shown - *start) < kSteerTolerance)
            break;
        // The remaining error is added to the pointer's position: with the object at (200, 300)
        // and the aim at (210, 300), the pointer goes 10 pixels right. If the object moves by a
        // different amount, the next round corrects the rest.
        const Vec2 off = goal->point - *shown;
        if (glm::length(off) < kSteerTolerance)
            break;
        // Keeps the pointer on the screen when the correction would carry it past an edge.
        at = glm::clamp(at + off, Vec2(0, 0),
                        Vec2(engine.input().screenWidth(), engine.input().screenHeight()));
        pointer(1, at.x, at.y);
    }
    // Also reached when the aim was lost on the way, so the pointer is released where it last was
    // and does not stay down for later commands.
    if (app_.running())
        pointer(2, at.x, at.y);
    return true;
}

// The result is always false, so callers can report and fail in one expression, as in "ok ||
// fail(...)".
bool HeadlessDriver::fail(const std::string& where, const std::string& message) const {
    std::cerr << where << ": " << message << '\n';
    return false;
}

bool HeadlessDriver::ensureRunning(const std::string& where) const {
    return app_.running() || fail(where, "the application has quit (use restart)");
}

bool HeadlessDriver::writeFile(const std::filesystem::path& file, const std::string& text,
                               const std::string& where) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, because buffered text may reach the disk only now and a full disk
    // would show only here.
    out.close();
    return out.good() || fail(where, "cannot write " + file.string());
}

// Relative names go under the output folder when there is one: "a.png" with folder "out" becomes
// "out/a.png". Absolute names stay as they are.
std::filesystem::path HeadlessDriver::outputOf(const std::string& file) const {
    const std::filesystem::path path(file);
    return path.is_absolute() || outputFolder_.empty() ? path : outputFolder_ / path;
}

// Runs one command; false means it failed and was reported. Commands handled before the
// ensureRunning check further down also work after the application has quit, such as restart or
// expect-pref; those after it use the engine. Arguments are parsed without tests, so the script
// must have been checked beforehand.
bool HeadlessDriver::execute(const ScriptCommand& command, const std::string& file) {
    // Starts each message with its place, for example "play.txt:12: tap".
    const std::string where = file + ":" + std::to_string(command.line) + ": " + command.name;
    const auto& name = command.name;
    const auto& args = command.args;
    auto number = [&](size_t i) { return static_cast<float>(*parseDouble(args[i])); };

    if (name == "restart") {
        // The new run is not paused, but the frame count and clock shift stay, so time does not
        // jump back on a restart.
        paused_ = false;
        app_.restart();
        return true;
    }
    if (name == "clock") {
        // Each step is at most a century (the script check), so the sum cannot overflow.
        const int64_t shifted =
            clockShiftTicks_ +
            static_cast<int64_t>(std::llround(*parseDouble(args[0]) * kTicksPerSecond));
        // The limit is on the sum of all shifts, not on one command: 3600 followed by -600 leaves
        // a shift of 3000 seconds.
        if (std::llabs(shifted) > kLongestClockShift)
            return fail(where, "the clock would move more than a century from its start");
        clockShiftTicks_ = shifted;
        // Set at once, by the same formula as in runFrames, so the new time holds even before
        // another frame runs.
        clock_.setUtcTicks(startTicks_ + clockShiftTicks_ + framesRun_ * kTicksPerSecond / 60);
        return true;
    }
    if (name == "lang") {
        setSystemLanguageCode(args[0]);
        return true;
    }
    if (name == "ad") {
        ScriptedAdOutcomes::instance().push(*parseAdOutcome(args[0]));
        return true;
    }
    if (name == "set-pref" || name == "delete-pref") {
        applyPref(command);
        return true;
    }
    if (name == "expect-pref") {
        const std::string found = storedText(prefs_, args[0]);
        return found == args[1] || fail(where, quoted(args[0]) + ": wanted " + quoted(args[1]) +
                                                   ", found " + quoted(found));
    }
    // Both commands have their output file as the last argument. The test uses the resolved path,
    // the one that would be written.
    if ((name == "dump" || name == "screenshot") &&
        isStoreFile(outputOf(args.back()), prefs_.path()))
        throw ScriptError(where + ": \"" + args.back() +
                          "\" is the store's own file; writing it would destroy the saves");
    if (name == "dump") {
        if (args[0] == "prefs")
            return writeFile(outputOf(args[1]), dumpPrefs(prefs_), where);
        if (args[0] == "services")
            return writeFile(outputOf(args[1]), dumpServices(), where);
        // Only the tree dump needs a running application; the store and services dumps above work
        // after a quit.
        return ensureRunning(where) && writeFile(outputOf(args[1]), dumpTree(app_.engine()), where);
    }
    if (name == "net") {
        setNetworkReachability(args[0] == "offline"
                                   ? NetworkReachability::NotReachable
                                   : NetworkReachability::ReachableViaLocalAreaNetwork);
        return true;
    }
    if (name == "games") {
        HeadlessGamesService* games = headlessGamesService();
        if (!games)
            return fail(where, "the games service is not the headless stand-in");
        games->answerSignIn(args[1] == "ok");
        return true;
    }
    if (name == "permission") {
        HeadlessPermissionPlugin* plugin = headlessPermissionPlugin();
        if (!plugin)
            return fail(where, "the permission plug-in is not the headless stand-in");
        plugin->answerNext(*parsePermissionAnswer(args[0]));
        return true;
    }
    if (name == "expect-sent") {
        const int64_t found = countSent(args[0], args[1]);
        return found == *parseInt32(args[2]) ||
               fail(where, args[0] + " " + quoted(args[1]) + ": wanted " + args[2] +
                               " sent, found " + std::to_string(found));
    }

    // From here on each command needs the engine, which is fetched only after this check.
    if (!ensureRunning(where))
        return false;
    Engine& engine = app_.engine();

    if (name == "wait") {
        // Rounded to whole frames: 0.25 s is 15.
        runFrames(std::llround(*parseDouble(args[0]) * 60.0));
    } else if (name == "frames") {
        runFrames(*parseInt32(args[0]));
    } else if (name == "down" || name == "move" || name == "up") {
        const int32_t action = name == "down" ? 0 : name == "move" ? 1 : 2;
        pointer(action, number(0), number(1));
    } else if (name == "tap") {
        tapAt({number(0), number(1)});
    } else if (name == "wait-until") {
        return waitUntil(command, where);
    } else if (name == "click") {
        // Taps the point where the object shows on screen; whether that object is what receives
        // the tap is up to the game.
        GameObject* object = objectAt(args[0]);
        if (!object)
            return fail(where, "no object at " + quoted(args[0]));
        const auto point = engine.screenPointOf(*object);
        if (!point)
            return fail(where, quoted(args[0]) + " is not on screen");
        tapAt(*point);
    } else if (name == "drag" && args.size() == 4) {
        // Four arguments are two points in pixels; otherwise the arguments are object paths,
        // handled by dragOnto.
        drag({number(0), number(1)}, {number(2), number(3)});
    } else if (name == "drag") {
        return dragOnto(command, where);
    } else if (name == "set-field") {
        GameObject* object = objectAt(args[0]);
        if (!object)
            return fail(where, "no object at " + quoted(args[0]));
        std::string problem;
        try {
            if (!setDeclaredField(*object, args[1], args[2], problem))
                return fail(where, quoted(args[0]) + ": " + problem);
        } catch (const ScriptError& e) {
            // Thrown again with the command's place in front, which the inner error does not
            // carry.
            throw ScriptError(where + ": " + e.what());
        }
    } else if (name == "back") {
        pressKey("escape");
    } else if (name == "key") {
        pressKey(args[0]);
    } else if (name == "plugin-message") {
        // As a plug-in sends it: delivered between frames, so one frame runs.
        PlatformMessages::instance().post(args[0], args[1], args[2]);
        runFrames(1);
    } else if (name == "pause" || name == "resume") {
        // The flag makes runFrames skip the engine, while the call below tells the engine itself.
        // No frame runs for the command.
        paused_ = name == "pause";
        engine.applicationPause(paused_);
    } else if (name == "quit") {
        // The script goes on after this; a later restart can bring the application back.
        app_.quit();
    } else if (name == "expect-text") {
        GameObject* object = objectAt(args[0]);
        if (!object)
            return fail(where, "no object at " + quoted(args[0]));
        // The first living component that shows text decides the result; later ones are not looked
        // at.
        for (const auto& component : object->components())
            if (auto* text = dynamic_cast<const ShowsText*>(component.get());
                text && component->isAlive()) {
                const std::string found = text->shownText();
                return found == args[1] ||
                       fail(where, quoted(args[0]) + ": wanted " + quoted(args[1]) + ", found " +
                                       quoted(found));
            }
        return fail(where, quoted(args[0]) + " shows no text");
    } else if (name == "expect-active") {
        GameObject* object = objectAt(args[0]);
        const bool wanted = args[1] == "true";
        // A missing object counts as not active, so expecting "false" passes for it; the failure
        // message says "no object" when "true" was wanted.
        const bool found = object && object->activeInHierarchy();
        if (found != wanted)
            return fail(where, quoted(args[0]) + ": wanted " + args[1] + ", found " +
                                   (object ? (found ? "true" : "false") : "no object"));
    } else if (name == "screenshot") {
        ScreenCapturer* capturer = engine.screenCapturer();
        if (!capturer)
            return fail(where, "needs the renderer, which a headless run has not: run the "
                               "script without --headless");
        if (!capturer->savePng(outputOf(args[0])))
            return fail(where, "cannot write " + outputOf(args[0]).string());
    }
    return true;
}

} // namespace tp
