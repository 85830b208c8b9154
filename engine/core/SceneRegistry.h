#pragma once
// The scenes a game can load, by name, and the load asked for during a frame. Building a scene
// is the world's job; this only knows the builders and which scene is current.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class World;

class SceneRegistry {
  public:
    using Builder = std::function<void(World&)>;

    void add(std::string_view name, Builder builder);
    bool has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    std::vector<std::string> names() const;
    // The builder of a registered scene, or null (and a log line) for an unknown name.
    const Builder* builder(std::string_view name) const;

    // Remembers a load for the end of the frame; false (and a log line) for an unknown name.
    bool request(std::string_view name);
    // The load asked for since the last call, or an empty string.
    std::string takeRequest();

    const std::string& active() const { return active_; }
    void setActive(std::string_view name) { active_ = std::string(name); }

  private:
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::string requested_;
};

} // namespace eng
