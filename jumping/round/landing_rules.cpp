// The landing's arithmetic and a stack's measurements.
#include <jumping/round/landing_rules.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/maths/saturating.h>
#include <platform/physics/collider.h>

#include <cmath>

namespace jumping {

// Plain checks and sums that keep no state of their own, so callers pass the values in and store
// the results. The last two functions read a stack's objects instead, preferring its child "body".
bool isPerfectAlignment(float belowX, float stackX) {
    return std::fabs(stackX - belowX) <= kPerfectTolerance;
}

// The multiplier is also the count to pass, so each step takes one landing more: from {0, 1} two
// perfect landings give {1, 1} and {0, 2}, and three more give {0, 3}.
PerfectChain advancePerfectChain(PerfectChain chain) {
    chain.perfectScore += 1;
    if (chain.perfectScore > chain.perfectTimesMax) {
        chain.perfectScore = 0;
        chain.perfectTimesMax += 1;
    }
    return chain;
}

void addPoints(int32_t& counter, int64_t points) {
    counter = tp::addSaturating(counter, points);
}

bool landingFinishesLevel(int32_t finishedStacks, size_t rowCount, bool bearKilled) {
    // The sign test must come before the cast, since a negative count would turn into a huge
    // unsigned one.
    return !bearKilled && finishedStacks >= 0 && static_cast<size_t>(finishedStacks) == rowCount;
}

bool tutorialAcceptsLanding(int32_t tourialStep, int32_t tutorialJumpNum) {
    if (tourialStep == 0)
        return tutorialJumpNum == 1 || tutorialJumpNum == 2;
    if (tourialStep == 1)
        return tutorialJumpNum == 2;
    return false;
}

namespace {

// The renderer type arrives with the render layer; until then no object carries one.
bool hasMeshRenderer(const tp::GameObject& object) {
    for (const auto& c : object.components())
        if (c->isAlive() && c->type().name == "MeshRenderer")
            return true;
    return false;
}

} // namespace

tp::GameObject& chainObjectOf(tp::GameObject& stack) {
    if (hasMeshRenderer(stack))
        return stack;
    tp::GameObject* body = stack.find("body");
    return body ? *body : stack;
}

float stackHeightOf(const tp::GameObject& stack) {
    const tp::GameObject* body = stack.find("body");
    const tp::GameObject& holder = body ? *body : stack;
    // Only the chosen holder is searched: a body without a mesh collider does not fall back to the
    // stack's own.
    for (auto* collider : holder.getComponents<tp::Collider>())
        if (collider->kind() == tp::ColliderKind::Mesh)
            return 2 * collider->bounds().extents.y;
    tp::logError("stack " + stack.path() + " has no mesh collider to measure");
    return 0;
}

} // namespace jumping
