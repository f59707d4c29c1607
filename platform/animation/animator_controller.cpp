// Reading an animator controller from JSON, sampling its curves, and its name hashes.
#include <platform/animation/animator_controller.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

namespace tp {

// Turns controller JSON into an AnimatorController in which transitions and conditions refer to
// states and parameters by vector index, and gives the hash and curve sampling used on the result.
// loadAnimatorController reads the JSON and hands it to parseAnimatorController, which runs one
// ControllerParser over it. The parser fills a single controller in a fixed order, parameters,
// then states, then transitions, because the later parts look names up in the earlier ones. The
// first problem throws ContentError, so a caller gets either a complete controller or none. The
// find methods serve both the parser, on a half-built controller, and users of the finished one.
int32_t animatorNameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise widen
        // to 0xFFFFFFC3 and flip the upper 24 bits too, giving another hash than on platforms with
        // unsigned char.
        hash ^= static_cast<uint8_t>(c);
        // Unsigned arithmetic wraps modulo 2^32, which the hash relies on; the same overflow in a
        // signed type would be undefined.
        hash *= 16777619u;
    }
    // Keeps the bits and rereads them as signed, so upper-half hashes are negative: "a" hashes to
    // 0xE40C292C, returned as -468965076.
    return static_cast<int32_t>(hash);
}

// Holds the first value before the first key and the last value from the last key on; between them
// it finds the two neighbouring keys. With keys (0, 1) and (0.5, 2), time 0.25 gives 1.5 when
// linear and 1 when stepped.
float AnimationCurve::sample(float clipTime) const {
    if (keys.empty())
        return 0;
    // This and the next check leave only times strictly between the first and last key, so both
    // neighbours exist below. A curve with a single key always returns here or at the next check.
    if (clipTime <= keys.front().first)
        return keys.front().second;
    if (clipTime >= keys.back().first)
        return keys.back().second;
    // Finds the first key strictly later than clipTime, so a time exactly on a key makes that key
    // the earlier neighbour and a step curve switches right at the key.
    auto after = std::upper_bound(keys.begin(), keys.end(), clipTime,
                                  [](float t, const auto& key) { return t < key.first; });
    auto before = after - 1;
    if (interpolation == Interpolation::Step)
        return before->second;
    // The parser accepts only strictly rising key times, so the divisor is above zero.
    const float f = (clipTime - before->first) / (after->first - before->first);
    return before->second + (after->second - before->second) * f;
}

// Linear scan that returns a position in the vector, the form AnimatorCondition stores. Reordering
// parameters after parsing would point conditions at the wrong entry.
int32_t AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

// At most one parameter can match in a parsed controller, since the parser refuses two names with
// the same hash.
int32_t AnimatorController::findParameter(int32_t hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash)
            return static_cast<int32_t>(i);
    return -1;
}

// The -1 for a missing state is the same number as AnimatorTransition::kAnyState, so a result must
// be checked before it is stored as a transition's start.
int32_t AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

namespace {

// Walks the controller's JSON, failing with the file and the path of the field at fault.
class ControllerParser {
public:
    explicit ControllerParser(std::string file) : file_(std::move(file)) {}

    // Call once per parser, since the result is moved out at the end. The order of the steps below
    // is fixed by the lookups, not by the order of keys in the JSON.
    AnimatorController parse(const Json& root) {
        requireObject(root, "", {"parameters", "defaultState", "states", "transitions"});
        if (root.contains("parameters"))
            parseParameters(root["parameters"]);
        if (!root.contains("states"))
            fail("states", "a controller needs at least one state");
        parseStates(root["states"]);
        // When the key is absent defaultState stays 0, the first state, which exists because
        // parseStates refuses an empty list.
        if (root.contains("defaultState")) {
            const std::string name = text(root["defaultState"], "defaultState");
            out_.defaultState = out_.findState(name);
            if (out_.defaultState < 0)
                fail("defaultState", "no state named \"" + name + "\"");
        }
        if (root.contains("transitions"))
            parseTransitions(root["transitions"]);
        return std::move(out_);
    }

private:
    // Never returns, so the code after a failed check may rely on what was checked. The lookups by
    // key need this: reading a missing key from a const Json has no defined result, hence the
    // contains test before each one.
    [[noreturn]] void fail(const std::string& field, const std::string& message) const {
        throw ContentError(file_, "", field, message);
    }

