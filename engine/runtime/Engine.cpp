#include "engine/runtime/Engine.h"

#include "engine/ads/DesktopAdClient.h"
#include "engine/ads/RewardedVideoClient.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/runtime/FramePacer.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <fmt/format.h>

namespace eng {

Engine::Engine(const Options& options) : options_(options) {
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (!log::openFile(options.dataDir / options.logFileName))
            log::warn(fmt::format("cannot open the log file in {}", options.dataDir.string()));
    }
    world_ = std::make_unique<World>(options.seed);
    input_ = std::make_unique<Input>();
    viewport_ = std::make_unique<Viewport>(720, 1280);
    physics_ = std::make_unique<PhysicsSystem>(*world_);
    prefs_ = PreferenceStore::open(options.dataDir);
    audio_ = std::make_unique<AudioSystem>(!options.audio);
    ui_ = std::make_unique<UiSystem>(*world_, *input_, *viewport_);
    world_->setService<Input>(input_.get());
    world_->setService<Viewport>(viewport_.get());
    world_->setService<PhysicsSystem>(physics_.get());
    world_->setService<PreferenceStore>(prefs_.get());
    world_->setService<AudioSystem>(audio_.get());
    world_->setService<UiSystem>(ui_.get());
    if (options.display != Options::Display::None) {
        Renderer::Options ro;
        ro.window = options.display == Options::Display::Window;
        ro.width = options.windowWidth;
        ro.height = options.windowHeight;
        ro.title = options.windowTitle;
        ro.vsync = options.vsync;
        renderer_ = Renderer::create(*world_, *viewport_, ro);
        if (renderer_) {
            world_->setService<Renderer>(renderer_.get());
            ui_->attachTo(*renderer_);
            renderer_->addOverlayPass([this](SDL_Renderer* r) {
                if (desktopAds_) desktopAds_->draw(r, viewport_->windowWidth(), viewport_->windowHeight());
            });
        }
        if (ro.window)
            sdlInput_ =
                std::make_unique<SdlInput>(*input_, viewport_->windowWidth(), viewport_->windowHeight());
    }
    // The desktop stand-in plays the rewarded videos.
    auto desktop = std::make_unique<DesktopAdClient>(input_.get(), options.failEveryAdvert);
    desktopAds_ = desktop.get();
    ads_ = std::move(desktop);
    world_->setService<RewardedVideoClient>(ads_.get());
}

Engine::~Engine() {
    // Physics lets go of its colliders first: they die with the world, which makes no lifecycle
    // calls on the way out. Then the objects, before the other services: their components (sounds
    // still playing, say) may talk to those as they go.
    physics_.reset();
    world_.reset();
    if (prefs_) prefs_->commit();
}

void Engine::setAdClient(std::unique_ptr<RewardedVideoClient> client) {
    desktopAds_ = nullptr;
    ads_ = std::move(client);
    world_->setService<RewardedVideoClient>(ads_.get());
}

void Engine::setRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    input_->setListener(recorder);
    if (recorder_) recorder_->setFrame(frame_);
}

Vec2 Engine::screenToScriptPoint(Vec2 screen) const {
    const ReferencePoint reference = viewport_->screenToReference(screen);
    return {reference.x, Viewport::kReferenceHeight - reference.y};
}

void Engine::step(bool draw) {
    if (script_)
        script_->feed(frame_, *input_, [this](Vec2 p) { return viewport_->topLeftReferenceToScreen(p); });
    if (input_->pressed(Key::F11)) toggleFullscreen();
    if (desktopAds_) desktopAds_->setWindowSize(viewport_->windowWidth(), viewport_->windowHeight());
    ads_->tick();
    // While the stand-in video covers the screen, the pointers are its alone.
    if (!desktopAds_ || !desktopAds_->showing())
        ui_->deliverPointer();
    else
        ui_->releasePressed();
    physics_->step();
    world_->runFrame();
    prefs_->commit();
    // Off the screen there is nobody to draw for.
    if (draw && renderer_ && input_->onScreen()) renderer_->draw();
    world_->time().advance();
    input_->beginFrame();
    ++frame_;
    if (recorder_) recorder_->setFrame(frame_);
}

void Engine::runFrames(long frames, bool drawLast) {
    for (long i = 0; i < frames && !world_->quitRequested(); ++i)
        step(drawLast && i == frames - 1);
    // A frame asked for (a screenshot) is drawn even when a script has the window off the screen.
    if (drawLast && renderer_ && !input_->onScreen()) renderer_->draw();
}

bool Engine::pumpEvents() {
    if (!sdlInput_) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const SdlInput::Outcome outcome = sdlInput_->handle(e);
        if (outcome.quit) return false;
        if (outcome.resized) viewport_->resize(outcome.width, outcome.height);
    }
    return true;
}

void Engine::toggleFullscreen() {
    SDL_Window* window = renderer_ ? renderer_->window() : nullptr;
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::warn(fmt::format("cannot switch fullscreen {}: {}", full ? "off" : "on", SDL_GetError()));
}

Engine::Turn Engine::windowedTurn(FramePacer& pacer, long frameLimit) {
    const auto limitReached = [&] { return frameLimit > 0 && frame_ >= frameLimit; };
    Turn turn;
    if (world_->quitRequested() || limitReached() || !pumpEvents()) return {true, 0};
    // Away from the screen no frame runs. The frames that would have run meanwhile are dropped,
    // not caught up; the game sees that it left sight on the first frame back (Input keeps the
    // news until a frame has run). A script still playing keeps its frames running, since only it
    // can bring the window back.
    if (!input_->onScreen() && !(script_ && frame_ <= script_->lastFrame())) {
        pacer.restart();
        turn.away = true;
        return turn;
    }
    pacer.setTargetFrameRate(world_->time().targetFrameRate());
    const int steps = pacer.stepsDue();
    for (int i = 0; i < steps && !limitReached(); ++i, ++turn.frames)
        step(i == steps - 1);
    turn.stop = world_->quitRequested() || limitReached();
    return turn;
}

void Engine::runWindowed(long frameLimit) {
    FramePacer pacer(world_->time().targetFrameRate());
    for (Turn turn; !turn.stop;) {
        turn = windowedTurn(pacer, frameLimit);
        // Away from the screen the loop sleeps on the event queue.
        if (turn.away)
            SDL_WaitEventTimeout(nullptr, kAwayWaitMs);
        else if (!turn.stop && turn.frames == 0)
            pacer.sleepUntilNextStep();
    }
}

} // namespace eng
