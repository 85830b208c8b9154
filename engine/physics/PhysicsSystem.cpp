// How a step stays cheap when most colliders stand still.
//
// The collider table keeps, for every registered collider, the transform stamp, shape fields and
// layer seen at its last refresh, its Box2D tree proxy and its world shape. Colliders report every
// change that can matter (see Collider.h) and land on a dirty list, each once; a step, and a ray
// cast made mid-frame, bring just those entries up to date: one that is disabled, hidden or on a
// bad layer leaves the tree, one whose stamp, fields or layer differ is re-placed. Either way it is
// stamped with the number of the coming step and listed as changed; only changed colliders query
// the tree. A pair of two colliders that are both unchanged still overlaps exactly as it did, so
// last step's pairs with no changed side are carried over as they are; they are already sorted, so
// only the freshly found pairs need sorting before the two lists are merged and diffed. Nothing in
// a step walks the whole table, except a change of the layer matrix, which re-pairs everyone.
//
// Box2D's tree fattens every box it is handed by b2_aabbExtension (0.1 world units, a quarter of a
// typical 0.4 box) and stretches a moving box four times its displacement ahead. That slack
// only pays for colliders that move. A new collider is therefore handed to the tree shrunk by the
// extension, so the tree stores it tight (plus a hair for rounding) and a small trigger sweeping a
// dense field tests the boxes it really touches rather than every box within 0.1 of it; once a
// collider moves, MoveProxy gives it Box2D's margin and look-ahead. Queries use the tight box of
// the querying collider against the stored boxes, then the tight boxes of both, then the exact test
// (see WorldShape). New colliders enter the tree in Morton order, which keeps a field built in one
// frame nearly as tight as a tree built from scratch. The per-pair work of a busy step (tens of
// thousands of pairs when hundreds of moving triggers cross a dense field) is bound by memory latency, so
// the loops over entries, pairs and objects fetch a few items ahead.
//
// Contacts are delivered after the lists are swapped, from a snapshot of collider pointers and
// object ids, so a call may destroy, hide, clone or ray cast: an object destroyed meanwhile gets
// no further calls, and nothing in the table is read during delivery. A destroyed collider leaves
// the table at once (no query or ray sees it) but its pairs wait for the world's before-removal
// hook, which delivers their exits to the surviving sides while the destroyed objects still exist.
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactList.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <box2d/b2_dynamic_tree.h>
#include <cmath>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace eng {
namespace {

// What rounding may take off a box stored tight: float sums near 5 units are good to about 1e-6.
constexpr float kTightSlack = 1e-4f;

using ContactHook = void (Component::*)(Collider&);

// A proxy carries its entry's index and its layer, so a query can turn away a proxy on a layer that
// does not meet without fetching its entry: in a dense field most candidates are such neighbours.
// With 64-bit pointers the index has the low half; with the browser's 32-bit pointers it has the
// low three bytes, enough for 16 million proxies. The layer (0..31) takes the bits above.
constexpr int kLayerShift = sizeof(uintptr_t) >= 8 ? 32 : 24;
constexpr uintptr_t kIndexMask = (uintptr_t{1} << kLayerShift) - 1;
void* toUserData(uint32_t index, int layer) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(index) |
                                   (static_cast<uintptr_t>(layer) << kLayerShift));
}
uint32_t fromUserData(void* data) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data) & kIndexMask);
}
int layerOfUserData(void* data) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(data) >> kLayerShift);
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Spreads the low 16 bits of x to the even bits, for Morton codes.
uint32_t spread(uint32_t x) {
    x &= 0xffff;
    x = (x | (x << 8)) & 0x00ff00ff;
    x = (x | (x << 4)) & 0x0f0f0f0f;
    x = (x | (x << 2)) & 0x33333333;
    x = (x | (x << 1)) & 0x55555555;
    return x;
}

void notify(GameObject& object, Collider& other, ContactHook hook) {
    if (!object.listensForContacts()) return;
    // Index loop over the count at the start: a call may add components to the object.
    const auto& components = object.components();
    const size_t count = components.size();
    for (size_t k = 0; k < count && !object.isDestroyed(); ++k)
        (components[k].get()->*hook)(other);
}

} // namespace

