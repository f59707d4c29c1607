// The procedural motion of each animator state: its key words, and the offset at a time.
#include <platform/maths/rotation.h>
#include <platform/render/animated_pose.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

namespace tp {

namespace {

enum class Motion { None, TipOver, Sink, Hop, Lunge, LeanBack, Recoil, Run, Walk, Breathe };

// Matches by substring, so the order of the table decides for a name that holds several keys:
// "RunAttack" lunges because "attack" is tried before "run", and "JumpFall" sinks.
Motion motionFor(std::string_view stateName) {
    std::string name(stateName);
    // tolower needs an unsigned char value; passing a negative char, as UTF-8 bytes can be, would
    // be undefined behaviour.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Key {
        const char* text;
        Motion motion;
    };
    // A new key must stand before the keys it should win over, and the array's size must grow with
    // it.
    static constexpr std::array<Key, 13> keys = {{{"dead", Motion::TipOver},
                                                  {"die", Motion::TipOver},
                                                  {"death", Motion::TipOver},
                                                  {"fall", Motion::Sink},
                                                  {"jump", Motion::Hop},
                                                  {"attack", Motion::Lunge},
                                                  {"block", Motion::LeanBack},
                                                  {"defend", Motion::LeanBack},
                                                  {"hit", Motion::Recoil},
                                                  {"hurt", Motion::Recoil},
                                                  {"run", Motion::Run},
                                                  {"walk", Motion::Walk},
                                                  {"idle", Motion::Breathe}}};
    for (const Key& key : keys)
        if (name.find(key.text) != std::string::npos)
            return key.motion;
    return Motion::None;
}

} // namespace

Mat4 PoseOffset::matrix() const {
    // The rotation is applied first, about the object's origin, and the translation after it, so
    // the shift is not turned by the tilt.
    return glm::translate(Mat4(1), translation) * glm::mat4_cast(eulerToQuat(eulerDegrees));
}

PoseOffset animatedPose(std::string_view stateName, float normalizedTime) {
    // Times before the start count as 0, which keeps once from going negative and reversing the
    // held motions.
    const float t = std::max(normalizedTime, 0.0f);
    const float once = std::min(t, 1.0f);                 // the first pass, then held
    // At time 2.25 the phase is 0.25, so arc is about 0.71 and twice is 1; at 2.5 arc peaks at 1
    // while twice is back at 0.
    const float phase = t - std::floor(t);                // within the current pass
    const float arc = std::sin(glm::pi<float>() * phase); // 0 -> 1 -> 0 each pass
    const float twice = std::abs(std::sin(glm::two_pi<float>() * phase));
    PoseOffset pose;
    switch (motionFor(stateName)) {
    case Motion::TipOver:
        // Scaled by once rather than arc, so from time 1 on the object stays down instead of
        // springing back.
        pose.eulerDegrees.x = -90 * once;
        break;
    case Motion::Sink:
        pose.translation.y = -0.5f * once;
        break;
    case Motion::Hop:
        pose.translation.y = 0.5f * arc;
        break;
    case Motion::Lunge:
        pose.translation.z = 0.3f * arc;
        break;
    case Motion::LeanBack:
        // Time plays no part here: the lean is at its full angle from the first moment of the
        // state.
        pose.eulerDegrees.x = -15;
        break;
    case Motion::Recoil:
        pose.translation.z = -0.15f * arc;
        break;
    case Motion::Run:
        pose.translation.y = 0.1f * twice;
        pose.eulerDegrees.x = 8;
        break;
    case Motion::Walk:
        pose.translation.y = 0.05f * twice;
        break;
    case Motion::Breathe:
        pose.translation.y = 0.02f * arc;
        break;
    case Motion::None:
        break;
    }
    return pose;
}

} // namespace tp
