#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace eng {

Transform* Transform::find(std::string_view childName) const {
    const Name name = Name::find(childName);
    return name.empty() && !childName.empty() ? nullptr : find(name);
}

Transform* Transform::find(Name childName) const {
    for (size_t k = 0; k < childNames_.size(); ++k)
        if (childNames_[k] == childName) return children_[k];
    return nullptr;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto at = std::find(siblings.begin(), siblings.end(), this);
    parent_->childNames_.erase(parent_->childNames_.begin() + (at - siblings.begin()));
    siblings.erase(at);
    parent_ = nullptr;
}

void Transform::attachTo(Transform* parent) {
    parent_ = parent;
    if (!parent_) return;
    parent_->children_.push_back(this);
    parent_->childNames_.push_back(owner_.nameId());
    if (marks_.watchedBelow) parent_->watchMoves();
}

void Transform::nameChanged() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    parent_->childNames_[static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                             siblings.begin())] = owner_.nameId();
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return; // a cycle would hang every world query
    // The stamp sums the new chain now, which may be lower; it must only ever grow, or a later
    // change could bring back a value physics saw before.
    const uint32_t stampBefore = changeStamp();
    reparent(parent, keepWorld);
    if (const uint32_t now = changeStamp(); now <= stampBefore) stamp_ += stampBefore - now + 1;
    owner_.parentChanged();
}

void Transform::reparent(Transform* parent, bool keepWorld) {
    if (!keepWorld) {
        detachFromParent();
        attachTo(parent);
        markDirty();
        return;
    }
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    attachTo(parent);
    {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float v, float d) { return d == 0 ? v : v / d; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        markDirty();
        setRotation(worldRot);
        setPosition(worldPos);
    }
}

// Invariant: a stale transform has only stale descendants, since reading any of them first brings
// its ancestors up to date. So below a stale transform only watchers need to be told.
void Transform::parentMoved() {
    marks_.dirty = true;
    tellBelow();
}

void Transform::tellBelow() {
    if (marks_.watchedBelow) owner_.transformChanged();
    for (Transform* c : children_)
        if (c->needsTelling()) c->parentMoved();
}

uint32_t Transform::changeStamp() const {
    uint32_t sum = 0;
    for (const Transform* t = this; t; t = t->parent_)
        sum += t->stamp_;
    return sum;
}

void Transform::watchMoves() {
    for (Transform* t = this; t && !t->marks_.watchedBelow; t = t->parent_)
        t->marks_.watchedBelow = true;
}

void Transform::setLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    if (parent_ || marks_.dirty) return markDirty();
    // At the root the world position is the local one, so an up-to-date placement stays exact
    // with the new position written in: a shell in flight keeps its matrix, sine and cosine.
    world_.tx = p.x;
    world_.ty = p.y;
    world_.tz = p.z;
    ++stamp_;
    tellBelow();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    markDirty();
}

const Transform::Affine& Transform::world() const {
    if (!marks_.dirty) return world_;
    const float rad = localRotation_ * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Local matrix: translate * rotate * scale.
    Affine local;
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.tz = localPosition_.z;
    local.rotation = localRotation_;
    local.scale = localScale_;
    local.cos = cs;
    local.sin = sn;
    if (!parent_) {
        world_ = local;
    } else {
        const Affine& p = parent_->world();
        world_.a = p.a * local.a + p.c * local.b;
        world_.b = p.b * local.a + p.d * local.b;
        world_.c = p.a * local.c + p.c * local.d;
        world_.d = p.b * local.c + p.d * local.d;
        world_.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world_.ty = p.b * local.tx + p.d * local.ty + p.ty;
        world_.tz = p.tz + local.tz * p.scale.z;
        world_.rotation = wrapDegrees(p.rotation + local.rotation);
        world_.scale = {p.scale.x * local.scale.x, p.scale.y * local.scale.y, p.scale.z * local.scale.z};
    }
    marks_.dirty = false;
    return world_;
}

Vec3 Transform::position() const {
    const Affine& w = world();
    return {w.tx, w.ty, w.tz};
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? localPositionFor(p) : p);
}

Vec3 Transform::localPositionFor(Vec3 p) const {
    if (!parent_) return p;
    const Vec2 l = parent_->inverseTransformPoint(p.xy());
    const Vec3 ps = parent_->lossyScale();
    const float pz = parent_->position().z;
    const float lz = ps.z == 0 ? localPosition_.z : (p.z - pz) / ps.z;
    return {l.x, l.y, lz};
}

void Transform::setPlacement(Vec3 position, float degrees) {
    const Vec3 p = localPositionFor(position);
    const float r = wrapDegrees(localRotationFor(degrees));
    if (p == localPosition_ && r == localRotation_) return;
    localPosition_ = p;
    localRotation_ = r;
    markDirty();
}

float Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(float degrees) {
    setLocalRotation(localRotationFor(degrees));
}

float Transform::localRotationFor(float degrees) const {
    return parent_ ? degrees - parent_->rotation() : degrees;
}

Vec3 Transform::lossyScale() const {
    return world().scale;
}

void Transform::translate(Vec3 d, bool selfSpace) {
    if (!selfSpace) return setPosition(position() + d);
    // right() is (cos, sin) and up() (-sin, cos) of the same turn: one sine and cosine serve both.
    const Affine& w = world();
    const Vec2 t = turn();
    const Vec3 to{w.tx + t.x * d.x - t.y * d.y, w.ty + t.y * d.x + t.x * d.y, w.tz + d.z};
    setLocalPosition(parent_ ? localPositionFor(to) : to);
}

Vec2 Transform::up() const {
    const Vec2 t = turn();
    return {-t.y, t.x};
}

Vec2 Transform::right() const {
    return turn();
}

Vec2 Transform::turn() const {
    const Affine& w = world();
    // At the root the world turn is the local one, whose sine and cosine the placement worked out.
    if (!parent_) return {w.cos, w.sin};
    const float rad = w.rotation * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

Vec2 Transform::transformPoint(Vec2 l) const {
    const Affine& w = world();
    return {w.a * l.x + w.c * l.y + w.tx, w.b * l.x + w.d * l.y + w.ty};
}

Vec2 Transform::inverseTransformPoint(Vec2 p) const {
    const Affine& w = world();
    const float det = w.a * w.d - w.b * w.c;
    const float x = p.x - w.tx, y = p.y - w.ty;
    if (det == 0) {
        // A zero scale flattens the space; fall back to undoing the rotation only.
        const float rad = -w.rotation * kDegToRad;
        return {std::cos(rad) * x - std::sin(rad) * y, std::sin(rad) * x + std::cos(rad) * y};
    }
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det};
}

} // namespace eng
