/*
 * Collects the state of a running engine into one JSON value and turns it into text. The objects
 * come first, then the preferences, and both are moved into the final value beside the frame,
 * scene and time scale.
 */
#include "app/Snapshot.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace app {

nlohmann::json snapshot(eng::Engine& engine) {
    eng::World& world = engine.world();
    nlohmann::json objects = nlohmann::json::array();
    // Sorting this local vector leaves the world's own list in its order.
    std::vector<eng::GameObject*> inOrder = world.objects();
    std::sort(inOrder.begin(), inOrder.end(),
              [](const eng::GameObject* a, const eng::GameObject* b) { return a->serial() < b->serial(); });
    for (eng::GameObject* o : inOrder) {
        const eng::Transform& t = o->transform();
        const eng::Vec3 p = t.position();
        const eng::Vec3 s = t.lossyScale();
        // The JSON library reads a list of pairs that start with a string as an object, and the
        // bare number triples as arrays.
        nlohmann::json j = {
            {"name", o->name()},
            {"tag", o->tag()},
            {"shown", o->activeInHierarchy()},
            {"activeSelf", o->activeSelf()},
            {"position", {p.x, p.y, p.z}},
            {"rotation", t.rotation()},
            {"scale", {s.x, s.y, s.z}},
            {"parent",
             t.parent() ? nlohmann::json(t.parent()->gameObject().name()) : nlohmann::json(nullptr)},
        };
        if (const auto* text = o->getComponent<eng::Text>()) j["text"] = text->text;
        objects.push_back(std::move(j));
    }
    nlohmann::json prefs = nlohmann::json::object();
    // Visiting the variant stores each preference with its own type, so numbers are not turned
    // into text.
    for (const auto& e : engine.prefs().entries())
        std::visit([&](auto v) { prefs[e.key] = v; }, e.value);
    return {{"frame", engine.frame()},
            {"scene", world.activeSceneName()},
            {"timeScale", world.time().timeScale()},
            {"objects", std::move(objects)},
            {"prefs", std::move(prefs)}};
}

std::string snapshotText(eng::Engine& engine) {
    // The library's default error handler would throw on invalid UTF-8.
    return snapshot(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace app
