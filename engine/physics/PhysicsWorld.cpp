/*
 * Keeps a Bullet simulation matched to the scene's rigidbodies and colliders and turns its results
 * back into transforms, callbacks and query answers. Registration sorts each collider into a part
 * of a body or a stand-alone object, and bodies touched by such changes collect in a dirty list
 * that is rebuilt before the call returns. Physics then runs in a fixed order: push transforms in,
 * simulate, write poses back, collect contacts, dispatch callbacks. Synced matrices, shared by the
 * push and write-back stages, tell moves made by game code from moves made by the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

using Detail::PhysicsProxy;
using Detail::ToBullet;
using Detail::ToGlm;

// Half size of the region the sweep-and-prune broadphase covers; objects beyond it still
// collide, only less efficiently.
constexpr float kWorldExtent = 1000.0f;
// Contact manifolds and collision algorithms kept in pools (every entry is touched when the pool
// is made); a fight keeps a few dozen.
constexpr int kContactPoolSize = 256;
// Longest ray the world traces, in units.
constexpr float kMaximumRayLength = 1e5f;
// Solid contacts count as touching this close: the solver stops bodies at the surface, where
// the measured gap may stay a hair above zero.
constexpr float kContactSlop = 0.01f;
// Room for the usual scene so that the first steps do not grow the scratch lists.
constexpr size_t kInitialPairCapacity = 256;

// The user pointer is an untyped void*, so the tag is what makes the cast valid. An object without
// the tag yields nullptr, which callers take to mean that it has no proxy to read.
PhysicsProxy* ProxyOf(const btCollisionObject* object, int tag) {
    if (object == nullptr || object->getUserIndex() != tag) {
        return nullptr;
    }
    return static_cast<PhysicsProxy*>(object->getUserPointer());
}

// Results are used as shift counts on 32-bit masks and as layer matrix indices, so an out-of-range
// layer such as -1 or 32 falls back to layer 0 instead of reaching either.
int ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::LayerCount ? layer : 0;
}

// Used around callbacks, where an earlier callback may have disabled or doomed the collider. The
// null test comes first because the pointer usually comes straight from Resolve.
bool Usable(const Collider* collider) {
    return collider != nullptr && collider->IsInWorld() && collider->IsActiveAndEnabled() &&
           !collider->IsPendingDestroy() && !collider->Owner().IsPendingDestroy();
}

// The cast is unchecked: pass an id that was taken from a T, as the contact and recipient lists
// do.
template <class T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(ObjectRegistry::Instance().Resolve(id));
}

// Scales the vector and keeps its axis. With a maximum of 7 and a speed of 10, 100 > 49 holds and
// the velocity is multiplied by 0.7. The square root is taken only when the limit is exceeded, so
// a zero velocity never reaches the division.
void ClampAngularVelocity(btRigidBody& body, float maximum) {
    const btVector3 velocity = body.getAngularVelocity();
    const float speedSquared = velocity.length2();
    if (speedSquared > maximum * maximum) {
        body.setAngularVelocity(velocity * (maximum / std::sqrt(speedSquared)));
    }
}

// Counts the ancestors: a root has depth 0, its child 1. PushTransforms sorts bodies by this
// number.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t != nullptr; t = t->Parent()) {
        ++depth;
    }
    return depth;
}

// Removes every occurrence and keeps the order of the rest. That order matters, because the lists
// are walked to insert objects and to step bodies, and runs are meant to repeat exactly.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

// Decides which pairs of objects the broadphase hands to the narrowphase: the layer matrix, the
// rigidbody rules and "never two parts of one body".
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

    // Bullet asks this when two boxes begin to overlap, and the answer sticks while the pair
    // lasts. A change to a layer, to the matrix or to a proxy flag therefore needs a broadphase
    // refresh or a re-insertion before it takes effect.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* a = ProxyOf(static_cast<btCollisionObject*>(proxy0->m_clientObject),
                                PhysicsWorld::kObjectTag);
        const auto* b = ProxyOf(static_cast<btCollisionObject*>(proxy1->m_clientObject),
                                PhysicsWorld::kObjectTag);
        if (a == nullptr || b == nullptr) {
            // Objects engine code added on its own follow the simulation's usual groups.
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        }
        // A body without solid colliders carries a placeholder sphere; this keeps that sphere from
        // touching anything.
        if (!a->solid || !b->solid) {
            return false;
        }
        // Covers a body's own triggers as well, since their proxies name the same body. Two static
        // colliders both have a null body and pass on to the later tests.
        if (a->body != nullptr && a->body == b->body) {
            return false;
        }
        if (!world_.LayersCollide(a->layer, b->layer)) {
            return false;
        }
        // A trigger needs a body on at least one side, so two static triggers, or a static trigger
        // and a static wall, produce no pair.
        if (a->trigger || b->trigger) {
            return a->body != nullptr || b->body != nullptr;
        }
        // For solids one side must be simulated: kinematic against static, or kinematic against
        // kinematic, gives no contact.
        return a->dynamic || b->dynamic;
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld() {
    // Pools sized for a fight (a few dozen bodies touching): the simulation's defaults hold 4,096
    // contact manifolds and algorithms, megabytes cleared at every start. Beyond the pools the
    // simulation takes memory from the heap, with the same results.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    filter_ = std::make_unique<PairFilter>(*this);
    // Sweep and prune finds pairs in an order that depends only on the objects' positions and
    // insertion order, never on memory addresses, which keeps runs bit-identical. 32-bit
    // quantisation keeps the boxes of small limbs tight; rays are few: no ray accelerator.
    const btVector3 extent(kWorldExtent, kWorldExtent, kWorldExtent);
    // The cache keeps a raw pointer to the filter, just as the world keeps raw pointers to the
    // dispatcher, broadphase and solver, so these objects have to outlive their use by the world.
    // MaximumObjects fixes the broadphase's capacity here; HasRoom enforces the same number.
    auto broadphase =
        std::make_unique<bt32BitAxisSweep3>(-extent, extent, MaximumObjects, nullptr, true);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    world_->setGravity(ToBullet(gravity_));
    // A Bullet body needs some shape even when it has no solid collider or is out of the world.
    // RebuildBody hands out this shared one, so it has to exist before any body is registered.
    placeholderShape_ = std::make_unique<btSphereShape>(0.5f);
    layerMasks_.fill(AllLayers);
    previousPairs_.reserve(kInitialPairCapacity);
    currentPairs_.reserve(kInitialPairCapacity);
    pending_.reserve(kInitialPairCapacity);
    contacts_.reserve(kInitialPairCapacity);
    recipients_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Components leave before the systems go; anything still here is let go of without touching
    // the simulation objects it owns.
    for (ConstraintRecord& record : constraints_) {
        if (record.inWorld) {
            world_->removeConstraint(record.constraint);
        }
    }
    // Taking the last element each time is enough, because every removal shrinks the array.
    // Constraints went first, as Bullet expects them gone before the bodies they link.
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    while (objects.size() > 0) {
        world_->removeCollisionObject(objects[objects.size() - 1]);
    }
    // A component that outlives the world is left with no pointer to it and with flags that say it
    // is out of the simulation.
    for (Rigidbody* body : bodies_) {
        body->registered_ = false;
        body->inWorld_ = false;
        body->world_ = nullptr;
    }
    for (Collider* collider : colliders_) {
        collider->registered_ = false;
        collider->standaloneInWorld_ = false;
        collider->solidOwner_ = nullptr;
        collider->world_ = nullptr;
    }
}

// --- Settings -----------------------------------------------------------------------------

void PhysicsWorld::Gravity(glm::vec3 value) {
    gravity_ = value;
    world_->setGravity(ToBullet(value));
    // The simulation updates awake bodies only; sleeping ones must fall too once woken.
    for (Rigidbody* body : bodies_) {
        body->ApplyGravity();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= LayerCount || layer2 < 0 || layer2 >= LayerCount) {
        Log::Error("IgnoreLayerCollision: layers must lie in 0.." + std::to_string(LayerCount - 1) +
                   " (got " + std::to_string(layer1) + " and " + std::to_string(layer2) + ")");
        return;
    }
    // The matrix is kept symmetric by editing both rows. Ignoring layers 3 and 5 clears bit 5
    // (value 32) in row 3 and bit 3 (value 8) in row 5. With two equal layers both lines edit the
    // same bit, which does no harm.
    const uint32_t bit1 = 1u << layer1;
    const uint32_t bit2 = 1u << layer2;
    if (ignore) {
        layerMasks_[Index(layer1)] &= ~bit2;
        layerMasks_[Index(layer2)] &= ~bit1;
    } else {
        layerMasks_[Index(layer1)] |= bit2;
        layerMasks_[Index(layer2)] |= bit1;
    }
    RefreshAllProxies();
}

// Out-of-range layers report "not ignored" without an error, unlike the setter, and never reach
// the mask lookup.
bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 >= LayerCount || layer2 < 0 || layer2 >= LayerCount) {
        return false;
    }
    return !LayersCollide(layer1, layer2);
}

void PhysicsWorld::RefreshAllProxies() {
    // Re-inserting every object drops pairs the matrix now forbids and finds the ones it allows.
    for (Rigidbody* body : bodies_) {
        if (body->inWorld_) {
            world_->refreshBroadphaseProxy(body->body_.get());
        }
    }
    for (Collider* collider : colliders_) {
        if (collider->standaloneInWorld_) {
            world_->refreshBroadphaseProxy(collider->object_.get());
        }
    }
}

// A query's explicit choice wins; UseGlobal leaves the switch and takes the world's own setting.
bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return queriesHitTriggers_;
}

// --- Bodies and colliders -----------------------------------------------------------------

void PhysicsWorld::RegisterBody(Rigidbody& body) {
    ENGINE_ASSERT(!stepping_, "rigidbody enabled during a physics step");
    if (body.registered_) {
        return;
    }
    // The native body has to exist before the velocity reset below and before RebuildBody, which
    // returns early without one.
    body.EnsureNativeBody();
    // Skipped on the first enable, so that a velocity already given to the native body is not
    // wiped.
    if (body.everEnabled_) {
        // Back from inactivity: at rest, from wherever the transform is now.
        body.body_->setLinearVelocity(btVector3(0, 0, 0));
        body.body_->setAngularVelocity(btVector3(0, 0, 0));
        body.body_->clearForces();
    }
    body.everEnabled_ = true;
    // Set before the hierarchy visit, because FindOwnerBody considers registered bodies only. Set
    // later, the colliders below would not find this body.
    body.registered_ = true;
    bodies_.push_back(&body);
    // Colliders at and below this body's object now move with it (those below a body of their
    // own stay with that one).
    body.Owner().VisitHierarchy(false, [this](const SceneObject& node) {
        for (Component* component : node.Components()) {
            if (auto* collider = dynamic_cast<Collider*>(component);
                collider != nullptr && collider->registered_) {
                Reattach(*collider);
            }
        }
        return true;
    });
    // Listed even when no collider joined: the rebuild is also what puts the body into the
    // simulation, with the placeholder shape if need be.
    dirtyBodies_.push_back(&body);
    RebuildDirtyBodies();
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
    ENGINE_ASSERT(!stepping_, "rigidbody disabled during a physics step");
    if (!body.registered_) {
        return;
    }
    RemoveBodyFromSimulation(body);
    // Cleared before the colliders are reattached, so that FindOwnerBody passes over this body and
    // finds the next one up, or none.
    body.registered_ = false;
    EraseValue(bodies_, &body);
    // Its colliders move on to the next body up, or become static.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& collider = *colliders_[i];
        // The first test finds solid parts, the second the body's triggers, which live as
        // stand-alone objects and know the body through their proxy.
        if (collider.solidOwner_ == &body ||
            (collider.standaloneInWorld_ && collider.proxy_.body == &body)) {
            Reattach(collider);
        }
    }
    // If the body had solid parts, Detach listed it as dirty. Its rebuild now finds it
    // unregistered and swaps in the placeholder, so it holds no pointer to shapes that belong to
    // others.
    RebuildDirtyBodies();
    body.hasTargetPosition_ = false;
    body.hasTargetRotation_ = false;
    body.pendingAngularAcceleration_ = glm::vec3(0.0f);
}

// Drops the remaining raw pointers to the body. Its constraints leave the simulation before their
// records are erased, since afterwards nothing here would know to remove them. The constraint
// objects themselves are not deleted.
void PhysicsWorld::ForgetBody(Rigidbody& body) {
    SuspendConstraints(body);
    std::erase_if(constraints_, [&](const ConstraintRecord& record) {
        return record.a == &body || record.b == &body;
    });
    EraseValue(dirtyBodies_, &body);
}

// Settings take effect through a full rebuild, which takes the body out and adds it again. Its
// constraints are suspended and resumed on the way, and a dynamic body wakes up.
void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (!body.registered_) {
        return;
    }
    dirtyBodies_.push_back(&body);
    RebuildDirtyBodies();
}

void PhysicsWorld::RegisterCollider(Collider& collider) {
    ENGINE_ASSERT(!stepping_, "collider enabled during a physics step");
    if (collider.registered_) {
        return;
    }
    // The shape is built first because Reattach may hand it to Bullet at once, or
    // RebuildDirtyBodies may make it part of a body.
    collider.BuildShape();
    collider.registered_ = true;
    colliders_.push_back(&collider);
    Reattach(collider);
    RebuildDirtyBodies();
}

void PhysicsWorld::UnregisterCollider(Collider& collider) {
    ENGINE_ASSERT(!stepping_, "collider disabled during a physics step");
    if (!collider.registered_) {
        return;
    }
    Detach(collider);
    collider.registered_ = false;
    EraseValue(colliders_, &collider);
    // Runs before returning so that a body that used this collider lets go of its shape while the
    // shape still exists.
    RebuildDirtyBodies();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    ENGINE_ASSERT(!stepping_, "collider changed during a physics step");
    if (!collider.registered_) {
        return;
    }
    // The old shape may be part of a body: take it out before replacing it.
    Detach(collider);
    // This first rebuild makes the owning body drop the old shape before BuildShape replaces it.
    // The second one, after Reattach, takes in the new shape. Merging the two would leave the body
    // pointing at a replaced shape in between.
    RebuildDirtyBodies();
    collider.BuildShape();
    Reattach(collider);
    RebuildDirtyBodies();
}

// Starts at the collider's own object and climbs, so the nearest registered body wins and a
// disabled body is passed over. A null result means static.
Rigidbody* PhysicsWorld::FindOwnerBody(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        for (Component* component : t->Owner().Components()) {
            if (auto* body = dynamic_cast<Rigidbody*>(component);
                body != nullptr && body->registered_) {
                return body;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::Reattach(Collider& collider) {
    // A collider whose object is on its way out (being deactivated or destroyed) leaves with it
    // instead of standing in as a static collider for a moment.
    const SceneObject& owner = collider.Owner();
    const bool keep =
        collider.registered_ && owner.ActiveInHierarchy() && !owner.IsPendingDestroy();
    Rigidbody* body = keep ? FindOwnerBody(collider) : nullptr;
    // A collider takes one of three roles: a solid part of a body's shape, a stand-alone object (a
    // trigger, or a collider without a body), or nothing when it should not be kept.
    const bool solid = keep && body != nullptr && !collider.isTrigger_;
    const bool standalone = keep && !solid;
    // Already in the right role with the right body: returning here avoids a needless rebuild.
    // Code that replaces the shape must call Detach first, as ColliderChanged does, or this exit
    // would keep the collider from being attached again.
    if (solid && collider.solidOwner_ == body) {
        return;
    }
    if (standalone && collider.standaloneInWorld_ && collider.proxy_.body == body) {
        return;
    }
    Detach(collider);
    if (solid) {
        body->solidColliders_.push_back(&collider);
        collider.solidOwner_ = body;
        dirtyBodies_.push_back(body);
    } else if (standalone) {
        AddStandalone(collider, body);
    }
}

// Undoes either role and is harmless when the collider has none. A former owner is only listed as
// dirty, so callers must run RebuildDirtyBodies before the collider's shape can go away.
void PhysicsWorld::Detach(Collider& collider) {
    if (Rigidbody* owner = collider.solidOwner_; owner != nullptr) {
        EraseValue(owner->solidColliders_, &collider);
        collider.solidOwner_ = nullptr;
        dirtyBodies_.push_back(owner);
    }
    if (collider.standaloneInWorld_) {
        RemoveStandalone(collider);
    }
}

// Logs once per full spell: the flag silences repeats and is cleared by the next call that finds
// room. A refused object stays marked as out of the world, so a later attach or rebuild tries
// again.
bool PhysicsWorld::HasRoom() const {
    if (world_->getNumCollisionObjects() < static_cast<int>(MaximumObjects)) {
        fullReported_ = false;
        return true;
    }
    if (fullReported_) {
        return false;
    }
    fullReported_ = true;
    Log::Error("PhysicsWorld: already " + std::to_string(MaximumObjects) +
               " bodies and colliders; another one is left out of the simulation");
    return false;
}

void PhysicsWorld::AddStandalone(Collider& collider, Rigidbody* body) {
    if (!HasRoom()) {
        return;
    }
    // Created on first use and kept when the collider leaves the world, so the tag and user
    // pointer are set once. The proxy's contents are refilled below on each insertion.
    if (!collider.object_) {
        collider.object_ = std::make_unique<btCollisionObject>();
        collider.object_->setUserPointer(&collider.proxy_);
        collider.object_->setUserIndex(kObjectTag);
    }
    btCollisionObject& object = *collider.object_;
    object.setCollisionShape(collider.shape_.get());
    // The proxy must be complete before addCollisionObject, because inserting into the broadphase
    // already makes PairFilter read it.
    collider.proxy_.body = body;
    collider.proxy_.collider = &collider;
    collider.proxy_.layer = ValidLayer(collider.Owner().Layer());
    collider.proxy_.trigger = collider.isTrigger_;
    collider.proxy_.solid = true;
    collider.proxy_.dynamic = false;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Triggers stay awake so that they notice sleeping bodies; static solids sleep like the
    // simulation's own static bodies, touching only what is awake.
    object.forceActivationState(collider.isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const btTransform pose = ToBullet(collider.WorldCenter(), collider.WorldRotation());
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    collider.standaloneInWorld_ = true;
    // Remembers the pose just inserted, so PushStandalone does nothing until the transform
    // changes.
    collider.syncedMatrix_ = collider.GetTransform().LocalToWorldMatrix();
}

void PhysicsWorld::RemoveStandalone(Collider& collider) {
    world_->removeCollisionObject(collider.object_.get());
    collider.standaloneInWorld_ = false;
    collider.proxy_.body = nullptr;
}

// One operation can list a body several times, once per collider that moved. Each body is rebuilt
// at its first entry: for A, B, A the third entry finds A earlier in the list and is skipped.
void PhysicsWorld::RebuildDirtyBodies() {
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody* body = dirtyBodies_[i];
        if (std::find(dirtyBodies_.begin(), dirtyBodies_.begin() + static_cast<ptrdiff_t>(i),
                      body) != dirtyBodies_.begin() + static_cast<ptrdiff_t>(i)) {
            continue;  // listed twice
        }
        RebuildBody(*body);
    }
    dirtyBodies_.clear();
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    if (!body.body_) {
        return;
    }
    // The body is out of the simulation while its shape, mass frame and flags change, and comes
    // back through AddBodyToSimulation at the end. Re-insertion also makes the broadphase ask
    // PairFilter again.
    RemoveBodyFromSimulation(body);
    btRigidBody& native = *body.body_;
    std::vector<Collider*>& parts = body.solidColliders_;
    if (!body.registered_) {
        // Out of the world: hold no pointer to colliders' shapes, which may go first.
        native.setCollisionShape(placeholderShape_.get());
        body.compound_.reset();
        return;
    }
    const Transform& transform = body.GetTransform();
    const glm::vec3 pivotPosition = transform.Position();
    const glm::quat pivotRotation = transform.Rotation();
    const glm::quat toPivot = glm::inverse(pivotRotation);
    // Expresses a part's centre in the body's pivot frame: subtract the pivot position, then undo
    // the pivot rotation. Scale is not divided out, since the shapes are built with it.
    auto relativePosition = [&](const Collider& part) {
        return toPivot * (part.WorldCenter() - pivotPosition);
    };
    auto relativeRotation = [&](const Collider& part) {
        // Exactly none on the body's own object, so that the usual body keeps its pivot exactly.
        return &part.Owner() == &body.Owner() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                              : glm::normalize(toPivot * part.WorldRotation());
    };

    btCollisionShape* shape = placeholderShape_.get();
    body.comPosition_ = glm::vec3(0.0f);
    body.comRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    std::unique_ptr<btCompoundShape> compound;
    // A single part is used directly, without a compound. The body frame is then placed on the
    // part itself, offset and rotation included, because the lone shape cannot carry a transform
    // of its own.
    if (parts.size() == 1) {
        shape = parts.front()->shape_.get();
        body.comPosition_ = relativePosition(*parts.front());
        body.comRotation_ = relativeRotation(*parts.front());
    } else if (parts.size() > 1) {
        // The centre of mass is the volume-weighted mean of the parts' centres.
        float totalVolume = 0.0f;
        // Worked example: a part of volume 1 at x = 0 and one of volume 3 at x = 4 give (0 + 12) /
        // 4 = 3. The children are then added at x = -3 and x = 1, which puts the body's origin at
        // the centre of mass.
        glm::vec3 weighted(0.0f);
        for (const Collider* part : parts) {
            const float volume = part->Volume();
            totalVolume += volume;
            weighted += relativePosition(*part) * volume;
        }
        body.comPosition_ = totalVolume > 0.0f ? weighted / totalVolume : glm::vec3(0.0f);
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (Collider* part : parts) {
            compound->addChildShape(
                ToBullet(relativePosition(*part) - body.comPosition_, relativeRotation(*part)),
                part->shape_.get());
        }
        shape = compound.get();
    }
    body.comIsPivot_ = body.comPosition_ == glm::vec3(0.0f) &&
                       body.comRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The native body must switch to the new shape before the next line frees the old compound.
    // Moving the pointer does not move the compound, so `shape` stays valid.
    native.setCollisionShape(shape);
    body.compound_ = std::move(compound);
    body.builtScale_ = glm::abs(transform.LossyScale());

    PhysicsProxy& proxy = body.proxy_;
    proxy.body = &body;
    proxy.collider = nullptr;
    proxy.layer = ValidLayer(body.Owner().Layer());
    proxy.trigger = false;
    // Without parts the body still falls and moves, but PairFilter and ray queries pass over its
    // placeholder sphere.
    proxy.solid = !parts.empty();
    proxy.dynamic = !body.isKinematic_;

    body.ApplySettings();
    glm::vec3 bodyPosition;
    glm::quat bodyRotation;
    body.PivotToBody(pivotPosition, pivotRotation, bodyPosition, bodyRotation);
    const btTransform pose = ToBullet(bodyPosition, bodyRotation);
    // Both transforms are set to the same pose, so a kinematic body does not read the rebuild as
    // motion and gain a velocity from it.
    native.setCenterOfMassTransform(pose);
    native.setInterpolationWorldTransform(pose);
    AddBodyToSimulation(body);
    body.syncedMatrix_ = transform.LocalToWorldMatrix();
}

void PhysicsWorld::RemoveBodyFromSimulation(Rigidbody& body) {
    if (!body.inWorld_) {
        return;
    }
    // Constraints leave before the body they refer to; ResumeConstraints brings them back once
    // both ends are in the world again.
    SuspendConstraints(body);
    world_->removeRigidBody(body.body_.get());
    body.inWorld_ = false;
}

void PhysicsWorld::AddBodyToSimulation(Rigidbody& body) {
    if (!HasRoom()) {
        return;
    }
    btRigidBody& native = *body.body_;
    // Group and mask are given explicitly and let everything through. Layers and body rules are
    // decided by PairFilter instead.
    world_->addRigidBody(&native, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld_ = true;
    // Adding resets the gravity of bodies that follow the world's; settle it either way.
    body.ApplyGravity();
    if (!body.isKinematic_) {
        native.activate(true);
    }
    ResumeConstraints();
}

// --- Constraints --------------------------------------------------------------------------

void PhysicsWorld::AddConstraint(btTypedConstraint& constraint, Rigidbody& a, Rigidbody* b,
                                 bool disableCollisionsBetweenLinkedBodies) {
    for (const ConstraintRecord& record : constraints_) {
        if (record.constraint == &constraint) {
            Log::Warning("PhysicsWorld: constraint added twice; ignored");
            return;
        }
    }
    // The record starts as out of the world, and ResumeConstraints inserts it if its bodies are
    // in. A constraint may thus be added while a body is disabled and takes effect later. Only the
    // pointer is stored, so the caller must call RemoveConstraint before destroying the
    // constraint.
    constraints_.push_back({&constraint, &a, b, disableCollisionsBetweenLinkedBodies, false});
    ResumeConstraints();
}

void PhysicsWorld::RemoveConstraint(btTypedConstraint& constraint) {
    for (size_t i = 0; i < constraints_.size(); ++i) {
        if (constraints_[i].constraint == &constraint) {
            if (constraints_[i].inWorld) {
                world_->removeConstraint(&constraint);
            }
            constraints_.erase(constraints_.begin() + static_cast<ptrdiff_t>(i));
            return;
        }
    }
}

// Takes the body's constraints out of the simulation but keeps their records, which is how a joint
// survives a rebuild of either body.
void PhysicsWorld::SuspendConstraints(Rigidbody& body) {
    for (ConstraintRecord& record : constraints_) {
        if (record.inWorld && (record.a == &body || record.b == &body)) {
            world_->removeConstraint(record.constraint);
            record.inWorld = false;
        }
    }
}

// Safe to call repeatedly: records already in the world are skipped, and a null second body counts
// as present, because the constraint then needs just the first one.
void PhysicsWorld::ResumeConstraints() {
    for (ConstraintRecord& record : constraints_) {
        if (!record.inWorld && record.a->inWorld_ && (record.b == nullptr || record.b->inWorld_)) {
            world_->addConstraint(record.constraint, record.disableCollisions);
            record.inWorld = true;
        }
    }
}

// --- The step -----------------------------------------------------------------------------

void PhysicsWorld::Physics(float step) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps;
    // infinity falls to the second test.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        return;
    }
    // A nested step would refill the pending and contact lists that Dispatch is still reading, so
    // it is refused.
    if (stepping_ || dispatching_) {
        Log::Error("PhysicsWorld: a step was requested from inside a physics callback; ignored");
        return;
    }
    // Damping depends on the step length, so it is reapplied to the bodies when that length
    // changes and not on each step.
    if (step != dampingStep_) {
        dampingStep_ = step;
        for (Rigidbody* body : bodies_) {
            body->ApplyDamping(step);
        }
    }
    PushTransforms(step, true);
    stepping_ = true;
    // One step of exactly `step`: no sub-steps, no interpolation.
    world_->stepSimulation(step, 0, step);
    stepping_ = false;
    ++stepCount_;
    WriteBack();
    CollectContacts();
    Dispatch();
}

// Brings the simulation up to date with the scene between steps, for queries. Move targets and
// pending accelerations are left for the next real step.
void PhysicsWorld::SyncTransforms() {
    if (stepping_) {
        return;
    }
    PushTransforms(0.0f, false);
}

void PhysicsWorld::PushTransforms(float step, bool applyTargets) {
    // Parents before children, so that writing a parent back never moves a child afterwards.
    for (Rigidbody* body : bodies_) {
        body->depth_ = DepthOf(body->GetTransform());
    }
    // Insertion sort by depth. Bodies of equal depth keep their relative order, and a list still
    // sorted from the last step needs no moves. For depths 0, 2, 1 the 2 shifts right and the 1
    // lands in the middle.
    for (size_t i = 1; i < bodies_.size(); ++i) {
        Rigidbody* body = bodies_[i];
        size_t j = i;
        while (j > 0 && bodies_[j - 1]->depth_ > body->depth_) {
            bodies_[j] = bodies_[j - 1];
            --j;
        }
        bodies_[j] = body;
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PushBody(*bodies_[i], step, applyTargets);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]->standaloneInWorld_) {
            PushStandalone(*colliders_[i], applyTargets);
        }
    }
}

void PhysicsWorld::PushBody(Rigidbody& body, float step, bool applyTargets) {
    btRigidBody& native = *body.body_;
    Transform& transform = body.GetTransform();
    // The layer is compared on each push. Refreshing the proxy drops the body's current pairs and
    // has PairFilter judge them by the new layer.
    if (const int layer = ValidLayer(body.Owner().Layer()); layer != body.proxy_.layer) {
        body.proxy_.layer = layer;
        world_->refreshBroadphaseProxy(&native);
    }
    // WriteBack stores the matrix it produced, so a difference here means something else moved the
    // object, or an ancestor of it, since then.
    if (transform.LocalToWorldMatrix() != body.syncedMatrix_) {
        if (glm::abs(transform.LossyScale()) != body.builtScale_) {
            // New sizes: rebuild the parts' shapes, then the body around them.
            RemoveBodyFromSimulation(body);
            // The body left the simulation first because its native shape refers to these parts.
            // They need their new sizes before RebuildBody computes volumes and the centre of
            // mass.
            for (Collider* part : body.solidColliders_) {
                part->BuildShape();
            }
            RebuildBody(body);
        } else {
            glm::vec3 position;
            glm::quat rotation;
            body.PivotToBody(transform.Position(), transform.Rotation(), position, rotation);
            // Dynamic: a teleport. Kinematic: the simulation keeps the previous pose as the
            // start of this step's motion, so the body pushes what it moves into.
            native.setCenterOfMassTransform(ToBullet(position, rotation));
            if (!body.isKinematic_) {
                native.activate(true);
            }
            world_->updateSingleAabb(&native);
        }
        body.syncedMatrix_ = transform.LocalToWorldMatrix();
    }
    // A requested move overrides the pose pushed above. If only a position or only a rotation was
    // requested, the other half comes from the transform.
    if (applyTargets && (body.hasTargetPosition_ || body.hasTargetRotation_)) {
        const glm::vec3 target =
            body.hasTargetPosition_ ? body.targetPosition_ : transform.Position();
        const glm::quat targetRotation =
            body.hasTargetRotation_ ? body.targetRotation_ : transform.Rotation();
        glm::vec3 position;
        glm::quat rotation;
        body.PivotToBody(target, targetRotation, position, rotation);
        native.setCenterOfMassTransform(ToBullet(position, rotation));
        if (!body.isKinematic_) {
            native.activate(true);
        }
        world_->updateSingleAabb(&native);
    }
    if (applyTargets && !body.isKinematic_) {
        // Turns an acceleration into a velocity change for this step: 10 rad/s² over 0.02 s adds
        // 0.2 rad/s. The angular factor cancels the share about locked axes. It is cleared
        // afterwards so that it acts for one step.
        if (body.pendingAngularAcceleration_ != glm::vec3(0.0f)) {
            native.setAngularVelocity(native.getAngularVelocity() +
                                      ToBullet(body.pendingAngularAcceleration_ * step) *
                                          native.getAngularFactor());
            body.pendingAngularAcceleration_ = glm::vec3(0.0f);
        }
        ClampAngularVelocity(native, body.maxAngularVelocity_);
    }
    if (applyTargets) {
        body.blowVelocityChange_ = glm::vec3(0.0f);
    }
    // The velocity before the solver runs. Contacts report it as the approach velocity, which the
    // solver will already have altered by the time they are collected.
    body.stepVelocity_ = ToGlm(native.getLinearVelocity());
}

void PhysicsWorld::PushStandalone(Collider& collider, bool applyTargets) {
    btCollisionObject& object = *collider.object_;
    if (const int layer = ValidLayer(collider.Owner().Layer()); layer != collider.proxy_.layer) {
        collider.proxy_.layer = layer;
        world_->refreshBroadphaseProxy(&object);
    }
    const Rigidbody* body = collider.proxy_.body;
    // True for triggers of a body with a pending move. Their own transforms have not changed yet,
    // so the matrix test below would miss the motion.
    const bool followsTarget =
        applyTargets && body != nullptr && (body->hasTargetPosition_ || body->hasTargetRotation_);
    const Transform& transform = collider.GetTransform();
    if (transform.LocalToWorldMatrix() == collider.syncedMatrix_ && !followsTarget) {
        return;
    }
    if (glm::abs(transform.LossyScale()) != collider.builtScale_) {
        // Rebuilds the shape at the new scale and inserts the object again at its current pose, so
        // the pose update below is not needed.
        ColliderChanged(collider);
        return;
    }
    glm::vec3 center = collider.WorldCenter();
    glm::quat rotation = collider.WorldRotation();
    if (followsTarget) {
        // Ride along with the body's move this step: keep the pose relative to its pivot.
        const Transform& pivot = body->GetTransform();
        const glm::quat pivotRotation = pivot.Rotation();
        const glm::vec3 target =
            body->hasTargetPosition_ ? body->targetPosition_ : pivot.Position();
        const glm::quat targetRotation =
            body->hasTargetRotation_ ? body->targetRotation_ : pivotRotation;
        // The turn takes the current pivot rotation to the target one, and the offset from the
        // pivot is rotated by it. With the pivot at the origin, the centre at (1, 0, 0), a target
        // of (5, 0, 0) and a 90° turn about y, the new centre is (5, 0, -1).
        const glm::quat turn = targetRotation * glm::inverse(pivotRotation);
        center = target + turn * (center - pivot.Position());
        rotation = glm::normalize(turn * rotation);
    }
    const btTransform pose = ToBullet(center, rotation);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(&object);
    collider.syncedMatrix_ = transform.LocalToWorldMatrix();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        btRigidBody& native = *body->body_;
        Transform& transform = body->GetTransform();
        if (body->isKinematic_) {
            // Writes the requested target itself instead of reading the pose back, so the object
            // lands on it without rounding from the frame conversion. Without a target the
            // transform already holds the pose.
            if (body->hasTargetPosition_ || body->hasTargetRotation_) {
                Detail::SetWorldPose(
                    transform,
                    body->hasTargetPosition_ ? body->targetPosition_ : transform.Position(),
                    body->hasTargetRotation_ ? body->targetRotation_ : transform.Rotation());
                body->hasTargetPosition_ = false;
                body->hasTargetRotation_ = false;
                body->syncedMatrix_ = transform.LocalToWorldMatrix();
            }
            // The simulation derived this step's velocity from the motion.
            body->stepVelocity_ = ToGlm(native.getLinearVelocity());
            continue;
        }
        body->hasTargetPosition_ = false;
        body->hasTargetRotation_ = false;
        // A sleeping body did not move, so its transform and synced matrix are left untouched.
        if (!native.isActive()) {
            continue;
        }
        ClampAngularVelocity(native, body->maxAngularVelocity_);
        const btTransform& pose = native.getWorldTransform();
        glm::vec3 position;
        glm::quat rotation;
        // The simulation tracks the centre-of-mass frame while the scene wants the object's pivot,
        // hence the conversion. Parents were sorted first, so a child's world pose is set against
        // a parent that is already final.
        body->BodyToPivot(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()), position, rotation);
        Detail::SetWorldPose(transform, position, rotation);
        body->syncedMatrix_ = transform.LocalToWorldMatrix();
    }
    // Bodies moved after the simulation last measured them; queries refresh before use.
    aabbsStale_ = true;
}

void PhysicsWorld::CollectContacts() {
    currentPairs_.clear();
    pending_.clear();
    contacts_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    uint32_t order = 0;
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) {
            continue;
        }
        PhysicsProxy* proxy0 = ProxyOf(manifold->getBody0(), kObjectTag);
        PhysicsProxy* proxy1 = ProxyOf(manifold->getBody1(), kObjectTag);
        if (proxy0 == nullptr || proxy1 == nullptr) {
            continue;
        }
        const btManifoldPoint& first = manifold->getContactPoint(0);
        // A stand-alone object names its collider directly. For a body's own object the contact's
        // child index picks the part that was hit.
        Collider* collider0 = proxy0->collider != nullptr
                                  ? proxy0->collider
                                  : proxy0->body->SolidCollider(first.m_index0);
        Collider* collider1 = proxy1->collider != nullptr
                                  ? proxy1->collider
                                  : proxy1->body->SolidCollider(first.m_index1);
        if (collider0 == nullptr || collider1 == nullptr) {
            continue;
        }
        float closest = first.getDistance();
        bool pushed = false;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            closest = std::min(closest, point.getDistance());
            pushed = pushed || point.getAppliedImpulse() > 0.0f;
        }
        const uint64_t serial0 = collider0->Id().serial;
        const uint64_t serial1 = collider1->Id().serial;
        // Ordering the serials makes the key independent of which side Bullet lists first: serials
        // 9 and 4 give {4, 9} either way. The binary search below relies on previousPairs_ being
        // sorted, which the end of this method ensures.
        const PairKey key{std::min(serial0, serial1), std::max(serial0, serial1)};
        // Points linger a little beyond touching: a pair begins when it really touches and lasts
        // while the simulation keeps any point, so resting contacts do not flicker.
        const bool wasTouching =
            std::binary_search(previousPairs_.begin(), previousPairs_.end(), key);
        // One trigger side makes the whole pair a trigger pair, with a stricter start. A gap of
        // 0.004 begins a solid contact but not a trigger overlap; a solid pair with a gap of 0.03
        // begins only if the solver applied an impulse.
        const bool trigger = proxy0->trigger || proxy1->trigger;
        // A solid contact also begins when the solver had to stop a body short of it.
        const bool touching = trigger ? closest <= 0.0f : closest <= kContactSlop || pushed;
        if (!touching && !wasTouching) {
            continue;
        }
        // Recorded for lasting pairs too, so that the next step knows them. Only new pairs go on
        // to produce a callback.
        currentPairs_.push_back(key);
        if (wasTouching) {
            continue;
        }
        // Side a hears first: the trigger of a trigger pair, else the older collider.
        const bool zeroFirst =
            trigger && proxy0->trigger != proxy1->trigger ? proxy0->trigger : serial0 < serial1;
        PendingContact contact;
        contact.key = key;
        contact.order = order++;
        contact.trigger = trigger;
        contact.a = zeroFirst ? collider0->Id() : collider1->Id();
        contact.b = zeroFirst ? collider1->Id() : collider0->Id();
        if (!trigger) {
            const glm::vec3 velocity0 =
                proxy0->body != nullptr ? proxy0->body->stepVelocity_ : glm::vec3(0.0f);
            const glm::vec3 velocity1 =
                proxy1->body != nullptr ? proxy1->body->stepVelocity_ : glm::vec3(0.0f);
            // Stored from side a's view as other minus own. If a moves at 3 and b at -2 along an
            // axis, a is told -5 and Deliver negates it to 5 for b.
            contact.relativeVelocity = zeroFirst ? velocity1 - velocity0 : velocity0 - velocity1;
            // Each side's contacts, normals pointing from the other side towards it.
            contact.firstContact = static_cast<uint32_t>(contacts_.size());
            contact.contactCount = static_cast<uint32_t>(count);
            glm::vec3 impulseOn0(0.0f);
            // Side a's points are stored first, then side b's. With firstContact 8 and 4 points, a
            // reads entries 8 to 11 and b reads 12 to 15. An index is kept rather than a pointer
            // because contacts_ may still grow and move.
            for (int side = 0; side < 2; ++side) {
                const bool seenFrom0 = (side == 0) == zeroFirst;
                for (int p = 0; p < count; ++p) {
                    const btManifoldPoint& point = manifold->getContactPoint(p);
                    const glm::vec3 normalOn1 = ToGlm(point.m_normalWorldOnB);
                    ContactPoint out;
                    out.point =
                        (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) *
                        0.5f;
                    out.normal = seenFrom0 ? normalOn1 : -normalOn1;
                    out.separation = point.getDistance();
                    out.thisCollider = seenFrom0 ? collider0 : collider1;
                    out.otherCollider = seenFrom0 ? collider1 : collider0;
                    contacts_.push_back(out);
                    if (side == 0) {
                        // Summed in one pass only, or the impulse would count twice. The normal
                        // points towards object 0, so the sum is the push on that object.
                        impulseOn0 += normalOn1 * point.getAppliedImpulse();
                    }
                }
            }
            contact.impulseOnA = zeroFirst ? impulseOn0 : -impulseOn0;
        }
        pending_.push_back(contact);
    }
    // A pair can come from several manifolds. Sorting makes duplicates adjacent for unique and
    // leaves the list ready for the next step's binary search.
    std::sort(currentPairs_.begin(), currentPairs_.end());
    currentPairs_.erase(std::unique(currentPairs_.begin(), currentPairs_.end()),
                        currentPairs_.end());
    // One begin per pair, in the order the simulation found them.
    std::sort(pending_.begin(), pending_.end(),
              [](const PendingContact& x, const PendingContact& y) {
                  return x.key != y.key ? x.key < y.key : x.order < y.order;
              });
    // Keeps the earliest entry of each pair, as the sort put lower orders first. From (K2, 0),
    // (K1, 1), (K2, 2) the sort gives (K1, 1), (K2, 0), (K2, 2); the last is dropped here and the
    // final sort restores (K2, 0), (K1, 1).
    pending_.erase(std::unique(pending_.begin(), pending_.end(),
                               [](const PendingContact& x, const PendingContact& y) {
                                   return x.key == y.key;
                               }),
                   pending_.end());
    std::sort(pending_.begin(), pending_.end(),
              [](const PendingContact& x, const PendingContact& y) { return x.order < y.order; });
    // Swapping instead of copying keeps the capacity of both lists for later steps.
    previousPairs_.swap(currentPairs_);
}

// While the flag is set Physics refuses to run, so pending_ and contacts_ stay unchanged and
// references into them hold throughout the callbacks.
void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const PendingContact& contact = pending_[i];
        Collider* a = Resolve<Collider>(contact.a);
        if (!Usable(a) || !Usable(Resolve<Collider>(contact.b))) {
            continue;
        }
        Deliver(*a, contact, true);
        // Both sides are resolved again because side a's callbacks may have destroyed or disabled
        // either one, in which case b hears nothing.
        Collider* b = Resolve<Collider>(contact.b);
        if (!Usable(b) || !Usable(Resolve<Collider>(contact.a))) {
            continue;
        }
        Deliver(*b, contact, false);
    }
    dispatching_ = false;
}

void PhysicsWorld::Deliver(Collider& receiver, const PendingContact& contact, bool sideA) {
    // Ids, not pointers: a callback may destroy or add components anywhere.
    recipients_.clear();
    const SceneObject& own = receiver.Owner();
    // The recipients are fixed before the first callback, so a component added by a callback does
    // not receive this contact.
    for (const Component* component : own.Components()) {
        recipients_.push_back(component->Id());
    }
    // A collider on a child object also informs its body's object. The owner comparison keeps
    // components from being called twice when both are the same object.
    if (const Rigidbody* body = receiver.AttachedRigidbody();
        body != nullptr && &body->Owner() != &own) {
        for (const Component* component : body->Owner().Components()) {
            recipients_.push_back(component->Id());
        }
    }
    const ObjectId selfId = sideA ? contact.a : contact.b;
    const ObjectId otherId = sideA ? contact.b : contact.a;
    for (size_t i = 0; i < recipients_.size(); ++i) {
        // Checked again before each recipient. Once either collider is gone or disabled the rest
        // of the delivery stops, since the contact data points at both.
        Collider* other = Resolve<Collider>(otherId);
        if (!Usable(other) || !Usable(Resolve<Collider>(selfId))) {
            return;
        }
        Component* component = Resolve<Component>(recipients_[i]);
        if (component == nullptr || !component->IsActiveAndEnabled() ||
            component->IsPendingDestroy()) {
            continue;
        }
        if (contact.trigger) {
            ComponentHooks::TriggerEnter(*component, *other);
            continue;
        }
        // Skips side a's block when delivering to b. The span refers to contacts_ directly,
        // without copying the points.
        const size_t first = contact.firstContact + (sideA ? 0u : contact.contactCount);
        const std::span<const ContactPoint> points(contacts_.data() + first, contact.contactCount);
        const Collision collision(other, other->AttachedRigidbody(),
                                  sideA ? contact.relativeVelocity : -contact.relativeVelocity,
                                  sideA ? contact.impulseOnA : -contact.impulseOnA, points);
        ComponentHooks::CollisionEnter(*component, collision);
    }
}

// --- Queries ------------------------------------------------------------------------------

namespace {

// Nearest hit among the objects a query may see, remembering which part of a body was hit.
struct NearestRayHit final : btCollisionWorld::RayResultCallback {
    NearestRayHit(uint32_t mask, bool triggers, int tag)
        : layerMask(mask), hitTriggers(triggers), objectTag(tag) {}

    // Replaces Bullet's group and mask test with the query's own rules. The layer shift stays in
    // range because layers pass through ValidLayer before they reach a proxy.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsProxy* info =
            ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject), objectTag);
        if (info == nullptr || !info->solid || (info->trigger && !hitTriggers)) {
            return false;
        }
        return ((layerMask >> static_cast<uint32_t>(info->layer)) & 1u) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // Returning the hit fraction shortens the ray for the rest of the test, so later hits must
        // be nearer and the last one recorded is the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For a compound, Bullet passes the child index in the triangle field; a body with a
        // single shape gives no shape info and keeps -1.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
    }

    uint32_t layerMask;
    bool hitTriggers;
    int objectTag;
    btVector3 normal{0, 0, 0};
    int part = -1;
};

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also refuse NaN. On each failing path `hit` is left as the caller
    // passed it.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) {
        return false;
    }
    // Moves made by game code since the last step are pushed first, so the ray sees the scene as
    // it stands now.
    SyncTransforms();
    // Bodies written back by the last step have moved since their boxes were measured, and a ray
    // could miss them through the old boxes. The flag limits this refresh to the first query after
    // a step.
    if (aabbsStale_ && !stepping_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
    // An infinite maxDistance is cut to a finite length here, since the end point and the hit
    // distance are computed from it.
    const float distance = std::min(maxDistance, kMaximumRayLength);
    const glm::vec3 end = origin + direction / length * distance;
    NearestRayHit result(layerMask, HitsTriggers(triggers), kObjectTag);
    world_->rayTest(ToBullet(origin), ToBullet(end), result);
    if (!result.hasHit()) {
        return false;
    }
    const PhysicsProxy* info = ProxyOf(result.m_collisionObject, kObjectTag);
    Collider* collider =
        info->collider != nullptr ? info->collider : info->body->SolidCollider(result.part);
    // The fraction is relative to the traced length, so a fraction of 0.25 on a 50 unit ray gives
    // 12.5. The direction is divided by its length, so callers need not normalise it.
    hit.distance = distance * result.m_closestHitFraction;
    hit.point = origin + direction / length * hit.distance;
    hit.normal = glm::normalize(ToGlm(result.normal));
    hit.collider = collider;
    hit.rigidbody = collider != nullptr ? collider->AttachedRigidbody() : nullptr;
    return true;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

size_t PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& results,
                                   uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    const bool hitTriggers = HitsTriggers(triggers);
    const float reach = std::max(0.0f, radius);
    // Walks the engine's colliders instead of asking Bullet, so the results come in registration
    // order and the cost grows with the number of colliders. Those left out of the simulation are
    // skipped.
    for (Collider* collider : colliders_) {
        if (collider->solidOwner_ == nullptr && !collider->standaloneInWorld_) {
            continue;
        }
        if (collider->isTrigger_ && !hitTriggers) {
            continue;
        }
        const auto layer = static_cast<uint32_t>(ValidLayer(collider->Owner().Layer()));
        if (((layerMask >> layer) & 1u) == 0) {
            continue;
        }
        // Compares squared distances to avoid a root. A centre inside the shape gives a zero
        // offset, so it matches even with radius 0; negative radii were raised to 0 above.
        const glm::vec3 offset = collider->ClosestPoint(center) - center;
        if (glm::dot(offset, offset) <= reach * reach) {
            results.push_back(collider);
        }
    }
    return results.size();
}

}  // namespace Engine
