// An animator's step: clip time, events passed, transitions taken and curves written.
#include <platform/animation/animation_system.h>
#include <platform/animation/animator.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>

#include <algorithm>
#include <cmath>

namespace tp {

namespace {

// Caps the loops one step walks for events: a clip far shorter than a frame must not stall it.
constexpr int64_t kMaxLoopsPerStep = 1000;

const char* typeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    }
    return "?";
}

// Asks the declared type of each component, so a method counts once its class lists it in
// describe(), not by merely existing in C++.
bool anyComponentDeclares(const GameObject& object, const std::string& method) {
    for (const auto& component : object.components())
        if (component->type().findMethod(method))
            return true;
    return false;
}

// Returns the first problem found, or an empty string when there is none or no controller is set.
// A controller given later through setController() does not pass through here; bindIfChanged()
// then reports its unusable curves and advance() its events without a receiver.
std::string checkController(const Animator& animator) {
    const AnimatorController* c = animator.controller.get();
    if (!c)
        return {};
    const std::string prefix = "controller \"" + animator.controller.name + "\": ";
    for (const AnimatorState& state : c->states) {
        for (const AnimationEvent& event : state.events)
            if (!anyComponentDeclares(animator.gameObject(), event.method))
                return prefix + "the event \"" + event.method + "\" of state \"" + state.name +
                       "\" names a method no component on the object declares";
        for (const AnimationCurve& curve : state.curves) {
            std::string problem;
            // Called just for the problem text. The target itself is looked up again at binding.
            CurveTarget::find(animator.gameObject(), curve, problem);
            if (!problem.empty())
                return prefix + "a curve of state \"" + state.name + "\": " + problem;
        }
    }
    return {};
}

} // namespace

void Animator::describe(TypeDecl<Animator>& d) {
    d.field("controller", &Animator::controller).field("speed", &Animator::speed);
    d.validate(checkController);
}

void Animator::awake() {
    if (auto* system = engine().system<AnimationSystem>()) {
        system->add(*this);
        return;
    }
    // Shared by all animators, so a missing system is logged once and not for each object.
    static bool warned = false;
    if (!warned) {
        warned = true;
        logError(describeOwner(this) + ": no AnimationSystem installed, animators will not run");
    }
}

void Animator::setController(AssetRef<AnimatorController> next) {
    controller = std::move(next);
    // Forgetting the bound controller forces a fresh binding even when the same one is set again:
    // its parameters go back to their initial values and its default state starts over.
    bound_ = nullptr;
    bindIfChanged();
}

// Rebuilds everything that depends on the controller when its pointer differs from the one last
// bound. The setters, play() and step() call this first, so a controller field replaced directly
// is picked up at the next of those calls.
void Animator::bindIfChanged() {
    const AnimatorController* c = controller.get();
    if (bound_ == c)
        return;
    bound_ = c;
    values_.clear();
    curveTargets_.clear();
    if (!c)
        return;
    // values_[i] belongs to parameters[i]; the indices that checked() returns rely on this.
    for (const AnimatorParameter& p : c->parameters)
        values_.push_back(p.initial);
    for (const AnimatorState& state : c->states) {
        auto& targets = curveTargets_.emplace_back();
        for (const AnimationCurve& curve : state.curves) {
            std::string problem;
            // A target is stored even when the look-up reports a problem, so that targets and
            // curves keep the same indices for writeCurves().
            targets.push_back(CurveTarget::find(gameObject(), curve, problem));
            if (!problem.empty())
                warnOnce("curve:" + state.name + ":" + curve.component + "." + curve.field,
                         "a curve of state \"" + state.name + "\": " + problem);
        }
    }
    enter(c->defaultState);
}

// The key, not the message, decides what counts as a repeat. Binding another controller does not
// clear the keys, so a complaint with the same key stays silent there too.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (warned_.insert(key).second)
        logError(describeOwner(this) + ": " + message);
}

// --------------------------------------------------------------- parameters

Animator::ParameterRef Animator::lookup(std::string_view name) const {
    // The index is -1 without a controller or a matching parameter. An empty name is passed on as
    // two quote marks, because an empty name field is what the look-up by id leaves.
    return {active() ? active()->findParameter(name) : -1, name.empty() ? "\"\"" : name, 0};
}

Animator::ParameterRef Animator::lookup(int32_t id) const {
    return {active() ? active()->findParameter(id) : -1, {}, id};
}

