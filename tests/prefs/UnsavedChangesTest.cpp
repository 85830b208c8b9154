/*
 * Checks what happens to preference changes that cannot reach the database when the store closes
 * because another connection holds the write lock. Most of the flow is the same: change values,
 * close under a lock, reopen, then look at the values, the log and the side file named by
 * unsavedFileOf. The side file has to vanish once its changes are saved, stay while they are not,
 * and be moved aside when it cannot be read. The last two tests skip the store and exercise the
 * file format through writeUnsaved and readUnsaved.
 */
#include "engine/prefs/UnsavedChanges.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {
namespace fs = std::filesystem;
using eng::PreferenceStore;
using prefs_test::WriteLock;

using Entries = std::vector<PreferenceStore::Entry>;

// Looks at the path itself without following links, so a dangling link counts as present. An error
// other than a missing path also gives a type different from not_found and counts as present.
bool present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Compares floats by bit pattern, because == would accept 0.0f for -0.0f. The index check comes
// first: std::get throws when the variant holds the other type.
bool sameBits(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (std::holds_alternative<int>(a)) return a == b;
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

// A store that has saved a language choice and a high score; the tests then lock it as a second copy
// of the game would, and close it while the lock is held.
class UnsavedChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = PreferenceStore::open(dir.path());
        store->setInt("LangSet", 2);
        store->setInt("SurviveScoreHigh", 80);
        store->commit();
        // Dropping the lines logged during set-up lets the tests expect exact counts.
        eng::log::clearCapture();
    }
    fs::path unsavedFile() const { return eng::prefs::unsavedFileOf(dir.storeFile()); }
    // The lock outlives the store here: reset() runs the store's destructor while the lock is
    // held, and the lock goes at the closing brace. Changes must be made before this call, as
    // store is null afterwards.
    void closeWhileLocked() {
        WriteLock lock(dir.storeFile());
        store.reset();
    }
    // The temporary store lives until the returned list has been built and then closes, so a later
    // open in the same test starts afresh.
    Entries reopenedEntries() { return PreferenceStore::open(dir.path())->entries(); }

    // Declared before store so that it is destroyed after it: the database is closed before its
    // folder is removed.
    prefs_test::ScratchDir dir;
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(UnsavedChangesTest, ChangesLockedOutAtExitAreKeptAndSavedAtTheNextStart) {
    store->setInt("SurviveScoreHigh", 120);
    // 0.25 has an exact binary form, so both the logged text and the value read back can be
    // compared exactly.
    store->setFloat("TankBodyColorR", 0.25f);
    closeWhileLocked();
    EXPECT_TRUE(present(unsavedFile()));
    EXPECT_EQ(prefs_test::logLinesWith("kept the changes in"), 1);
    EXPECT_EQ(prefs_test::logLinesWith("SurviveScoreHigh = 120, TankBodyColorR = 0.25"), 1);

    store = PreferenceStore::open(dir.path());
    // The database still held 80 from SetUp, so reading 120 shows that the kept changes were
    // applied over it.
    EXPECT_EQ(store->getInt("SurviveScoreHigh", 0), 120);
    EXPECT_EQ(store->getFloat("TankBodyColorR", 0.0f), 0.25f);
    EXPECT_EQ(store->getInt("LangSet", 0), 2);
    EXPECT_FALSE(present(unsavedFile()));
    // Saved for good: a score saved now is not undone by the old file at the start after.
    store->setInt("SurviveScoreHigh", 150);
    // No commit() comes before this, so closing the store is what saves 150.
    store.reset();
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("SurviveScoreHigh", 0), 150);
}

