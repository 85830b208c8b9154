// Runs the real tankgame binary headless, as a player's bug report or CI would.
#include "engine/prefs/Sqlite.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The status stays -1 if the program could not be started or was ended by a signal, so a crash
// cannot pass for an expected exit code.
struct Outcome {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs the program through the shell and waits for it to end. The shell splits args, so '' passes
// an empty argument and paths must hold no spaces. The SDL variables choose drivers that need
// neither a display nor a sound device.
Outcome tankgame(const std::string& args) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                TANK_BINARY_DIR + "/tankgame " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n;
    // Reads until the program closes its end; output left unread could fill the pipe and block it.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Gives an empty folder such as tankgame-test-scene-4711. The process id keeps test programs
// running side by side apart, and anything left from an earlier process with the same id is
// removed. Within one process the name has to be unique.
fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tankgame-test-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Exceptions are off, so a missing or broken file gives a discarded value for the caller to test.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(RealBinaryTest, UnknownSceneIsNamedAndExitsNonZero) {
    const Outcome run =
        tankgame("--headless --frames 2 --scene NoSuchScene --data-dir " + freshDir("scene").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown scene \"NoSuchScene\""), std::string::npos) << run.output;
}

TEST(RealBinaryTest, BadOptionIsNamedAndExitsNonZero) {
    const Outcome run = tankgame("--headless --fraems 2");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown option \"--fraems\""), std::string::npos) << run.output;
}

