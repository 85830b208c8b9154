// The search. The game is deterministic, so the state after a sequence of shots can be copied by
// forking the process: for each place and angle a child drives and turns there, and forks one
// grandchild per wait and kind that fires and reports the damage done. The parent takes the shot
// that did the most damage (a gold shell only when it does more than any normal one; then the
// quicker shot) and plays it itself, which yields the same state the grandchild saw. Two children
// run at a time.
#include "app/StageSolver.h"

#include "app/StagePlay.h"
#include "content/StageLayouts.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace app {
namespace {

constexpr std::array<float, 9> kPlaces = {-2, -1.5f, -1, -0.5f, 0, 0.5f, 1, 1.5f, 2};
constexpr int kWidestAngle = 70;
constexpr int kAngleStep = 7;
// Where walls move and no shot fired at once does any damage, shots are timed with these waits.
const std::vector<int> kAtOnce = {0};
const std::vector<int> kTimedWaits = {15, 30, 45};
constexpr int kWorkers = 2;
constexpr int kMostShots = 60;

struct Outcome {
    Shot shot;
    int damage = -1;
    long frames = 0;
    bool better(const Outcome& o) const {
        const bool gold = shot.kind == 2 || shot.kind == 4, otherGold = o.shot.kind == 2 || o.shot.kind == 4;
        const int score = damage * 4 - (gold ? 2 : 0), otherScore = o.damage * 4 - (otherGold ? 2 : 0);
        return score != otherScore ? score > otherScore : frames < o.frames;
    }
};

bool wallsMove(const content::StageLayout& layout) {
    for (const content::StageWall& w : layout.walls)
        if (w.turning || (w.kind == content::StageWall::Kind::Short && w.speed > 0)) return true;
    return false;
}

void report(int fd, const Shot& shot, int damage, long frames) {
    const std::string line =
        fmt::format("{} {} {} {} {} {}\n", shot.x, shot.angle, shot.kind, shot.wait, damage, frames);
    if (write(fd, line.data(), line.size()) < 0) _exit(1);
}

// Runs in a child: every candidate from one place and angle, each in a grandchild of its own but
// the last, which the child fires itself since nothing is left to try after it.
[[noreturn]] void tryPlace(StagePlay& play, Shot place, const std::array<int, 4>& left,
                           const std::vector<int>& waits, int fd) {
    const int before = play.hitPointsLeft();
    const long start = play.frames();
    std::vector<Shot> shots;
    for (int wait : waits)
        for (int kind = 1; kind <= 4; ++kind)
            if (left[static_cast<size_t>(kind - 1)] > 0) shots.push_back({place.x, place.angle, kind, wait});
    play.approach(place);
    int waited = 0;
    for (size_t k = 0; k < shots.size(); ++k) {
        const Shot& shot = shots[k];
        play.step(shot.wait - waited);
        waited = shot.wait;
        const bool last = k + 1 == shots.size();
        const pid_t pid = last ? 0 : fork();
        if (pid == 0) {
            play.fire({shot.x, shot.angle, shot.kind, 0});
            report(fd, shot, before - play.hitPointsLeft(), play.frames() - start);
            _exit(0);
        }
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    _exit(0);
}

std::vector<Outcome> readOutcomes(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    std::vector<Outcome> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        Outcome o;
        if (std::sscanf(text.substr(at, end - at).c_str(), "%f %d %d %d %d %ld", &o.shot.x, &o.shot.angle,
                        &o.shot.kind, &o.shot.wait, &o.damage, &o.frames) == 6)
            out.push_back(o);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

std::optional<Outcome> bestShot(StagePlay& play, const std::array<int, 4>& left,
                                const std::vector<int>& waits) {
    std::vector<Shot> places;
    for (float x : kPlaces)
        for (int a = -kWidestAngle; a <= kWidestAngle; a += kAngleStep)
            places.push_back({x, a, 1, 0});
    struct Running {
        pid_t pid;
        int fd;
    };
    std::vector<Running> running;
    std::optional<Outcome> best;
    auto reap = [&](Running r) {
        const std::vector<Outcome> outcomes = readOutcomes(r.fd);
        close(r.fd);
        waitpid(r.pid, nullptr, 0);
        for (const Outcome& o : outcomes)
            if (!best || o.better(*best)) best = o;
    };
    std::fflush(stdout);
    std::fflush(stderr);
    for (const Shot& place : places) {
        if (running.size() == kWorkers) {
            reap(running.front());
            running.erase(running.begin());
        }
        int fds[2];
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            tryPlace(play, place, left, waits, fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        running.push_back({pid, fds[0]});
    }
    for (const Running& r : running)
        reap(r);
    return best;
}

struct Solved {
    bool won = false;
    int shots = 0;
    long frames = 0;
};

Solved solve(int stage, const content::StageLayout& layout) {
    StagePlay play(stage);
    Solved result;
    if (!play.shown()) return result;
    const content::StageAllowance& a = layout.allowance;
    std::array<int, 4> left = {a.AP, a.AP_G, a.HE, a.HE_G};
    const bool timed = wallsMove(layout);
    while (!play.won() && result.shots < kMostShots) {
        std::optional<Outcome> best = bestShot(play, left, kAtOnce);
        if (timed && (!best || best->damage <= 0)) best = bestShot(play, left, kTimedWaits);
        if (!best || best->damage <= 0) break;
        const int before = play.hitPointsLeft();
        play.approach(best->shot);
        play.fire(best->shot);
        if (before - play.hitPointsLeft() != best->damage)
            eng::log::warn(fmt::format("solver: stage {} shot {} did {} damage when tried and {} when played",
                                       stage, result.shots + 1, best->damage, before - play.hitPointsLeft()));
        --left[static_cast<size_t>(best->shot.kind - 1)];
        ++result.shots;
    }
    result.won = play.won();
    result.frames = play.frames();
    std::fprintf(stderr, "solver: stage %d spent AP %d, AP_G %d, HE %d, HE_G %d of its allowance\n", stage,
                 a.AP - left[0], a.AP_G - left[1], a.HE - left[2], a.HE_G - left[3]);
    return result;
}

} // namespace

int runStageSolver(std::optional<int> only) {
    eng::log::setEcho(false);
    const auto& layouts = content::stageLayouts();
    const auto began = std::chrono::steady_clock::now();
    int lost = 0;
    for (int stage = only.value_or(1); stage <= only.value_or(30); ++stage) {
        auto it = layouts.find(stage);
        Solved s;
        int allowance = 0;
        if (it != layouts.end()) {
            const content::StageAllowance& a = it->second.allowance;
            allowance = a.AP + a.AP_G + a.HE + a.HE_G;
            s = solve(stage, it->second);
        }
        lost += !s.won;
        std::printf("STAGE %d won=%s shots=%d allowance=%d frames=%ld\n", stage, s.won ? "yes" : "no",
                    s.shots, allowance, s.frames);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fprintf(stderr, "solver: %d of %d stages won in %.1f s\n", (only ? 1 : 30) - lost, only ? 1 : 30,
                 seconds);
    return lost == 0 ? 0 : 1;
}

} // namespace app
