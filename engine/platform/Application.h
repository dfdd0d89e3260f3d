#pragma once
// The program's frame loop and platform: SDL, the window (or a headless software surface), the
// renderer, fonts and audio. Each frame: input, event dispatch, starts, updates, late updates,
// tweens, audio, network completions, deferred destroys, a pending scene load, then drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Renderer;

struct AppConfig {
    bool headless = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Below this the letterboxed canvas's smallest texts (16-20 units) drop under 11 pixels.
    int minWindowWidth = 1280;
    int minWindowHeight = 720;
    std::string title = "game";
    std::string fontFile;  // empty: find a CJK font with fontconfig
    bool nullAudio = false;
    float fixedFrameTime = 1.f / 60.f;  // headless frame time
};

class Application {
public:
    static Application& get();

    // Starts SDL, the window or headless surface, fonts and audio. False (logged) on failure.
    bool init(const AppConfig& config);
    // Runs frames until quit; returns the exit code.
    int run();
    // One frame of the loop.
    void frame();
    // Draws the current state into the renderer (headless runs draw only when asked).
    void draw();
    void quit(int exitCode = 0);
    bool quitting() const { return quit_; }
    // Forgets a requested quit (tests that run scripts one after another).
    void clearQuit() {
        quit_ = false;
        exitCode_ = 0;
    }
    int exitCode() const { return exitCode_; }
    void shutdown();

    bool headless() const { return config_.headless; }
    Renderer* renderer() const { return renderer_.get(); }
    const AppConfig& config() const { return config_; }
    void toggleFullscreen();
    // Opens `url` in the system browser; headless runs only log it. False when it failed.
    bool openURL(const std::string& url);

    // Runs at the start of every frame, after input is cleared (the headless script runner).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

private:
    void pollEvents();
    AppConfig config_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::function<void()> frameHook_;
    bool quit_ = false;
    int exitCode_ = 0;
    bool sdlStarted_ = false;
    uint64_t lastTicks_ = 0;
};

}  // namespace engine
