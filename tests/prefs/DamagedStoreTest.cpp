/*
 * Gives the preference store files and folders it cannot use and checks how it recovers. Each
 * Damage entry leaves broken files in a scratch folder; one parameterized test then opens a store
 * there and expects the old bytes moved aside, a warning with the reason, and an empty store that
 * saves again. The other tests cover repeated damage, a log left without its database, bad records
 * in an otherwise good file, and places that cannot be written, where the store runs from memory.
 * Where log lines are checked, the capture is cleared just before the open under test.
 */
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Sqlite.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using eng::PreferenceStore;
using prefs_test::readBytes;
using prefs_test::ScratchDir;
using prefs_test::setAsideFiles;
using prefs_test::writeBytes;

// The fixed seed gives the same bytes on each run, so a failure can be repeated; different seeds
// keep the copies distinguishable.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng());
    return bytes;
}

// A real store with enough records to span several pages, closed cleanly.
void writeGoodStore(const fs::path& dir) {
    // No commit is needed, because the store saves its pending changes when it closes at the end
    // of this function.
    auto store = PreferenceStore::open(dir);
    for (int i = 0; i < 400; ++i)
        store->setInt("record-" + std::to_string(i), i);
}

struct Damage {
    const char* name;
    // Leaves the damaged files in dir.
    std::function<void(const fs::path& dir)> make;
    // Part of the reason the warning should give.
    const char* reason;
};

const Damage kDamages[] = {
    {"random bytes", [](const fs::path& dir) { writeBytes(dir / "prefs.sqlite", randomBytes(65536, 1)); },
     "file is not a database"},
    {"database header then junk",
     [](const fs::path& dir) {
         // The explicit length 16 keeps the zero byte that ends SQLite's file signature; built
         // from the bare literal, the string would stop at 15 characters.
         writeBytes(dir / "prefs.sqlite", std::string("SQLite format 3\0", 16) + randomBytes(65536, 2));
     },
     "file is not a database"},
    {"truncated to half",
     [](const fs::path& dir) {
         // The header survives the cut, so the expected reason is a malformed database and not a
         // file of another kind.
         writeGoodStore(dir);
         const fs::path file = dir / "prefs.sqlite";
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     "malformed"},
    {"empty file", [](const fs::path& dir) { writeBytes(dir / "prefs.sqlite", ""); }, "empty"},
    {"junk beside a leftover write-ahead log",
     [](const fs::path& dir) {
         auto store = PreferenceStore::open(dir);
         store->setInt("FromTheLog", 1);
         store->commit();
         // Copied while the store is open, because SQLite normally deletes the log when the last
         // connection closes; it is put back below beside a junk main file.
         const std::string wal = readBytes(dir / "prefs.sqlite-wal");
         store.reset();
         writeBytes(dir / "prefs.sqlite", randomBytes(8192, 3));
         writeBytes(dir / "prefs.sqlite-wal", wal);
     },
     "file is not a database"},
    {"another program's database",
     [](const fs::path& dir) {
         // SQLite gives a new database user_version 0, which is the version the reason names.
         eng::prefs::Connection db(dir / "prefs.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
         db.exec("CREATE TABLE scores (name TEXT, points INTEGER)");
     },
     "unknown layout version 0"},
    {"a newer layout",
     [](const fs::path& dir) {
         // Table and records stay valid, so the refusal can rest only on the version number.
         writeGoodStore(dir);
         eng::prefs::Connection(dir / "prefs.sqlite", SQLITE_OPEN_READWRITE).exec("PRAGMA user_version = 2");
     },
     "unknown layout version 2"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override { eng::log::clearCapture(); }
    ScratchDir dir;
};

TEST_P(DamagedStoreTest, IsMovedAsideReportedAndReplacedByAFreshStore) {
    GetParam().make(dir.path());
    // Opening the store moves these files, so their bytes must be read beforehand for the
    // comparison.
    const std::string damagedMain = readBytes(dir.storeFile());
    const bool hadLog = fs::exists(dir.path() / "prefs.sqlite-wal");
    const std::string damagedLog = hadLog ? readBytes(dir.path() / "prefs.sqlite-wal") : "";
    eng::log::clearCapture();

    auto store = PreferenceStore::open(dir.path());

    const auto aside = setAsideFiles(dir.path());
    // The main file and the log each become one file of their own, with the main file first in the
    // list and the log last.
    ASSERT_EQ(aside.size(), hadLog ? 2u : 1u);
    const fs::path& movedMain = aside.front();
    EXPECT_EQ(readBytes(movedMain), damagedMain);
    if (hadLog) {
        EXPECT_EQ(readBytes(aside.back()), damagedLog) << aside.back();
    }
    const std::string warning = "warning: prefs: \"" + dir.storeFile().string() + "\" was damaged";
    const auto& lines = eng::log::captured();
    // The line must name both the original path and the place the file went to, so that a user can
    // find the old data.
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.starts_with(warning) && l.find(movedMain.string()) != std::string::npos;
    });
    ASSERT_NE(line, lines.end()) << "no warning naming " << movedMain;
    EXPECT_NE(line->find(GetParam().reason), std::string::npos) << *line;

    // Some of the damaged files still hold readable records such as record-1; none of them may
    // show up in the fresh store.
    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->getInt("record-1", -1), -1);
    EXPECT_EQ(store->filePath(), dir.storeFile());
    store->setInt("LangSet", 2);
    store.reset();
    auto reopened = PreferenceStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("LangSet", 0), 2);
    EXPECT_EQ(reopened->entries().size(), 1u);
    // The second open found a healthy file, so nothing more was set aside.
    EXPECT_EQ(setAsideFiles(dir.path()).size(), aside.size());
}

