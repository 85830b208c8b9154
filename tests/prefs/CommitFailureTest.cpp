/*
 * Checks what a preference store does while another holder of the write lock makes its commits
 * fail: values stay readable from memory, the failure is logged once until a commit succeeds, and
 * the unsaved changes go out with the next commit that works. The fixture commits one value first,
 * so the file exists before a test locks it.
 */
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

namespace {
using eng::PreferenceStore;
using prefs_test::WriteLock;

class CommitFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = PreferenceStore::open(dir.path());
        store->setInt("LangSet", 1);
        store->commit();
        eng::log::clearCapture();
    }
    int failureLines() const { return prefs_test::logLinesWith("error: prefs: could not save to"); }
    prefs_test::ScratchDir dir;
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(CommitFailureTest, LockedFileIsReportedOnceAndRetriedUntilItWorks) {
    WriteLock lock(dir.storeFile());
    store->setInt("LangSet", 2);
    store->commit();
    store->setFloat("TankBodyColorR", 0.25f);
    store->commit();
    // The third failed commit in a row, with nothing set since the second; the count must still be
    // one.
    store->commit();
    EXPECT_EQ(failureLines(), 1);
    EXPECT_EQ(prefs_test::logLinesWith("database is locked"), 1);
    EXPECT_EQ(store->getInt("LangSet", 0), 2);

    lock.release();
    store->commit();
    EXPECT_EQ(prefs_test::logLinesWith("works again"), 1);
    store.reset();
    auto reopened = PreferenceStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("LangSet", 0), 2);
    EXPECT_EQ(reopened->getFloat("TankBodyColorR", 0.0f), 0.25f);
}

TEST_F(CommitFailureTest, FailedDeleteAllIsRetriedWithLaterChanges) {
    WriteLock lock(dir.storeFile());
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("LangSet"));
    store->setInt("MusicOn", 0);
    store->commit();
    EXPECT_EQ(failureLines(), 1);

    // The fixture's LangSet is still on disk here, so a single remaining entry proves that the
    // delete was retried as well as the new value.
    lock.release();
    store->commit();
    store.reset();
    const auto entries = PreferenceStore::open(dir.path())->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "MusicOn");
    EXPECT_EQ(entries[0].value, PreferenceStore::Value(0));
}

TEST_F(CommitFailureTest, AFailureSeenAgainAfterRecoveryIsReportedAgain) {
    // Values 1 and 2 give each round a real change to write, and the success in between makes the
    // second failure count as new.
    for (int round = 0; round < 2; ++round) {
        WriteLock lock(dir.storeFile());
        store->setInt("ColorIndex", round + 1);
        store->commit();
        lock.release();
        store->commit();
    }
    EXPECT_EQ(failureLines(), 2);
}

} // namespace