// Returns the index if the parameter has type a or b, otherwise warns and returns -1. Callers that
// accept a single type pass it twice; getBool passes Bool and Trigger, so it reads both, while
// setBool accepts Bool alone.
int32_t Animator::checked(const ParameterRef& ref, AnimatorParameterType a, AnimatorParameterType b,
                          const char* call) const {
    if (ref.index < 0) {
        const std::string shown = ref.shown();
        // This key leaves out the call, so a missing parameter is reported once whichever method
        // asks for it; a wrong type is reported once for each kind of call.
        warnOnce("parameter:" + shown, std::string(call) + ": no parameter \"" + shown + "\"" +
                                           (active() ? "" : " (no controller)"));
        return -1;
    }
    const AnimatorParameterType type = active()->parameters[static_cast<size_t>(ref.index)].type;
    if (type != a && type != b) {
        const std::string shown = ref.shown();
        warnOnce(std::string(call) + ":" + shown,
                 std::string(call) + ": \"" + shown + "\" is of type " + typeName(type));
        return -1;
    }
    return ref.index;
}

// Reading is const and cannot bind, so before binding the controller's initial values answer, the
// same ones that binding would copy. The index must come from checked() or lie within the
// parameters.
const AnimatorValue& Animator::valueAt(int32_t index) const {
    const auto i = static_cast<size_t>(index);
    return isBound() ? values_[i] : active()->parameters[i].initial;
}

AnimatorValue* Animator::writable(const ParameterRef& ref, AnimatorParameterType type,
                                  const char* call) {
    // Bound before the write; otherwise the next step would bind and put the initial value back
    // over the new one. The pointer returned leads into values_, so it holds only until the next
    // binding.
    bindIfChanged();
    const int32_t index = checked(ref, type, type, call);
    return index < 0 ? nullptr : &values_[static_cast<size_t>(index)];
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto* v = writable(lookup(name), AnimatorParameterType::Bool, "setBool"))
        v->boolean = value;
}
void Animator::setBool(int32_t id, bool value) {
    if (auto* v = writable(lookup(id), AnimatorParameterType::Bool, "setBool"))
        v->boolean = value;
}
bool Animator::getBool(std::string_view name) const {
    const int32_t i = checked(lookup(name), AnimatorParameterType::Bool,
                              AnimatorParameterType::Trigger, "getBool");
    return i >= 0 && valueAt(i).boolean;
}
bool Animator::getBool(int32_t id) const {
    const int32_t i =
        checked(lookup(id), AnimatorParameterType::Bool, AnimatorParameterType::Trigger, "getBool");
    return i >= 0 && valueAt(i).boolean;
}
// The trigger stays up until a transition with a Set condition on it is taken or resetTrigger() is
// called. Setting it twice before that has the effect of setting it once.
void Animator::setTrigger(std::string_view name) {
    if (auto* v = writable(lookup(name), AnimatorParameterType::Trigger, "setTrigger"))
        v->boolean = true;
}
void Animator::setTrigger(int32_t id) {
    if (auto* v = writable(lookup(id), AnimatorParameterType::Trigger, "setTrigger"))
        v->boolean = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto* v = writable(lookup(name), AnimatorParameterType::Trigger, "resetTrigger"))
        v->boolean = false;
}
void Animator::resetTrigger(int32_t id) {
    if (auto* v = writable(lookup(id), AnimatorParameterType::Trigger, "resetTrigger"))
        v->boolean = false;
}
void Animator::setInteger(std::string_view name, int32_t value) {
    if (auto* v = writable(lookup(name), AnimatorParameterType::Int, "setInteger"))
        v->integer = value;
}
void Animator::setInteger(int32_t id, int32_t value) {
    if (auto* v = writable(lookup(id), AnimatorParameterType::Int, "setInteger"))
        v->integer = value;
}
int32_t Animator::getInteger(std::string_view name) const {
    const int32_t i =
        checked(lookup(name), AnimatorParameterType::Int, AnimatorParameterType::Int, "getInteger");
    return i < 0 ? 0 : valueAt(i).integer;
}
int32_t Animator::getInteger(int32_t id) const {
    const int32_t i =
        checked(lookup(id), AnimatorParameterType::Int, AnimatorParameterType::Int, "getInteger");
    return i < 0 ? 0 : valueAt(i).integer;
}
void Animator::setFloat(std::string_view name, float value) {
    if (auto* v = writable(lookup(name), AnimatorParameterType::Float, "setFloat"))
        v->number = value;
}
void Animator::setFloat(int32_t id, float value) {
    if (auto* v = writable(lookup(id), AnimatorParameterType::Float, "setFloat"))
        v->number = value;
}
float Animator::getFloat(std::string_view name) const {
    const int32_t i = checked(lookup(name), AnimatorParameterType::Float,
                              AnimatorParameterType::Float, "getFloat");
    return i < 0 ? 0.0f : valueAt(i).number;
}
float Animator::getFloat(int32_t id) const {
    const int32_t i =
        checked(lookup(id), AnimatorParameterType::Float, AnimatorParameterType::Float, "getFloat");
    return i < 0 ? 0.0f : valueAt(i).number;
}

