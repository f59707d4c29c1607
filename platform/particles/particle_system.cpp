// A particle system's play: emission, bursts, motion under gravity, colour and scale.
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/particles/particle_system.h>
#include <platform/particles/particle_system_updater.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace tp {

namespace {
// Runs an effect as a clock plus a list of live particles. Each simulate() step ages and moves the
// particles already alive, then advances the cycle clock to learn how many are due and spawns them
// from the emitter's current placement. Local particles are stored unscaled in the emitter's axes
// and become world values when viewed, while world particles have rotation and scale baked in at
// spawn. Playing, stopping and clearing change flags and the list, so a stopped system keeps
// stepping until its last particle dies. The placement is cached and shared by spawning, gravity
// and viewing.
constexpr float kGravity = 9.81f;
// Shared by check() and advanceCycle(), so a duration set after validation still gives a cycle
// length above zero.
constexpr float kShortestCycle = 1e-3f;

// One factor for quantities that have no axis, such as size. The mean of the absolute values keeps
// a mirrored scale positive: (-2, 1, 3) gives 2.
float uniformOf(Vec3 scale) {
    return (std::abs(scale.x) + std::abs(scale.y) + std::abs(scale.z)) / 3.0f;
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Null when the object has no engine or the engine has no updater; callers must handle both.
ParticleSystemUpdater* updaterOf(const Component& c) {
    Engine* engine = c.gameObject().engine();
    return engine ? engine->system<ParticleSystemUpdater>() : nullptr;
}
} // namespace

// The three messages bind to wrappers without parameters, because a pointer to play() or stop()
// would lose the default argument. A message therefore acts on descendants too.
void ParticleSystem::describe(TypeDecl<ParticleSystem>& d) {
    d.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("emission", &ParticleSystem::emission)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("shape", &ParticleSystem::shape)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("scalingMode", &ParticleSystem::scalingMode)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("material", &ParticleSystem::material)
        .method("Play", &ParticleSystem::playMessage)
        .method("Stop", &ParticleSystem::stopMessage)
        .method("Clear", &ParticleSystem::clearMessage)
        .validate([](const ParticleSystem& s) { return s.check(); });
    d.state("playing", &ParticleSystem::isPlaying)
        .state("emitting", &ParticleSystem::isEmitting)
        .state("particleCount", &ParticleSystem::particleCount)
        .state("time", &ParticleSystem::time)
        .state("material", &ParticleSystem::material);
}

// Returns the first problem found, or an empty string when the settings are valid.
std::string ParticleSystem::check() const {
    // Written as a negated >= so that a NaN duration is refused as well.
    if (!(duration >= kShortestCycle))
        return "duration must be at least 0.001 s";
    if (startLifetime.min < 0 || startLifetime.max < 0)
        return "startLifetime must not be negative";
    if (maxParticles < 0)
        return "maxParticles must not be negative";
    if (emission.rateOverTime < 0)
        return "emission.rateOverTime must not be negative";
    for (const auto& burst : emission.bursts)
        if (burst.count < 0 || burst.time < 0)
            return "a burst has a negative time or count";
    // Enum fields can hold any int32_t, so the ranges are checked here.
    if (simulationSpace != ParticleSimulationSpace::Local &&
        simulationSpace != ParticleSimulationSpace::World)
        return "simulationSpace must be 0 (local) or 1 (world)";
    if (scalingMode < ParticleScalingMode::Hierarchy || scalingMode > ParticleScalingMode::Shape)
        return "scalingMode must be 0 (hierarchy), 1 (local) or 2 (shape)";
    if (shape.kind < ParticleShapeKind::Sphere || shape.kind > ParticleShapeKind::Box)
        return "shape.kind must be 0 (sphere), 1 (cone) or 2 (box)";
    if (std::string gradient = colorOverLifetime.color.check(); !gradient.empty())
        return "colorOverLifetime: " + gradient;
    return {};
}

// Applies f to this system, then depth first to the systems on descendant objects. Other systems
// on this same object are not visited.
template <class F>
void ParticleSystem::forSelfAndChildren(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren)
        return;
    auto walk = [&](auto& self, const GameObject& object) -> void {
        for (const auto& child : object.children()) {
            for (ParticleSystem* system : child->getComponents<ParticleSystem>())
                f(*system);
            self(self, *child);
        }
    };
    // A lambda cannot name itself, so it is passed to itself to recurse.
    walk(walk, gameObject());
}

