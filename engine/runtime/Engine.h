#pragma once
// The engine as the game runs on it: the world plus every service, and the frame loop of
// FrameOrder.h. One Engine per process at a time; its services are reachable from any component
// through World::service<T>().
#include "engine/core/World.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Input;
class InputRecorder;
class InputScript;
class PhysicsSystem;
class PreferenceStore;
class Viewport;
class UiSystem;
class AudioSystem;
class Renderer;
class RewardedVideoClient;
class DesktopAdClient;
class SdlInput;
class FramePacer;

class Engine {
  public:
    struct Options {
        uint64_t seed = 1;
        // Where the preference store and the log file live; empty: memory only, no log file.
        std::filesystem::path dataDir;
        std::string logFileName = "game.log";
        // window: a real window paced at 60 Hz; offscreen: drawing into a surface (screenshots);
        // none: nothing is drawn at all.
        enum class Display { None, Offscreen, Window } display = Display::None;
        int windowWidth = 540, windowHeight = 960;
        std::string windowTitle;
        bool vsync = true;            // a window presents on the display's refresh
        bool audio = false;           // false: no audio device is touched
        bool failEveryAdvert = false; // the desktop video stand-in reports every show as failed
    };

    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Input& input() { return *input_; }
    PhysicsSystem& physics() { return *physics_; }
    PreferenceStore& prefs() { return *prefs_; }
    Viewport& viewport() { return *viewport_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    Renderer* renderer() { return renderer_.get(); }
    RewardedVideoClient& ads() { return *ads_; }
    void setAdClient(std::unique_ptr<RewardedVideoClient> client);

    // Runs one frame. draw: render it (ignored when nothing can be drawn, or the app is off the
    // screen). F11 pressed switches a window between fullscreen and windowed.
    void step(bool draw = true);
    long frame() const { return frame_; }

    // Feeds a scripted input file before each frame it has events for.
    void setInputScript(const InputScript* script) { script_ = script; }
    // Records every input from now on, each under the frame that sees it; nullptr stops.
    void setRecorder(InputRecorder* recorder);
    // Turns a screen point back into reference pixels with the origin at the top left, the
    // points scripts are written in.
    Vec2 screenToScriptPoint(Vec2 screen) const;

    // With a window: pumps events and runs frames against the wall clock until quit, or until
    // frameLimit frames have run when it is above 0. While the window is off the screen
    // (minimised, hidden, in the background) it runs no frames and waits on events.
    void runWindowed(long frameLimit = 0);
    // One turn of that loop, for a platform whose loop is driven from outside (MainLoop.h): pumps
    // the events, then runs the frames due on pacer's clock, drawing the last one.
    struct Turn {
        bool stop = false; // the game quit, the window closed, or the frame limit was reached
        int frames = 0;
        bool away = false; // the window is out of sight: nothing ran, and nothing needs to
    };
    Turn windowedTurn(FramePacer& pacer, long frameLimit = 0);
    // Runs frames as fast as possible; draws only the last one when drawLast.
    void runFrames(long frames, bool drawLast);

  private:
    // How long the loop sleeps on the event queue at a time while the app is off the screen.
    static constexpr int kAwayWaitMs = 250;

    bool pumpEvents();
    void toggleFullscreen();

    Options options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Viewport> viewport_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RewardedVideoClient> ads_;
    DesktopAdClient* desktopAds_ = nullptr; // the default client, drawn as an overlay; null once replaced
    std::unique_ptr<SdlInput> sdlInput_;
    const InputScript* script_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    long frame_ = 0;
};

} // namespace eng
