/*
 * Turns the JSON text of the embedded stage files into StageLayout values and keeps them for the
 * rest of the run. stageLayouts() hands the files to parseStageFile, which gives each stage entry
 * its own StageReader and passes it through the read functions. These fill the layout as they go
 * and report faults only to the reader, so a layout may be half filled until ok() is asked at the
 * end. Then it is either stored or replaced by one error line.
 */
#include "content/StageLayouts.h"

#include "content/StageFiles.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace content {
namespace {

using Json = nlohmann::json;

// The stage scene looks a block's hp up in game::BlockSpawner::kLevels and uses its position there
// as an index, so every value accepted here has to be in that list too.
constexpr std::array<int, 5> kBlockLevels = {1, 2, 3, 4, 7};
// Limits length, low and high alike. The messages below spell out the 8, and the 10 of the speed
// limit, so change them along with these numbers.
constexpr float kLongestWall = 8;
constexpr float kFastestWall = 10;

// Reads one stage entry, remembering the first fault with the field it was found in. Every read
// checks the type before touching the value, so no malformed entry can throw.
class StageReader {
  public:
    // Keeps views, not copies: the file name and the stage key must outlive the reader.
    StageReader(std::string_view file, std::string_view stage) : file_(file), stage_(stage) {}

    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

    // Later faults are dropped, so readers may carry on after one without hiding its cause. It
    // returns false in either case, which lets a check end with "return fail(...)".
    bool fail(std::string_view field, std::string_view what) {
        if (ok()) error_ = fmt::format("stage file {}: {}: {}: {}", file_, stage_, field, what);
        return false;
    }

    // Refuses any key of the object that is not in the list.
    bool onlyFields(const Json& object, std::string_view path,
                    std::initializer_list<std::string_view> known) {
        // The library keeps object keys sorted, so with several unknown fields the one reported is
        // the first by name, not the first in the file.
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                return fail(join(path, key), "unknown field");
        return true;
    }

