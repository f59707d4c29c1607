// The arithmetic of a landing, apart from the objects it touches: the perfect test, the perfect
// multiplier, the points, the tutorial's acceptance and the stack measurements.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tp {
class GameObject;
}

namespace jumping {

// Two stacks line up when their x differ by at most this.
inline constexpr float kPerfectTolerance = 0.01f;

bool isPerfectAlignment(float belowX, float stackX);

// One perfect landing's step of the multiplier: the perfect count rises, and when it passes the
// multiplier the count restarts and the multiplier grows by one.
struct PerfectChain {
    int32_t perfectScore = 0;
    int32_t perfectTimesMax = 1;
};
PerfectChain advancePerfectChain(PerfectChain chain);

// Adds points to a 32-bit counter without overflow: the sum stops at the int32 bounds.
void addPoints(int32_t& counter, int64_t points);

// The finish test of a level-mode landing: every row of the level table has its stack counted,
// and the landing did not kill the bear (a lost level is never finished).
bool landingFinishesLevel(int32_t finishedStacks, size_t rowCount, bool bearKilled);

// Whether the tutorial takes a landing made with `tutorialJumpNum` taps at tutorial step
// `tourialStep`: the first stack wants a jump of one or two taps, the second, taller one two.
bool tutorialAcceptsLanding(int32_t tourialStep, int32_t tutorialJumpNum);

// The object whose mesh a stack shows: the stack itself when it carries a mesh renderer, else
// its child "body" (the stack itself when it has neither).
tp::GameObject& chainObjectOf(tp::GameObject& stack);
// Twice the vertical half-extent of the mesh collider of the child "body", or of the stack
// itself without that child; 0 (logged) when there is no mesh collider.
float stackHeightOf(const tp::GameObject& stack);

} // namespace jumping
