#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::find(std::string_view childName) const {
    const Name name = Name::find(childName);
    return name.empty() && !childName.empty() ? nullptr : find(name);
}

Transform* Transform::find(Name childName) const {
    return children_.find(childName);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    parent_->children_.erase(parent_->children_.indexOf(this));
    parent_ = nullptr;
}

void Transform::attachTo(Transform* parent) {
    parent_ = parent;
    if (!parent_) return;
    parent_->children_.push_back(this, gameObject().nameId());
    if (marks_.watchedBelow) parent_->watchMoves();
}

void Transform::nameChanged() {
    if (!parent_) return;
    parent_->children_.rename(parent_->children_.indexOf(this), gameObject().nameId());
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
    gameObject().parentChanged();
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
    if (marks_.watchedBelow) gameObject().transformChanged();
    for (Transform* c : children())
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
    worldPosition_ = p;
    ++stamp_;
    tellBelow();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    markDirty();
}

void Transform::rebuild() const {
    const float rad = localRotation_ * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Local matrix: translate * rotate * scale.
    const float a = cs * localScale_.x, b = sn * localScale_.x;
    const float c = -sn * localScale_.y, d = cs * localScale_.y;
    if (!parent_) {
        worldPosition_ = localPosition_;
        frame_ = {a, b, c, d, localRotation_, localScale_, cs, sn};
    } else {
        parent_->refresh();
        const Frame& p = parent_->frame_;
        const Vec3 pp = parent_->worldPosition_;
        frame_.a = p.a * a + p.c * b;
        frame_.b = p.b * a + p.d * b;
        frame_.c = p.a * c + p.c * d;
        frame_.d = p.b * c + p.d * d;
        worldPosition_ = {p.a * localPosition_.x + p.c * localPosition_.y + pp.x,
                          p.b * localPosition_.x + p.d * localPosition_.y + pp.y,
                          pp.z + localPosition_.z * p.scale.z};
        frame_.rotation = wrapDegrees(p.rotation + localRotation_);
        frame_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
    }
    marks_.dirty = false;
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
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
    refresh();
    return frame_.rotation;
}

void Transform::setRotation(float degrees) {
    setLocalRotation(localRotationFor(degrees));
}

float Transform::localRotationFor(float degrees) const {
    return parent_ ? degrees - parent_->rotation() : degrees;
}

Vec3 Transform::lossyScale() const {
    refresh();
    return frame_.scale;
}

void Transform::translate(Vec3 d, bool selfSpace) {
    if (!selfSpace) return setPosition(position() + d);
    // right() is (cos, sin) and up() (-sin, cos) of the same turn: one sine and cosine serve both.
    const Vec2 t = turn();
    const Vec3 w = worldPosition_;
    const Vec3 to{w.x + t.x * d.x - t.y * d.y, w.y + t.y * d.x + t.x * d.y, w.z + d.z};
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
    refresh();
    // At the root the world turn is the local one, whose sine and cosine the placement worked out.
    if (!parent_) return {frame_.cos, frame_.sin};
    const float rad = frame_.rotation * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

Vec2 Transform::transformPoint(Vec2 l) const {
    refresh();
    const Frame& w = frame_;
    return {w.a * l.x + w.c * l.y + worldPosition_.x, w.b * l.x + w.d * l.y + worldPosition_.y};
}

Vec2 Transform::inverseTransformPoint(Vec2 p) const {
    refresh();
    const Frame& w = frame_;
    const float det = w.a * w.d - w.b * w.c;
    const float x = p.x - worldPosition_.x, y = p.y - worldPosition_.y;
    if (det == 0) {
        // A zero scale flattens the space; fall back to undoing the rotation only.
        const float rad = -w.rotation * kDegToRad;
        return {std::cos(rad) * x - std::sin(rad) * y, std::sin(rad) * x + std::cos(rad) * y};
    }
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det};
}

} // namespace eng
