// The controller an Animator runs: parameters, states with clip lengths, events and curves,
// and the transitions between states. One layer. Loaded from content/animators/<Name>.json:
//
// {
//   "parameters": [{"name": "Running", "type": "bool", "default": false},
//                  {"name": "Jump", "type": "trigger"},
//                  {"name": "Lives", "type": "int", "default": 3},
//                  {"name": "Speed", "type": "float", "default": 1.5}],
//   "defaultState": "Idle",                      (optional: the first state)
//   "states": [{"name": "Idle", "length": 1.0,   (clip seconds, > 0)
//               "speed": 1.0, "loop": true,      (optional: 1 and false)
//               "events": [{"time": 0.5, "method": "Step", "int": 2}],
//                            (optional argument: one of "int", "float", "string")
//               "curves": [{"component": "Wheel", "field": "multiplier",
//                           "interpolation": "step",   (or "linear", the default)
//                           "keys": [[0, 1], [0.5, 2]]}]}],
//   "transitions": [{"from": "Idle", "to": "Run",      ("from": "any state" for any)
//                    "conditions": [{"parameter": "Running", "mode": "true"}],
//                    "exitTime": 0.9,                  (optional, a fraction of the clip)
//                    "duration": 0.1}]                 (optional, ignored: no blending)
// }
// Condition modes: bool "true" | "false"; trigger "set"; int and float "greater" | "less" |
// "equals" | "notEquals" with a "value" (a whole number for int parameters).
// A transition needs at least one condition or an exit time.
#pragma once

#include <platform/core/fields.h>
#include <platform/core/methods.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tp {

enum class AnimatorParameterType : int32_t { Bool, Trigger, Int, Float };

// A parameter's value; only the member of its type is meaningful.
struct AnimatorValue {
    bool boolean = false; // bools and triggers
    int32_t integer = 0;
    float number = 0;
};

struct AnimatorParameter {
    std::string name;
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    AnimatorValue initial;
};

enum class ConditionMode : int32_t { True, False, Set, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int32_t parameter = 0; // index into the controller's parameters
    ConditionMode mode = ConditionMode::True;
    AnimatorValue value; // integer or number, by the parameter's type
};

struct AnimatorTransition {
    static constexpr int32_t kAnyState = -1;
    int32_t from = kAnyState; // a state index, or kAnyState
    int32_t to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    MethodArg argument; // monostate, int32_t, float or std::string
};

struct AnimationCurve {
    enum class Interpolation : int32_t { Step, Linear };
    std::string component; // registered component type name
    std::string field;     // a declared int or float field of that type
    Interpolation interpolation = Interpolation::Linear;
    std::vector<std::pair<float, float>> keys; // (clip time, value), times rising

    float sample(float clipTime) const;
};

struct AnimatorState {
    std::string name;
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEvent> events; // by time
    std::vector<AnimationCurve> curves;
};

struct AnimatorController {
    static constexpr const char* kAssetKind = "animator";
    static constexpr std::string_view kAnyStateName = "any state";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    int32_t defaultState = 0;
    std::vector<AnimatorTransition> transitions; // content order; any-state ones are tried first

    // -1 when there is none.
    int32_t findParameter(std::string_view name) const;
    int32_t findParameter(int32_t hash) const;
    int32_t findState(std::string_view name) const;
};

// Throws ContentError naming shownName and the field at fault.
AnimatorController parseAnimatorController(const Json& json, const std::string& shownName);
std::shared_ptr<const AnimatorController> loadAnimatorController(const std::filesystem::path& file,
                                                                 const std::string& shownName);

// FNV-1a, 32 bits, of the UTF-8 bytes of the name, read as a signed number: the stable id
// Animator::stringToHash gives out.
int32_t animatorNameHash(std::string_view name);

} // namespace tp
