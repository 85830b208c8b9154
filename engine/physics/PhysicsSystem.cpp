// How a step stays cheap when most colliders stand still.
//
// The collider table keeps, for every registered collider, the transform stamp, shape fields and
// layer seen at its last refresh, its place in the broad phase and its world shape. Colliders
// report every change that can matter (see Collider.h) and land on a dirty list, each once; a step,
// and a ray cast made mid-frame, bring just those entries up to date: one that is disabled, hidden
// or on a bad layer leaves the broad phase, one whose stamp, fields or layer differ is re-placed.
// Either way it is stamped with the number of the coming step and listed as changed; only changed
// colliders query the broad phase. A pair of two colliders that are both unchanged still overlaps
// exactly as it did, so last step's pairs with no changed side are carried over as they are; they
// are already sorted, so only the freshly found pairs need sorting before one pass merges the two
// lists and tells the exits, enters and stays apart. Nothing in a step walks the whole table, except
// a change of the layer matrix, which re-pairs everyone; the pairs are walked for departures only
// when a departing collider was in one, which the count of pairs by entry tells.
//
// Colliders that stand still (nearly all of them: blocks, grass, walls) and those that move want
// different broad phases. A collider placed afresh waits one step on a short list of newcomers: a
// shell or a blast moves in the frame after it appears, and so goes straight to the movers
// without being put into the grid and taken out again. A newcomer has changed for the coming step,
// so its own query finds its pairs with everyone, and only newcomers and rays read the list. One
// that has stood through a step joins a uniform grid (see StandingGrid), whose cell size it takes
// from the colliders standing in it; a query there reads a handful of cells. A crowd of newcomers
// (a field built in one frame) joins the grid at once, so the list stays short. Once a collider is
// re-placed it has moved and will likely move again, so it leaves the grid for the movers: the
// first few go on a plain list of tight boxes, which a move merely rewrites, the rest into a small
// Box2D tree, whose fattened boxes spare a collider that keeps moving a re-insertion every step.
// Changed colliders query the grid and the movers, newcomers the list of newcomers as well.
// Queries test the tight box of the querying collider against the stored boxes, then the tight
// boxes of both, then the exact shapes (see WorldShape). A ray searches the grid's cells under its
// box, the newcomers and the listed movers, then the tree, clipped to the best hit so far; of two
// hits at the same distance the collider with the lower table index wins. The per-pair work of a
// busy step (tens of thousands of pairs when hundreds of moving triggers cross a dense field) is
// bound by memory latency, so the loops over entries, pairs and objects fetch a few items ahead.
//
// Contacts are delivered after the lists are swapped, from a snapshot of collider and object
// pointers and object ids, so a call may destroy, hide, clone or ray cast: an object destroyed
// meanwhile gets no further calls, and nothing in the table is read during delivery. The world
// frees objects only after its before-removal hook, so the snapshot's objects are where it says
// until a removal begins (a call may end the frame); from then on the ids decide who still exists.
// A destroyed collider leaves the table at once (no query or ray sees it) but its pairs wait for
// the world's before-removal hook, which delivers their exits to the surviving sides while the
// destroyed objects still exist.
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactList.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/StandingGrid.h"
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <array>
#include <box2d/b2_dynamic_tree.h>
#include <cmath>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace eng {
namespace {

// What rounding may take off a tight box: float sums near 5 units are good to about 1e-6.
constexpr float kTightSlack = 1e-4f;

// How many times Box2D's own look-ahead a mover's box in the tree is stretched by, along its last
// move and by its last growth: a shell then goes twice as far between re-insertions, and a blast
// is re-inserted once or twice in its life instead of every step. A re-insertion costs far more
// than the few extra candidates a longer box meets, which are tested against the tight box anyway.
constexpr float kLookAhead = 2;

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
    // The first cache line holds what every candidate of every query reads, the object's id
    // included: it tells two colliders of one object apart and names the pair that is found.
    struct alignas(64) Entry {
        ObjectId id{};
        b2AABB tight{};
        ShapeCore core{};
        int layer = 0;
        int32_t proxy = -1;    // in the tree of movers; -1 while not there
        bool standing = false; // in the grid
        bool arriving = false; // placed, on the list of newcomers
        bool live = false;     // registered and not destroyed
        bool moving = false;   // on the short list of movers
        GameObject* object = nullptr;
        Collider* collider = nullptr;
        uint32_t stamp = 0;
        ShapeFields fields{};
        bool reportedPose = false;
        bool reportedLayer = false;
        uint32_t newcomerAt = 0; // its place on the list of newcomers while arriving
        uint32_t moverAt = 0;    // its place on the list of movers while moving
    };
    struct Contact {
        ContactHook hook;
        Collider* a;
        ObjectId idA;
        Collider* b;
        ObjectId idB;
        GameObject* objectA; // where the objects were when the snapshot was taken: still there
        GameObject* objectB; // unless a removal has begun since, and then the ids decide
    };

