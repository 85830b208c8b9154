#pragma once
// Placement of an object in the plane: local position, rotation about the view axis (degrees,
// counter-clockwise, reported 0 <= a < 360) and scale, composed through the parent chain.
//
// World values are cached and recomputed lazily. A change marks the transform and its descendants
// stale; a descendant that is stale already (nothing has read it since) is passed over unless an
// object below waits to hear of moves, so a pulsing shield with a child of its own costs one
// transform per frame, not two. The change stamp is the sum of the stamps up the parent chain,
// so a parent's change moves its descendants' stamps without visiting them. A new position for an
// up-to-date object at the root is written into its cached placement, which stays up to date: a
// shell read by physics and moved every frame never rebuilds its matrix or works out its turn again.
#include "engine/core/BitCast.h"
#include "engine/core/ChildList.h"
#include "engine/core/Math.h"
#include "engine/core/Name.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace eng {

class GameObject;

class Transform {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    // Every transform is its object's own, made by it at kPlaceInObject bytes into it: the object
    // is found from the transform's address, with nothing stored or read.
    static constexpr size_t kPlaceInObject = 128;
    // The address of the object that owns the transform at `transform`, worked out as a number, so
    // a prefetch may ask it of a missing (null) transform too.
    static std::uintptr_t objectAddress(const Transform* transform) {
        return reinterpret_cast<std::uintptr_t>(transform) - kPlaceInObject;
    }

    GameObject& gameObject() const { return *reinterpret_cast<GameObject*>(objectAddress(this)); }
    Transform* parent() const { return parent_; }
    std::span<Transform* const> children() const { return children_.children(); }
    // The direct child with this exact name, destroyed or hidden ones included; nullptr if none.
    Transform* find(std::string_view childName) const;
    Transform* find(Name childName) const;
    // Re-parents (nullptr: to the root). keepWorld keeps the world placement, else the local one.
    void setParent(Transform* parent, bool keepWorld = true);

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    // Inline: a spinning effect turns every frame, nearly always while stale with nothing watching.
    void setLocalRotation(float degrees) {
        const float r = wrapDegrees(degrees);
        if (r == localRotation_) return;
        localRotation_ = r;
        markDirty();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    // Both at once, as one change: what watches the object hears of it once, not twice.
    void setPlacement(Vec3 position, float degrees);
    // Scale in the world, the product of the chain (exact when no parent is both rotated and non-uniform).
    Vec3 lossyScale() const;

    // Moves by d, measured in this object's own rotated axes (selfSpace) or in world axes.
    void translate(Vec3 d, bool selfSpace = true);
    // Turns about the view axis by degrees.
    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }
    // This object's up (+y) and right (+x) axes in the world, unit length.
    Vec2 up() const;
    Vec2 right() const;
    // The cosine and sine of rotation(). An object at the root keeps them with its world placement,
    // so a shell that moves along its heading and is placed by physics every frame works out one
    // sine and cosine a frame instead of three.
    Vec2 turn() const;
    // A point given in this object's local space, in world coordinates.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    // Differs from any earlier value whenever the world placement may have changed.
    uint32_t changeStamp() const;
    // This object wants to hear of every change of its world placement (GameObject::transformChanged).
    void watchMoves();

  private:
    Transform() = default;
    // The world placement but for the position, which is kept apart (worldPosition_): the block
    // field reads where every block is, and little else of it, every frame.
    struct Frame {
        float a = 1, b = 0, c = 0, d = 1; // columns: x axis (a, b), y axis (c, d)
        float rotation = 0;
        Vec3 scale{1, 1, 1};
        float cos = 1, sin = 0; // of rotation, kept at the root only (turn())
    };
    // Brings the world placement (worldPosition_ and frame_) up to date.
    void refresh() const {
        if (marks_.dirty) rebuild();
    }
    void rebuild() const;
    // A change of this transform. The test is inline because most changes are of a transform that
    // is stale already, with nothing below it waiting to hear: a pulsing shield, a spinning effect.
    void markDirty() {
        ++stamp_;
        if (needsTelling()) parentMoved();
    }
    // Telling is needed unless the transform is stale with no watcher below: both flags read as
    // one 16-bit word, one compare on the path every pulsing shield takes.
    bool needsTelling() const {
        constexpr Marks quiet{.dirty = true, .watchedBelow = false};
        return bitCast<uint16_t>(marks_) != bitCast<uint16_t>(quiet);
    }
    void parentMoved();
    // Tells what watches this object, and the children that need it, of a move.
    void tellBelow();
    // The local position that puts this object at p in the world, under its parent, and the local
    // rotation (not yet wrapped) that turns it to `degrees`.
    Vec3 localPositionFor(Vec3 p) const;
    float localRotationFor(float degrees) const;
    void reparent(Transform* parent, bool keepWorld);
    void detachFromParent();
    void attachTo(Transform* parent);
    friend class GameObject;
    void nameChanged();

    // The first cache line holds what the block field reads of every block and its shield each
    // frame: the first children and their names, the flags and stamp a change touches, the scale
    // it sets on a shield and the world position it checks against the lose line. The rest of the
    // placement fills the second.
    [[no_unique_address]] ChildList<Transform> children_;
    struct Marks {
        bool dirty = true;         // the world placement is out of date
        bool watchedBelow = false; // this object or one below watches moves; kept once set
    };
    static_assert(sizeof(Marks) == sizeof(uint16_t));
    mutable Marks marks_;
    uint32_t stamp_ = 1;
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPosition_{};
    mutable Frame frame_{};
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Transform* parent_ = nullptr;
};

// Two cache lines, the first as laid out above (on the desktop, where pointers are 8 bytes).
static_assert(sizeof(void*) != 8 || sizeof(Transform) == 128);

} // namespace eng