    // Null means absent, whether or not that is a fault; ok() tells the two apart. A field written
    // as JSON null is present and goes on to the caller's type check. The pointer leads into the
    // parsed document and lasts only as long as that does.
    const Json* field(const Json& object, std::string_view path, std::string_view key, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(join(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    std::optional<float> number(const Json& object, std::string_view path, std::string_view key,
                                bool required, float lo, float hi, std::string_view range) {
        const Json* v = field(object, path, key, required);
        if (!v) return std::nullopt;
        if (!v->is_number()) {
            fail(join(path, key), fmt::format("must be a number, not {}", v->type_name()));
            return std::nullopt;
        }
        const double d = v->get<double>();
        // The range text completes the sentence "{value} is ...", so callers word it as what is
        // wrong, such as "outside 0 to 10". The negated test would refuse a NaN as well.
        if (!(d >= lo && d <= hi)) {
            fail(join(path, key), fmt::format("{} is {}", d, range));
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

    std::optional<int> whole(const Json& object, std::string_view path, std::string_view key, bool required,
                             int lo, int hi) {
        const Json* v = field(object, path, key, required);
        if (!v) return std::nullopt;
        // The test is on how the number is written: 3 passes, but 3.0 is stored as a floating
        // value and is refused.
        if (!v->is_number_integer()) {
            fail(join(path, key), fmt::format("must be a whole number, not {}", v->type_name()));
            return std::nullopt;
        }
        // A huge unsigned value would turn negative when made signed: 18446744073709551615 would
        // read as -1. Capping it at 2^62 keeps it positive and far above any int, so the range
        // test refuses it.
        const long long n = v->is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                          v->get<unsigned long long>(), 1ull << 62))
                                                    : v->get<long long>();
        if (n < lo || n > hi) {
            fail(join(path, key), fmt::format("{} is outside {} to {}", n, lo, hi));
            return std::nullopt;
        }
        return static_cast<int>(n);
    }

    std::optional<std::string> text(const Json& object, std::string_view path, std::string_view key,
                                    bool required) {
        const Json* v = field(object, path, key, required);
        if (!v) return std::nullopt;
        if (!v->is_string()) {
            fail(join(path, key), fmt::format("must be a text, not {}", v->type_name()));
            return std::nullopt;
        }
        return v->get<std::string>();
    }

    // "blocks[2]" and "hp" give "blocks[2].hp"; fields of the stage itself have an empty path and
    // stand alone, as "title".
    static std::string join(std::string_view path, std::string_view key) {
        return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
    }

  private:
    std::string_view file_, stage_;
    std::string error_;
};

constexpr const char* kInsideX = "outside the field (x from -2.5 to 2.5)";

void readAllowance(StageReader& r, const Json& stage, StageAllowance& out) {
    const Json* a = r.field(stage, "", "allowance", true);
    if (!a) return;
    if (!a->is_object()) {
        r.fail("allowance", fmt::format("must be an object, not {}", a->type_name()));
        return;
    }
    if (!r.onlyFields(*a, "allowance", {"AP", "AP_G", "HE", "HE_G"})) return;
    // Ties each JSON key to its counter and its cap. All four keys are required, even for a count
    // of 0; a new kind needs an entry here and in the list of known fields above.
    const struct {
        const char* key;
        int StageAllowance::*count;
        int cap;
    } kinds[] = {{"AP", &StageAllowance::AP, 99},
                 {"AP_G", &StageAllowance::AP_G, 9},
                 {"HE", &StageAllowance::HE, 99},
                 {"HE_G", &StageAllowance::HE_G, 9}};
    for (const auto& k : kinds)
        if (auto n = r.whole(*a, "allowance", k.key, true, 0, k.cap)) out.*k.count = *n;
}

// y must lie strictly above the lose line, so no stage block can ever end a game.
std::optional<float> fieldY(StageReader& r, const Json& o, const std::string& path) {
    // The lower bound is left practically open so that a low y gets the message about the lose
    // line instead of the one about the top. A y of -2 is refused, -1.9 passes.
    auto y = r.number(o, path, "y", true, -1e30f, stagefield::kTop, "above the top of the field (4.2)");
    if (y && *y <= stagefield::kLoseLine) {
        r.fail(StageReader::join(path, "y"), fmt::format("{} is at or below the lose line (-2)", *y));
        return std::nullopt;
    }
    return y;
}

void readBlocks(StageReader& r, const Json& stage, std::vector<StageBlock>& out) {
    const Json* list = r.field(stage, "", "blocks", true);
    if (!list) return;
    if (!list->is_array()) {
        r.fail("blocks", fmt::format("must be a list, not {}", list->type_name()));
        return;
    }
    // Stops after the first faulty block. An empty list is no fault and gives a stage without
    // blocks.
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string path = fmt::format("blocks[{}]", i);
        const Json& b = (*list)[i];
        if (!b.is_object()) {
            r.fail(path, fmt::format("must be an object, not {}", b.type_name()));
            return;
        }
        if (!r.onlyFields(b, path, {"x", "y", "hp", "gold"})) return;
        StageBlock block;
        if (auto x = r.number(b, path, "x", true, stagefield::kLeft, stagefield::kRight, kInsideX))
            block.x = *x;
        if (auto y = fieldY(r, b, path)) block.y = *y;
        // Takes the whole int range so that the two tests below can word the fault themselves: 0
        // is "below 1", 5 is "not a block level".
        if (auto hp = r.whole(b, path, "hp", true, INT32_MIN, INT32_MAX)) {
            block.hp = *hp;
            if (*hp < 1)
                r.fail(path + ".hp", fmt::format("hit points {} are below 1", *hp));
            else if (std::find(kBlockLevels.begin(), kBlockLevels.end(), *hp) == kBlockLevels.end())
                r.fail(path + ".hp",
                       fmt::format("hit points {} are not a block level (1, 2, 3, 4 or 7)", *hp));
        }
        if (const Json* g = r.field(b, path, "gold", false)) {
            if (!g->is_boolean())
                r.fail(path + ".gold", fmt::format("must be true or false, not {}", g->type_name()));
            else
                block.gold = g->get<bool>();
        }
        // A faulty block is added too; it goes no further, since parseStageFile drops the whole
        // layout.
        out.push_back(block);
    }
}

void readFreeWall(StageReader& r, const Json& w, const std::string& path, StageWall& wall) {
    if (!r.onlyFields(w, path, {"kind", "x", "y", "length", "direction", "angle", "turn", "turnSpeed"}))
        return;
    // Whether "turn" is given decides which of the two forms the wall has. A "turn" that is not a
    // text falls through to the fixed form, but its fault is already recorded and refuses the
    // stage.
    const auto turn = r.text(w, path, "turn", false);
    if (turn) {
        if (*turn != "clockwise" && *turn != "anticlockwise") {
            r.fail(path + ".turn",
                   fmt::format("\"{}\" is neither \"clockwise\" nor \"anticlockwise\"", *turn));
            return;
        }
        wall.turning = true;
        wall.turnMode = *turn == "clockwise" ? 1 : 2;
        if (auto s = r.number(w, path, "turnSpeed", true, 0, kFastestWall, "outside 0 to 10"))
            wall.turnSpeed = *s;
        if (auto a = r.number(w, path, "angle", false, -360, 360, "outside -360 to 360")) wall.angle = *a;
        // Fields of the other form are known names, so onlyFields lets them pass; they are refused
        // here and below rather than silently ignored.
        if (w.contains("direction")) r.fail(path + ".direction", "a turning wall has no fixed direction");
        return;
    }
    if (w.contains("turnSpeed")) r.fail(path + ".turnSpeed", "belongs to a turning wall (give \"turn\")");
    if (w.contains("angle")) r.fail(path + ".angle", "a fixed free wall stands in its direction (0 to 3)");
    if (auto d = r.whole(w, path, "direction", true, 0, 3)) wall.direction = *d;
}

void readShortWall(StageReader& r, const Json& w, const std::string& path, StageWall& wall) {
    if (!r.onlyFields(w, path, {"kind", "x", "y", "length", "angle", "low", "high", "speed"})) return;
    if (auto a = r.number(w, path, "angle", false, -360, 360, "outside -360 to 360")) wall.angle = *a;
    const char* range = "outside 0 to 8";
    if (auto lo = r.number(w, path, "low", true, 0, kLongestWall, range)) wall.low = *lo;
    if (auto hi = r.number(w, path, "high", true, 0, kLongestWall, range)) wall.high = *hi;
    // A bound that failed to read still holds 0, so the two are compared only while all is well.
    // Equal bounds are allowed.
    if (r.ok() && wall.high < wall.low)
        r.fail(path + ".high", fmt::format("{} is below low ({})", wall.high, wall.low));
    if (auto s = r.number(w, path, "speed", true, 0, kFastestWall, "outside 0 to 10")) wall.speed = *s;
}

void readWalls(StageReader& r, const Json& stage, std::vector<StageWall>& out) {
    // Unlike blocks, walls may be left out altogether.
    const Json* list = r.field(stage, "", "walls", false);
    if (!list) return;
    if (!list->is_array()) {
        r.fail("walls", fmt::format("must be a list, not {}", list->type_name()));
        return;
    }
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string path = fmt::format("walls[{}]", i);
        const Json& w = (*list)[i];
        if (!w.is_object()) {
            r.fail(path, fmt::format("must be an object, not {}", w.type_name()));
            return;
        }
        StageWall wall;
        const auto kind = r.text(w, path, "kind", true);
        if (!kind) return;
        if (*kind != "free" && *kind != "short") {
            r.fail(path + ".kind", fmt::format("\"{}\" is neither \"free\" nor \"short\"", *kind));
            return;
        }
        wall.kind = *kind == "free" ? StageWall::Kind::Free : StageWall::Kind::Short;
        if (auto x = r.number(w, path, "x", true, stagefield::kLeft, stagefield::kRight, kInsideX))
            wall.x = *x;
        if (auto y = fieldY(r, w, path)) wall.y = *y;
        // The sign is looked at first because number() has one message for both ends, and "-1 is
        // longer than 8" would mislead.
        if (const Json* len = r.field(w, path, "length", true)) {
            if (len->is_number() && len->get<double>() < 0)
                r.fail(path + ".length", fmt::format("{} is negative", len->get<double>()));
            else if (auto l = r.number(w, path, "length", true, 0, kLongestWall, "longer than 8"))
                wall.length = *l;
        }
        if (!r.ok()) return;
        if (wall.kind == StageWall::Kind::Free)
            readFreeWall(r, w, path, wall);
        else
            readShortWall(r, w, path, wall);
        out.push_back(wall);
    }
}

// Pads to two digits, so 4 becomes "Stage04". The stage keys in the files must match this exactly.
std::string stageName(int number) {
    return fmt::format("Stage{:02}", number);
}

// Compares whole names instead of reading digits, so "Stage4" is refused, and so is "Stage11" in
// easy.json, whose range ends at 10.
std::optional<int> stageNumber(std::string_view key, const StageFileInfo& file) {
    for (int n = file.first; n <= file.last; ++n)
        if (key == stageName(n)) return n;
    return std::nullopt;
}

} // namespace

StageFileResult parseStageFile(const StageFileInfo& file, std::string_view text) {
    StageFileResult result;
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
    // next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.errors.push_back(
            fmt::format("stage file {}: not valid JSON; none of its stages can be played", file.name));
        return result;
    }
    if (!root.is_object()) {
        result.errors.push_back(
            fmt::format("stage file {}: must hold an object of stages (\"{}\": {{...}}), not {}", file.name,
                        stageName(file.first), root.type_name()));
        return result;
    }
    for (const auto& [key, entry] : root.items()) {
        StageReader r(file.name, key);
        const std::optional<int> number = stageNumber(key, file);
        StageLayout layout;
        if (!number) {
            r.fail("(name)", fmt::format("not a stage of this file ({} to {})", stageName(file.first),
                                         stageName(file.last)));
        } else if (!entry.is_object()) {
            r.fail("(stage)", fmt::format("must be an object, not {}", entry.type_name()));
        } else if (r.onlyFields(entry, "", {"title", "allowance", "blocks", "walls"})) {
            layout.number = *number;
            if (auto title = r.text(entry, "", "title", false)) layout.title = *title;
            readAllowance(r, entry, layout.allowance);
            readBlocks(r, entry, layout.blocks);
            readWalls(r, entry, layout.walls);
        }
        // The only place that decides a stage's fate. A refused entry costs one error line, and
        // the loop goes on with the other stages of the file.
        if (r.ok())
            result.stages.emplace(layout.number, std::move(layout));
        else
            result.errors.push_back(r.error() + " (the stage is left out)");
    }
    return result;
}

const std::map<int, StageLayout>& stageLayouts() {
    // Runs on the first call only, so faults are logged once and later calls return the same map.
    // The reference stays valid until the program ends.
    static const std::map<int, StageLayout> all = [] {
        std::map<int, StageLayout> stages;
        for (const StageFileInfo& info : kStageFiles) {
            const auto files = embeddedStageFiles();
            auto it = std::find_if(files.begin(), files.end(),
                                   [&](const EmbeddedFile& f) { return f.name == info.name; });
            if (it == files.end()) {
                eng::log::error(
                    fmt::format("stage file {} is missing from the game; stages {} to {} are left out",
                                info.name, info.first, info.last));
                continue;
            }
            StageFileResult result = parseStageFile(info, it->text);
            for (const std::string& e : result.errors)
                eng::log::error(e);
            // Moves the stages over without copying. A number already present would keep its
            // earlier layout, but the ranges in kStageFiles (1 to 10, 11 to 20, 21 to 30) do not
            // overlap.
            stages.merge(result.stages);
        }
        return stages;
    }();
    return all;
}

} // namespace content
