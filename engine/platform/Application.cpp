/*
 * Starts SDL, fonts, audio and a window or off-screen surface, then advances the game frame by
 * frame until a quit is requested. init() has to succeed before run(), which repeats frame(): that
 * takes the time step, turns SDL events into Input calls, and lets network callbacks, interface
 * events, the world, tweens and audio act on them in a fixed order. quit() only sets a flag, so
 * the frame in progress still finishes. shutdown() frees cached textures before the renderer and
 * the renderer before the window.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/WindowFit.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/TextRenderCache.h"
#include "engine/ui/Textures.h"

namespace engine {

Application& Application::get() {
    static Application app;
    return app;
}

bool Application::init(const AppConfig& config) {
    config_ = config;
    quit_ = false;
    exitCode_ = 0;
    if (config_.headless) {
        // Set before SDL_Init(), which reads them to choose its drivers; the 1 overrides values
        // already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        config_.nullAudio = true;
        Time::setVirtualRealtime(true);
    }
    Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!config_.nullAudio) flags |= SDL_INIT_AUDIO;
    if (SDL_Init(flags) != 0) {
        Log::error(std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }
    // From here on shutdown() has SDL to close, even if a later step of init() fails.
    sdlStarted_ = true;
    if (TTF_Init() != 0) {
        Log::error(std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    SDL_Renderer* r = nullptr;
    SDL_Surface* target = nullptr;
    if (config_.headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Canvas::kWidth), static_cast<int>(Canvas::kHeight),
                                                32, SDL_PIXELFORMAT_ARGB8888);
        r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    } else {
        // SDL reads this hint when a texture is created, so it has to be set before any texture is
        // made.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // On a small screen the window opens smaller rather than with its edges off screen.
        WindowSize size{config_.windowWidth, config_.windowHeight};
        SDL_Rect usable{};
        // If the bounds cannot be read, the configured size is used as it is.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            const WindowSize fitted = fitWindow(size, {usable.w, usable.h});
            if (fitted.w != size.w || fitted.h != size.h)
                Log::info("window: " + std::to_string(fitted.w) + "x" + std::to_string(fitted.h) + " to fit the screen");
            size = fitted;
        }
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::error(std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // SDL now scales and letterboxes drawing from canvas units, and reports mouse events in
        // the same logical units.
        if (r) SDL_RenderSetLogicalSize(r, static_cast<int>(Canvas::kWidth), static_cast<int>(Canvas::kHeight));
        // After the renderer: making one can recreate the window, which drops its size hints.
        const WindowSize smallest = smallestWindow({config_.minWindowWidth, config_.minWindowHeight}, size);
        SDL_SetWindowMinimumSize(window_, smallest.w, smallest.h);
        SDL_StopTextInput();  // input fields start it while they are focused
    }
    if (!r) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
        // The surface has not been handed to a Renderer yet, so this path has to free it.
        if (target) SDL_FreeSurface(target);
        return false;
    }
    renderer_ = std::make_unique<Renderer>(r, target);
    if (!FontManager::init(config_.fontFile)) return false;
    if (!Audio::init(config_.nullAudio)) Log::warn("audio unavailable; the game runs silent");
    // Taken last, so that the time spent starting up is not counted in the first frame.
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void Application::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit(0); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::pointerDown(Canvas::screenToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::pointerUp(Canvas::screenToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                Input::pointerMove(Canvas::screenToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_MOUSEWHEEL: {
                // SDL reverses the sign of the values when it marks the wheel as flipped; a
                // flipped y of -2 becomes 2 here.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                Input::scroll({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_KEYDOWN: {
                // A held key counts as one press. Repeated characters still reach text fields
                // through SDL_TEXTINPUT.
                if (e.key.repeat) break;
                std::string name = SDL_GetKeyName(e.key.keysym.sym);
                // Turns SDL's "Space" or "Left Shift" into "space" and "left shift". The names are
                // UTF-8, and taking the byte as unsigned keeps tolower defined for values above
                // 127.
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                if (name == "f11") toggleFullscreen();
                Input::key(name);
                break;
            }
            case SDL_TEXTINPUT: Input::text(e.text.text); break;
            case SDL_TEXTEDITING: Input::setComposition(e.edit.text); break;
            default: break;
        }
    }
}

void Application::frame() {
    float dt = config_.fixedFrameTime;
    if (!config_.headless) {
        uint64_t now = SDL_GetPerformanceCounter();
        // Ticks divided by ticks per second: at 10,000,000 per second, 166,667 ticks give about
        // 0.0167 s. A stall of 2 s gives 2.0, which the clamp below cuts to 0.1.
        dt = static_cast<float>(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
        lastTicks_ = now;
        dt = std::clamp(dt, 0.f, 0.1f);  // a stall must not jump the game forward
    }
    Time::beginFrame(dt);
    // Has to come before pollEvents() and the hook, since it clears the lists that they fill.
    Input::beginFrame();
    pollEvents();  // headless too: an interrupt arrives as a quit event
    // Runs before EventSystem::process(), so input injected by the hook is handled in the same
    // frame.
    if (frameHook_) frameHook_();
    // Callbacks run ahead of the starts and updates, so what they change is seen by this frame's
    // updates.
    Http::pollCompletions();
    EventSystem::process();
    World& w = World::get();
    w.runStarts();
    w.runUpdates();
    w.runLateUpdates();
    TweenManager::update();
    Audio::update();
    w.endOfFrame(Time::deltaTime());
    // A scene change requested during the frame waits until here, when no update is running.
    SceneManager::applyPendingLoad();
    if (!config_.headless) {
        draw();
        renderer_->present();
    }
}

void Application::draw() {
    if (!renderer_) return;
    renderer_->clear(Color::black());
    CanvasRenderer::renderAll(*renderer_);
}

int Application::run() {
    while (!quit_) frame();
    return exitCode_;
}

void Application::quit(int exitCode) {
    // The first request decides the code: quit(3) followed by quit(0) still returns 3.
    if (!quit_) exitCode_ = exitCode;
    quit_ = true;
}

void Application::toggleFullscreen() {
    if (!window_) return;
    // The desktop flag includes the bit of plain fullscreen, so either mode counts as full and
    // goes back to a window.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Application::openURL(const std::string& url) {
    if (config_.headless || !window_) {
        Log::info("headless: not opening " + url);
        // Reports success, so callers behave as if the page had opened.
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn(std::string("cannot open the address in the browser: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Application::shutdown() {
    Http::shutdown();  // its last callbacks still find the scene
    // Objects go before audio and fonts, so code that runs during their destruction still finds
    // both.
    World::get().clear();
    Audio::shutdown();
    FontManager::shutdown();
    Log::info("texture cache: " + std::to_string(Textures::memoryBytes() >> 10) + " KiB held, bound " +
              std::to_string(Textures::budget() >> 20) + " MiB");
    // Cached textures belong to the renderer; free them while it is still there.
    TextRenderCache::clear();
    Textures::clear();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // False if SDL_Init() failed or shutdown() has already run, so each successful start is closed
    // once.
    if (sdlStarted_) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
    sdlStarted_ = false;
}

}  // namespace engine
