#include <platform/core/application.h>
#include <platform/headless/driver.h>
#include <platform/headless/dumps.h>
#include <platform/prefs/preference_store.h>
#include <platform/services/ad_outcomes.h>
#include <platform/services/application_quit.h>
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
constexpr int64_t kLongestClockShift = kMaxScriptClockSeconds * kTicksPerSecond;

// Texts from scripts, scenes and the store need not be valid UTF-8; a bad byte shows as U+FFFD.
std::string quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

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

HeadlessDriver::HeadlessDriver(Application& app, PreferenceStore& prefs, ManualClock& clock)
    : app_(app), prefs_(prefs), clock_(clock), startTicks_(clock.utcNowTicks()) {}

int32_t HeadlessDriver::run(const Script& script, const DriverOptions& options) {
    // Store writes at the top of a script are the saved state the application starts from.
    size_t first = 0;
    for (; first < script.commands.size(); ++first) {
        const auto& command = script.commands[first];
        if (command.name != "set-pref" && command.name != "delete-pref")
            break;
        applyPref(command);
    }
    prefs_.flush();
    app_.start();

    for (size_t i = first; i < script.commands.size(); ++i)
        if (!execute(script.commands[i], script.file))
            return 1;

    if (app_.running())
        runFrames(options.extraFrames);
    if (options.dumpPrefsFile &&
        !writeFile(*options.dumpPrefsFile, dumpPrefs(prefs_), "--dump-prefs"))
        return 1;
    if (options.dumpTreeFile) {
        if (!app_.running())
            return fail("--dump-tree", "the application has quit");
        if (!writeFile(*options.dumpTreeFile, dumpTree(app_.engine()), "--dump-tree"))
            return 1;
    }
    app_.quit();
    return 0;
}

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

void HeadlessDriver::runFrames(int64_t count) {
    for (int64_t i = 0; i < count && app_.running(); ++i) {
        ++framesRun_;
        // Exact ticks from the frame count: no drift from adding 1/60 s again and again.
        clock_.setUtcTicks(startTicks_ + clockShiftTicks_ + framesRun_ * kTicksPerSecond / 60);
        app_.engine().runFrame(kFrameTime);
        // The game asked to leave (the exit question's YES): the run ends as a quit would.
        if (ApplicationQuit::requested()) {
            ApplicationQuit::clear();
            app_.quit();
        }
    }
}

void HeadlessDriver::pointer(int32_t action, float x, float y) {
    app_.engine().input().queuePointer(static_cast<PointerAction>(action), {x, y});
    runFrames(1);
}

void HeadlessDriver::pressKey(const std::string& key) {
    app_.engine().input().queueKey(key, true);
    runFrames(1);
    if (app_.running()) {
        app_.engine().input().queueKey(key, false);
        runFrames(1);
    }
}

GameObject* HeadlessDriver::objectAt(const std::string& path) const {
    if (!path.starts_with('/'))
        return nullptr;
    const std::string_view rest = std::string_view(path).substr(1);
    const size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    for (GameObject* root : app_.engine().roots()) {
        if (root->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (GameObject* found = root->find(rest.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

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
    out.close();
    return out.good() || fail(where, "cannot write " + file.string());
}

bool HeadlessDriver::execute(const ScriptCommand& command, const std::string& file) {
    const std::string where = file + ":" + std::to_string(command.line) + ": " + command.name;
    const auto& name = command.name;
    const auto& args = command.args;
    auto number = [&](size_t i) { return static_cast<float>(*parseDouble(args[i])); };

    if (name == "restart") {
        app_.restart();
        return true;
    }
    if (name == "clock") {
        // Each step is at most a century (the script check), so the sum cannot overflow.
        const int64_t shifted =
            clockShiftTicks_ +
            static_cast<int64_t>(std::llround(*parseDouble(args[0]) * kTicksPerSecond));
        if (std::llabs(shifted) > kLongestClockShift)
            return fail(where, "the clock would move more than a century from its start");
        clockShiftTicks_ = shifted;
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
    if (name == "dump") {
        if (args[0] == "prefs")
            return writeFile(args[1], dumpPrefs(prefs_), where);
        return ensureRunning(where) && writeFile(args[1], dumpTree(app_.engine()), where);
    }

    if (!ensureRunning(where))
        return false;
    Engine& engine = app_.engine();

    if (name == "wait") {
        runFrames(std::llround(*parseDouble(args[0]) * 60.0));
    } else if (name == "frames") {
        runFrames(*parseInt32(args[0]));
    } else if (name == "down" || name == "move" || name == "up") {
        const int32_t action = name == "down" ? 0 : name == "move" ? 1 : 2;
        pointer(action, number(0), number(1));
    } else if (name == "tap") {
        pointer(0, number(0), number(1));
        if (app_.running())
            pointer(2, number(0), number(1));
    } else if (name == "click" || name == "drag") {
        std::vector<Vec2> points;
        for (const auto& path : args) {
            GameObject* object = objectAt(path);
            if (!object)
                return fail(where, "no object at " + quoted(path));
            auto point = engine.screenPointOf(*object);
            if (!point)
                return fail(where, quoted(path) + " is not on screen");
            points.push_back(*point);
        }
        pointer(0, points.front().x, points.front().y);
        if (name == "drag") {
            for (int32_t step = 1; step <= kDragSteps && app_.running(); ++step) {
                const float t = static_cast<float>(step) / kDragSteps;
                const Vec2 p = points[0] + (points[1] - points[0]) * t;
                pointer(1, p.x, p.y);
            }
        }
        if (app_.running())
            pointer(2, points.back().x, points.back().y);
    } else if (name == "back") {
        pressKey("escape");
    } else if (name == "key") {
        pressKey(args[0]);
    } else if (name == "pause") {
        engine.applicationPause(true);
    } else if (name == "resume") {
        engine.applicationPause(false);
    } else if (name == "quit") {
        app_.quit();
    } else if (name == "expect-text") {
        GameObject* object = objectAt(args[0]);
        if (!object)
            return fail(where, "no object at " + quoted(args[0]));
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
        const bool found = object && object->activeInHierarchy();
        if (found != wanted)
            return fail(where, quoted(args[0]) + ": wanted " + args[1] + ", found " +
                                   (object ? (found ? "true" : "false") : "no object"));
    } else if (name == "screenshot") {
        ScreenCapturer* capturer = engine.screenCapturer();
        if (!capturer) {
            std::cerr << where << ": no renderer runs headless; no screenshot written\n";
        } else if (!capturer->savePng(args[0])) {
            return fail(where, "cannot write " + args[0]);
        }
    }
    return true;
}

} // namespace tp
