#include "engine/ui/UiSystem.h"

#include "engine/core/Events.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <array>
#include <optional>

// Each pointer is tracked as two handles: the object it is over (for exits) and the object it went
// down on (for up and click). Handles, not pointers, because any callback may destroy either; a
// destroyed object then simply gets nothing more. Each action is resolved against the UI as it is
// at that moment, so a panel opened by a click can take the next action of the same frame.

namespace eng {

namespace {
struct PointerState {
    ObjectHandle over;
    ObjectHandle pressed;
};
} // namespace

struct UiSystem::Impl {
    Impl(World& w, Input& i, Viewport& v) : world(w), input(i), viewport(v) {}
    World& world;
    Input& input;
    Viewport& viewport;
    // The mouse first, then one slot per finger number.
    std::array<PointerState, kMaxFingers + 1> pointers;
    UiPainter painter;

    // Whether the object is held down by a pointer other than this one; such an object hears only
    // from the pointer that pressed it.
    bool heldByAnother(const ObjectHandle& object, PointerId pointer) const {
        for (size_t i = 0; i < pointers.size(); ++i)
            if (i != slot(pointer) && pointers[i].pressed.get() && pointers[i].pressed == object) return true;
        return false;
    }
    static size_t slot(PointerId p) { return static_cast<size_t>(p - kMousePointer); }
};

namespace {
enum class Call { Down, Up, Exit };

std::vector<Component*> snapshot(const GameObject& o) {
    std::vector<Component*> out;
    out.reserve(o.components().size());
    for (const auto& c : o.components())
        out.push_back(c.get());
    return out;
}

void send(GameObject& o, Call call, const PointerEvent& e) {
    for (Component* c : snapshot(o)) {
        if (!c->isActiveAndEnabled()) continue;
        switch (call) {
        case Call::Down:
            c->onPointerDown(e);
            break;
        case Call::Up:
            c->onPointerUp(e);
            break;
        case Call::Exit:
            c->onPointerExit(e);
            break;
        }
    }
}

void click(GameObject& o) {
    for (Component* c : snapshot(o)) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<Button*>(c))
            b->click();
        else if (auto* t = dynamic_cast<Toggle*>(c))
            t->click();
    }
}

// Pictures and animation never take the pointer themselves.
bool onlyPassive(const GameObject& o) {
    return std::all_of(o.components().begin(), o.components().end(), [](const auto& c) {
        return dynamic_cast<const Graphic*>(c.get()) || dynamic_cast<const Animator*>(c.get());
    });
}

// How far the object's place on screen is from where its animations will leave it, summed over
// the object and its animated parents.
Vec2 settleOffset(const Transform& t) {
    Vec2 offset{};
    for (const Transform* at = &t; at; at = at->parent()) {
        const Animator* animator = at->gameObject().getComponent<Animator>();
        if (!animator || !animator->isActiveAndEnabled()) continue;
        if (const std::optional<Vec3> settled = animator->settlingLocalPosition()) {
            const Vec2 there = at->parent() ? at->parent()->transformPoint(settled->xy()) : settled->xy();
            offset = offset + (there - at->position().xy());
        }
    }
    return offset;
}

void place(Transform& t, Vec2 origin, float scale) {
    if (!t.parent()) {
        const Vec3 p{origin.x, origin.y, t.localPosition().z};
        if (t.localPosition() != p) t.setLocalPosition(p);
    } else {
        const Vec3 p{origin.x, origin.y, t.position().z};
        if (t.position() != p) t.setPosition(p);
    }
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    auto divided = [](float s, float by) { return by == 0 ? s : s / by; };
    const Vec3 s{divided(scale, parentScale.x), divided(scale, parentScale.y), 1};
    if (t.localScale() != s) t.setLocalScale(s);
    if (t.rotation() != 0) t.setRotation(0);
}
} // namespace

UiSystem::UiSystem(World& world, Input& input, Viewport& viewport)
    : impl_(std::make_unique<Impl>(world, input, viewport)) {}

UiSystem::~UiSystem() = default;

void UiSystem::layout() {
    const Vec2 origin = impl_->viewport.areaOrigin();
    const float scale = impl_->viewport.scale();
    for (Canvas* c : outermostCanvases(impl_->world))
        place(c->transform(), origin, scale);
}

GameObject* UiSystem::hitTest(Vec2 screen) const {
    const std::vector<Graphic*> graphics = graphicsInDrawingOrder(impl_->world);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!(*it)->raycastTarget) continue;
        UiRect rect = UiRect::of(**it);
        rect.center = rect.center + settleOffset((*it)->transform());
        if (rect.contains(screen)) return &(*it)->gameObject();
    }
    return nullptr;
}

GameObject* UiSystem::pointerTarget(Vec2 screen) const {
    GameObject* hit = hitTest(screen);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (&o != hit && o.getComponent<Canvas>()) break;
        if (!onlyPassive(o)) return &o;
    }
    return hit;
}

void UiSystem::deliverPointer() {
    layout();
    Impl& s = *impl_;
    // A copy: a callback may feed the input (a scripted tap, a test) while the list is walked.
    const std::vector<Input::PointerAction> actions = s.input.pointerActions();
    for (const Input::PointerAction& a : actions) {
        if (a.pointer < kMousePointer || a.pointer >= kMaxFingers) continue;
        PointerState& p = s.pointers[Impl::slot(a.pointer)];
        GameObject* target = pointerTarget(a.screen);
        const ObjectHandle targetHandle(target);
        const PointerEvent event{s.viewport.toTopLeft(a.screen), s.viewport.screenToReference(a.screen),
                                 a.pointer};
        auto leave = [&] {
            const ObjectHandle left = p.over;
            p.over = {};
            if (GameObject* o = left.get(); o && !s.heldByAnother(left, a.pointer))
                send(*o, Call::Exit, event);
        };
        if (!(p.over == targetHandle)) {
            leave();
            p.over = targetHandle;
        }
        switch (a.kind) {
        case Input::PointerKind::Move:
            break;
        case Input::PointerKind::Down:
            if (GameObject* stale = p.pressed.get()) {
                p.pressed = {};
                send(*stale, Call::Up, event);
            }
            if (GameObject* o = targetHandle.get(); o && !s.heldByAnother(targetHandle, a.pointer)) {
                p.pressed = targetHandle;
                send(*o, Call::Down, event);
            }
            break;
        case Input::PointerKind::Up: {
            const ObjectHandle pressed = p.pressed;
            p.pressed = {};
            if (GameObject* o = pressed.get()) {
                send(*o, Call::Up, event);
                if (pressed == targetHandle && pressed.get()) click(*o);
            }
            // A lifted finger is over nothing; the mouse stays where it is.
            if (a.pointer != kMousePointer) leave();
            break;
        }
        }
    }
}

void UiSystem::releasePressed() {
    for (size_t i = 0; i < impl_->pointers.size(); ++i) {
        PointerState& p = impl_->pointers[i];
        const ObjectHandle pressed = p.pressed;
        p.pressed = {};
        if (GameObject* o = pressed.get())
            send(*o, Call::Up, {{}, {}, static_cast<PointerId>(i) + kMousePointer});
    }
}

void UiSystem::draw(SDL_Renderer* renderer, SpriteLibrary* sprites) {
    layout();
    impl_->painter.draw(renderer, sprites, impl_->viewport, graphicsInDrawingOrder(impl_->world));
}

void UiSystem::releaseRenderer() {
    impl_->painter.releaseTextures();
}

TextRenderer* UiSystem::textRenderer() const {
    return impl_->painter.text();
}

} // namespace eng