// --------------------------------------------------------------- states

int32_t Animator::stateIndex() const {
    // Before binding, the answer is the state that binding would enter. Callers must have made
    // sure that there is a controller.
    return isBound() ? state_ : active()->defaultState;
}

void Animator::enter(int32_t state) {
    state_ = state;
    time_ = 0;
    // Lets the next advance() fire events placed exactly at time 0, which its window would
    // otherwise leave out.
    atEntry_ = true;
    // Counted even when the same state is entered again, a restart that comparing state_ alone
    // would not reveal to advance().
    ++entries_;
}

void Animator::play(std::string_view stateName) {
    // Bound first, because a binding still due would enter the default state later and undo this
    // call. Playing the current state restarts it from time 0.
    bindIfChanged();
    const int32_t index = active() ? active()->findState(stateName) : -1;
    if (index < 0) {
        warnOnce("state:" + std::string(stateName), "play: no state \"" + std::string(stateName) +
                                                        "\"" +
                                                        (active() ? "" : " (no controller)"));
        return;
    }
    enter(index);
}

bool Animator::isInState(std::string_view stateName) const {
    return active() && currentStateName() == stateName;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    if (!active())
        return kNone;
    return active()->states[static_cast<size_t>(stateIndex())].name;
}

// Counts whole passes as well, since time_ is not wrapped or clamped: a clip of length 2 at time 5
// gives 2.5, the middle of the third pass. A clip that does not loop also goes beyond 1.
float Animator::normalizedTime() const {
    if (!isBound())
        return 0;
    return static_cast<float>(time_ / active()->states[static_cast<size_t>(state_)].length);
}

// --------------------------------------------------------------- stepping

void Animator::step(float dt) {
    const float scaled = dt * speed;
    // Written as a negation so that NaN is turned away along with zero and negative values. Such a
    // step does not even bind.
    if (!(scaled > 0))
        return;
    // Held for the step: an event may replace the controller.
    const std::shared_ptr<const AnimatorController> keep = controller.asset;
    bindIfChanged();
    // Tested after the binding, so that a controller that was taken away still has its values and
    // targets dropped.
    if (!keep)
        return;
    const AnimatorState& state = keep->states[static_cast<size_t>(state_)];
    // After such an event, state may no longer be the current one, so transitions and curves wait
    // for the next step.
    if (!advance(state, static_cast<double>(scaled) * state.speed))
        return;
    // Done before the curves, so the step that changes state already writes the new state's curves
    // at time 0. Time beyond the change is not carried over.
    takeTransition();
    writeCurves();
}

// Fires the events in the window (time_, time_ + seconds] of unwrapped clip time, with time_
// itself included right after an entry. Each loop k places an event at k * length + its time.
// False when an event changed the state or stopped this animator.
bool Animator::advance(const AnimatorState& state, double seconds) {
    const double from = time_;
    const double to = time_ + seconds;
    const bool includeFrom = atEntry_;
    // Stored before any event fires: a handler that calls play() resets time_ to 0, and writing it
    // afterwards would undo that.
    time_ = to;
    atEntry_ = false;
    if (state.events.empty())
        return true;
    const double length = state.length;
    int64_t firstLoop = 0;
    int64_t lastLoop = 0;
    if (state.loop) {
        firstLoop = static_cast<int64_t>(std::floor(from / length));
        lastLoop = static_cast<int64_t>(std::floor(to / length));
        // Keeps the latest loops and gives up the events of earlier ones. With length 0.25 and a
        // window from 0 to 500, the last loop is 2000 and the first is raised from 0 to 1000.
        firstLoop = std::max(firstLoop, lastLoop - kMaxLoopsPerStep);
    }
    const uint32_t entries = entries_;
    for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : state.events) {
            // With length 2, an event at 0.5 and a window from 1.8 to 2.7, loops 0 and 1 are
            // walked: loop 0 puts the event at 0.5, too early, and loop 1 at 2.5, so it fires
            // once. A clip that does not loop has loop 0 alone.
            const double at = static_cast<double>(loop) * length + event.time;
            if (at > to || at < from || (at == from && !includeFrom))
                continue;
            if (!gameObject().sendMessage(event.method, event.argument))
                warnOnce("event:" + event.method,
                         "the animation event \"" + event.method + "\" has no receiver");
            // Checked after each event, so the remaining events of a state that was left, or of an
            // animator that was switched off, do not fire.
            if (entries_ != entries || !isActiveAndEnabled())
                return false;
        }
    }
    return true;
}