struct PhysicsSystem::Impl {
    // The first cache line holds what every candidate of every query reads.
    struct alignas(64) Entry {
        GameObject* object = nullptr;
        b2AABB tight{};
        ShapeCore core{};
        int layer = 0;
        int32_t proxy = -1;    // -1 while out of the tree
        bool arriving = false; // placed, waiting for its proxy
        bool live = false;     // registered and not destroyed
        bool leaving = false;  // destroyed; its exits wait for the before-removal hook
        ObjectId id{};
        Collider* collider = nullptr;
        uint32_t stamp = 0;
        ShapeFields fields{};
        bool reportedPose = false;
        bool reportedLayer = false;
    };
    struct Contact {
        ContactHook hook;
        Collider* a;
        ObjectId idA;
        Collider* b;
        ObjectId idB;
        GameObject* hintA; // where the objects were when the snapshot was taken; read only to
        GameObject* hintB; // prefetch, the ids decide whether they still exist
    };

    explicit Impl(World& w) : world(w) {}

    World& world;
    b2DynamicTree tree;
    LayerMatrix layers;
    bool layersChanged = false;
    std::vector<Entry> entries;
    std::vector<std::optional<WorldShape>> shapes; // by entry, the shape at the last refresh
    std::vector<uint32_t> freeEntries;
    std::vector<uint32_t> departed;
    std::vector<uint32_t> arrivals; // placed this refresh, entering the tree
    // Beside the table rather than in it: they belong to the slot, not the collider, because a slot
    // freed and reused may still be on the dirty or changed list, and the walk over last step's
    // pairs reads the stamps compactly.
    std::vector<uint8_t> listed;     // by entry: on the dirty list
    std::vector<uint64_t> changedIn; // by entry: the step it last changed for
    std::vector<uint32_t> dirty;     // told of a change since they were last brought up to date
    std::vector<uint32_t> changed;   // changed for the coming step, each once
    uint64_t round = 1;              // the number of the coming step
    size_t registered = 0;
    std::vector<ContactPair> pairs; // touching as of the last step, sorted
    bool delivering = false;
    bool reportedNestedStep = false;
    std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);

    // Scratch kept between steps so a step allocates nothing once warm.
    std::vector<ContactPair> carried, found, merged;
    ContactSortScratch sortScratch;
    ContactDiff diff;
    std::vector<Contact> outbox;

    uint32_t admit(Collider& c) {
        uint32_t i;
        if (!freeEntries.empty()) {
            i = freeEntries.back();
            freeEntries.pop_back();
        } else {
            i = static_cast<uint32_t>(entries.size());
            entries.emplace_back();
            shapes.emplace_back();
            listed.push_back(0);
            changedIn.push_back(0);
        }
        Entry& e = entries[i];
        e = Entry{};
        e.collider = &c;
        e.object = &c.gameObject();
        e.id = e.object->id();
        e.live = true;
        ++registered;
        markDirty(i);
        return i;
    }

    void markDirty(uint32_t i) {
        if (!entries[i].live || listed[i]) return;
        listed[i] = 1;
        dirty.push_back(i);
    }

    void touch(uint32_t i) {
        if (changedIn[i] == round) return;
        changedIn[i] = round;
        changed.push_back(i);
    }
    bool touched(uint32_t i) const { return changedIn[i] == round; }

    void depart(uint32_t i) {
        Entry& e = entries[i];
        leaveTree(e);
        e.live = false;
        e.leaving = true;
        departed.push_back(i);
        --registered;
    }

    void release(uint32_t i) {
        entries[i] = Entry{};
        shapes[i].reset();
        freeEntries.push_back(i);
    }

    void leaveTree(Entry& e) {
        if (e.proxy < 0) return;
        tree.DestroyProxy(e.proxy);
        e.proxy = -1;
    }

    bool usableLayer(Entry& e, int layer) {
        if (LayerMatrix::valid(layer)) return true;
        if (!std::exchange(e.reportedLayer, true))
            log::error(fmt::format("collider on \"{}\" is on layer {}; layers run from 0 to 31, so it meets "
                                   "nothing and no ray sees it until its object's layer is set in that range",
                                   e.object->name(), layer));
        return false;
    }

    // Brings one entry up to date with its collider; true when it takes part (is in the tree).
    bool sync(uint32_t i) {
        Entry& e = entries[i];
        const Collider& c = *e.collider;
        const GameObject& o = *e.object;
        const int layer = o.layer();
        if (!c.enabled() || !o.activeInHierarchy() || o.isDestroyed() || !usableLayer(e, layer)) {
            if (e.proxy >= 0) touch(i);
            leaveTree(e);
            return false;
        }
        const uint32_t stamp = o.transform().changeStamp();
        const ShapeFields fields = ShapeFields::of(c);
        if (e.proxy >= 0 && stamp == e.stamp && fields == e.fields && layer == e.layer) return true;
        // The proxy names its layer, so a new layer means a new proxy.
        if (layer != e.layer) leaveTree(e);
        e.stamp = stamp;
        e.fields = fields;
        e.layer = layer;
        touch(i);
        std::optional<WorldShape> placed = WorldShape::place(c.shape(), fields, o.transform());
        if (!placed) {
            if (!std::exchange(e.reportedPose, true))
                log::error(
                    fmt::format("collider on \"{}\" has a position, rotation, scale or size that is not a "
                                "finite number; it takes no part until they are finite again",
                                o.name()));
            leaveTree(e);
            return false;
        }
        const b2AABB& tight = placed->bounds();
        if (e.proxy >= 0) {
            tree.MoveProxy(e.proxy, tight, tight.GetCenter() - e.tight.GetCenter());
        } else if (!e.arriving) {
            e.arriving = true;
            arrivals.push_back(i);
        }
        e.tight = tight;
        e.core = placed->core();
        shapes[i] = std::move(placed);
        return true;
    }

    // Proxies for the colliders placed in this refresh, made in Morton order of their centres: a
    // tree built by insertion is far tighter when neighbours arrive together, which matters when a
    // whole field is built in one frame.
    void settleArrivals() {
        if (arrivals.empty()) return;
        b2AABB span = entries[arrivals[0]].tight;
        for (uint32_t i : arrivals)
            span.Combine(entries[i].tight);
        const b2Vec2 lo = span.lowerBound;
        const b2Vec2 size = span.upperBound - span.lowerBound;
        auto morton = [&](uint32_t i) {
            const b2Vec2 c = entries[i].tight.GetCenter();
            auto cell = [](float at, float extent) {
                return extent > 0 ? static_cast<uint32_t>(std::clamp(at / extent, 0.0f, 1.0f) * 65535.0f)
                                  : 0u;
            };
            return spread(cell(c.x - lo.x, size.x)) | (spread(cell(c.y - lo.y, size.y)) << 1);
        };
        std::vector<std::pair<uint32_t, uint32_t>> order;
        order.reserve(arrivals.size());
        for (uint32_t i : arrivals)
            order.emplace_back(morton(i), i);
        std::sort(order.begin(), order.end());
        // Box2D fattens what it is handed by b2_aabbExtension; hand it less, so it stores the tight box.
        const b2Vec2 shrink(b2_aabbExtension - kTightSlack, b2_aabbExtension - kTightSlack);
        for (const auto& [code, i] : order) {
            Entry& e = entries[i];
            e.arriving = false;
            b2AABB handed;
            handed.lowerBound = e.tight.lowerBound + shrink;
            handed.upperBound = e.tight.upperBound - shrink;
            e.proxy = tree.CreateProxy(handed, toUserData(i, e.layer));
        }
        arrivals.clear();
    }

    // Brings the entries told of a change up to date; the objects are scattered on the heap, so
    // the loop asks for the next few ahead of time.
    void drain() {
        constexpr size_t kAhead = 8;
        const size_t n = dirty.size();
        for (size_t k = 0; k < n; ++k) {
            if (k + kAhead < n) {
                const Entry& next = entries[dirty[k + kAhead]];
                __builtin_prefetch(next.object);
                __builtin_prefetch(next.collider);
            }
            const uint32_t i = dirty[k];
            listed[i] = 0;
            if (entries[i].live) sync(i);
        }
        dirty.clear();
        settleArrivals();
    }

    void consider(uint32_t i, uint32_t j) {
        if (i == j) return;
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        if (a.object == b.object) return;
        if (j < i && touched(j)) return; // j's own query finds this pair
        if (!layers.meets(a.layer, b.layer)) return;
        if (!b2TestOverlap(a.tight, b.tight)) return;
        const std::optional<bool> quick = ShapeCore::overlap(a.core, b.core);
        if (!(quick ? *quick : shapes[i]->overlaps(*shapes[j]))) return;
        found.push_back(ContactPair::of(a.id.key(), i, b.id.key(), j));
    }

    struct PairQuery {
        Impl& sys;
        uint32_t self;
        int layer;
        bool QueryCallback(int32 proxy) {
            void* data = sys.tree.GetUserData(proxy);
            if (!sys.layers.meets(layer, layerOfUserData(data))) return true;
            sys.consider(self, fromUserData(data));
            return true;
        }
    };

    Contact contactOf(const ContactPair& p, ContactHook hook) const {
        const Entry& a = entries[p.colliderA];
        const Entry& b = entries[p.colliderB];
        return {hook, a.collider, a.id, b.collider, b.id, a.object, b.object};
    }

    void post(const std::vector<ContactPair>& list, ContactHook hook) {
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < list.size(); ++k) {
            if (k + kAhead < list.size()) {
                __builtin_prefetch(&entries[list[k + kAhead].colliderA]);
                __builtin_prefetch(&entries[list[k + kAhead].colliderB]);
            }
            outbox.push_back(contactOf(list[k], hook));
        }
    }

    void deliver(const std::vector<Contact>& contacts) {
        const bool outer = !std::exchange(delivering, true);
        // A busy field delivers tens of thousands of stays; objects are scattered on the heap, so
        // each is fetched well before its turn.
        constexpr size_t kAhead = 12;
        for (size_t k = 0; k < contacts.size(); ++k) {
            if (k + kAhead < contacts.size()) {
                const Contact& next = contacts[k + kAhead];
                for (const GameObject* o : {next.hintA, next.hintB}) {
                    __builtin_prefetch(o);
                    __builtin_prefetch(&o->components());
                }
            }
            const Contact& c = contacts[k];
            // Ids, not pointers, decide who still exists; marked objects resolve until removed.
            GameObject* a = world.resolve(c.idA);
            GameObject* b = world.resolve(c.idB);
            if (!a || !b) continue;
            notify(*a, *c.b, c.hook);
            notify(*b, *c.a, c.hook);
        }
        if (outer) delivering = false;
    }

    void flushDeparted() {
        // Exits delivered here may destroy more colliders; their exits follow in the next round.
        while (!departed.empty()) {
            std::vector<uint32_t> leaving;
            leaving.swap(departed);
            std::vector<Contact> exits;
            size_t kept = 0;
            for (const ContactPair& p : pairs) {
                if (entries[p.colliderA].leaving || entries[p.colliderB].leaving)
                    exits.push_back(contactOf(p, &Component::onContactExit));
                else
                    pairs[kept++] = p;
            }
            pairs.resize(kept);
            for (uint32_t i : leaving)
                release(i);
            deliver(exits);
        }
    }

    void step() {
        if (delivering) {
            if (!std::exchange(reportedNestedStep, true))
                log::error(
                    "PhysicsSystem::step was called from inside a contact call; the nested step was skipped");
            return;
        }
        flushDeparted();
        drain();
        if (std::exchange(layersChanged, false))
            for (uint32_t i = 0; i < entries.size(); ++i)
                if (entries[i].proxy >= 0) touch(i);

        carried.clear();
        for (const ContactPair& p : pairs)
            if (!touched(p.colliderA) && !touched(p.colliderB)) carried.push_back(p);
        found.clear();
        // The list may name colliders that left the tree or the table since they changed.
        for (uint32_t i : changed) {
            if (entries[i].proxy < 0) continue;
            PairQuery query{*this, i, entries[i].layer};
            tree.Query(&query, entries[i].tight);
        }
        sortContacts(found, sortScratch);
        mergeContacts(carried, found, merged);
        // What changes from here on, in the calls below or later in the frame, is for the next step.
        changed.clear();
        ++round;

        diffContacts(pairs, merged, diff);
        pairs.swap(merged);
        outbox.clear();
        outbox.reserve(diff.exited.size() + diff.entered.size() + diff.stayed.size());
        post(diff.exited, &Component::onContactExit);
        post(diff.entered, &Component::onContactEnter);
        post(diff.stayed, &Component::onContactStay);
        deliver(outbox);
    }

    struct RayQuery {
        Impl& sys;
        uint32_t mask;
        float best = 0;
        Collider* hit = nullptr;
        float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
            const uint32_t i = fromUserData(sys.tree.GetUserData(proxy));
            const Entry& e = sys.entries[i];
            if (((mask >> e.layer) & 1u) == 0) return input.maxFraction;
            const std::optional<float> fraction = sys.shapes[i]->rayCast(input);
            if (!fraction) return input.maxFraction;
            // A collider being hidden, disabled or destroyed hears of it only when its own turn
            // comes; a call made by a component before it must not see it either.
            if (!e.collider->isActiveAndEnabled()) return input.maxFraction;
            if (!hit || *fraction < best) {
                best = *fraction;
                hit = e.collider;
            }
            return *fraction; // clips the ray, so later proxies must be nearer to count
        }
    };

    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
        if (!(length > 0) || !std::isfinite(length) || !finite(origin) || !finite(direction))
            return std::nullopt;
        const float norm = direction.length();
        if (!(norm > 0) || !std::isfinite(norm)) return std::nullopt;
        const Vec2 unit = direction * (1 / norm);
        b2RayCastInput input;
        input.p1.Set(origin.x, origin.y);
        input.p2.Set(origin.x + unit.x * length, origin.y + unit.y * length);
        input.maxFraction = 1;
        const b2Vec2 span = input.p2 - input.p1;
        if (!(span.LengthSquared() > 0) || !std::isfinite(span.LengthSquared())) return std::nullopt;

        // A caller in the middle of a frame must see objects where they are now, not at the last step.
        drain();
        RayQuery query{*this, mask};
        tree.RayCast(&query, input);
        if (!query.hit) return std::nullopt;
        const b2Vec2 p = input.p1 + query.best * span;
        return RayHit{query.hit, Vec2{p.x, p.y}, query.best * length};
    }
};

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<Impl>(world)) {
    // The hook outlives this system inside the world, so it holds a token that the destructor empties.
    std::shared_ptr<Impl*> token = impl_->self;
    world.addBeforeRemovalHook([token] {
        if (*token) (*token)->flushDeparted();
    });
}

