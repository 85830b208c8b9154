#pragma once
// Changes the store could not write before the game closed (the file stayed locked by another copy
// of the game, or the disk was full). They are kept in a small text file beside the store and put
// into it at the next start, in the order they were made, so the last write wins: a record reset
// followed by a new high score comes back as exactly that, never as the old high score.
//
//   tankgame unsaved preferences 1
//   delete-all                        (every key was deleted before the changes below)
//   int 120 SurviveScoreHigh
//   float 0.8784314 TankBodyColorG
//   end
//
// A key is the rest of its line, with '%' and control bytes written as %HH. A float is written in
// its shortest form that reads back as the same float ("inf" and "-inf" included).
#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng::prefs {

struct PendingChanges {
    bool deleteAllFirst = false;
    std::vector<PreferenceStore::Entry> changes;
};

// "prefs.sqlite" -> "prefs.sqlite.unsaved"
std::filesystem::path unsavedFileOf(const std::filesystem::path& store);

// Writes a temporary file, flushes it to the disk and renames it over file, so a crash leaves either
// the previous file or the complete new one. Returns why it failed (leaving no temporary file
// behind), or an empty string.
std::string writeUnsaved(const std::filesystem::path& file, const PendingChanges& pending);

struct ReadUnsaved {
    PendingChanges pending;
    // Empty when the file was read whole; otherwise what is wrong and where, and pending is empty.
    std::string error;
};
// A delete-all after some changes drops them, so pending holds only what is left to apply.
ReadUnsaved readUnsaved(const std::filesystem::path& file);

// "delete-all, SurviveScoreHigh = 120, TankBodyColorG = 0.8784314", for a log line.
std::string describe(const PendingChanges& pending);

} // namespace eng::prefs
