// An engine with physics per test, helpers to build bodies and colliders, and a listener that
// logs every report with the fixed step it came in.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>
#include <platform/prefs/preference_store.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tp::physics_tests {

// Logs "<step> <object>.<report> <other object>"; an action may run from inside any report.
class ContactLog : public Component, public ContactListener {
public:
    struct Entry {
        int64_t step;
        std::string what; // "triggerEnter", "collisionStay"...
        std::string other;
        Vec3 normal{0, 0, 0};
        size_t points = 0;
    };
    std::vector<Entry> entries;
    std::function<void(ContactLog&, const std::string& what, Collider& other)> action;

    int32_t count(const std::string& what) const {
        int32_t n = 0;
        for (const auto& e : entries)
            n += e.what == what ? 1 : 0;
        return n;
    }
    // The reports of one kind, as the steps they came in.
    std::vector<int64_t> steps(const std::string& what) const {
        std::vector<int64_t> s;
        for (const auto& e : entries)
            if (e.what == what)
                s.push_back(e.step);
        return s;
    }

    void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
    void onTriggerStay(Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override { note("collisionEnter", c); }
    void onCollisionStay(const Collision& c) override { note("collisionStay", c); }
    void onCollisionExit(const Collision& c) override { note("collisionExit", c); }

private:
    int64_t step() const { return static_cast<int64_t>(engine().time().fixedTime / 0.02 + 0.5); }
    void note(const std::string& what, Collider& other) {
        entries.push_back({step(), what, other.gameObject().name()});
        if (action)
            action(*this, what, other);
    }
    void note(const std::string& what, const Collision& c) {
        Entry e{step(), what, c.gameObject().name()};
        if (!c.contacts.empty())
            e.normal = c.contacts.front().normal;
        e.points = c.contacts.size();
        entries.push_back(e);
        if (action)
            action(*this, what, *c.collider);
    }
};

// Layer tables for tests that need a collision matrix.
class LayerSource final : public SceneSource {
public:
    LayerTable table;
    const std::vector<SceneEntry>& buildList() const override { return none_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t) override { return {}; }
    const GameObject* findTemplate(std::string_view) override { return nullptr; }
    const LayerTable& layers() const override { return table; }

private:
    std::vector<SceneEntry> none_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { registerPhysics(); }

    // Call before using engine() when the test needs its own layer table.
    void startEngine(SceneSource* source = nullptr) {
        engine_ = std::make_unique<Engine>(prefs_, source);
        physics_ = &installPhysics(*engine_);
    }
    Engine& engine() {
        if (!engine_)
            startEngine();
        return *engine_;
    }
    PhysicsSystem& physics() {
        engine();
        return *physics_;
    }
    // One frame of exactly one fixed step.
    void step(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i)
            engine().runFrame(0.02f);
    }

    GameObject& object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = engine().createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(GameObject& o, Vec3 size = {1, 1, 1}, float friction = 0.6f) {
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.material.friction = friction;
        return c;
    }
    SphereCollider& sphere(GameObject& o, float radius = 0.5f, float friction = 0.6f) {
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.material.friction = friction;
        return c;
    }
    Rigidbody& body(GameObject& o, bool kinematic = false) {
        auto& b = o.addComponent<Rigidbody>();
        b.isKinematic = kinematic;
        return b;
    }
    // A static 20 x 1 x 20 ground box with its top at y = 0.
    GameObject& ground(float friction = 0.6f) {
        GameObject& g = object("Ground", {0, -0.5f, 0});
        box(g, {20, 1, 20}, friction);
        return g;
    }

    ~PhysicsTest() override { engine_.reset(); }

private:
    PreferenceStore prefs_ = PreferenceStore::inMemory();
    std::unique_ptr<Engine> engine_;
    PhysicsSystem* physics_ = nullptr;
};

} // namespace tp::physics_tests
