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
    for (const Transform* child : t.children())
        collect(*child, out);
}
} // namespace

std::vector<Canvas*> outermostCanvases(const World& world) {
    std::vector<Canvas*> canvases;
    for (GameObject* o : world.objects()) {
        if (o->isDestroyed()) continue;
        Canvas* c = o->getComponent<Canvas>();
        if (!c) continue;
        const Transform* parent = o->transform().parent();
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;
        canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<Graphic*> graphicsInDrawingOrder(const World& world) {
    std::vector<Graphic*> out;
    for (Canvas* c : outermostCanvases(world))
        if (c->isActiveAndEnabled()) collect(c->transform(), out);
    return out;
}

} // namespace eng
