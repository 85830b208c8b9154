// The stage files: the game's own thirty stages load, and a damaged file is refused stage by stage
// with the file, the stage and the field named.
#include "content/StageLayouts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

namespace {

using content::kStageFiles;
using content::parseStageFile;
using Json = nlohmann::json;

// Feeds the stage reader sound, faulty and randomly damaged text and checks both halves of its
// result: the stages it accepted, keyed by number, and the error lines for what it refused. The
// random tests start from the real files, read here from the source tree; a file that cannot be
// opened gives an empty string. For them, collect lists the values of one stage, mutate changes
// one of these, and the result is written back to text and parsed. The generators have fixed
// seeds, so a failing round comes up again with the same standard library.
std::string readSourceFile(std::string_view name) {
    std::ifstream in(std::string(TANK_SOURCE_DIR) + "/content/stages/" + std::string(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StageLayoutsTest, TheGamesFilesHoldAllThirtyStages) {
    const auto& stages = content::stageLayouts();
    // A size of 30 together with the loop below proves that the keys are exactly 1 to 30.
    ASSERT_EQ(stages.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        ASSERT_TRUE(stages.count(n)) << "stage " << n;
        const content::StageLayout& s = stages.at(n);
        EXPECT_FALSE(s.blocks.empty()) << "stage " << n;
        EXPECT_FALSE(s.title.empty()) << "stage " << n;
    }
}

TEST(StageLayoutsTest, ReadsBlocksWallsAndAllowance) {
    // The three walls cover the three forms: a still free wall with a direction, a turning free
    // wall with an angle, and a short wall that moves between low and high.
    const auto result = parseStageFile(kStageFiles[0], R"({"Stage02": {
        "allowance": {"AP": 3, "AP_G": 1, "HE": 2, "HE_G": 0},
        "blocks": [{"x": -1, "y": 2.5, "hp": 7, "gold": true}],
        "walls": [{"kind": "free", "x": 0, "y": 1, "length": 2, "direction": 3},
                  {"kind": "free", "x": 0, "y": 1, "length": 1, "angle": 45, "turn": "anticlockwise", "turnSpeed": 0.5},
                  {"kind": "short", "x": 1, "y": 0, "angle": 90, "length": 1, "low": 0.5, "high": 2, "speed": 1}]}})");
    // errors.front() is evaluated only when the assertion fails, so it is never called on an empty
    // list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    const content::StageLayout& s = result.stages.at(2);
    EXPECT_EQ(s.allowance.AP, 3);
    EXPECT_EQ(s.allowance.AP_G, 1);
    EXPECT_EQ(s.allowance.HE, 2);
    ASSERT_EQ(s.blocks.size(), 1u);
    EXPECT_EQ(s.blocks[0].hp, 7);
    EXPECT_TRUE(s.blocks[0].gold);
    ASSERT_EQ(s.walls.size(), 3u);
    EXPECT_EQ(s.walls[0].direction, 3);
    // A wall that names no turn is a still one.
    EXPECT_FALSE(s.walls[0].turning);
    EXPECT_TRUE(s.walls[1].turning);
    // The word "anticlockwise" is stored as the number 2.
    EXPECT_EQ(s.walls[1].turnMode, 2);
    EXPECT_FLOAT_EQ(s.walls[1].angle, 45);
    EXPECT_EQ(s.walls[2].kind, content::StageWall::Kind::Short);
    EXPECT_FLOAT_EQ(s.walls[2].high, 2);
}

// Each fault of a stage refuses that stage alone, with one line naming file, stage and field.
TEST(StageLayoutsTest, RefusesAFaultyStageNamingFileStageAndField) {
    // A complete allowance that the cases put before their own fault, so that the fault is the
    // only one in the stage. The cases about the allowance itself write their own.
    const std::string good = R"("allowance": {"AP": 1, "AP_G": 0, "HE": 0, "HE_G": 0})";
    const struct {
        std::string stage;
        // Only the beginning of the message, after the file name; the reader may add more behind
        // it.
        std::string expected;
    } cases[] = {
        {good + R"(, "blocks": [], "colour": 3)", "Stage03: colour: unknown field"},
        {good + R"(, "blocks": [{"x": 0, "y": 1, "hp": 1, "size": 2}])",
         "Stage03: blocks[0].size: unknown field"},
        {good + R"(, "blocks": [{"x": "left", "y": 1, "hp": 1}])", "Stage03: blocks[0].x: must be a number"},
        {good + R"(, "blocks": {"x": 0})", "Stage03: blocks: must be a list"},
        {good + R"(, "blocks": [{"x": 2.6, "y": 1, "hp": 1}])",
         "Stage03: blocks[0].x: 2.6 is outside the field"},
        {good + R"(, "blocks": [{"x": 0, "y": 4.6, "hp": 1}])", "Stage03: blocks[0].y: 4.6 is above the top"},
        {good + R"(, "blocks": [{"x": 0, "y": -2, "hp": 1}])",
         "Stage03: blocks[0].y: -2 is at or below the lose line"},
        {good + R"(, "blocks": [{"x": 0, "y": 1, "hp": 1}, {"x": 0, "y": 2, "hp": 0}])",
         "Stage03: blocks[1].hp: hit points 0 are below 1"},
        {good + R"(, "blocks": [{"x": 0, "y": 1, "hp": 5}])",
         "Stage03: blocks[0].hp: hit points 5 are not a block level"},
        {good + R"(, "blocks": [{"x": 0, "y": 1, "hp": 1.5}])",
         "Stage03: blocks[0].hp: must be a whole number"},
        {good + R"(, "blocks": [{"x": 0, "y": 1, "hp": 1, "gold": 1}])",
         "Stage03: blocks[0].gold: must be true or false"},
        {good +
             R"(, "blocks": [], "walls": [{"kind": "free", "x": 0, "y": 1, "length": -1, "direction": 0}])",
         "Stage03: walls[0].length: -1 is negative"},
        {good + R"(, "blocks": [], "walls": [{"kind": "door", "x": 0, "y": 1, "length": 1}])",
         "Stage03: walls[0].kind: \"door\" is neither"},
        {good + R"(, "blocks": [], "walls": [{"kind": "free", "x": 0, "y": 1, "length": 1, "direction": 4}])",
         "Stage03: walls[0].direction: 4 is outside 0 to 3"},
        {good +
             R"(, "blocks": [], "walls": [{"kind": "short", "x": 0, "y": 1, "length": 1, "low": 2, "high": 1, "speed": 1}])",
         "Stage03: walls[0].high: 1 is below low"},
        {good +
             R"(, "blocks": [], "walls": [{"kind": "short", "x": 0, "y": 1, "length": 1, "low": 1, "high": 2, "speed": 1, "turn": "clockwise"}])",
         "Stage03: walls[0].turn: unknown field"},
        {R"("allowance": {"AP": -1, "AP_G": 0, "HE": 0, "HE_G": 0}, "blocks": [])",
         "Stage03: allowance.AP: -1 is outside 0 to 99"},
        {R"("allowance": {"AP": 1, "HE": 0, "HE_G": 0}, "blocks": [])", "Stage03: allowance.AP_G: missing"},
        {good, "Stage03: blocks: missing"},
    };
    for (const auto& c : cases) {
        // Puts the case into Stage03 beside a sound Stage01, which must survive. An empty block
        // list is valid, so Stage01 needs no more than that and the allowance.
        const std::string text =
            R"({"Stage01": {)" + good + R"(, "blocks": []}, "Stage03": {)" + c.stage + "}}";
        const auto result = parseStageFile(kStageFiles[0], text);
        // An assertion rather than an expectation, because errors[0] is read next.
        ASSERT_EQ(result.errors.size(), 1u) << c.stage;
        // A search with rfind from position 0 can match only at the very start, so a result of 0
        // means that the line begins with this text.
        EXPECT_EQ(result.errors[0].rfind("stage file easy.json: " + c.expected, 0), 0u)
            << result.errors[0] << "\n  expected to start with: stage file easy.json: " << c.expected;
        EXPECT_EQ(result.stages.size(), 1u) << "the good stage still loads: " << c.stage;
        EXPECT_TRUE(result.stages.count(1));
    }
}

TEST(StageLayoutsTest, RefusesStagesOfAnotherFileAndFilesThatAreNotStages) {
    // Stage05 is refused for its name, before its empty content matters; Stage11 belongs to the
    // file but is a number instead of an object.
    const auto other = parseStageFile(kStageFiles[1], R"({"Stage05": {}, "Stage11": 3})");
    ASSERT_EQ(other.errors.size(), 2u);
    EXPECT_EQ(
        other.errors[0].rfind(
            "stage file normal.json: Stage05: (name): not a stage of this file (Stage11 to Stage20)", 0),
        0u)
        << other.errors[0];
    EXPECT_EQ(other.errors[1].rfind("stage file normal.json: Stage11: (stage): must be an object", 0), 0u)
        << other.errors[1];
    // A list, an object cut off in the middle, no text at all and a bare null: each refuses the
    // whole file with a single line, which can name no stage.
    for (const char* text : {"[1, 2]", "{\"Stage21\": ", "", "null"}) {
        const auto result = parseStageFile(kStageFiles[2], text);
        ASSERT_EQ(result.errors.size(), 1u) << text;
        EXPECT_EQ(result.errors[0].rfind("stage file hard.json: ", 0), 0u) << result.errors[0];
        EXPECT_TRUE(result.stages.empty());
    }
}

// Every value of the tree with its path, so a mutation can pick any of them.
void collect(Json& node, std::vector<Json*>& out) {
    // The node itself goes in first, so the list is never empty and mutate can pick from it
    // without a check. The pointers lead into the tree and hold only until it is changed.
    out.push_back(&node);
    if (node.is_object())
        for (auto& [key, value] : node.items())
            collect(value, out);
    if (node.is_array())
        for (Json& value : node)
            collect(value, out);
}

// Ten equally likely outcomes: wrong types, extreme numbers, and ordinary numbers between -12 and
// 12 that may well be valid where they land.
Json randomValue(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_real_distribution<double> real(-12, 12);
    switch (pick(rng)) {
    case 0:
        return nullptr;
    case 1:
        return "text";
    case 2:
        return true;
    case 3:
        return Json::array({1, 2});
    case 4:
        return Json::object({{"x", 1}});
    case 5:
        // The cast cuts towards zero: 7.9 becomes 7 and -7.9 becomes -7.
        return static_cast<int>(real(rng));
    case 6:
        // A finite number far beyond the range of an int, to try the reader's checks on whole
        // numbers.
        return 1e300;
    case 7:
        return -7;
    case 8:
        return 0;
    default:
        return real(rng);
    }
}

// Mutates one value inside one stage: replaced, removed, or given an unknown neighbour.
void mutate(Json& stage, std::mt19937& rng) {
    std::vector<Json*> nodes;
    collect(stage, nodes);
    Json& target = *nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)];
    // The first three ways fit only some values: a 0 drawn for a number, for instance, falls
    // through to the last branch. The value is then replaced, so every call changes something or
    // draws a new value.
    const int how = std::uniform_int_distribution<int>(0, 3)(rng);
    if (how == 0 && target.is_object() && !target.empty()) {
        auto it = target.begin();
        // The upper bound is size minus 1, which is why an empty object must not get here.
        std::advance(it, std::uniform_int_distribution<long>(0, static_cast<long>(target.size()) - 1)(rng));
        target.erase(it.key());
    } else if (how == 1 && target.is_object()) {
        target["extra"] = 1;
    } else if (how == 2 && target.is_number()) {
        // Flips the sign and usually makes the number fractional: 3 becomes -5.1.
        target = -target.get<double>() * 1.7;
    } else {
        // The target can be the stage itself, which then may stop being an object.
        target = randomValue(rng);
    }
}