TEST_F(UnsavedChangesTest, ADeleteAllAndTheWritesAroundItComeBackInOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the store
        // is handed in.
        void (*play)(PreferenceStore&);
        Entries expected;
    };
    const Case cases[] = {
        {"reset, then a new score",
         [](PreferenceStore& s) {
             s.deleteAll();
             s.setInt("SurviveScoreHigh", 5);
         },
         {{"SurviveScoreHigh", 5}}},
        {"a new score, then reset",
         [](PreferenceStore& s) {
             s.setInt("SurviveScoreHigh", 500);
             s.deleteAll();
         },
         {}},
        {"a new score, reset, a new language",
         [](PreferenceStore& s) {
             s.setInt("SurviveScoreHigh", 500);
             s.deleteAll();
             s.setInt("LangSet", 1);
         },
         {{"LangSet", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = PreferenceStore::open(dir.path());
        // Each case leaves its own result behind, so the table is brought back to the same two
        // records. The commit puts them in the database before the lock, leaving just the changes
        // made by play to be kept. In the second case both records must then be gone, not merely
        // the score of 500.
        store->deleteAll();
        store->setInt("LangSet", 2);
        store->setInt("SurviveScoreHigh", 80);
        store->commit();
        {
            WriteLock lock(dir.storeFile());
            c.play(*store);
            store.reset();
        }
        const Entries entries = reopenedEntries();
        // Fatal on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(entries.size(), c.expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].key, c.expected[i].key);
            EXPECT_EQ(entries[i].value, c.expected[i].value);
        }
        EXPECT_FALSE(present(unsavedFile()));
    }
}

TEST_F(UnsavedChangesTest, ALockLetGoWhileClosingIsWaitedFor) {
    store->setInt("SurviveScoreHigh", 120);
    WriteLock lock(dir.storeFile());
    // The release has to come from another thread because reset() keeps this one busy while it
    // waits. The 200 ms pause lets closing begin against a held lock.
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        lock.release();
    });
    store.reset();
    // The thread uses lock by reference, so it must finish before lock goes out of scope.
    letGo.join();
    // No side file means the wait ended in a normal save to the database, not in the fallback.
    EXPECT_FALSE(present(unsavedFile()));
    EXPECT_EQ(reopenedEntries().size(), 2u);
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("SurviveScoreHigh", 0), 120);
}

TEST_F(UnsavedChangesTest, StillLockedAtTheNextStartTheFileStaysUntilASaveWorks) {
    store->setInt("SurviveScoreHigh", 120);
    closeWhileLocked();
    // Taken before the store opens, so the kept changes can be read but not moved into the
    // database. Until a save works the side file is their one lasting copy, which is why it must
    // still exist below.
    WriteLock lock(dir.storeFile());
    store = PreferenceStore::open(dir.path());
    EXPECT_EQ(store->getInt("SurviveScoreHigh", 0), 120);
    EXPECT_TRUE(present(unsavedFile()));
    lock.release();
    // Nothing new was set since opening; this commit has to write the changes that came from the
    // side file and then remove it.
    store->commit();
    EXPECT_FALSE(present(unsavedFile()));
    store.reset();
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("SurviveScoreHigh", 0), 120);
}

TEST_F(UnsavedChangesTest, WhenNothingCanBeKeptTheLostValuesAreNamedOnOneLine) {
    fs::create_directory(unsavedFile()); // the file cannot be put where a folder is
    store->setInt("SurviveScoreHigh", 120);
    closeWhileLocked();
    EXPECT_EQ(prefs_test::logLinesWith("nor keep the changes in"), 1);
    EXPECT_EQ(prefs_test::logLinesWith("lost: SurviveScoreHigh = 120"), 1);
    // The += operator adds to the file name without a separator, where / would name something
    // inside the folder. No temporary file may be left behind when keeping the changes fails.
    EXPECT_FALSE(present(fs::path(unsavedFile()) += ".tmp"));
}