// Test names may hold only letters, digits and underscores, so "another program's database"
// becomes "another_program_s_database".
INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(DamagedStore, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    ScratchDir dir;
    const std::string first = randomBytes(4096, 10);
    const std::string second = randomBytes(4096, 11);
    writeBytes(dir.storeFile(), first);
    // The temporary store closes at the end of the statement, before the next line overwrites its
    // file.
    PreferenceStore::open(dir.path());
    writeBytes(dir.storeFile(), second);
    PreferenceStore::open(dir.path());
    const auto aside = setAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // Either order is accepted; two different files that each match one of the originals mean that
    // both copies survived.
    EXPECT_NE(readBytes(aside[0]), readBytes(aside[1]));
    for (const fs::path& file : aside)
        EXPECT_TRUE(readBytes(file) == first || readBytes(file) == second) << file;
}

TEST(DamagedStore, LogWithoutItsDatabaseIsSetAsideBeforeAFreshStart) {
    ScratchDir dir;
    {
        auto store = PreferenceStore::open(dir.path());
        store->setInt("Stale", 1);
        store->commit();
        // Taken while the store is open, then restored after the database is deleted, which leaves
        // a log that still holds "Stale" with no file it belongs to.
        const std::string wal = readBytes(dir.path() / "prefs.sqlite-wal");
        store.reset();
        fs::remove(dir.storeFile());
        writeBytes(dir.path() / "prefs.sqlite-wal", wal);
    }
    eng::log::clearCapture();
    auto store = PreferenceStore::open(dir.path());
    EXPECT_FALSE(store->hasKey("Stale"));
    EXPECT_EQ(prefs_test::logLinesWith("without its database; moved it aside"), 1);
    EXPECT_EQ(setAsideFiles(dir.path()).size(), 1u);
}

