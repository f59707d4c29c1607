// The particle system component: what it emits, how particles move and colour, and its play.
#pragma once

#include <platform/core/component.h>
#include <platform/core/type_decl.h>
#include <platform/maths/random.h>
#include <platform/maths/types.h>
#include <platform/particles/gradient.h>
#include <platform/particles/particle_shape.h>
#include <platform/particles/value_range.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tp {

enum class ParticleSimulationSpace : int32_t {
    Local = 0, // live particles move with the emitter
    World = 1, // live particles stay where they were emitted
};

// Which scale makes the effect bigger or smaller. A scaled effect looks like the original seen
// from nearer or further: positions, speeds, gravity and sizes all scale together.
enum class ParticleScalingMode : int32_t {
    Hierarchy = 0, // the object's scale in the world (its own times its parents')
    Local = 1,     // the object's own scale only
    Shape = 2,     // only where particles start; sizes and speeds stay as authored
};

struct ParticleBurst {
    float time = 0; // seconds into each cycle
    int32_t count = 1;

    static void describe(TypeDecl<ParticleBurst>& d) {
        d.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10; // particles a second while emitting
    std::vector<ParticleBurst> bursts;

    static void describe(TypeDecl<ParticleEmission>& d) {
        d.field("enabled", &ParticleEmission::enabled)
            .field("rateOverTime", &ParticleEmission::rateOverTime)
            .field("bursts", &ParticleEmission::bursts);
    }
};

// Multiplies each particle's start colour by the gradient at its age over its lifetime.
struct ColorOverLifetime {
    bool enabled = false;
    Gradient color;

    static void describe(TypeDecl<ColorOverLifetime>& d) {
        d.field("enabled", &ColorOverLifetime::enabled).field("color", &ColorOverLifetime::color);
    }
};

// One live particle as the renderer draws it: world position, current colour, world size and
// rotation about the view axis in degrees.
struct ParticleView {
    Vec3 position;
    Color color;
    float size = 0;
    float rotation = 0;
};

// An effect that emits particles for `duration` seconds a cycle (again and again when looping)
// and moves them in the particles phase of the frame by scaled time, so time scale 0 freezes
// it. Each play seeds the system's own generator from ParticleSystemUpdater's seed stream, so
// two runs of a scene give the same particles and effects never shift the game's draws.
//
// States: playing (emitting, or a finished cycle whose particles are still alive), stopping
// (stop() was called; live particles finish their lives) and stopped (not emitting, no live
// particles). Deactivating the object stops and clears it; a system with playOnAwake plays
// each time its object is activated.
class ParticleSystem final : public Component {
public:
    float duration = 5; // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5}; // seconds
    FloatRange startSpeed{5};    // units a second along the shape's direction
    FloatRange startSize{1};
    ColorRange startColor;
    FloatRange startRotation{0}; // degrees
    int32_t maxParticles = 1000;
    ParticleEmission emission;
    float gravityModifier = 0; // times 9.81 units/s^2 downwards
    ParticleShape shape;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleScalingMode scalingMode = ParticleScalingMode::Hierarchy;
    ColorOverLifetime colorOverLifetime;
    std::string material; // the renderer's material by name; may be swapped at any time

    static void describe(TypeDecl<ParticleSystem>& d);

    // withChildren: the particle systems on descendant objects too.
    // Starts a new cycle unless already emitting.
    void play(bool withChildren = true);
    // Stops emitting; live particles finish their lives.
    void stop(bool withChildren = true);
    void stopAndClear(bool withChildren = true);
    // Removes the live particles; emission goes on if playing.
    void clear(bool withChildren = true);
    // Emits count particles now, playing or not.
    void emit(int32_t count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !cycleFinished_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
    // Seconds into the current cycle.
    double time() const { return time_; }

    // The live particles in emission order, in world space.
    std::vector<ParticleView> particles() const;
    void particles(std::vector<ParticleView>& out) const;

    // How often the placement was worked out from the transform chain rather than reused.
    int64_t placementsWorkedOut() const { return placementsWorkedOut_; }

    // One step of dt scaled seconds; the updater calls it, tests may too.
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Particle {
        Vec3 position; // world space, or the emitter's unscaled space when simulating locally
        Vec3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float rotation = 0;
        Color color;
    };
    // The emitter's world placement and scales at one moment.
    struct Placement {
        Vec3 position;
        Quat rotation;
        Vec3 shapeScale;  // applied to where particles start
        Vec3 motionScale; // applied to speeds, gravity, sizes and, when local, to the whole effect
    };

    template <class F>
    void forSelfAndChildren(bool withChildren, F&& f);
    void restart();
    // The pull on live particles: it turns with the emitter in local space and scales with its
    // motion in the world, so it needs no position, which only a spawn or a view reads.
    Vec3 gravity() const;
    Vec3 motionScale() const;
    bool placedStill(uint32_t worldVersion) const;
    void advanceParticles(float dt, Vec3 gravity);
    int32_t advanceCycle(float dt);
    void spawn(int32_t count, const Placement& at);
    Placement placement() const;
    ParticleView view(const Particle& p, const Placement& at) const;
    std::string check() const;

    void playMessage() { play(); }
    void stopMessage() { stop(); }
    void clearMessage() { clear(); }

    bool playing_ = false;
    bool cycleFinished_ = false;
    double time_ = 0;
    float emitDebt_ = 0; // fractional particles carried between steps
    Random random_{1};
    std::vector<Particle> particles_;
    // The last placement, good while the transform's world version and the mode stay.
    mutable Placement placed_;
    mutable uint32_t placedWorldVersion_ = 0;
    mutable ParticleScalingMode placedMode_ = ParticleScalingMode::Hierarchy;
    mutable bool placedValid_ = false;
    mutable int64_t placementsWorkedOut_ = 0;
};

} // namespace tp
