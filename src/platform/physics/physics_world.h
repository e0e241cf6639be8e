// The engine's physics: fixed steps inside the variable frame, moving bodies, static solid
// boxes they rest on, and trigger enter/stay/exit reports. No body-against-body contacts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider_proxy.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/layer_names.h"
#include "platform/physics/sweep_and_prune.h"
#include "platform/physics/trigger_pairs.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

class PhysicsWorld {
  public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Step 4 of the frame: accumulates the scaled delta and runs the fixed steps it covers,
    // at most maxStepsPerFrame; whole steps beyond that are dropped so a hitch cannot spiral.
    void Simulate(float delta);
    // The time not yet stepped: a ride's recording starts the next ride's steps where it was.
    double carried() const { return accumulator_; }
    void SetCarried(double seconds) { accumulator_ = seconds; }

    Vec3 gravity{0, -9.81f, 0};
    float fixedDeltaTime = 0.02f;
    int maxStepsPerFrame = 8;

    // Trigger boxes this close count as touching, and touching counts as overlapping: a box
    // resting exactly on the road still reports, whatever the rounding of the push-out.
    static constexpr float TouchSlop = 1e-4f;

    LayerNames& layers() { return layers_; }
    const LayerNames& layers() const { return layers_; }
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { matrix_.Ignore(a, b, ignore); }
    bool GetIgnoreLayerCollision(int a, int b) const { return matrix_.Ignored(a, b); }

    // Fixed steps run since the world began.
    std::uint64_t stepCount() const { return steps_; }
    // Trigger pairs overlapping as of the last step.
    std::size_t overlappingPairs() const { return triggers_.size(); }

  private:
    friend class Collider;
    friend class Rigidbody;

    struct BodyEntry {
        const GameObject* object;
        int slot;
    };

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

    void Step(float dt);
    void Compact();
    void Integrate(float dt);
    void GatherProxies();
    int BodySlotOf(const GameObject& go) const;
    void ResolveSolids();
    void StopAgainst(Rigidbody& body, Vec3 push);
    void FindTriggerPairs();
    void Report();
    void Deliver(TriggerPhase phase, Collider& self, Collider& other);

    LayerNames layers_;
    LayerCollisionMatrix matrix_;
    double accumulator_ = 0;
    std::uint64_t steps_ = 0;

    // Registered components; a slot left by one that went is null until the next step.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    bool collidersHaveGaps_ = false;
    bool bodiesChanged_ = false;
    std::vector<BodyEntry> bodyIndex_;  // sorted by object, to find a collider's body fast

    // Scratch of one step, kept to avoid allocating in the steady state.
    std::vector<ColliderProxy> proxies_;
    std::vector<char> bodyMoving_;
    std::vector<Vec3> bodyPush_;
    std::vector<std::uint32_t> movingSolids_;
    std::vector<std::uint32_t> staticSolids_;
    struct Contact {
        float volume;
        std::uint32_t proxy;
    };
    std::vector<Contact> contacts_;
    std::vector<Component*> receivers_;

    SweepAndPrune broadphase_;
    TriggerPairs triggers_;
};

}  // namespace engine
