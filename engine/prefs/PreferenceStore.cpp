#include "engine/prefs/PreferenceStore.h"

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/StorageSync.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <map>
#include <set>
#include <system_error>

namespace eng {
namespace {
constexpr const char* kFileName = "prefs.sqlite";

// Bitwise for floats, so that -0 differs from 0 and rewriting the same value is always a no-op.
bool sameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const int* n = std::get_if<int>(&a)) return *n == std::get<int>(b);
    return eng::bitCast<std::uint32_t>(std::get<float>(a)) == eng::bitCast<std::uint32_t>(std::get<float>(b));
}

int asInt(const PreferenceStore::Value& value) {
    if (const int* n = std::get_if<int>(&value)) return *n;
    const float f = std::get<float>(value);
    if (f >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(f);
}

float asFloat(const PreferenceStore::Value& value) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    return static_cast<float>(std::get<int>(value));
}
} // namespace

struct PreferenceStore::Impl {
    std::unique_ptr<prefs::PrefsFile> file;
    std::filesystem::path path;
    std::map<std::string, Value, std::less<>> values;
    // Keys changed since the last successful commit; only tracked when there is a file.
    std::set<std::string, std::less<>> dirty;
    bool wipePending = false;
    // Failures already reported since the last successful commit, so a full disk is not logged every frame.
    std::set<std::string> reportedFailures;

    const Value* find(std::string_view key) const {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void set(std::string_view key, const Value& value) {
        const auto it = values.find(key);
        if (it != values.end() && sameValue(it->second, value)) return;
        if (it == values.end())
            values.emplace(std::string(key), value);
        else
            it->second = value;
        if (file) dirty.emplace(key);
    }
};

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreferenceStore::~PreferenceStore() {
    commit();
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dir) {
    auto impl = std::make_unique<Impl>();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            log::error(fmt::format(
                "prefs: cannot create the folder \"{}\" ({}); settings last only for this session",
                dir.string(), ec.message()));
        } else {
            std::vector<Entry> records;
            impl->file = prefs::PrefsFile::open(dir / kFileName, records);
            if (impl->file) impl->path = impl->file->path();
            for (Entry& record : records)
                impl->values.emplace(std::move(record.key), record.value);
        }
    }
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const Value* value = impl_->find(key);
    return value ? asInt(*value) : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    impl_->set(key, value);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const Value* value = impl_->find(key);
    return value ? asFloat(*value) : defaultValue;
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::warn(fmt::format("prefs: refused to store NaN under \"{}\"; it keeps its previous value", key));
        return;
    }
    impl_->set(key, value);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return impl_->find(key) != nullptr;
}

void PreferenceStore::deleteAll() {
    impl_->values.clear();
    impl_->dirty.clear();
    impl_->wipePending = impl_->file != nullptr;
    commit();
}

void PreferenceStore::commit() {
    Impl& s = *impl_;
    if (!s.file || (s.dirty.empty() && !s.wipePending)) return;
    std::vector<prefs::Change> changes;
    changes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty)
        changes.emplace_back(key, s.values.at(key));
    try {
        s.file->write(s.wipePending, changes);
    } catch (const prefs::SqlFailure& failure) {
        if (s.reportedFailures.insert(failure.what()).second)
            log::error(fmt::format("prefs: could not save to \"{}\" ({}); keeping the changes to retry",
                                   s.path.string(), failure.what()));
        return;
    }
    s.dirty.clear();
    s.wipePending = false;
    storage::committed();
    if (!s.reportedFailures.empty())
        log::line(fmt::format("prefs: saving to \"{}\" works again", s.path.string()));
    s.reportedFailures.clear();
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::vector<Entry> all;
    all.reserve(impl_->values.size());
    for (const auto& [key, value] : impl_->values)
        all.push_back({key, value});
    return all;
}

const std::filesystem::path& PreferenceStore::filePath() const {
    return impl_->path;
}

} // namespace eng
