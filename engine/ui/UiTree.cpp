/*
 * Builds the drawing list anew on each call: outermost canvases are found and sorted, then the
 * tree of each enabled one is walked into a single list.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace eng {
namespace {
void collect(const Transform& t, std::vector<Graphic*>& out) {
    const GameObject& o = t.gameObject();
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    // Reached even when this object's own graphic is disabled, which drops that graphic but not
    // its children.
    for (const Transform* child : t.children())
        collect(*child, out);
}
} // namespace

std::vector<Canvas*> outermostCanvases(const World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.componentsOf<Canvas>()) {
        const GameObject* o = &c->gameObject();
        if (o->isDestroyed()) continue;
        const Transform* parent = o->transform().parent();
        // The search starts at the parent, so a canvas does not find itself and count as nested.
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;
        canvases.push_back(c);
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable, so the serial settles equal sortingOrder values the same way
        // each time.
        return a->gameObject().serial() < b->gameObject().serial();
    });
    return canvases;
}

std::vector<Graphic*> graphicsInDrawingOrder(const World& world) {
    std::vector<Graphic*> out;
    for (Canvas* c : outermostCanvases(world))
        if (c->isActiveAndEnabled()) collect(c->transform(), out);
    return out;
}

} // namespace eng
