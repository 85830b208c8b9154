/*
 * Pins down the preference store's behaviour on a healthy file: setters change memory at once, a
 * commit or closing the store writes to disk, and reading the other type converts the value. Where
 * saving matters, a test writes through one store and reads through another opened on the same
 * folder, so the values it compares have passed through the file.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/core/Log.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
using eng::PreferenceStore;
using prefs_test::ScratchDir;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::log::clearCapture(); }
    std::unique_ptr<PreferenceStore> openStore() { return PreferenceStore::open(dir.path()); }
    ScratchDir dir;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopenExactly) {
    {
        auto store = openStore();
        store->setInt("LangSet", 2);
        store->setInt("Negative", INT_MIN);
        store->setFloat("TankBodyColorG", 0.8784314f);
        // The smallest subnormal, infinity and negative zero would expose rounding or special
        // handling on the way to the file and back.
        store->setFloat("Tiny", std::numeric_limits<float>::denorm_min());
        store->setFloat("Huge", std::numeric_limits<float>::infinity());
        store->setFloat("NegativeZero", -0.0f);
        store->commit();
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("LangSet", 0), 2);
    EXPECT_EQ(store->getInt("Negative", 0), INT_MIN);
    EXPECT_EQ(store->getFloat("TankBodyColorG", 0.0f), 0.8784314f);
    EXPECT_EQ(store->getFloat("Tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getFloat("Huge", 0.0f), std::numeric_limits<float>::infinity());
    // Negative zero compares equal to zero, so only the sign bit can tell them apart; the positive
    // default makes a missing key fail too.
    EXPECT_TRUE(std::signbit(store->getFloat("NegativeZero", 1.0f)));
    EXPECT_EQ(store->filePath(), dir.storeFile());
}

TEST_F(PreferenceStoreTest, WritesAreReadableBeforeCommitAndDefaultsCoverAbsentKeys) {
    auto store = openStore();
    EXPECT_FALSE(store->hasKey("MusicOn"));
    EXPECT_EQ(store->getInt("MusicOn", 1), 1);
    EXPECT_EQ(store->getFloat("TankConnonColorG", 0.627451f), 0.627451f);
    store->setInt("MusicOn", 0);
    EXPECT_TRUE(store->hasKey("MusicOn"));
    // The default differs from the stored 0, so a read that fell back to it would show.
    EXPECT_EQ(store->getInt("MusicOn", 1), 0);
}

// The lock makes any attempted transaction fail and log, so silence means nothing was written.
TEST_F(PreferenceStoreTest, UnchangedValuesWriteNothing) {
    auto store = openStore();
    store->setInt("SoundOn", 1);
    store->setFloat("TankBodyColorG", 0.8784314f);
    store->commit();
    prefs_test::WriteLock lock(dir.storeFile());
    eng::log::clearCapture();

    store->commit();
    store->setInt("SoundOn", 1);
    store->setFloat("TankBodyColorG", 0.8784314f);
    store->commit();
    EXPECT_EQ(prefs_test::logLinesWith("could not save"), 0);

    // The counterpart to the silence above: a real change does attempt a write, which proves that
    // the lock and the log would have caught one.
    store->setInt("SoundOn", 0);
    store->commit();
    EXPECT_EQ(prefs_test::logLinesWith("could not save"), 1);
}

TEST_F(PreferenceStoreTest, UncommittedChangesAreSavedWhenTheStoreCloses) {
    // Each temporary store closes at the end of its statement, so the first has saved before the
    // second opens.
    openStore()->setInt("SurviveScoreHigh", 4200);
    EXPECT_EQ(openStore()->getInt("SurviveScoreHigh", 0), 4200);
}

TEST_F(PreferenceStoreTest, DeleteAllForgetsEverythingAtOnce) {
    auto store = openStore();
    store->setInt("Stage30Clear", 1);
    store->setFloat("TankBodyColorR", 0.5f);
    store->commit();
    store->setInt("ColorIndex", 3);
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->getInt("Stage30Clear", 0), 0);

    // The first store is still open and has not committed since, so deleteAll must have reached
    // the disk by itself and dropped the pending ColorIndex too.
    auto reopened = PreferenceStore::open(dir.path());
    EXPECT_TRUE(reopened->entries().empty());
    EXPECT_EQ(reopened->getInt("Color1Unlock", 1), 1);
    EXPECT_EQ(reopened->getFloat("TankBodyColorR", 0.0f), 0.0f);
}

TEST_F(PreferenceStoreTest, EntriesAreSortedAndKeepTheTypeLastSet) {
    auto store = openStore();
    store->setInt("b", 1);
    store->setFloat("a", 2.5f);
    store->setFloat("c", 3.0f);
    // Replaces the float under the same key. Value comparison includes the type, so the last check
    // below would fail if 3.0f had stayed.
    store->setInt("c", 3);
    store->commit();
    const auto entries = PreferenceStore::open(dir.path())->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].value, PreferenceStore::Value(2.5f));
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].value, PreferenceStore::Value(1));
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].value, PreferenceStore::Value(3));
}

// One stored value and what each getter should return for it; the type held in stored decides
// which setter is used.
struct Conversion {
    const char* name;
    PreferenceStore::Value stored;
    int asInt;
    float asFloat;
};

TEST_F(PreferenceStoreTest, ReadingTheOtherTypeConvertsTheStoredValue) {
    // Reading a float as an int cuts toward zero, so -2.75 gives -2, and clamps to the int range,
    // so 1e20 gives INT_MAX. 16777217 is 2 to the power 24 plus 1, the first whole number a float
    // cannot hold, and it rounds to 16777216.
    const Conversion cases[] = {
        {"int", 7, 7, 7.0f},
        {"fraction", 2.75f, 2, 2.75f},
        {"negative fraction", -2.75f, -2, -2.75f},
        {"above int range", 1e20f, INT_MAX, 1e20f},
        {"below int range", -1e20f, INT_MIN, -1e20f},
        {"int beyond float precision", 16777217, 16777217, 16777216.0f},
    };
    auto store = openStore();
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key, so each also replaces the value, and sometimes the type, left
        // by the case before.
        if (const int* n = std::get_if<int>(&c.stored))
            store->setInt("k", *n);
        else
            store->setFloat("k", std::get<float>(c.stored));
        EXPECT_EQ(store->getInt("k", -1), c.asInt);
        EXPECT_EQ(store->getFloat("k", -1.0f), c.asFloat);
    }
}

TEST_F(PreferenceStoreTest, NanIsRefusedAndTheOldValueKept) {
    auto store = openStore();
    store->setFloat("TankBodyColorB", 0.25f);
    // The refused write must leave 0.25 in place both in memory and, after the commit, on disk.
    store->setFloat("TankBodyColorB", std::nanf(""));
    EXPECT_EQ(store->getFloat("TankBodyColorB", 0.0f), 0.25f);
    EXPECT_EQ(prefs_test::logLinesWith("NaN under \"TankBodyColorB\""), 1);
    store->commit();
    EXPECT_EQ(PreferenceStore::open(dir.path())->getFloat("TankBodyColorB", 0.0f), 0.25f);
}

TEST_F(PreferenceStoreTest, HostileKeysRoundTripAsPlainData) {
    // The key with a zero byte needs its length given, 3 + 1 + 4 = 8, or it would end at "nul".
    // The empty string counts as a key like the others.
    const std::string keys[] = {
        "a'); DROP TABLE prefs;--",
        "\"quoted\"",
        "semi;colon",
        "percent%_",
        "",
        "with\nnewline",
        std::string("nul\0byte", 8),
        "\xe8\xaa\x9e\xe8\xa8\x80",
    };
    {
        auto store = openStore();
        int n = 0;
        // Each key gets its own number, 1 to 8, so two keys that ended up sharing a record would
        // read back wrongly.
        for (const std::string& key : keys)
            store->setInt(key, ++n);
        store->commit();
    }
    auto store = openStore();
    int n = 0;
    for (const std::string& key : keys)
        EXPECT_EQ(store->getInt(key, 0), ++n) << "key: " << key;
    EXPECT_EQ(store->entries().size(), std::size(keys));
    EXPECT_EQ(prefs_test::integrityOf(dir.storeFile()), "ok");
}

TEST(PreferenceStoreMemoryOnly, EmptyPathKeepsValuesInMemory) {
    // With no folder given, commit and deleteAll must still work, acting on memory alone.
    auto store = PreferenceStore::open({});
    EXPECT_TRUE(store->filePath().empty());
    store->setInt("LangSet", 1);
    store->commit();
    EXPECT_EQ(store->getInt("LangSet", 0), 1);
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("LangSet"));
}

TEST_F(PreferenceStoreTest, CreatesAMissingFolder) {
    // Neither level exists yet, so opening the store has to create both.
    const auto nested = dir.path() / "a" / "b";
    PreferenceStore::open(nested)->setInt("LangSet", 2);
    EXPECT_EQ(PreferenceStore::open(nested)->getInt("LangSet", 0), 2);
}

} // namespace
