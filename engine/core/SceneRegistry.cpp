/*
 * Looks scenes up in a map from name to builder and holds at most one pending load, which request
 * checks and stores and takeRequest hands over.
 */
#include "engine/core/SceneRegistry.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace eng {

namespace {
void reportUnknown(std::string_view name) {
    log::error(fmt::format("cannot load scene \"{}\": no scene of that name is registered", name));
}
} // namespace

void SceneRegistry::add(std::string_view name, Builder builder) {
    // Adding a name again replaces its builder.
    builders_[std::string(name)] = std::move(builder);
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (const auto& [name, builder] : builders_)
        out.push_back(name);
    return out;
}

const SceneRegistry::Builder* SceneRegistry::builder(std::string_view name) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        reportUnknown(name);
        return nullptr;
    }
    // Points into the map; adding other scenes leaves it valid.
    return &it->second;
}

bool SceneRegistry::request(std::string_view name) {
    if (!has(name)) {
        reportUnknown(name);
        return false;
    }
    // A later request replaces one not yet taken.
    requested_ = std::string(name);
    return true;
}

std::string SceneRegistry::takeRequest() {
    std::string name;
    // The swap empties the request, so it is delivered once.
    name.swap(requested_);
    return name;
}

} // namespace eng