// True and Set pass the same test; they differ in takeTransition(), which lowers the parameter
// after a Set. The other modes compare an integer or a float with the condition's threshold.
bool Animator::conditionHolds(const AnimatorCondition& condition) const {
    const auto index = static_cast<size_t>(condition.parameter);
    const AnimatorValue& v = values_[index];
    switch (condition.mode) {
    case ConditionMode::True:
    case ConditionMode::Set:
        return v.boolean;
    case ConditionMode::False:
        return !v.boolean;
    default:
        break;
    }
    // Doubles hold every int32_t and float exactly.
    const bool isInt = active()->parameters[index].type == AnimatorParameterType::Int;
    const double value = isInt ? v.integer : static_cast<double>(v.number);
    const double threshold =
        isInt ? condition.value.integer : static_cast<double>(condition.value.number);
    switch (condition.mode) {
    case ConditionMode::Greater:
        return value > threshold;
    case ConditionMode::Less:
        return value < threshold;
    case ConditionMode::Equals:
        return value == threshold;
    case ConditionMode::NotEquals:
        return value != threshold;
    default:
        return false;
    }
}

void Animator::takeTransition() {
    const AnimatorController& c = *active();
    const AnimatorState& state = c.states[static_cast<size_t>(state_)];
    // The controller's order is the priority: the first transition that passes every test is
    // taken, and no more than one in a step.
    for (const AnimatorTransition& t : c.transitions) {
        // A transition from any state is skipped when it leads to the current one, or a lasting
        // condition would restart that state at each step. A transition that names its own state
        // as source may still restart it.
        if (t.from == AnimatorTransition::kAnyState ? t.to == state_ : t.from != state_)
            continue;
        // Measured in unwrapped clip lengths: with length 2 and exit time 0.75 the way opens at
        // 1.5 and stays open, also in later loops.
        if (t.exitTime && time_ / state.length < static_cast<double>(*t.exitTime))
            continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimatorCondition& k) { return conditionHolds(k); }))
            continue;
        // Triggers are lowered only once the whole transition has passed, so one blocked by
        // another condition keeps its trigger for a later step.
        for (const AnimatorCondition& k : t.conditions)
            if (k.mode == ConditionMode::Set)
                values_[static_cast<size_t>(k.parameter)].boolean = false;
        enter(t.to);
        return;
    }
}

void Animator::writeCurves() {
    // Read afresh, because takeTransition() may just have changed state_.
    const AnimatorState& state = active()->states[static_cast<size_t>(state_)];
    if (state.curves.empty())
        return;
    // With length 2 and time 5, a looping clip is sampled at 1, while one that does not loop stays
    // at its end, 2.
    const float clipTime =
        static_cast<float>(state.loop ? std::fmod(time_, static_cast<double>(state.length))
                                      : std::min(time_, static_cast<double>(state.length)));
    const auto& targets = curveTargets_[static_cast<size_t>(state_)];
    for (size_t i = 0; i < state.curves.size(); ++i) {
        const AnimationCurve& curve = state.curves[i];
        // Targets were found at binding and may have gone since; the state's other curves are
        // still written.
        if (!targets[i].alive())
            continue;
        if (!targets[i].write(curve.sample(clipTime)))
            warnOnce("write:" + curve.component + "." + curve.field,
                     curve.component + "." + curve.field + " refused the value " +
                         Json(curve.sample(clipTime)).dump());
    }
}

// Reads without binding, so inspecting changes nothing: an animator not yet bound shows its
// default state and initial values. Without a controller the result holds just a null state.
nlohmann::json Animator::inspectState() const {
    nlohmann::json state = nlohmann::json::object();
    if (!active()) {
        state["state"] = nullptr;
        return state;
    }
    state["state"] = currentStateName();
    state["normalizedTime"] = normalizedTime();
    nlohmann::json parameters = nlohmann::json::object();
    for (size_t i = 0; i < active()->parameters.size(); ++i) {
        const AnimatorParameter& p = active()->parameters[i];
        const AnimatorValue& v = valueAt(static_cast<int32_t>(i));
        switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            parameters[p.name] = v.boolean;
            break;
        case AnimatorParameterType::Int:
            parameters[p.name] = v.integer;
            break;
        case AnimatorParameterType::Float:
            parameters[p.name] = v.number;
            break;
        }
    }
    state["parameters"] = std::move(parameters);
    return state;
}

} // namespace tp
