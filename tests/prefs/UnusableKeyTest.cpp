/*
 * Checks that saved records with unusable keys are skipped without losing good ones, and that the
 * log about them stays readable and short. The store tests let the game's store write first, add
 * rows over a direct connection, then reopen and compare keys and log lines. The remaining tests
 * call isUtf8 and printable directly, the two text helpers that such checks and messages depend
 * on.
 */
#include "engine/core/Log.h"
#include "engine/prefs/KeyText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using eng::PreferenceStore;

std::vector<std::string> keysOf(const PreferenceStore& store) {
    std::vector<std::string> keys;
    for (const auto& entry : store.entries())
        keys.push_back(entry.key);
    return keys;
}

// A store the game wrote, then rows put straight into its table the way a tool or a damaged disk would.
class UnusableKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The temporary store is destroyed at the end of this statement, which saves the score and
        // closes the file before rows are inserted directly.
        PreferenceStore::open(dir.path())->setInt("SurviveScoreHigh", 120);
        eng::log::clearCapture();
    }
    void insert(const char* sql) {
        eng::prefs::Connection db(dir.storeFile(), SQLITE_OPEN_READWRITE);
        db.exec(sql);
    }
    prefs_test::ScratchDir dir;
};

TEST_F(UnusableKeyTest, KeysThatAreNotUtf8TextAreSkippedAndNamedReadably) {
    struct Case {
        const char* sql;
        const char* logged;
    };
    // A bare x'..' literal is a blob, so the first two keys are refused for their type, even
    // x'4142', whose bytes spell AB. CAST changes the type to text without checking the bytes, so
    // the other three are refused for their encoding. That gives the counts of 2 and 3 below.
    const Case cases[] = {
        {"INSERT INTO prefs VALUES (x'4142', 0, 1)", "\"AB\" in"},
        {"INSERT INTO prefs VALUES (x'00ff', 0, 1)", "\"\\x00\\xff\" in"},
        {"INSERT INTO prefs VALUES (CAST(x'41ff' AS TEXT), 0, 1)", "\"A\\xff\" in"},
        {"INSERT INTO prefs VALUES (CAST(x'c0af' AS TEXT), 0, 1)", "\"\\xc0\\xaf\" in"}, // overlong "/"
        {"INSERT INTO prefs VALUES (CAST(x'eda080' AS TEXT), 0, 1)", "\"\\xed\\xa0\\x80\" in"}, // surrogate
    };
    for (const Case& c : cases)
        insert(c.sql);
    // Inserted after the bad rows to show that skipping them does not end the load, and that
    // non-ASCII keys are fine.
    insert("INSERT INTO prefs VALUES ('中文', 0, 7)");

    const auto store = PreferenceStore::open(dir.path());
    EXPECT_EQ(keysOf(*store), (std::vector<std::string>{"SurviveScoreHigh", "中文"}));
    EXPECT_EQ(prefs_test::logLinesWith("its key is not text"), 2);
    EXPECT_EQ(prefs_test::logLinesWith("its key is not UTF-8 text"), 3);
    for (const Case& c : cases)
        EXPECT_EQ(prefs_test::logLinesWith(c.logged), 1) << c.sql;
}

TEST_F(UnusableKeyTest, AFileFullOfBadRowsGivesAShortLog) {
    // Appending i from 1 to 500 to the byte ff gives 500 different keys, none of them valid UTF-8.
    insert("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
           "INSERT INTO prefs SELECT CAST(x'ff' || i AS TEXT), 0, i FROM n");
    const auto store = PreferenceStore::open(dir.path());
    EXPECT_EQ(keysOf(*store), (std::vector<std::string>{"SurviveScoreHigh"}));
    EXPECT_LE(eng::log::captured().size(), 8u);
    // 500 bad rows less 495 leaves 5 reported one by one; with this summary that makes 6 lines,
    // within the limit of 8.
    EXPECT_EQ(prefs_test::logLinesWith("ignoring 495 more unusable saved records"), 1);
}

TEST(KeyTextTest, Utf8IsCheckedByTheStandardRules) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"SurviveScoreHigh", true},
        {"\xe4\xb8\xad\xe6\x96\x87", true}, // 中文
        {"\xf0\x9f\x98\x80", true},         // U+1F600
        {"\xf4\x8f\xbf\xbf", true},         // U+10FFFF
        {std::string("a\0b", 3), true},     // NUL is a code point like any other
        {"\xff", false},                    // never a lead byte
        {"\x80", false},                    // continuation with no lead
        {"\xc1\xbf", false},                // overlong two-byte form
        {"\xe0\x9f\xbf", false},            // overlong three-byte form
        {"\xf0\x8f\xbf\xbf", false},        // overlong four-byte form
        {"\xed\xbf\xbf", false},            // surrogate
        {"\xf4\x90\x80\x80", false},        // past U+10FFFF
        {"\xe4\xb8", false},                // cut short
        {"\xe4\x41\xad", false},            // ASCII inside a sequence
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::prefs::isUtf8(c.text), c.valid) << eng::prefs::printable(c.text);
}

TEST(KeyTextTest, PrintableEscapesWhatCannotBeShownAndCutsLongText) {
    using eng::prefs::printable;
    EXPECT_EQ(printable("TankBodyColorR"), "TankBodyColorR");
    EXPECT_EQ(printable("\xe4\xb8\xad"), "\xe4\xb8\xad");
    // The backslash is escaped too, so a literal "\x0a" in a key cannot be mistaken for an escaped
    // newline.
    EXPECT_EQ(printable("a\nb\\\x7f\xff"), "a\\x0ab\\x5c\\x7f\\xff");
    // The limit counts bytes before the dots. Below, "ab" and a three-byte character make 5 bytes,
    // over the limit of 4, so the cut falls back to 2.
    EXPECT_EQ(printable(std::string(1'000'000, 'k'), 10), "kkkkkkkkkk...");
    // A character is never split by the cut.
    EXPECT_EQ(printable("ab\xe4\xb8\xad", 4), "ab...");
}

} // namespace