    // The root's path is empty, so its keys get no leading dot. Together with at this builds paths
    // such as states[2].events[0].time.
    static std::string join(const std::string& base, const std::string& key) {
        return base.empty() ? key : base + "." + key;
    }
    static std::string at(const std::string& base, size_t index) {
        return base + "[" + std::to_string(index) + "]";
    }

    // Refuses keys outside the list, so a misspelt optional key is an error instead of a silently
    // used default. Required keys are not checked here; the callers test for those.
    void requireObject(const Json& j, const std::string& where,
                       std::initializer_list<std::string_view> keys) const {
        if (!j.is_object())
            fail(where, "expected an object, found " + j.dump());
        for (const auto& [key, value] : j.items()) {
            (void)value;
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                fail(join(where, key), "unknown key");
        }
    }
    // Returns the same reference it was given, so the result lives only as long as the caller's
    // document.
    const Json& array(const Json& j, const std::string& where) const {
        if (!j.is_array())
            fail(where, "expected a list, found " + j.dump());
        return j;
    }
    std::string text(const Json& j, const std::string& where) const {
        if (!j.is_string() || j.get<std::string>().empty())
            fail(where, "expected a non-empty string, found " + j.dump());
        return j.get<std::string>();
    }
    // Accepts whole and fractional JSON numbers. The bound of 1e30 is far below the largest float,
    // about 3.4e38, so the narrowing cast stays finite, as do differences between two accepted
    // values. Callers make their range checks on the float that comes back.
    float number(const Json& j, const std::string& where) const {
        if (!j.is_number())
            fail(where, "expected a number, found " + j.dump());
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 1e30)
            fail(where, "number out of range: " + j.dump());
        return static_cast<float>(value);
    }
    // Goes by how the number is stored in the JSON, so 2.0 is refused although its value is whole.
    int32_t whole(const Json& j, const std::string& where) const {
        if (!j.is_number_integer())
            fail(where, "expected a whole number, found " + j.dump());
        // Unsigned values are compared as uint64_t before any signed read. Otherwise
        // 18446744073709551615 would be read as -1 and pass the range check.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > INT32_MAX
                                   : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX))
            fail(where, "number out of range: " + j.dump());
        return static_cast<int32_t>(j.get<int64_t>());
    }
    bool flag(const Json& j, const std::string& where) const {
        if (!j.is_boolean())
            fail(where, "expected true or false, found " + j.dump());
        return j.get<bool>();
    }

    void parseParameters(const Json& list) {
        array(list, "parameters");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = at("parameters", i);
            const Json& entry = list[i];
            requireObject(entry, where, {"name", "type", "default"});
            if (!entry.contains("name"))
                fail(join(where, "name"), "missing");
            AnimatorParameter p;
            p.name = text(entry["name"], join(where, "name"));
            // Searches only the parameters added so far, which is enough to catch a repeat at its
            // second occurrence. It runs before the hash check because equal names also have equal
            // hashes, and this message is the clearer one.
            if (out_.findParameter(p.name) >= 0)
                fail(join(where, "name"), "a second parameter named \"" + p.name + "\"");
            p.hash = animatorNameHash(p.name);
            // Two different names with one hash would make lookup by hash ambiguous, as the scan
            // would find only the earlier one. The content is refused instead, naming both
            // parameters.
            if (int32_t other = out_.findParameter(p.hash); other >= 0)
                fail(join(where, "name"), "\"" + p.name + "\" has the hash of \"" +
                                              out_.parameters[static_cast<size_t>(other)].name +
                                              "\"");
            if (!entry.contains("type"))
                fail(join(where, "type"), "missing");
            const std::string type = text(entry["type"], join(where, "type"));
            const std::string defaultAt = join(where, "default");
            const bool hasDefault = entry.contains("default");
            // Each branch fills only the member of initial that belongs to the type; with no
            // default given, the members keep their false or zero.
            if (type == "bool") {
                p.type = AnimatorParameterType::Bool;
                if (hasDefault)
                    p.initial.boolean = flag(entry["default"], defaultAt);
            } else if (type == "trigger") {
                p.type = AnimatorParameterType::Trigger;
                if (hasDefault)
                    fail(defaultAt, "a trigger has no default");
            } else if (type == "int") {
                p.type = AnimatorParameterType::Int;
                if (hasDefault)
                    p.initial.integer = whole(entry["default"], defaultAt);
            } else if (type == "float") {
                p.type = AnimatorParameterType::Float;
                if (hasDefault)
                    p.initial.number = number(entry["default"], defaultAt);
            } else {
                fail(join(where, "type"),
                     "\"" + type + "\" is not one of bool, trigger, int, float");
            }
            out_.parameters.push_back(std::move(p));
        }
    }

    void parseStates(const Json& list) {
        array(list, "states");
        if (list.empty())
            fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = at("states", i);
            const Json& entry = list[i];
            requireObject(entry, where, {"name", "length", "speed", "loop", "events", "curves"});
            AnimatorState s;
            if (!entry.contains("name"))
                fail(join(where, "name"), "missing");
            s.name = text(entry["name"], join(where, "name"));
            // stateNamed reads this name as the any-state marker, so a real state called that
            // could never be the target of a transition.
            if (s.name == AnimatorController::kAnyStateName)
                fail(join(where, "name"), "\"any state\" is reserved for transitions");
            if (out_.findState(s.name) >= 0)
                fail(join(where, "name"), "a second state named \"" + s.name + "\"");
            if (!entry.contains("length"))
                fail(join(where, "length"), "missing");
            // Read before events and curves, whose times are checked against it.
            s.length = number(entry["length"], join(where, "length"));
            // Tested after narrowing to float, so a tiny length such as 1e-60 that rounds to 0 is
            // refused as well.
            if (!(s.length > 0))
                fail(join(where, "length"), "the clip length must be above 0");
            if (entry.contains("speed")) {
                s.speed = number(entry["speed"], join(where, "speed"));
                // Zero is accepted; only negative speeds are refused.
                if (s.speed < 0)
                    fail(join(where, "speed"), "the speed must not be negative");
            }
            if (entry.contains("loop"))
                s.loop = flag(entry["loop"], join(where, "loop"));
            if (entry.contains("events"))
                parseEvents(entry["events"], join(where, "events"), s);
            if (entry.contains("curves"))
                parseCurves(entry["curves"], join(where, "curves"), s);
            // Added only once fully read, so the duplicate check above never compares a state with
            // itself.
            out_.states.push_back(std::move(s));
        }
    }

    // Needs state.length to be set already. Appends the events in content order, then sorts them
    // by time.
    void parseEvents(const Json& list, const std::string& base, AnimatorState& state) {
        array(list, base);
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = at(base, i);
            const Json& entry = list[i];
            requireObject(entry, where, {"time", "method", "int", "float", "string"});
            AnimationEvent e;
            if (!entry.contains("time"))
                fail(join(where, "time"), "missing");
            e.time = number(entry["time"], join(where, "time"));
            // Both ends are included, so an event may sit at 0 or exactly at the clip's length.
            // Both sides are floats narrowed the same way, so equal numbers in the JSON compare
            // equal here.
            if (e.time < 0 || e.time > state.length)
                fail(join(where, "time"),
                     "outside the clip (0 to " + Json(state.length).dump() + " s)");
            if (!entry.contains("method"))
                fail(join(where, "method"), "missing");
            e.method = text(entry["method"], join(where, "method"));
            // Counts the argument keys present. Each one overwrites e.argument, and the check
            // after them refuses more than one, so an event that is kept holds its single argument
            // or none.
            int32_t arguments = 0;
            if (entry.contains("int")) {
                e.argument = whole(entry["int"], join(where, "int"));
                ++arguments;
            }
            if (entry.contains("float")) {
                e.argument = number(entry["float"], join(where, "float"));
                ++arguments;
            }
            if (entry.contains("string")) {
                // Unlike text, this lets an empty string through, since it is a valid argument.
                if (!entry["string"].is_string())
                    fail(join(where, "string"),
                         "expected a string, found " + entry["string"].dump());
                e.argument = entry["string"].get<std::string>();
                ++arguments;
            }
            if (arguments > 1)
                fail(where, "an event takes one argument at most (int, float or string)");
            state.events.push_back(std::move(e));
        }
        // Stable, so events at the same time keep their content order: times 0.5, 0.2, 0.5 become
        // 0.2, then the first 0.5, then the second.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    void parseCurves(const Json& list, const std::string& base, AnimatorState& state) {
        array(list, base);
        // Component and field pairs seen in this state. The set is new for each call, so different
        // states may drive the same field, but two curves in one state cannot compete for it.
        std::set<std::pair<std::string, std::string>> written;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = at(base, i);
            const Json& entry = list[i];
            requireObject(entry, where, {"component", "field", "interpolation", "keys"});
            AnimationCurve c;
            for (const char* key : {"component", "field", "keys"})
                if (!entry.contains(key))
                    fail(join(where, key), "missing");
            c.component = text(entry["component"], join(where, "component"));
            c.field = text(entry["field"], join(where, "field"));
            if (!written.insert({c.component, c.field}).second)
                fail(join(where, "field"),
                     "a second curve for " + c.component + "." + c.field + " in this state");
            if (entry.contains("interpolation")) {
                const std::string mode = text(entry["interpolation"], join(where, "interpolation"));
                // Linear is the curve's initial mode, so "linear" needs no assignment and is only
                // kept out of the error.
                if (mode == "step")
                    c.interpolation = AnimationCurve::Interpolation::Step;
                else if (mode != "linear")
                    fail(join(where, "interpolation"),
                         "\"" + mode + "\" is not one of step, linear");
            }
            const std::string keysAt = join(where, "keys");
            const Json& keys = array(entry["keys"], keysAt);
            if (keys.empty())
                fail(keysAt, "a curve needs at least one key");
            for (size_t k = 0; k < keys.size(); ++k) {
                const std::string keyAt = at(keysAt, k);
                if (!keys[k].is_array() || keys[k].size() != 2)
                    fail(keyAt, "expected [time, value], found " + keys[k].dump());
                const float time = number(keys[k][0], keyAt);
                const float value = number(keys[k][1], keyAt);
                // The first key need not be at 0 nor the last at the clip's end, because sample
                // holds the outer values.
                if (time < 0 || time > state.length)
                    fail(keyAt, "the time is outside the clip");
                // Equal times are refused too: sample divides by the gap between neighbouring keys
                // and searches them as a sorted range.
                if (!c.keys.empty() && time <= c.keys.back().first)
                    fail(keyAt, "key times must rise");
                c.keys.emplace_back(time, value);
            }
            state.curves.push_back(std::move(c));
        }
    }

    // Turns a state name into its index. The any-state name is handled before the lookup, and a
    // failed lookup throws, so kAnyState comes back only where allowAny permits it.
    int32_t stateNamed(const Json& j, const std::string& where, bool allowAny) const {
        const std::string name = text(j, where);
        if (name == AnimatorController::kAnyStateName) {
            if (!allowAny)
                fail(where, "\"any state\" can only be where a transition starts");
            return AnimatorTransition::kAnyState;
        }
        const int32_t index = out_.findState(name);
        if (index < 0)
            fail(where, "no state named \"" + name + "\"");
        return index;
    }

    // Runs after parseStates and parseParameters, since both ends and the conditions are stored as
    // indexes. A state may appear as both from and to of one transition.
    void parseTransitions(const Json& list) {
        array(list, "transitions");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = at("transitions", i);
            const Json& entry = list[i];
            requireObject(entry, where, {"from", "to", "conditions", "exitTime", "duration"});
            for (const char* key : {"from", "to"})
                if (!entry.contains(key))
                    fail(join(where, key), "missing");
            AnimatorTransition t;
            t.from = stateNamed(entry["from"], join(where, "from"), true);
            t.to = stateNamed(entry["to"], join(where, "to"), false);
            if (entry.contains("conditions")) {
                const std::string base = join(where, "conditions");
                const Json& conditions = array(entry["conditions"], base);
                for (size_t c = 0; c < conditions.size(); ++c)
                    t.conditions.push_back(parseCondition(conditions[c], at(base, c)));
            }
            if (entry.contains("exitTime")) {
                t.exitTime = number(entry["exitTime"], join(where, "exitTime"));
                // There is no upper limit, so 2.0 is accepted and means the end of the second
                // pass.
                if (*t.exitTime < 0)
                    fail(join(where, "exitTime"), "the exit time must not be negative");
            }
            if (entry.contains("duration")) {
                t.duration = number(entry["duration"], join(where, "duration"));
                if (t.duration < 0)
                    fail(join(where, "duration"), "the duration must not be negative");
            }
            // Conditions must all hold, which an empty list does trivially, so without an exit
            // time the transition would have nothing to wait for. An empty conditions list counts
            // the same as a missing one.
            if (t.conditions.empty() && !t.exitTime)
                fail(where, "a transition needs a condition or an exit time");
            out_.transitions.push_back(std::move(t));
        }
        // Any-state transitions are tried first; content order within each group.
        std::stable_partition(
            out_.transitions.begin(), out_.transitions.end(),
            [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
    }

    // The parameter's declared type decides which modes fit and whether a value is needed, so the
    // parameter is resolved first.
    AnimatorCondition parseCondition(const Json& entry, const std::string& where) const {
        requireObject(entry, where, {"parameter", "mode", "value"});
        for (const char* key : {"parameter", "mode"})
            if (!entry.contains(key))
                fail(join(where, key), "missing");
        AnimatorCondition c;
        const std::string name = text(entry["parameter"], join(where, "parameter"));
        c.parameter = out_.findParameter(name);
        if (c.parameter < 0)
            fail(join(where, "parameter"), "no parameter named \"" + name + "\"");
        const AnimatorParameterType type = out_.parameters[static_cast<size_t>(c.parameter)].type;
        const std::string mode = text(entry["mode"], join(where, "mode"));
        const bool numeric =
            type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        struct Named {
            const char* name;
            ConditionMode mode;
        };
        static constexpr Named kNumeric[] = {{"greater", ConditionMode::Greater},
                                             {"less", ConditionMode::Less},
                                             {"equals", ConditionMode::Equals},
                                             {"notEquals", ConditionMode::NotEquals}};
        // The modes are the strings "true" and "false"; a JSON boolean has already been refused by
        // text.
        if (type == AnimatorParameterType::Bool && (mode == "true" || mode == "false")) {
            c.mode = mode == "true" ? ConditionMode::True : ConditionMode::False;
        } else if (type == AnimatorParameterType::Trigger && mode == "set") {
            c.mode = ConditionMode::Set;
        } else if (auto it = std::find_if(std::begin(kNumeric), std::end(kNumeric),
                                          [&](const Named& n) { return mode == n.name; });
                   numeric && it != std::end(kNumeric)) {
            c.mode = it->mode;
        } else {
            const char* allowed = type == AnimatorParameterType::Bool      ? "true, false"
                                  : type == AnimatorParameterType::Trigger ? "set"
                                                                           : "greater, less, "
                                                                             "equals, notEquals";
            fail(join(where, "mode"), "\"" + mode + "\" does not fit the parameter \"" + name +
                                          "\" (use " + allowed + ")");
        }
        // The value goes into the member matching the type: 3 is stored in integer for an int
        // parameter and in number for a float one, while 2.5 is refused for an int.
        if (numeric) {
            if (!entry.contains("value"))
                fail(join(where, "value"), "missing");
            if (type == AnimatorParameterType::Int)
                c.value.integer = whole(entry["value"], join(where, "value"));
            else
                c.value.number = number(entry["value"], join(where, "value"));
        } else if (entry.contains("value")) {
            fail(join(where, "value"), "only int and float conditions take a value");
        }
        return c;
    }

    std::string file_;
    // The controller under construction. The duplicate checks and name lookups search it while it
    // grows.
    AnimatorController out_;
};

} // namespace

// Makes a new parser for each call, as parse empties the one it runs on.
AnimatorController parseAnimatorController(const Json& json, const std::string& shownName) {
    return ControllerParser(shownName).parse(json);
}

std::shared_ptr<const AnimatorController> loadAnimatorController(const std::filesystem::path& file,
                                                                 const std::string& shownName) {
    // The result is shared as const, so holders of the same controller cannot change it for one
    // another.
    return std::make_shared<const AnimatorController>(
        parseAnimatorController(readContentJson(file, shownName), shownName));
}

} // namespace tp