TEST(StageLayoutsTest, MutatedRealFilesAreRefusedStageByStageOrLoadCleanly) {
    std::mt19937 rng(20240917);
    int refused = 0, loaded = 0;
    for (const content::StageFileInfo& file : kStageFiles) {
        const Json original = Json::parse(readSourceFile(file.name));
        const size_t stageCount = original.size();
        ASSERT_EQ(stageCount, 10u) << file.name;
        for (int round = 0; round < 1500; ++round) {
            // Each round starts from the untouched file, so exactly one stage carries exactly one
            // mutation.
            Json copy = original;
            auto it = copy.begin();
            std::advance(it, std::uniform_int_distribution<long>(0, static_cast<long>(stageCount) - 1)(rng));
            // The mutation changes what is under this name and never the name, so the error line
            // can be matched against it.
            const std::string stage = it.key();
            mutate(*it, rng);
            const auto result = parseStageFile(file, copy.dump());
            // A mutation can leave the stage valid, for example when one number takes the place of
            // another within the range. Both results are right, but each has its own conditions.
            if (result.errors.empty()) {
                ++loaded;
                EXPECT_EQ(result.stages.size(), stageCount)
                    << "a clean load keeps every stage: " << copy[stage];
                continue;
            }
            ++refused;
            ASSERT_EQ(result.errors.size(), 1u) << "only the mutated stage is refused";
            const std::string& e = result.errors[0];
            const std::string prefix = "stage file " + std::string(file.name) + ": " + stage + ": ";
            ASSERT_EQ(e.rfind(prefix, 0), 0u) << e;
            // What is left begins with the field and a colon: in "colour: unknown field" the colon
            // is found at 6. A position of 0 would mean an empty field name.
            const std::string rest = e.substr(prefix.size());
            EXPECT_NE(rest.find(": "), std::string::npos) << "the field is named: " << e;
            EXPECT_GT(rest.find(": "), 0u) << e;
            EXPECT_EQ(result.stages.size(), stageCount - 1) << e;
        }
    }
    // Of the 4500 rounds, 1500 for each file, enough must end each way; otherwise the mutations
    // would no longer test both branches.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(loaded, 100);
}

TEST(StageLayoutsTest, DamagedBytesNeverCrashTheReader) {
    std::mt19937 rng(77);
    const std::string original = readSourceFile(kStageFiles[1].name);
    for (int round = 0; round < 1000; ++round) {
        std::string text = original;
        // Three characters are overwritten with printable ones, 32 to 126, so the length stays the
        // same. Most places break the syntax, others only a name or a digit.
        for (int k = 0; k < 3; ++k)
            text[std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng)] =
                static_cast<char>(std::uniform_int_distribution<int>(32, 126)(rng));
        // Either outcome is allowed here. What must hold is that the call returns, that the errors
        // name the file, and that no more than its ten stages come back.
        const auto result = parseStageFile(kStageFiles[1], text);
        for (const std::string& e : result.errors)
            EXPECT_EQ(e.rfind("stage file normal.json: ", 0), 0u) << e;
        EXPECT_LE(result.stages.size(), 10u);
    }
}

} // namespace
