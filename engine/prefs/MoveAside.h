#pragma once
// Setting a damaged preference file aside without losing or overwriting anything.
//
// A SQLite file travels with its companions: the write-ahead log ("-wal") can hold pages the main
// file lacks, and a stale log or rollback journal ("-journal") left next to a new file would be read
// as part of it. So they all move together, to names that keep the same pairing
// ("prefs.sqlite.damaged-20250131-142233", "...-wal", "...-shm"), which the sqlite3 tool can still
// open for a post-mortem.
#include <filesystem>
#include <string>
#include <vector>

namespace eng::prefs {

struct MovedAside {
    // Every file that moved, under its new name; the main file (when present) comes first.
    std::vector<std::filesystem::path> moved;
    // Empty when everything present was moved; otherwise why it stopped.
    std::string error;
};

std::filesystem::path walFileOf(const std::filesystem::path& file);

// Moves whichever of file and its companions exist to the first free "<file>.damaged-<time>" name
// (adding "-2", "-3", ... when any member of that set is taken). The companions move first, so a
// failure never leaves a stale log beside a file that looks fresh.
MovedAside moveAside(const std::filesystem::path& file);

} // namespace eng::prefs
