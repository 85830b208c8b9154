#include "app/SoakBench.h"

#include "content/Templates.h"
#include "content/sound/GameSound.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockManager.h"
#include "game/contracts/Contracts.h"
#include "game/shells/CannonBullet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace app {
namespace {

// The field rectangle and the numbers of the workload. Its objects are the game's own, built to
// the workload's sizes and impact figures, which are not the game's tuning.
constexpr float kMinX = -2.5f, kMaxX = 2.5f, kMinY = -1.5f, kMaxY = 4.5f;
constexpr int kGrassTufts = 150;
constexpr long kShotEvery = 6;
constexpr float kBlockSize = 0.4f;
constexpr float kShellRadius = 0.1f;
constexpr content::tuning::BlastTuning kBlast{0.6f, 1};
constexpr content::tuning::StrikeTuning kStrike{0.4f, 0.5f, 1};

struct Counts {
    long shells = 0, impacts = 0, destroyed = 0, grassRemoved = 0;
};

struct Field;

// Puts a new block somewhere in the rectangle whenever one is destroyed, so the density holds.
struct Respawn : eng::Component {
    Field* field = nullptr;
    void onDestroy() override;
};

struct CountOnDestroy : eng::Component {
    long* counter = nullptr;
    void onDestroy() override { ++*counter; }
};

// Removes a shell that has left the field at the top.
struct LeaveAbove : eng::Component {
    void update() override {
        if (transform().position().y > 5.5f) world().destroy(gameObject());
    }
};

// Fires one shell every sixth frame from the bottom, heading up to 60 degrees either side.
struct Gunner : eng::Component {
    const eng::Template* shell = nullptr;
    Counts* counts = nullptr;
    long frame = 0;
    void update() override {
        if (frame++ % kShotEvery != 0) return;
        eng::Random& r = world().random();
        const float x = r.range(-2.0f, 2.0f);
        const float heading = r.range(-60.0f, 60.0f);
        eng::GameObject& s = world().instantiate(*shell, {x, -2.5f, 0}, heading);
        // Gold armour-piercing: a kind that mirrors at side walls, as every shell here must.
        s.getComponent<game::CannonBullet>()->_ins->UpdateBullet(2);
        ++counts->shells;
    }
};

struct Field {
    eng::World* world = nullptr;
    Counts counts;
    std::vector<eng::Template> blocks;
    eng::Template shell, impact, grass;
    long bursts = 0;

    void placeBlock() {
        eng::Random& r = world->random();
        const int level = r.range(0, 5);
        const float x = r.range(kMinX, kMaxX), y = r.range(kMinY, kMaxY);
        world->instantiate(blocks[static_cast<size_t>(level)], {x, y, 0}, 0);
    }
};

void Respawn::onDestroy() {
    ++field->counts.destroyed;
    field->placeBlock();
}

void buildTemplates(Field& f) {
    namespace recipes = content::recipes;
    const content::Templates* game = &content::templates();
    for (int hp : game::BlockSpawner::kLevels) {
        f.blocks.push_back({"Block", [&f, game, hp](eng::GameObject& o) {
                                static const eng::Name goldMark = eng::Name::of(game::children::kGoldMark);
                                recipes::block(o, hp, false, game->pickupText, kBlockSize);
                                // On the gold mark, which goes with its block: on the block itself
                                // it would be a fifth component, more than the game's blocks have
                                // and more than an object holds without growing its lists.
                                o.transform().find(goldMark)->gameObject().addComponent<Respawn>().field = &f;
                            }});
    }
    // Bursts alternate between the two impact kinds, a blast first.
    f.impact = {"Impact", [&f, game](eng::GameObject& o) {
                    ++f.counts.impacts;
                    if (f.bursts++ % 2 == 0)
                        recipes::blast(o, kBlast, game->blastEffect);
                    else
                        recipes::strike(o, kStrike, game->hitEffect, recipes::kStreakAP);
                }};
    f.shell = {
        "Shell", [&f, game](eng::GameObject& o) {
            recipes::shell(o, {&f.impact, &f.impact, &f.impact, &f.impact}, game->fireSound, kShellRadius);
            o.addComponent<LeaveAbove>();
        }};
    f.grass = {"Grass", [&f](eng::GameObject& o) {
                   recipes::grass(o);
                   o.addComponent<CountOnDestroy>().counter = &f.counts.grassRemoved;
               }};
}

void buildField(Field& f, int blocks) {
    eng::World& w = *f.world;
    namespace layer = content::layer;
    content::setPlayLayers(w);
    // The effects sound their clips as in play; the bench opens no audio device, so nothing is heard.
    content::sound::registerSound(w);

    for (float side : {-2.8f, 2.8f}) {
        eng::GameObject& wall = w.create("SideWall");
        wall.setTag(game::tags::kSideWall);
        wall.setLayer(layer::kWalls);
        wall.transform().setLocalPosition({side, 1.5f, 0});
        wall.addComponent<eng::BoxCollider>().size = {0.1f, 9};
    }
    for (int i = 0; i < blocks; ++i)
        f.placeBlock();
    for (int i = 0; i < kGrassTufts; ++i) {
        const float x = w.random().range(kMinX, kMaxX), y = w.random().range(kMinY, kMaxY);
        w.instantiate(f.grass, {x, y, 0}, 0);
    }
    // The real block field pulses the shields, as in play. It spawns nothing here, and its lose
    // line, at y = -2, lies below every block of the rectangle.
    eng::GameObject& field = w.create(game::names::kBlockManager);
    field.addComponent<game::BlockManager>();
    for (auto name : game::children::kSpawnA)
        w.create(std::string(name), &field.transform());
    for (auto name : game::children::kSpawnB)
        w.create(std::string(name), &field.transform());
    eng::GameObject& director = w.create("Soak");
    auto& gunner = director.addComponent<Gunner>();
    gunner.shell = &f.shell;
    gunner.counts = &f.counts;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(std::max(1.0, std::ceil(p * static_cast<double>(v.size()))));
    return v[std::min(rank, v.size()) - 1];
}

} // namespace

int runSoakBench(const SoakOptions& options) {
    eng::log::setEcho(false);
    eng::Engine::Options engineOptions;
    engineOptions.seed = options.seed;
    eng::Engine engine(engineOptions);
    Field field;
    field.world = &engine.world();
    buildTemplates(field);
    buildField(field, options.blocks);

    using Clock = std::chrono::steady_clock;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(options.frames));
    // One clock reading a frame: the end of a frame is the start of the next, so no time falls
    // between frames and the frames' times add up to the wall time.
    const auto start = Clock::now();
    auto frameStart = start;
    for (long i = 0; i < options.frames; ++i) {
        engine.step(false);
        const auto frameEnd = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
        frameStart = frameEnd;
    }
    const double wall = std::chrono::duration<double>(frameStart - start).count();
    std::printf(
        "SOAK K=%d F=%ld wall_s=%.3f fps=%.0f p50_ms=%.4f p99_ms=%.4f shells=%ld impacts=%ld destroyed=%ld "
        "grass_removed=%ld\n",
        options.blocks, options.frames, wall, static_cast<double>(options.frames) / wall,
        percentile(frameMs, 0.5), percentile(frameMs, 0.99), field.counts.shells, field.counts.impacts,
        field.counts.destroyed, field.counts.grassRemoved);
    return 0;
}

} // namespace app
