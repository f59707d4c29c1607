// A bare Bullet world holding the same bodies and shapes as a game's physics world, for a
// benchmark to step beside the game's and show what the engine layer adds.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace bench {

// Mirrors every collision object of the game's world: the same shapes (shared, they are never
// changed), mass, inertia, flags, damping, factors and broadphase filters, and the pair filter
// the engine's dispatcher applies. Before each step the game's poses and velocities are copied
// in, so the bare world steps the very situation the game just stepped.
class BareBulletMirror {
public:
    BareBulletMirror();
    ~BareBulletMirror();
    BareBulletMirror(const BareBulletMirror&) = delete;
    BareBulletMirror& operator=(const BareBulletMirror&) = delete;

    // Adds what the game added, drops what it removed, copies poses; not part of the timing.
    void copyFrom(const btDiscreteDynamicsWorld& game);
    // One step as the engine takes it: a single fixed step of dt.
    void step(float dt) { world_->stepSimulation(dt, 0, dt); }
    int32_t objectCount() const { return world_->getNumCollisionObjects(); }

private:
    struct Mirrored {
        std::unique_ptr<btCollisionObject> object;
        const btCollisionShape* shape = nullptr;
        int32_t group = 0;
        int32_t mask = 0;
        bool seen = false;
    };
    class PairFilter;

    void add(const btCollisionObject& source, Mirrored& into);
    void remove(Mirrored& mirrored);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unordered_map<const btCollisionObject*, Mirrored> mirrored_;
};

} // namespace bench