    explicit Impl(World& w) : world(w) {}

    World& world;
    // Colliders that have moved since they arrived: the first few on a plain list of their tight
    // boxes, the rest in a tree. A handful of shells and blasts is all a field usually holds, and
    // for them the tree's upkeep (an insertion when one starts moving, a re-insertion whenever it
    // outruns its fattened box) costs far more than reading the list does, which only the rare
    // query on a layer that meets movers, and rays, ever do.
    std::vector<StandingGrid::Item> movers;
    b2DynamicTree tree;
    uint32_t inTree = 0;
    // Movers by layer. Movers seldom meet movers (shells pass shells), so a query whose layer meets
    // none of the movers' layers skips the list and the tree altogether.
    std::array<uint32_t, LayerMatrix::kLayers> moversOn{};
    uint32_t moverLayers = 0;
    StandingGrid grid; // colliders that have stood still since they arrived
    LayerMatrix layers;
    bool layersChanged = false;
    std::vector<Entry> entries;
    std::vector<WorldShape> shapes; // by entry, the shape at the last refresh
    std::vector<uint32_t> freeEntries;
    std::vector<uint32_t> departed;
    std::vector<uint32_t> spareLeaving; // flushDeparted's lists, emptied, kept for their room
    std::vector<Contact> spareExits;
    // Placed afresh and not yet moved, as the grid would hold them; the grid takes them after a step.
    std::vector<StandingGrid::Item> newcomers;
    std::vector<StandingGrid::Item> settling; // scratch: the newcomers joining the grid
    // Beside the table rather than in it: they belong to the slot, not the collider, because a slot
    // freed and reused may still be on the dirty or changed list, and the walk over last step's
    // pairs reads the stamps compactly.
    std::vector<uint8_t> listed;     // by entry: on the dirty list
    std::vector<uint64_t> changedIn; // by entry: the step it last changed for
    // By entry: how many of the pairs it is in. A block replaced every frame touches nothing, so
    // its departure needs no walk over the pairs.
    std::vector<uint32_t> pairsOf;
    // By entry: destroyed, its exits waiting for the before-removal hook. The walk over the pairs
    // that finds them reads this for both sides of every pair it passes, so it is kept compact.
    std::vector<uint8_t> leaving;
    std::vector<uint32_t> dirty;   // told of a change since they were last brought up to date
    std::vector<uint32_t> changed; // changed for the coming step, each once
    uint64_t round = 1;            // the number of the coming step
    size_t registered = 0;
    std::vector<ContactPair> pairs; // touching as of the last step, sorted
    bool delivering = false;
    // Removals begun: the world frees objects only after its before-removal hook, so while this
    // stands still every object of a snapshot is where it was, and none needs looking up by id
    // (in a big world a look-up is a miss in the object table).
    uint64_t removals = 0;
    bool reportedNestedStep = false;
    std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);

    // Scratch kept between steps so a step allocates nothing once warm.
    std::vector<ContactPair> found, merged;
    std::vector<uint32_t> candidates; // a changed collider's from the grid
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
            pairsOf.push_back(0);
            leaving.push_back(0);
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

    // Only registered colliders are told of (a collider leaving clears its system), so the entry,
    // which a moving shell would fetch every frame just to ask, is not read.
    void markDirty(uint32_t i) {
        if (listed[i]) return;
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
        leave(i);
        e.live = false;
        leaving[i] = 1;
        departed.push_back(i);
        --registered;
    }

    void release(uint32_t i) {
        entries[i] = Entry{};
        leaving[i] = 0;
        freeEntries.push_back(i);
    }

    static bool takesPart(const Entry& e) { return e.proxy >= 0 || e.moving || e.standing || e.arriving; }

    // Takes an entry out of the movers, the grid or the newcomers; the grid finds it by the box it
    // was placed with.
    void leave(uint32_t i) {
        Entry& e = entries[i];
        if (e.proxy >= 0 || e.moving) {
            if (--moversOn[e.layer] == 0) moverLayers &= ~LayerMatrix::bit(e.layer);
        }
        if (e.proxy >= 0) {
            tree.DestroyProxy(e.proxy);
            --inTree;
        }
        if (e.moving) {
            const StandingGrid::Item last = movers.back();
            movers[e.moverAt] = last;
            entries[last.index].moverAt = e.moverAt;
            movers.pop_back();
        }
        if (e.standing) grid.remove(i, e.tight);
        if (e.arriving) {
            const StandingGrid::Item last = newcomers.back();
            newcomers[e.newcomerAt] = last;
            entries[last.index].newcomerAt = e.newcomerAt;
            newcomers.pop_back();
        }
        e.proxy = -1;
        e.moving = false;
        e.standing = false;
        e.arriving = false;
    }

    void joinMovers(uint32_t i, const b2AABB& tight, int layer) {
        constexpr size_t kListedMovers = 32;
        Entry& e = entries[i];
        if (movers.size() < kListedMovers) {
            e.moving = true;
            e.moverAt = static_cast<uint32_t>(movers.size());
            movers.push_back({tight, i, layer});
        } else {
            e.proxy = tree.CreateProxy(tight, toUserData(i, layer));
            ++inTree;
        }
        ++moversOn[layer];
        moverLayers |= LayerMatrix::bit(layer);
    }

    // Whether a mover's box in the tree still does for its new tight box. Box2D re-inserts a proxy
    // whose box reaches further behind it than a fresh one would, which for a shell going straight
    // is every other step; a box that still holds the collider serves the queries as well, unless
    // it is much bigger than a fresh one made for reach (a collider that made a long jump and now
    // creeps).
    static bool fatBoxServes(const b2AABB& fat, const b2AABB& tight, const b2AABB& reach, b2Vec2 ahead) {
        if (!fat.Contains(tight)) return false;
        const b2Vec2 fresh = reach.upperBound - reach.lowerBound +
                             b2Vec2(2 * b2_aabbExtension, 2 * b2_aabbExtension) +
                             b2_aabbMultiplier * b2Vec2(std::fabs(ahead.x), std::fabs(ahead.y));
        const b2Vec2 kept = fat.upperBound - fat.lowerBound;
        const float slack = 8 * b2_aabbExtension;
        return kept.x <= fresh.x + slack && kept.y <= fresh.y + slack;
    }

    // The box a mover is put in the tree with: its tight box, widened on every side by as much as
    // it grew since the last step, looked ahead as far as a move is (a blast widens every step).
    static b2AABB reachOf(const b2AABB& tight, const b2AABB& before) {
        const b2Vec2 grew = b2Max(
            b2Max(before.lowerBound - tight.lowerBound, tight.upperBound - before.upperBound), b2Vec2(0, 0));
        const b2Vec2 pad = kLookAhead * b2_aabbMultiplier * grew;
        b2AABB reach;
        reach.lowerBound = tight.lowerBound - pad;
        reach.upperBound = tight.upperBound + pad;
        return reach;
    }

    bool usableLayer(Entry& e, int layer) {
        if (LayerMatrix::valid(layer)) return true;
        if (!std::exchange(e.reportedLayer, true))
            log::error(fmt::format("collider on \"{}\" is on layer {}; layers run from 0 to 31, so it meets "
                                   "nothing and no ray sees it until its object's layer is set in that range",
                                   e.object->name(), layer));
        return false;
    }

    // Brings one entry up to date with its collider; true when it takes part (is in the tree, the
    // grid or the newcomers).
    bool sync(uint32_t i) {
        Entry& e = entries[i];
        const Collider& c = *e.collider;
        const GameObject& o = *e.object;
        const int layer = o.layer();
        if (!c.enabled() || !o.activeInHierarchy() || o.isDestroyed() || !usableLayer(e, layer)) {
            if (takesPart(e)) touch(i);
            leave(i);
            return false;
        }
        const uint32_t stamp = o.transform().changeStamp();
        const ShapeFields fields = ShapeFields::of(c);
        if (takesPart(e) && stamp == e.stamp && fields == e.fields && layer == e.layer) return true;
        // The proxy and the grid's item name the layer, so a new layer means a new place.
        if (layer != e.layer) leave(i);
        e.stamp = stamp;
        e.fields = fields;
        e.layer = layer;
        touch(i);
        WorldShape& shape = shapes[i];
        if (!shape.reshape(c.shape(), fields, o.transform())) {
            if (!std::exchange(e.reportedPose, true))
                log::error(
                    fmt::format("collider on \"{}\" has a position, rotation, scale or size that is not a "
                                "finite number; it takes no part until they are finite again",
                                o.name()));
            leave(i);
            return false;
        }
        const b2AABB& tight = shape.bounds();
        if (e.proxy >= 0) {
            const b2Vec2 ahead = kLookAhead * (tight.GetCenter() - e.tight.GetCenter());
            const b2AABB reach = reachOf(tight, e.tight);
            if (!fatBoxServes(tree.GetFatAABB(e.proxy), tight, reach, ahead))
                tree.MoveProxy(e.proxy, reach, ahead);
        } else if (e.moving) {
            movers[e.moverAt].box = tight;
        } else if (takesPart(e)) {
            // It moved, so it is likely to move again: from now on it is one of the movers.
            leave(i);
            joinMovers(i, tight, layer);
        } else {
            e.arriving = true;
            e.newcomerAt = static_cast<uint32_t>(newcomers.size());
            newcomers.push_back({tight, i, layer});
        }
        e.tight = tight;
        e.core = shape.core();
        return true;
    }

    // Newcomers that have stood through a step join the grid together, as does a crowd of them at
    // once, so a field built in one frame makes one rebuild at most and the list queries read stays
    // short. The rest (placed for the coming step) wait on the list.
    void settleNewcomers(bool stepping) {
        constexpr size_t kCrowd = 16;
        const bool all = newcomers.size() > kCrowd;
        if (!all && !stepping) return;
        settling.clear();
        size_t kept = 0;
        for (const StandingGrid::Item& item : newcomers) {
            Entry& e = entries[item.index];
            if (!all && touched(item.index)) {
                e.newcomerAt = static_cast<uint32_t>(kept);
                newcomers[kept++] = item;
                continue;
            }
            e.arriving = false;
            e.standing = true;
            settling.push_back(item);
        }
        newcomers.resize(kept);
        if (!settling.empty()) grid.insert(settling);
    }

    // Brings the entries told of a change up to date; the objects are scattered on the heap, so
    // the loop asks for the next few ahead of time. Flattened: refreshing a mover is a chain of small
    // calls (its stamp and fields, placing its shape, listing it as changed) that cost more as calls
    // than as code in this one loop.
    [[gnu::flatten]] void drain(bool stepping) {
        constexpr size_t kAhead = 8;
        const size_t n = dirty.size();
        for (size_t k = 0; k < n; ++k) {
            if (k + kAhead < n) {
                const Entry& next = entries[dirty[k + kAhead]];
                prefetch(next.object);
                prefetch(next.collider);
            }
            const uint32_t i = dirty[k];
            listed[i] = 0;
            if (entries[i].live) sync(i);
        }
        dirty.clear();
        settleNewcomers(stepping);
    }

    // A candidate from the tree or the list of newcomers, which know nothing of tight boxes.
    void consider(uint32_t i, uint32_t j) {
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        if (!layers.meets(a.layer, b.layer) || !b2TestOverlap(a.tight, b.tight)) return;
        considerMeeting(i, j);
    }

    // A candidate whose layer meets i's and whose tight box overlaps i's, as the grid hands them
    // over: its item holds the entry's layer and tight box. The commonest candidate by far, so
    // kept inline in the grid's loop.
    [[gnu::always_inline]] void considerMeeting(uint32_t i, uint32_t j) {
        if (i == j) return;
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        if (a.id == b.id) return; // two colliders of one object
        // j's own query finds this pair, unless i is a newcomer and j is not: only newcomers read
        // the list of newcomers.
        if (j < i && touched(j) && (b.arriving || !a.arriving)) return;
        const std::optional<bool> quick = ShapeCore::overlap(a.core, b.core);
        if (!(quick ? *quick : shapes[i].overlaps(shapes[j]))) return;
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
                prefetch(&entries[list[k + kAhead].colliderA]);
                prefetch(&entries[list[k + kAhead].colliderB]);
            }
            outbox.push_back(contactOf(list[k], hook));
        }
    }

    void deliver(const std::vector<Contact>& contacts) {
        const bool outer = !std::exchange(delivering, true);
        const uint64_t removalsAtSnapshot = removals;
        // A busy field delivers tens of thousands of stays; objects are scattered on the heap, so
        // each is fetched well before its turn.
        constexpr size_t kAhead = 12;
        for (size_t k = 0; k < contacts.size(); ++k) {
            if (k + kAhead < contacts.size()) {
                const Contact& next = contacts[k + kAhead];
                for (const GameObject* o : {next.objectA, next.objectB})
                    o->prefetchComponents();
                // A call is handed the other collider, and most ask it for its object at once.
                prefetch(next.a);
                prefetch(next.b);
            }
            const Contact& c = contacts[k];
            GameObject* a = c.objectA;
            GameObject* b = c.objectB;
            // After a removal the ids decide who still exists; marked objects resolve until removed.
            if (removals != removalsAtSnapshot) {
                a = world.resolve(c.idA);
                b = world.resolve(c.idB);
                if (!a || !b) continue;
            }
            notify(*a, *c.b, c.hook);
            notify(*b, *c.a, c.hook);
        }
        if (outer) delivering = false;
    }

    void flushDeparted() {
        if (departed.empty()) return; // most steps, and every end of frame that destroyed no collider
        // Exits delivered here may destroy more colliders; their exits follow in the next round.
        // The lists keep their room between frames, so the colliders of the blocks replaced every
        // frame leave without a heap call; taken from the spares, a nested flush makes its own.
        std::vector<uint32_t> gone = std::move(spareLeaving);
        std::vector<Contact> exits = std::move(spareExits);
        while (!departed.empty()) {
            gone.clear();
            gone.swap(departed);
            exits.clear();
            // A pair is owed once for each of its sides that leaves, so the walk ends at the last one.
            size_t owed = 0;
            for (uint32_t i : gone)
                owed += pairsOf[i];
            size_t kept = 0, k = 0;
            for (; owed > 0; ++k) {
                const ContactPair p = pairs[k];
                const size_t sides = size_t{leaving[p.colliderA]} + size_t{leaving[p.colliderB]};
                if (sides == 0) {
                    pairs[kept++] = p;
                    continue;
                }
                exits.push_back(contactOf(p, &Component::onContactExit));
                --pairsOf[p.colliderA];
                --pairsOf[p.colliderB];
                owed -= sides;
            }
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept),
                        pairs.begin() + static_cast<std::ptrdiff_t>(k));
            for (uint32_t i : gone)
                release(i);
            deliver(exits);
        }
        gone.clear();
        exits.clear();
        spareLeaving = std::move(gone);
        spareExits = std::move(exits);
    }

    void count(const std::vector<ContactPair>& list, int by) {
        for (const ContactPair& p : list) {
            pairsOf[p.colliderA] += static_cast<uint32_t>(by);
            pairsOf[p.colliderB] += static_cast<uint32_t>(by);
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
        drain(true);
        if (std::exchange(layersChanged, false))
            for (uint32_t i = 0; i < entries.size(); ++i)
                if (takesPart(entries[i])) touch(i);

        found.clear();
        // The list may name colliders that left the tree or the table since they changed.
        for (uint32_t i : changed) {
            const Entry& e = entries[i];
            if (!takesPart(e)) continue;
            const uint32_t wanted = layers.row(e.layer);
            if (wanted & moverLayers) {
                for (const StandingGrid::Item& item : movers)
                    if ((wanted & LayerMatrix::bit(item.layer)) && b2TestOverlap(item.box, e.tight))
                        considerMeeting(i, item.index);
                if (inTree > 0) {
                    PairQuery query{*this, i, e.layer};
                    tree.Query(&query, e.tight);
                }
            }
            // In a dense field a blast's box holds hundreds of blocks, each entry (and change stamp)
            // a miss of its own: they are all asked for before the first is read.
            candidates.clear();
            grid.query(e.tight, wanted, [&](const StandingGrid::Item& item) {
                prefetch(&entries[item.index]);
                prefetch(&changedIn[item.index]);
                candidates.push_back(item.index);
            });
            for (uint32_t j : candidates)
                considerMeeting(i, j);
            // Every newcomer changed for this step (those that stood through the last one have
            // joined the grid), so a newcomer's own query finds its pairs with the rest.
            if (e.arriving)
                for (const StandingGrid::Item& item : newcomers)
                    if ((wanted & LayerMatrix::bit(item.layer)) && b2TestOverlap(item.box, e.tight))
                        consider(i, item.index);
        }
        sortContacts(found, sortScratch);
        advanceContacts(
            pairs, found, [&](const ContactPair& p) { return touched(p.colliderA) || touched(p.colliderB); },
            merged, diff);
        // What changes from here on, in the calls below or later in the frame, is for the next step.
        changed.clear();
        ++round;

        pairs.swap(merged);
        count(diff.exited, -1);
        count(diff.entered, +1);
        outbox.clear();
        outbox.reserve(diff.exited.size() + diff.entered.size() + diff.stayed.size());
        post(diff.exited, &Component::onContactExit);
        post(diff.entered, &Component::onContactEnter);
        post(diff.stayed, &Component::onContactStay);
        deliver(outbox);
    }

    // The nearest hit so far; of two at the same distance the earlier entry wins, so the answer
    // does not depend on the order the tree and the grid are searched in.
    struct RayQuery {
        Impl& sys;
        uint32_t mask;
        b2RayCastInput input;
        float best = 0;
        uint32_t hitIndex = 0;
        Collider* hit = nullptr;

        void test(uint32_t i, int layer) {
            if (((mask >> layer) & 1u) == 0) return;
            b2RayCastInput clipped = input;
            if (hit) clipped.maxFraction = best;
            const std::optional<float> fraction = sys.shapes[i].rayCast(clipped);
            if (!fraction) return;
            // A collider being hidden, disabled or destroyed hears of it only when its own turn
            // comes; a call made by a component before it must not see it either.
            const Entry& e = sys.entries[i];
            if (!e.collider->isActiveAndEnabled()) return;
            if (!hit || *fraction < best || (*fraction == best && i < hitIndex)) {
                best = *fraction;
                hitIndex = i;
                hit = e.collider;
            }
        }
        float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
            void* data = sys.tree.GetUserData(proxy);
            test(fromUserData(data), layerOfUserData(data));
            return hit ? best : in.maxFraction; // clips the ray, so later proxies must be nearer
        }
    };

    // Whether the ray's line passes within a box, the test the tree makes of its own boxes.
    static bool lineMeets(const b2RayCastInput& ray, const b2AABB& box) {
        b2Vec2 along = ray.p2 - ray.p1;
        along.Normalize();
        const b2Vec2 normal = b2Cross(1.0f, along);
        const b2Vec2 h = box.GetExtents();
        return b2Abs(b2Dot(normal, ray.p1 - box.GetCenter())) - b2Dot(b2Abs(normal), h) <= 0;
    }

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
        drain(false);
        RayQuery query{*this, mask, input};
        const b2Vec2 slack(kTightSlack, kTightSlack);
        b2AABB reach;
        reach.lowerBound = b2Min(input.p1, input.p2) - slack;
        reach.upperBound = b2Max(input.p1, input.p2) + slack;
        auto candidate = [&](const StandingGrid::Item& item) {
            b2AABB box;
            box.lowerBound = item.box.lowerBound - slack;
            box.upperBound = item.box.upperBound + slack;
            if (lineMeets(input, box)) query.test(item.index, item.layer);
        };
        grid.query(reach, mask, candidate);
        for (const std::vector<StandingGrid::Item>* list : {&newcomers, &movers})
            for (const StandingGrid::Item& item : *list)
                if (b2TestOverlap(item.box, reach)) candidate(item);
        if (query.hit) input.maxFraction = query.best;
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
        if (Impl* physics = *token) {
            ++physics->removals;
            physics->flushDeparted();
        }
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

// Every move of a shell or a blast comes here; flattened, so the list's push is not a call of its own.
[[gnu::flatten]] void PhysicsSystem::colliderChanged(Collider& c) {
    if (c.system_ == this) impl_->markDirty(c.slot_);
}

void PhysicsSystem::remove(Collider& c) {
    if (c.system_ != this) return;
    impl_->depart(c.slot_);
    c.system_ = nullptr;
}

} // namespace eng