// Each is refused before any frame runs, on one line that names what was wrong.
TEST(RealBinaryTest, RefusedCommandLinesExitWithStatusTwo) {
    const fs::path dir = freshDir("refused");
    std::ofstream(dir / "nan.txt") << "0 pointer-down 360 300\n1 pointer-move nan 300\n";
    const std::string data = " --data-dir " + dir.string();
    // /dev/zero has no end, so only the size limit stops the reading, and /proc/self/mem can be
    // opened but not read from its start. The other rows repeat refusals of the parser, to show
    // that they reach the exit status and the output.
    const struct {
        std::string args, want;
    } cases[] = {
        {"--headless --frames 2 --input /dev/zero" + data, "/dev/zero: the input file is larger than 16 MiB"},
        {"--headless --frames 2 --input " + dir.string() + data, ": is a folder, not an input file"},
        {"--headless --frames 2 --input /proc/self/mem" + data, "/proc/self/mem: cannot read the input file"},
        {"--headless --frames 2 --input " + (dir / "nan.txt").string() + data,
         "nan.txt:2: \"nan 300\" is not a point"},
        {"--headless --frames 2 --data-dir ''", "option --data-dir needs a folder, got an empty name"},
        {"--bench soak --frames 2 --dump " + (dir / "d.json").string(),
         "option --dump does not go with --bench"},
        {"--bench soak --frames 2 --scene Showcase", "option --scene does not go with --bench soak"},
        {"--bench soak --frames 2 --input " + (dir / "nan.txt").string(),
         "option --input does not go with --bench soak"},
        {"--bench soak --frames 100000000000", "option --frames needs a whole number of frames from 1 to"},
        {"--headless --frames 9223372036854775807" + data, "got \"9223372036854775807\""},
        {"--bench soak --blocks 2147483647", "option --blocks needs a whole number of blocks from 1 to"},
        {"--window 179x320 --frames 1" + data, "option --window needs WIDTHxHEIGHT from 180x320"},
    };
    for (const auto& c : cases) {
        const Outcome run = tankgame(c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        // Cuts out the one line that starts with the program's name, so a want spread over two
        // lines would not be found.
        const size_t at = run.output.find("tankgame: ");
        // Has to stop the test here, since substr() throws when given npos as its start.
        ASSERT_NE(at, std::string::npos) << c.args << "\n" << run.output;
        const std::string message = run.output.substr(at, run.output.find('\n', at) - at);
        EXPECT_NE(message.find(c.want), std::string::npos) << c.args << "\ngot: " << message;
        EXPECT_LT(message.size(), 200u);
    }
    // The refused benchmark run named this file as its dump and must not have created it.
    EXPECT_FALSE(fs::exists(dir / "d.json"));
}

TEST(RealBinaryTest, MalformedInputFileNamesItsLine) {
    const fs::path dir = freshDir("input");
    // The release on the second line has an x but no y.
    std::ofstream(dir / "play.txt") << "0 pointer-down 10 10\n1 pointer-up 10\n";
    const Outcome run = tankgame("--headless --frames 2 --input " + (dir / "play.txt").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("play.txt:2: pointer-up takes two coordinates"), std::string::npos)
        << run.output;
}

TEST(RealBinaryTest, SameSeedSameInputGivesTheSameGame) {
    // Start, load armour-piercing, and fire a few shots while the waves arrive.
    const fs::path dir = freshDir("determinism");
    // Each line is a frame number, an event and a point: the first pair presses at (360, 630) on
    // frame 5 and releases on frame 6.
    std::ofstream(dir / "play.txt") << "5 pointer-down 360 630\n6 pointer-up 360 630\n"
                                       "30 pointer-down 105 778\n31 pointer-up 105 778\n"
                                       "100 pointer-down 300 300\n103 pointer-up 300 300\n"
                                       "200 pointer-down 450 350\n202 pointer-up 450 350\n";
    std::string dumps[2], logs[2];
    for (int i = 0; i < 2; ++i) {
        // Each run has its own data folder, so nothing saved by the first can influence the
        // second.
        const fs::path data = dir / ("data" + std::to_string(i));
        const fs::path dump = dir / ("dump" + std::to_string(i) + ".json");
        const Outcome run = tankgame("--headless --frames 400 --seed 5 --scene SurviveModeScene --input " +
                                     (dir / "play.txt").string() + " --data-dir " + data.string() +
                                     " --dump " + dump.string());
        ASSERT_EQ(run.status, 0) << run.output;
        nlohmann::json j = readJson(dump);
        ASSERT_FALSE(j.is_discarded());
        // Only the objects are kept for the comparison, not the rest of the dump.
        dumps[i] = j["objects"].dump();
        // Every line but those naming the run's own data folder.
        std::ifstream log(data / "tankgame.log");
        for (std::string line; std::getline(log, line);)
            if (line.find(data.string()) == std::string::npos) logs[i] += line + "\n";
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(logs[0], logs[1]);
    // Two runs in which nothing happened would also be equal, so this makes sure that a shot was
    // logged.
    EXPECT_NE(logs[0].find("開火！"), std::string::npos) << "the script really fired";
}

TEST(RealBinaryTest, ARecordedSessionReplaysIntoTheSameGame) {
    // Start, load on the keyboard, drive, tap to fire with a second finger, leave the window and
    // come back; a key held through auto-repeat is one down and one up.
    const fs::path dir = freshDir("record");
    // Key A goes down twice, at frames 40 and 41, before its one release. The trailing 1 marks the
    // second finger. The fractions .5 and .25 are exact in binary, so they can be written out and
    // read back without change.
    std::ofstream(dir / "play.txt") << "5 pointer-down 360 630\n6 pointer-up 360 630\n"
                                       "30 key-down F3\n31 key-up F3\n"
                                       "40 key-down A\n41 key-down A\n70 key-up A\n"
                                       "100 pointer-down 300.5 300.25 1\n103 pointer-up 300.5 300.25 1\n"
                                       "150 minimised\n180 restored\n"
                                       "190 pointer-down 360 430\n191 pointer-up 360 430\n" // resume
                                       "200 key-down Space\n201 key-up Space\n";
    std::ofstream(dir / "empty.txt") << "";
    // The scene, frame count and seed are the same for each call, so a difference between two
    // results comes from the input. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    const auto run = [&](const fs::path& input, const std::string& name, const std::string& extra) {
        const fs::path dump = dir / (name + ".json");
        const Outcome out =
            tankgame("--headless --scene SurviveModeScene --frames 300 --seed 9 --input " + input.string() +
                     " --data-dir " + (dir / name).string() + " --dump " + dump.string() + " " + extra);
        EXPECT_EQ(out.status, 0) << out.output;
        return readJson(dump)["objects"].dump();
    };
    const std::string played = run(dir / "play.txt", "played", "--record " + (dir / "rec.txt").string());
    std::ifstream in(dir / "rec.txt");
    const std::string recording((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"40 key-down A\n", "70 key-up A\n", "100 pointer-down 300.5 300.25 1\n",
                             "150 minimised\n", "180 restored\n", "200 key-down Space\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << "in:\n" << recording;
    // The second down of A must be left out, or the recording would hold an event that did
    // nothing.
    EXPECT_EQ(recording.find("41 key-down A"), std::string::npos) << "a repeated down changes nothing";

    // Plays the recording and not the script, so whatever the recording lost would show up as a
    // different game.
    const std::string replayed = run(dir / "rec.txt", "replayed", "");
    EXPECT_EQ(played, replayed);
    // Without this, a game that ignored its input altogether would pass the check above.
    EXPECT_NE(played, run(dir / "empty.txt", "idle", "")) << "the session changed the game";
}

TEST(RealBinaryTest, ARecordingThatCannotBeWrittenStopsTheRunAtOnce) {
    // The folder does not exist, and the status is the same 2 as for a refused command line.
    const Outcome run = tankgame("--headless --frames 2 --record /no/such/folder/rec.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot write the recording to /no/such/folder/rec.txt"), std::string::npos)
        << run.output;
}

TEST(RealBinaryTest, SavedKeysThatAreNotTextAreSkippedAndTheDumpIsWritten) {
    const fs::path dir = freshDir("badkeys");
    // This first run creates the database and its table, which the inserts below need.
    ASSERT_EQ(tankgame("--headless --frames 2 --data-dir " + dir.string()).status, 0);
    {
        // The enclosing block ends the connection's life before the game opens the same file
        // again.
        eng::prefs::Connection db(dir / "prefs.sqlite", SQLITE_OPEN_READWRITE);
        // The first two keys are blobs, the second holding the bytes of "AB". The third is typed
        // as text, but its byte ff is not valid UTF-8. Only 'LangSet' is a proper key.
        db.exec("INSERT INTO prefs VALUES (x'00ff', 0, 1)");
        db.exec("INSERT INTO prefs VALUES (x'4142', 0, 2)");
        db.exec("INSERT INTO prefs VALUES (CAST(x'41ff' AS TEXT), 0, 3)");
        db.exec("INSERT INTO prefs VALUES ('LangSet', 0, 1)");
    }
    const fs::path dump = dir / "dump.json";
    const Outcome run =
        tankgame("--headless --frames 30 --data-dir " + dir.string() + " --dump " + dump.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ignoring the saved record \"\\x00\\xff\""), std::string::npos) << run.output;
    const nlohmann::json prefs = readJson(dump)["prefs"];
    // The default of -1 turns a missing key into a failed check and not an exception.
    EXPECT_EQ(prefs.value("LangSet", -1), 1);
    // The blob with the bytes 41 42 must not be taken for a text key, although it would read as
    // one.
    EXPECT_FALSE(prefs.contains("AB"));
    EXPECT_EQ(prefs.size(), 3u) << prefs.dump(); // LangSet and the two switches the menu writes
}

TEST(RealBinaryTest, ScreenshotWorksWithoutADisplay) {
    const fs::path dir = freshDir("shot");
    const Outcome run = tankgame("--headless --frames 3 --scene Showcase --screenshot " +
                                 (dir / "s.png").string() + " --data-dir " + dir.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream png(dir / "s.png", std::ios::binary);
    // Starts as zeros, so a missing or very short file does not match by chance.
    char signature[8] = {};
    png.read(signature, 8);
    // The letters PNG are bytes 1 to 3 of the signature; byte 0 is not a letter and is skipped.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(RealBinaryTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const fs::path dir = freshDir("fullshot");
    // /dev/full can be opened, but each write to it fails for lack of space, so the error comes
    // only while the picture is being written.
    const Outcome run =
        tankgame("--headless --frames 2 --scene Showcase --screenshot /dev/full --data-dir " + dir.string());
    // Status 1 and not 2: the command line was accepted and the run itself failed.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot \"/dev/full\" could not be written: write failed: No space left"),
              std::string::npos)
        << run.output;
    // The failure must not be followed by the message for success.
    EXPECT_EQ(run.output.find("screenshot written"), std::string::npos) << run.output;
}

} // namespace