PhysicsSystem::~PhysicsSystem() {
    *impl_->self = nullptr;
    for (const Impl::Entry& e : impl_->entries)
        if (e.live) e.collider->system_ = nullptr;
    if (impl_->world.service<PhysicsSystem>() == this) impl_->world.setService<PhysicsSystem>(nullptr);
}

void PhysicsSystem::setLayersMeet(int layerA, int layerB, bool meet) {
    if (!LayerMatrix::valid(layerA) || !LayerMatrix::valid(layerB)) {
        log::error(fmt::format(
            "setLayersMeet({}, {}): layers run from 0 to 31; the layer matrix is unchanged", layerA, layerB));
        return;
    }
    if (impl_->layers.set(layerA, layerB, meet)) impl_->layersChanged = true;
}

bool PhysicsSystem::layersMeet(int layerA, int layerB) const {
    return impl_->layers.meets(layerA, layerB);
}

void PhysicsSystem::step() {
    impl_->step();
}

std::optional<PhysicsSystem::RayHit> PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float length,
                                                            uint32_t layerMask) const {
    return impl_->raycast(origin, direction, length, layerMask);
}

size_t PhysicsSystem::colliderCount() const {
    return impl_->registered;
}

size_t PhysicsSystem::contactCount() const {
    return impl_->pairs.size();
}

void PhysicsSystem::add(Collider& c) {
    if (c.system_) return;
    c.slot_ = impl_->admit(c);
    c.system_ = this;
}

void PhysicsSystem::colliderChanged(Collider& c) {
    if (c.system_ == this) impl_->markDirty(c.slot_);
}

void PhysicsSystem::remove(Collider& c) {
    if (c.system_ != this) return;
    impl_->depart(c.slot_);
    c.system_ = nullptr;
}

} // namespace eng
