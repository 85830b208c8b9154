#include "engine/core/Name.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace eng {
namespace {

// One table for the program: names are spellings, not per-world state, and ids never go stale.
// Worlds may live on several threads (tests), so the table is guarded; it is only touched when an
// object is named or a name is interned, never by a comparison.
struct Table {
    std::mutex lock;
    std::deque<std::string> texts{std::string()}; // by id; a deque keeps the views below valid
    std::unordered_map<std::string_view, uint32_t> ids{{std::string_view(), 0}};
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Name Name::of(std::string_view text) {
    Table& t = table();
    const std::lock_guard<std::mutex> guard(t.lock);
    if (auto it = t.ids.find(text); it != t.ids.end()) return Name(it->second);
    const auto id = static_cast<uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    t.ids.emplace(t.texts.back(), id);
    return Name(id);
}

Name Name::find(std::string_view text) {
    Table& t = table();
    const std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.ids.find(text);
    return it == t.ids.end() ? Name() : Name(it->second);
}

std::string_view Name::text() const {
    Table& t = table();
    const std::lock_guard<std::mutex> guard(t.lock);
    return t.texts[id_];
}

} // namespace eng
