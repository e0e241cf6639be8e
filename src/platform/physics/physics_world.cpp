/*
 * Advances physics in fixed steps cut from variable frame time. Each step compacts the registered
 * lists, moves the bodies, snapshots the colliders into proxies, pushes moving solids out of
 * static ones, finds overlapping trigger pairs and then calls the components' trigger methods. The
 * order matters: the stages share slots into bodies_, bodyPush_ and proxies_ that Compact settles
 * first. Components may leave during a trigger callback, so unregistering only nulls a slot and
 * the next step removes it.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/fatal.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/push_out.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {
// Float deltas summed in a double still miss a step boundary by a hair; this much counts.
constexpr double StepTolerance = 1e-6;

// std::less gives a total order even for unrelated pointers, which the built-in < does not
// promise. The sort in Compact and the search in BodySlotOf must use the same order.
bool ObjectBefore(const void* a, const void* b) {
    return std::less<const void*>{}(a, b);
}
}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left by now; any that has not must not call back in.
    for (Collider* c : colliders_)
        if (c) c->link_.world = nullptr;
    for (Rigidbody* b : bodies_)
        if (b) b->link_.world = nullptr;
}

void PhysicsWorld::Simulate(float delta) {
    // Written as negations so that a NaN also returns here instead of spoiling accumulator_.
    if (!(delta > 0) || !(fixedDeltaTime > 0)) return;
    accumulator_ += delta;
    const double step = fixedDeltaTime;
    // With a step of 0.02, a delta of 0.05 runs two steps and carries about 0.01 into the next
    // frame.
    for (int taken = 0; taken < maxStepsPerFrame && accumulator_ + StepTolerance >= step; ++taken) {
        Step(fixedDeltaTime);
        accumulator_ -= step;
    }
    // True only when the step cap ended the loop. With the defaults, a 0.25 s frame runs 8 steps,
    // leaving 0.09, and fmod keeps about 0.01 of it.
    if (accumulator_ + StepTolerance >= step) accumulator_ = std::fmod(accumulator_, step);
}

void PhysicsWorld::Register(Collider& c) {
    colliders_.push_back(&c);
    broadphase_.Invalidate();
}

void PhysicsWorld::Unregister(Collider& c) {
    const auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    // Nulled, not erased: a step may be walking the list; the next one compacts it.
    *it = nullptr;
    collidersHaveGaps_ = true;
    const auto slot = static_cast<std::size_t>(it - colliders_.begin());
    // A collider registered during a callback has no proxy yet, because proxies_ is resized only
    // in Compact.
    if (slot < proxies_.size()) proxies_[slot] = {};
    triggers_.Forget(c);
}

void PhysicsWorld::Register(Rigidbody& b) {
    bodies_.push_back(&b);
    bodiesChanged_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    const auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it == bodies_.end()) return;
    *it = nullptr;
    bodiesChanged_ = true;
}

void PhysicsWorld::Step(float dt) {
    ++steps_;
    Compact();
    Integrate(dt);
    GatherProxies();
    ResolveSolids();
    FindTriggerPairs();
    Report();
}

// Must run before the other stages: they dereference bodies_ without null checks and use its slots
// as indices.
void PhysicsWorld::Compact() {
    if (collidersHaveGaps_) {
        colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr),
                         colliders_.end());
        collidersHaveGaps_ = false;
        broadphase_.Invalidate();
    }
    proxies_.resize(colliders_.size());
    // The index maps objects to slots in bodies_, so it stays valid until a body comes or goes.
    if (!bodiesChanged_) return;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    bodyIndex_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        bodyIndex_.push_back({&bodies_[i]->gameObject(), static_cast<int>(i)});
    std::sort(bodyIndex_.begin(), bodyIndex_.end(), [](const BodyEntry& a, const BodyEntry& b) {
        return ObjectBefore(a.object, b.object);
    });
    bodiesChanged_ = false;
}

void PhysicsWorld::Integrate(float dt) {
    // Reset for every body, so a kinematic or disabled one reads as not moving and not pushed in
    // the later stages.
    bodyMoving_.assign(bodies_.size(), 0);
    bodyPush_.assign(bodies_.size(), Vec3{});
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i];
        if (body.isKinematic || !body.isActiveAndEnabled()) continue;
        bodyMoving_[i] = 1;
        // Velocity changes before position. From rest under default gravity, one 0.02 s step gives
        // a y velocity of about -0.196 and a drop of about 0.0039.
        if (body.useGravity) body.velocity += gravity * dt;
        Transform& t = body.transform();
        t.SetPosition(t.position() + body.velocity * dt);
    }
}

// Climbs from the object through its ancestors, with a binary search at each level, so the nearest
// body wins.
int PhysicsWorld::BodySlotOf(const GameObject& go) const {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const GameObject* owner = &t->gameObject();
        auto it = std::lower_bound(
            bodyIndex_.begin(), bodyIndex_.end(), owner,
            [](const BodyEntry& e, const GameObject* o) { return ObjectBefore(e.object, o); });
        // An object can have several entries, such as a body marked destroyed and its replacement;
        // the destroyed one is passed over.
        for (; it != bodyIndex_.end() && it->object == owner; ++it)
            if (!bodies_[static_cast<std::size_t>(it->slot)]->isDestroyed()) return it->slot;
    }
    return -1;
}

void PhysicsWorld::GatherProxies() {
    movingSolids_.clear();
    staticSolids_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderProxy& p = proxies_[i];
        // Cleared first, so a collider skipped below stays not live and keeps nothing from the
        // last step.
        p = {};
        Collider* c = colliders_[i];
        p.collider = c;
        if (!c || !c->isActiveAndEnabled()) continue;
        const GameObject& go = c->gameObject();
        // Collides indexes and shifts by the layer unchecked, so a bad one has to stop here.
        if (!IsLayer(go.layer)) Fatal("a GameObject's layer must be 0..31", go.name.c_str());
        p.live = true;
        p.box = c->bounds();
        p.layer = go.layer;
        p.trigger = c->isTrigger;
        p.body = BodySlotOf(go);
        p.moving = p.body >= 0 && bodyMoving_[static_cast<std::size_t>(p.body)];
        // A solid on a kinematic or disabled body counts as static here, so moving bodies are
        // pushed out of it.
        if (!p.trigger) (p.moving ? movingSolids_ : staticSolids_).push_back(std::uint32_t(i));
    }
}

void PhysicsWorld::ResolveSolids() {
    if (movingSolids_.empty() || staticSolids_.empty()) return;
    for (const std::uint32_t m : movingSolids_) {
        const ColliderProxy& pm = proxies_[m];
        const auto body = static_cast<std::size_t>(pm.body);
        contacts_.clear();
        for (const std::uint32_t s : staticSolids_) {
            const ColliderProxy& ps = proxies_[s];
            if (!matrix_.Collides(pm.layer, ps.layer)) continue;
            // Proxy boxes stay as gathered during this loop. Adding the body's push so far lets
            // several colliders of one body share their corrections.
            const float volume = OverlapVolume(pm.box.Translated(bodyPush_[body]), ps.box);
            if (volume > 0) contacts_.push_back({volume, s});
        }
        // Deepest first: on a road of abutting segments the one the box mostly stands on
        // lifts it, and the next segment's edge is then only touched, not hit side-on.
        std::sort(contacts_.begin(), contacts_.end(), [](const Contact& a, const Contact& b) {
            // Equal volumes fall back to the proxy index, which keeps the order of contacts well
            // defined.
            return a.volume != b.volume ? a.volume > b.volume : a.proxy < b.proxy;
        });
        for (const Contact& contact : contacts_) {
            // Worked out again with the push so far, since a deeper contact may already have moved
            // the box clear.
            const Vec3 push =
                PushOut(pm.box.Translated(bodyPush_[body]), proxies_[contact.proxy].box);
            if (push == Vec3{}) continue;
            bodyPush_[body] += push;
            StopAgainst(*bodies_[body], push);
        }
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (bodyPush_[i] == Vec3{}) continue;
        Transform& t = bodies_[i]->transform();
        t.SetPosition(t.position() + bodyPush_[i]);
    }
    // Boxes follow their bodies, so the trigger search sees positions after the push-out.
    for (ColliderProxy& p : proxies_)
        if (p.live && p.body >= 0)
            p.box = p.box.Translated(bodyPush_[static_cast<std::size_t>(p.body)]);
}

// A push of (0, 0.1, 0) turns a velocity of (3, -2, 0) into (3, 0, 0). With a y velocity of +2
// nothing changes, as the body is already leaving.
void PhysicsWorld::StopAgainst(Rigidbody& body, Vec3 push) {
    // Only the part of the velocity that drives into the surface goes; sliding along it stays.
    for (int axis = 0; axis < 3; ++axis) {
        const float p = Aabb::Along(push, axis);
        const float v = Aabb::Along(body.velocity, axis);
        if ((p > 0 && v < 0) || (p < 0 && v > 0)) Aabb::SetAlong(body.velocity, axis, 0);
    }
}

void PhysicsWorld::FindTriggerPairs() {
    triggers_.BeginStep();
    broadphase_.Sort(proxies_);
    broadphase_.ForEachOverlap(proxies_, TouchSlop, [&](std::uint32_t i, std::uint32_t j) {
        const ColliderProxy& a = proxies_[i];
        const ColliderProxy& b = proxies_[j];
        if (!a.trigger && !b.trigger) return;
        // A pair needs a body on at least one side; a kinematic one is enough.
        if (a.body < 0 && b.body < 0) return;
        // The colliders of one body move as one: they never report each other.
        if (a.body == b.body) return;
        if (!matrix_.Collides(a.layer, b.layer)) return;
        triggers_.Overlapping(*a.collider, *b.collider);
    });
    triggers_.EndStep();
}

void PhysicsWorld::Report() {
    const std::vector<TriggerEvent>& events = triggers_.events();
    // Callbacks may destroy, deactivate or create colliders; none is freed before the end of
    // the frame, and one that leaves the world meanwhile has its reports nulled.
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i].a || !events[i].b || events[i].a->isGone() || events[i].b->isGone())
            continue;
        // Copied so that the second Deliver still has both colliders if a callback in the first
        // makes one leave the world.
        const TriggerEvent e = events[i];
        Deliver(e.phase, *e.a, *e.b);
        Deliver(e.phase, *e.b, *e.a);
    }
}

void PhysicsWorld::Deliver(TriggerPhase phase, Collider& self, Collider& other) {
    // A copy: a callback may add components to the object it runs on.
    receivers_.clear();
    for (const auto& c : self.gameObject().components())
        receivers_.push_back(c.get());
    for (Component* c : receivers_) {
        // Tested right before each call, because an earlier callback in this loop may have
        // switched the component or its object off.
        if (!c->isActiveAndEnabled()) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                c->OnTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                c->OnTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                c->OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace engine