TEST(DamagedStore, UnusableRecordsAreReportedAndTheRestKept) {
    ScratchDir dir;
    {
        eng::prefs::Connection db(dir.storeFile(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER, value)");
        db.exec("PRAGMA user_version = 1");
        // Kind 0 marks an int and kind 1 a float. The value column has no declared type, so SQLite
        // keeps each value as it was inserted. An integer under kind 1 is accepted, so 3 reads as
        // 3.0, while 1099511627776 is 2 to the power 40 and does not fit a 32-bit int.
        db.exec("INSERT INTO prefs VALUES ('good int', 0, 5), ('good float', 1, 0.5), ('float saved as int', "
                "1, 3), "
                "('odd marker', 7, 1), ('int as text', 0, 'five'), ('int too big', 0, 1099511627776), "
                "('float as blob', 1, x'00')");
    }
    eng::log::clearCapture();
    auto store = PreferenceStore::open(dir.path());
    EXPECT_EQ(store->getInt("good int", 0), 5);
    EXPECT_EQ(store->getFloat("good float", 0.0f), 0.5f);
    EXPECT_EQ(store->getFloat("float saved as int", 0.0f), 3.0f);
    for (const char* bad : {"odd marker", "int as text", "int too big", "float as blob"}) {
        EXPECT_FALSE(store->hasKey(bad)) << bad;
        EXPECT_EQ(prefs_test::logLinesWith(std::string("ignoring the saved record \"") + bad + "\""), 1)
            << bad;
    }
    // Bad records are skipped one by one and do not condemn the whole file.
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());

    // A key whose record was ignored can be set again, and the new value replaces the bad row on
    // disk.
    store->setInt("odd marker", 9);
    store.reset();
    EXPECT_EQ(PreferenceStore::open(dir.path())->getInt("odd marker", 0), 9);
}

// A way to block the store's place on disk. The make function returns the folder to open, which in
// one case is itself a file.
struct Unwritable {
    const char* name;
    // Returns the folder to open the store in.
    std::function<fs::path(const fs::path& scratch)> make;
};

const Unwritable kUnwritables[] = {
    {"folder path is a file",
     [](const fs::path& scratch) {
         writeBytes(scratch / "file", "x");
         return scratch / "file";
     }},
    {"store name is a folder",
     [](const fs::path& scratch) {
         fs::create_directory(scratch / "prefs.sqlite");
         return scratch;
     }},
};

TEST(UnwritableStore, RunsFromMemoryAndLeavesTheWayBlocked) {
    for (const Unwritable& u : kUnwritables) {
        SCOPED_TRACE(u.name);
        ScratchDir scratch;
        const fs::path folder = u.make(scratch.path());
        eng::log::clearCapture();
        auto store = PreferenceStore::open(folder);
        // An empty path is how the store shows that it is not saving to a file.
        EXPECT_TRUE(store->filePath().empty());
        EXPECT_EQ(prefs_test::logLinesWith("last only for this session"), 1);
        store->setInt("LangSet", 1);
        store->commit();
        store->deleteAll();
        store->setFloat("TankBodyColorG", 0.5f);
        EXPECT_EQ(store->getFloat("TankBodyColorG", 0.0f), 0.5f);
        // What blocks the way may belong to someone else, so it must not be treated as a damaged
        // store and moved.
        EXPECT_TRUE(setAsideFiles(scratch.path()).empty());
    }
}

TEST(UnwritableStore, ReadOnlyFolderStillServesTheSavedValues) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
    ScratchDir scratch;
    // The name holds a space and characters with a special meaning in URIs, so it works only if
    // the path is taken literally.
    const fs::path dir = scratch.path() / "saves ?#%&";
    PreferenceStore::open(dir)->setInt("LangSet", 2);
    // Read and execute rights let existing files be found and opened, but no file can be created
    // beside them.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    eng::log::clearCapture();
    auto store = PreferenceStore::open(dir);
    EXPECT_EQ(store->getInt("LangSet", 0), 2);
    EXPECT_TRUE(store->filePath().empty());
    EXPECT_EQ(prefs_test::logLinesWith("changes last only for this session"), 1);
    store->setInt("LangSet", 1);
    EXPECT_EQ(store->getInt("LangSet", 0), 1);
}

} // namespace
