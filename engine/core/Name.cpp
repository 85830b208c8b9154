#include "engine/core/Name.h"

#include <array>
#include <cstring>
#include <deque>
#include <functional>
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

// Objects are named from a handful of constants over and over (every block makes the same five
// children), so each thread remembers the last spelling seen at each address. A hit is checked
// against the interned text itself, which never changes or moves once made, so a buffer reused
// for another spelling can only miss, never return a wrong id.
struct RecentName {
    const char* at = nullptr;
    size_t size = 0;
    const std::string* text = nullptr;
    uint32_t id = 0;
};
constexpr size_t kRecentNames = 64;
thread_local std::array<RecentName, kRecentNames> recentNames;

RecentName& recentSlot(std::string_view text) {
    const auto address = reinterpret_cast<uintptr_t>(text.data());
    return recentNames[((address >> 3) ^ (address >> 9) ^ text.size()) % kRecentNames];
}

bool remembered(const RecentName& recent, std::string_view text) {
    return recent.at == text.data() && recent.size == text.size() &&
           std::memcmp(recent.text->data(), text.data(), text.size()) == 0;
}

} // namespace

Name Name::of(std::string_view text) {
    return spell(text).name;
}

Name::Spelling Name::spell(std::string_view text) {
    static const std::string empty;
    if (text.empty()) return {Name(), &empty};
    RecentName& recent = recentSlot(text);
    if (remembered(recent, text)) return {Name(recent.id), recent.text};
    Table& t = table();
    const std::lock_guard<std::mutex> guard(t.lock);
    uint32_t id;
    if (auto it = t.ids.find(text); it != t.ids.end()) {
        id = it->second;
    } else {
        id = static_cast<uint32_t>(t.texts.size());
        t.texts.emplace_back(text);
        t.ids.emplace(t.texts.back(), id);
    }
    recent = {text.data(), text.size(), &t.texts[id], id};
    return {Name(id), recent.text};
}

Name Name::find(std::string_view text) {
    if (text.empty()) return Name();
    RecentName& recent = recentSlot(text);
    if (remembered(recent, text)) return Name(recent.id);
    Table& t = table();
    const std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.ids.find(text);
    if (it == t.ids.end()) return Name();
    // Remembered like a spelling: a block looks up the same few names each time it wakes.
    recent = {text.data(), text.size(), &t.texts[it->second], it->second};
    return Name(it->second);
}

std::string_view Name::text() const {
    Table& t = table();
    const std::lock_guard<std::mutex> guard(t.lock);
    return t.texts[id_];
}

} // namespace eng