// Tests isEmitting(), not isPlaying(): a one-shot whose cycle has ended can start again while its
// old particles are still alive, and those particles stay.
void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (!s.isEmitting())
            s.restart();
    });
}

// Takes one seed from the updater's stream for each restart, so the order in which systems restart
// decides which seed each gets. Without an updater every restart uses the same default seed and
// repeats the same draws.
void ParticleSystem::restart() {
    ParticleSystemUpdater* updater = updaterOf(*this);
    random_.reseed(updater ? updater->nextSeed() : ParticleSystemUpdater::kDefaultSeed);
    playing_ = true;
    cycleFinished_ = false;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::stop(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::stopAndClear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.playing_ = false;
        s.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Leaves the clock, the flags and the generator's seed alone. The new particles still move on a
// stopped system, since simulate() runs while the list is not empty. A zero or negative count adds
// nothing.
void ParticleSystem::emit(int32_t count) {
    spawn(count, placement());
}

void ParticleSystem::onEnable() {
    if (ParticleSystemUpdater* updater = updaterOf(*this))
        updater->add(*this);
    // Starts this system only; descendants follow their own playOnAwake when they are enabled.
    if (playOnAwake)
        play(false);
}

void ParticleSystem::onDisable() {
    if (ParticleSystemUpdater* updater = updaterOf(*this))
        updater->remove(*this);
    stopAndClear(false);
}

bool ParticleSystem::placedStill(uint32_t worldVersion) const {
    // Every input of a placement is the transform chain's, so an unchanged world version gives
    // its bits.
    return placedValid_ && placedWorldVersion_ == worldVersion && placedMode_ == scalingMode;
}

// Under Shape the motion scale is 1, which leaves speeds, sizes and gravity as authored.
Vec3 ParticleSystem::motionScale() const {
    switch (scalingMode) {
    case ParticleScalingMode::Local:
        return transform().localScale();
    case ParticleScalingMode::Shape:
        return Vec3{1};
    case ParticleScalingMode::Hierarchy:
    default:
        return transform().lossyScale();
    }
}

// Reuses the cached placement while the transform's world version and scalingMode are unchanged.
// The mode is part of the key because it is a public field that can change without the transform
// moving.
ParticleSystem::Placement ParticleSystem::placement() const {
    const Transform& t = transform();
    const uint32_t worldVersion = t.worldVersion();
    if (placedStill(worldVersion))
        return placed_;
    ++placementsWorkedOut_;
    Placement at{t.position(), t.rotation(), Vec3{1}, motionScale()};
    // Only Shape separates the two scales: starts spread by the full world scale while motion
    // stays at 1.
    at.shapeScale = scalingMode == ParticleScalingMode::Shape ? t.lossyScale() : at.motionScale;
    placed_ = at;
    placedWorldVersion_ = worldVersion;
    placedMode_ = scalingMode;
    placedValid_ = true;
    return at;
}

Vec3 ParticleSystem::gravity() const {
    const Vec3 pull{0, -kGravity * gravityModifier, 0};
    const Transform& t = transform();
    const bool still = placedStill(t.worldVersion());
    // Local velocities are in the emitter's axes, so the world's down is turned into them. No
    // scale is applied here because view() scales the resulting positions.
    if (simulationSpace == ParticleSimulationSpace::Local)
        return glm::inverse(still ? placed_.rotation : t.rotation()) * pull;
    return pull * uniformOf(still ? placed_.motionScale : motionScale());
}

// Existing particles move before new ones spawn, so a particle keeps age 0 and its start position
// through the step that creates it.
void ParticleSystem::simulate(float dt) {
    // Most systems sit stopped and empty; their placement would walk every parent for nothing.
    if (dt <= 0 || (!playing_ && particles_.empty()))
        return;
    if (!particles_.empty())
        advanceParticles(dt, gravity());
    if (isEmitting())
        if (const int32_t due = advanceCycle(dt); due > 0)
            spawn(due, placement());
    // A finished one-shot counts as playing until its last particle dies: with a duration of 1 s
    // and lifetimes of 5 s, that is about 6 s.
    if (playing_ && cycleFinished_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::advanceParticles(float dt, Vec3 gravity) {
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime)
            return true;
        // Velocity is updated before position, so this step's pull already shows in this step's
        // movement: from rest with a pull of -9.81 and dt 0.1, velocity becomes -0.981 and
        // position moves by -0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        return false;
    });
}

// Moves the cycle clock on by dt and says how many particles are due (rate and bursts).
int32_t ParticleSystem::advanceCycle(float dt) {
    const double length = std::max(duration, kShortestCycle);
    int64_t due = 0;
    double remaining = dt;
    // Splits the step at cycle ends. With a duration of 5, time_ at 4.9 and dt 0.3, a looping
    // system covers 4.9 to 5, wraps, then covers 0 to 0.2, so bursts at the start of the new cycle
    // are counted too.
    while (remaining > 0) {
        const double span = std::min(remaining, length - time_);
        const double end = time_ + span;
        if (emission.enabled) {
            // The window includes its start and excludes its end, so a burst lying exactly between
            // two steps fires once, in the later one.
            for (const auto& burst : emission.bursts)
                if (burst.time >= time_ && burst.time < end)
                    due += burst.count;
            // Carries the fraction over so that low rates still emit: at 10 a second and dt 0.016
            // each step owes 0.16, and the seventh reaches 1.12, emitting one and keeping 0.12.
            const float owed = emitDebt_ + emission.rateOverTime * static_cast<float>(span);
            const float whole = std::floor(owed);
            emitDebt_ = owed - whole;
            due += static_cast<int64_t>(whole);
        }
        time_ = end;
        remaining -= span;
        if (time_ >= length) {
            if (!looping) {
                // The clock rests at the end of the cycle; restart() sets it back to 0.
                time_ = length;
                cycleFinished_ = true;
                break;
            }
            time_ = 0;
        }
    }
    // The sum is kept in 64 bits and capped before narrowing; spawn() also stops once the live
    // count reaches maxParticles.
    return static_cast<int32_t>(std::min<int64_t>(due, maxParticles));
}

void ParticleSystem::spawn(int32_t count, const Placement& at) {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    // Local sizes stay unscaled here because view() multiplies them by the same factor; doing both
    // would scale them twice.
    const float sizeScale = local ? 1.0f : uniformOf(at.motionScale);
    for (int32_t i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle p;
        // The order of these draws is part of the result for a given seed: reordering them, or
        // adding one in between, changes the particles that follow.
        p.lifetime = startLifetime.pick(random_);
        const float speed = startSpeed.pick(random_);
        p.size = startSize.pick(random_) * sizeScale;
        p.rotation = startRotation.pick(random_);
        p.color = startColor.pick(random_);
        const ShapeSample start = sampleShape(shape, random_);
        if (local) {
            // Stored in the emitter's unscaled space; the view applies motionScale to it all,
            // which is 1 when only the shape scales.
            p.position = scalingMode == ParticleScalingMode::Shape ? start.position * at.shapeScale
                                                                   : start.position;
            p.velocity = start.direction * speed;
        } else {
            p.position = at.position + at.rotation * (start.position * at.shapeScale);
            // The scale acts along the emitter's own axes, so it is applied before the rotation.
            p.velocity = at.rotation * (start.direction * speed * at.motionScale);
        }
        particles_.push_back(p);
    }
}

// World particles pass through unchanged, so moving or scaling the emitter later does not affect
// their position or size.
ParticleView ParticleSystem::view(const Particle& p, const Placement& at) const {
    ParticleView v;
    if (simulationSpace == ParticleSimulationSpace::Local) {
        v.position = at.position + at.rotation * (p.position * at.motionScale);
        v.size = p.size * uniformOf(at.motionScale);
    } else {
        v.position = p.position;
        v.size = p.size;
    }
    v.rotation = p.rotation;
    v.color = p.color;
    // A lifetime of 0 is allowed and such a particle can be viewed before the next step removes
    // it, so the division is guarded.
    if (colorOverLifetime.enabled && p.lifetime > 0)
        v.color = multiply(v.color, colorOverLifetime.color.evaluate(p.age / p.lifetime));
    return v;
}

// Replaces the contents of out, so a caller can keep one vector between frames and reuse its
// storage.
void ParticleSystem::particles(std::vector<ParticleView>& out) const {
    out.clear();
    if (particles_.empty())
        return;
    // One placement serves the whole list, and an empty list returns before working one out.
    const Placement at = placement();
    out.reserve(particles_.size());
    for (const Particle& p : particles_)
        out.push_back(view(p, at));
}

std::vector<ParticleView> ParticleSystem::particles() const {
    std::vector<ParticleView> out;
    particles(out);
    return out;
}

} // namespace tp