TEST_F(UnsavedChangesTest, ADamagedFileIsMovedAsideAndNotApplied) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const std::string header = "tankgame unsaved preferences 1\n";
    const Case cases[] = {
        {"empty", "", "does not end with \"end\""},
        {"another file", "SQLite format 3\n", "line 1 is not"},
        {"cut short", header + "int 9 SurviveScoreHigh\n", "does not end with \"end\""},
        {"last line unfinished", header + "int 9 SurviveScoreHigh", "line 2 is cut short"},
        {"not a number", header + "int nine SurviveScoreHigh\nend\n", "line 2 is not a change"},
        {"int out of range", header + "int 9999999999 SurviveScoreHigh\nend\n", "line 2 is not a change"},
        {"NaN", header + "float nan TankBodyColorR\nend\n", "line 2 is not a change"},
        {"unknown kind", header + "text 9 SurviveScoreHigh\nend\n", "line 2 is not a change"},
        {"bad escape", header + "int 9 Survive%G1\nend\n", "line 2 is not a change"},
        {"key not UTF-8", header + "int 9 \xff\nend\n", "line 2 is not a change: \"int 9 \\xff\""},
        {"junk after the end", header + "end\nint 9 SurviveScoreHigh\n", "line 3 follows \"end\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::log::clearCapture();
        prefs_test::writeBytes(unsavedFile(), c.bytes);
        const auto reopened = PreferenceStore::open(dir.path());
        // Several of the files carry a score of 9, so 80 shows that no part of a damaged file was
        // applied, even where the change before the fault was readable.
        EXPECT_EQ(reopened->getInt("SurviveScoreHigh", 0), 80);
        EXPECT_FALSE(present(unsavedFile()));
        EXPECT_EQ(prefs_test::logLinesWith(c.reason), 1);
        EXPECT_EQ(prefs_test::logLinesWith("moved it aside to"), 1);
    }
    // Every case must leave a file of its own. Files set aside in quick succession therefore need
    // different names, or a later one would replace an earlier one and the total would fall short.
    std::size_t setAside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        setAside += entry.path().filename().string().starts_with("prefs.sqlite.unsaved.damaged-");
    EXPECT_EQ(setAside, std::size(cases));
}

TEST(UnsavedChangesFileTest, EveryKeyAndValueReadsBackExactly) {
    const float inf = std::numeric_limits<float>::infinity();
    // The values sit at the edges of what text can carry: both int limits, the smallest positive
    // float, a signed zero and the infinities. The keys include line breaks, which would split a
    // record if written raw, the escape sign % itself, and an empty key.
    const eng::prefs::PendingChanges written{true,
                                             {{"SurviveScoreHigh", INT_MAX},
                                              {"low", INT_MIN},
                                              {"TankBodyColorG", 0.8784314f},
                                              {"negative zero", -0.0f},
                                              {"tiny", std::numeric_limits<float>::denorm_min()},
                                              {"inf", inf},
                                              {"-inf", -inf},
                                              {"100%\r\n\t", 1},
                                              {"", 2},
                                              {"\xe4\xb8\xad\xe6\x96\x87", 3}}};
    prefs_test::ScratchDir dir;
    const fs::path file = dir.path() / "prefs.sqlite.unsaved";
    ASSERT_EQ(eng::prefs::writeUnsaved(file, written), "");
    const eng::prefs::ReadUnsaved read = eng::prefs::readUnsaved(file);
    ASSERT_EQ(read.error, "");
    EXPECT_TRUE(read.pending.deleteAllFirst);
    ASSERT_EQ(read.pending.changes.size(), written.changes.size());
    for (std::size_t i = 0; i < written.changes.size(); ++i) {
        EXPECT_EQ(read.pending.changes[i].key, written.changes[i].key);
        // Needs sameBits, as a lost minus sign on zero would pass an ordinary comparison.
        EXPECT_TRUE(sameBits(read.pending.changes[i].value, written.changes[i].value)) << i;
    }
    EXPECT_FALSE(present(fs::path(file) += ".tmp"));
}

TEST(UnsavedChangesFileTest, ADeleteAllDropsTheChangesBeforeIt) {
    prefs_test::ScratchDir dir;
    const fs::path file = dir.path() / "prefs.sqlite.unsaved";
    // A precedes the delete-all and is dropped. Both changes to B follow it and stay separate and
    // in order, so replaying them ends with 3.
    prefs_test::writeBytes(file,
                           "tankgame unsaved preferences 1\nint 1 A\ndelete-all\nint 2 B\nint 3 B\nend\n");
    const eng::prefs::ReadUnsaved read = eng::prefs::readUnsaved(file);
    ASSERT_EQ(read.error, "");
    EXPECT_TRUE(read.pending.deleteAllFirst);
    ASSERT_EQ(read.pending.changes.size(), 2u);
    EXPECT_EQ(read.pending.changes[0].key, "B");
    EXPECT_EQ(read.pending.changes[1].value, PreferenceStore::Value(3));
}

} // namespace
