// The component that runs an animator controller on its object, and its parameters.
#pragma once

#include <platform/animation/animator_controller.h>
#include <platform/animation/curve_target.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// Runs a controller on its object. The AnimationSystem steps it once a frame, in the animation
// phase, by the scaled frame time times `speed`; each step:
//   1. advances the current state's clip time (times the state's speed) and fires the events
//      whose time it passes, once per pass of the clip, in time order (an event at 0 fires on
//      the first step after the state is entered);
//   2. takes the first transition whose exit time (a fraction of the clip: 1.0 is the end of
//      the first pass) is reached and whose conditions all hold, any-state transitions first,
//      content order otherwise; the new state starts at time 0. The triggers it tested are reset.
//      An any-state transition never re-enters the current state;
//   3. writes the current state's curves at its clip time.
// A step of no time (time scale 0, speed 0, or below) does nothing at all.
//
// Events call the named method on every component of the object that declares it (as
// sendMessage does), with the event's argument. Content checks that each one has a receiver and
// that each curve's component and field exist.
//
// Parameters are addressed by name or by stringToHash(name). A name the controller lacks, or a
// call of the wrong type, logs once per animator and name and does nothing (getters give 0).
class Animator final : public Component, public Inspectable {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;

    static void describe(TypeDecl<Animator>& d);
    // FNV-1a 32-bit of the name's bytes (see animatorNameHash); stable across runs and builds.
    static int32_t stringToHash(std::string_view name) { return animatorNameHash(name); }

    // Replaces the controller: parameters back to their defaults, the default state at time 0.
    void setController(AssetRef<AnimatorController> next);

    void setBool(std::string_view name, bool value);
    void setBool(int32_t id, bool value);
    // Also reads whether a trigger is set.
    bool getBool(std::string_view name) const;
    bool getBool(int32_t id) const;
    void setTrigger(std::string_view name);
    void setTrigger(int32_t id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int32_t id);
    void setInteger(std::string_view name, int32_t value);
    void setInteger(int32_t id, int32_t value);
    int32_t getInteger(std::string_view name) const;
    int32_t getInteger(int32_t id) const;
    void setFloat(std::string_view name, float value);
    void setFloat(int32_t id, float value);
    float getFloat(std::string_view name) const;
    float getFloat(int32_t id) const;

    // Enters the state at once, at time 0 (also when it is the current state).
    void play(std::string_view stateName);
    bool isInState(std::string_view stateName) const;
    // Empty with no controller.
    const std::string& currentStateName() const;
    // Clip time over clip length; counts on past 1 (loops, or a held end).
    float normalizedTime() const;

    // One step of `dt` scaled seconds; the AnimationSystem calls it.
    void step(float dt);

    void awake() override;
    nlohmann::json inspectState() const override;

private:
    struct ParameterRef {
        int32_t index = -1;
        std::string_view name; // empty when addressed by hash
        int32_t hash = 0;
        std::string shown() const {
            return name.empty() ? "#" + std::to_string(hash) : std::string(name);
        }
    };

    const AnimatorController* active() const { return controller.get(); }
    bool isBound() const { return controller.get() != nullptr && bound_ == controller.get(); }
    // Fresh run-time state when the controller changed (or on first use).
    void bindIfChanged();
    ParameterRef lookup(std::string_view name) const;
    ParameterRef lookup(int32_t id) const;
    // The parameter's index when it exists and has one of the types; else logs once, -1.
    int32_t checked(const ParameterRef& ref, AnimatorParameterType a, AnimatorParameterType b,
                    const char* call) const;
    const AnimatorValue& valueAt(int32_t index) const;
    AnimatorValue* writable(const ParameterRef& ref, AnimatorParameterType type, const char* call);
    int32_t stateIndex() const;
    void enter(int32_t state);
    bool advance(const AnimatorState& state, double seconds);
    bool conditionHolds(const AnimatorCondition& condition) const;
    void takeTransition();
    void writeCurves();
    void warnOnce(const std::string& key, const std::string& message) const;

    const AnimatorController* bound_ = nullptr;
    std::vector<AnimatorValue> values_;
    std::vector<std::vector<CurveTarget>> curveTargets_; // per state, per curve
    int32_t state_ = 0;
    double time_ = 0;      // clip seconds since the state was entered
    bool atEntry_ = true;  // the next step's window includes time 0
    uint32_t entries_ = 0; // bumped on each state entry, so events see a play() they make
    mutable std::set<std::string> warned_;
};

} // namespace tp
