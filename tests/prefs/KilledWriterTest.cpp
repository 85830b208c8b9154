/*
 * Kills a writing process at random moments and checks that the preference file is still usable.
 * Each round forks a child that commits without pause, kills it after 1 to 40 ms, then opens the
 * file in the parent to check that it is intact, that both keys agree and that the counter never
 * went back. The parent's store closes before the next fork, so no open database crosses into a
 * child.
 */
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
using eng::PreferenceStore;

// Commits forever, keeping "mirror" equal to "counter" in every transaction, until killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir) {
    eng::log::setEcho(false);
    auto store = PreferenceStore::open(dir);
    for (int n = store->getInt("counter", 0) + 1;; ++n) {
        store->setInt("counter", n);
        store->setInt("mirror", n);
        store->commit();
    }
}

TEST(KilledWriter, LeavesTheLastCommittedStateIntact) {
    prefs_test::ScratchDir dir;
    PreferenceStore::open(dir.path())->setInt("counter", 0);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killAfterMs(1, 40);

    int previous = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // This call never returns, so the child cannot run on into the parent's checks.
        if (child == 0) writeUntilKilled(dir.path());
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own";

        ASSERT_EQ(prefs_test::integrityOf(dir.storeFile()), "ok");
        auto store = PreferenceStore::open(dir.path());
        const int counter = store->getInt("counter", -1);
        // The default is the counter itself, because a child killed before its first commit leaves
        // only the initial counter and no mirror.
        ASSERT_EQ(store->getInt("mirror", counter), counter);
        ASSERT_GE(counter, previous);
        ASSERT_TRUE(prefs_test::setAsideFiles(dir.path()).empty());
        previous = counter;
    }
    EXPECT_GT(previous, 0) << "no writer ever got a commit through";
}

} // namespace
