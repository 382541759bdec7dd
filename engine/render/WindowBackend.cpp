/*
 * Opens an SDL window, draws presented lists into it on the CPU and turns SDL events into calls on
 * the World. Open does the whole setup and is the way to get an instance, since the constructor is
 * private. Present refreshes viewport_, the rectangle that WindowToScreen also uses, so drawing
 * and mouse input agree on where the screen sits. PumpEvents drains the event queue through
 * Handle, and the Post methods feed that same queue, so scripted input takes the path of real
 * input. Resizes and exposures set damaged_, which stays set until TakeDamage collects it.
 */
#include "engine/render/WindowBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Sdl.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextInput.h"

namespace eng::render {
namespace {

// Lets a unique_ptr free the temporary surface in Present on every way out of the scope.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { sdl->FreeSurface(s); }
};

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const Options& options, std::string& error) {
    if (!Sdl(error)) return nullptr;
    // With this hint the click that gives the window focus also arrives as a mouse press, so the
    // player need not click twice.
    sdl->SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Our own pixels go straight to the window (X shared memory); no GL renderer behind the
    // window surface.
    sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL counts subsystem starts, so this one must be matched by one QuitSubSystem: below if the
    // window fails, otherwise in the destructor.
    if (sdl->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + sdl->GetError();
        return nullptr;
    }
    int sw = std::max(1, options.screenWidth), sh = std::max(1, options.screenHeight);
    int ww = options.windowWidth, wh = options.windowHeight;
    if (ww <= 0 || wh <= 0) {
        // Fit the desktop's usable area with a margin, never larger than the screen itself.
        SDL_Rect usable{0, 0, sw, sh};
        if (sdl->GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, sw, sh};
        // One scale for both axes keeps the aspect. A 1080 x 1920 screen on a usable area of 1920
        // x 1080 gives min(1.6, 0.50625, 1.0), so the window becomes 547 x 972.
        double scale = std::min({usable.w * 0.9 / sw, usable.h * 0.9 / sh, 1.0});
        ww = std::max(1, static_cast<int>(std::lround(sw * scale)));
        wh = std::max(1, static_cast<int>(std::lround(sh * scale)));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = sdl->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here the object owns the window and the subsystem start, and its destructor gives both
    // back.
    std::unique_ptr<WindowBackend> b(new WindowBackend(sw, sh));
    b->window_ = window;
    b->windowFrame_ = Texture::Create(1, 1, PixelFormat::RGBA32);
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread and stops at eight on larger machines.
    unsigned hw = std::thread::hardware_concurrency();
    b->raster_.SetThreads(static_cast<int>(std::clamp(hw, 1u, 8u)));
    // SDL turns text input on by itself; only a focused field should have it.
    sdl->StopTextInput();
    b->wakeEvent_ = sdl->RegisterEvents(1);
    // Fills viewport_ before the first Present, because WindowToScreen divides by its width and
    // height.
    b->UpdateViewport();
    return b;
}

// Reads and clears the flag in one step, so each loss of pixels is reported once. The flag starts
// out true, so the first call asks for a draw.
bool WindowBackend::TakeDamage() {
    return std::exchange(damaged_, false);
}

void WindowBackend::WaitForEvents(double seconds) {
    // The cast drops fractions of a millisecond: 0.0125 s waits 12 ms, and anything under 1 ms,
    // zero or negative returns at once.
    int millis = static_cast<int>(seconds * 1000);
    // Returns at the first event, which stays queued for PumpEvents.
    if (millis > 0) sdl->WaitEventTimeout(nullptr, millis);
}

std::function<void()> WindowBackend::WakeUp() const {
    // RegisterEvents gives this value when no event type is left; the caller then gets an empty
    // function and must test it before calling.
    if (wakeEvent_ == static_cast<uint32_t>(-1)) return {};
    Uint32 type = wakeEvent_;
    // Captures the event type by value and not the backend, so the callback does not depend on
    // this object's lifetime. SDL lets other threads push events. Handle has no case for this
    // type, so the event ends a wait and does nothing else.
    return [type] {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        sdl->PushEvent(&e);
    };
}

WindowBackend::~WindowBackend() {
    if (textOn_) sdl->StopTextInput();
    // The window has to go before the video subsystem that it belongs to is shut down.
    if (window_) sdl->DestroyWindow(window_);
    sdl->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int WindowBackend::windowWidth() const {
    int w = 0, h = 0;
    sdl->GetWindowSize(window_, &w, &h);
    return w;
}

int WindowBackend::windowHeight() const {
    int w = 0, h = 0;
    sdl->GetWindowSize(window_, &w, &h);
    return h;
}

PixelRect WindowBackend::viewport() const {
    return viewport_;
}

// Recomputes the letterbox from the window's present size. A 1080 x 1920 screen in a 1200 x 960
// window has scale min(1.11, 0.5) = 0.5, which gives a 540 x 960 rectangle at x = 330, y = 0.
void WindowBackend::UpdateViewport() {
    int w = 0, h = 0;
    sdl->GetWindowSize(window_, &w, &h);
    // A size of zero would make the scale zero, so both sides count as at least one pixel.
    w = std::max(1, w);
    h = std::max(1, h);
    // The largest rectangle of the screen's aspect that fits, centred.
    double scale = std::min(static_cast<double>(w) / screenW_, static_cast<double>(h) / screenH_);
    int vw = std::max(1, static_cast<int>(std::lround(screenW_ * scale)));
    int vh = std::max(1, static_cast<int>(std::lround(screenH_ * scale)));
    viewport_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

// Undoes the letterbox, then flips y. With the viewport at 330, 0 and 540 x 960, window point
// (600, 240) becomes 540 across and 480 down, so the result is (540, 1440). Points on the black
// bars are not clamped and land outside the screen.
Vec2 WindowBackend::WindowToScreen(float x, float y) const {
    float sx = (x - static_cast<float>(viewport_.x)) * static_cast<float>(screenW_) /
               static_cast<float>(viewport_.width);
    float sy = (y - static_cast<float>(viewport_.y)) * static_cast<float>(screenH_) /
               static_cast<float>(viewport_.height);
    return {sx, static_cast<float>(screenH_) - sy};
}

void WindowBackend::Present(const DrawList& list) {
    // Handing over the list comes first, so captures work even when the window has no surface and
    // the method returns early below.
    capture_.Present(list);
    ++frames_;
    UpdateViewport();
    // Asked for anew on each frame, because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* surface = sdl->GetWindowSurface(window_);
    if (!surface) {
        // Warns once per backend; a lasting failure would otherwise log on every frame.
        if (!warnedSurface_)
            Log::Warning(std::string("[Render] the window has no surface: ") + sdl->GetError());
        warnedSurface_ = true;
        return;
    }
    windowFrame_->width = viewport_.width;
    windowFrame_->height = viewport_.height;
    raster_.Draw(capture_.lastList(), *windowFrame_);

    // Clears the whole surface, so the bars beside the viewport are black and keep nothing from an
    // earlier size.
    sdl->FillRect(surface, nullptr, sdl->MapRGB(surface->format, 0, 0, 0));
    // This surface wraps the frame's pixels without copying them, so the pixel buffer must not
    // move or be freed until src is gone.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> src(sdl->CreateRGBSurfaceWithFormatFrom(
        windowFrame_->pixels.data(), windowFrame_->width, windowFrame_->height, 32,
        windowFrame_->width * 4, SDL_PIXELFORMAT_RGBA32));
    if (src) {
        // Copies the pixels as they are; with blending, the frame's alpha would mix them with the
        // black fill.
        sdl->SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_NONE);
        SDL_Rect dst{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        sdl->UpperBlit(src.get(), nullptr, surface, &dst);
    }
    sdl->UpdateWindowSurface(window_);
}

std::shared_ptr<Texture> WindowBackend::ReadPixels(PixelRect region, std::string& error) {
    // The region is in pixels of the full-size capture, not of the window, so the window's size
    // has no effect on the result.
    return capture_.ReadPixels(region, error);
}

std::shared_ptr<Texture> WindowBackend::Screenshot(std::string& error) {
    return capture_.Screenshot(error);
}

// Unlike Screenshot, this returns the surface itself, at the window's size and with the black
// bars.
std::shared_ptr<Texture> WindowBackend::ReadWindow(std::string& error) const {
    SDL_Surface* surface = sdl->GetWindowSurface(window_);
    if (!surface) {
        error = std::string("the window has no surface: ") + sdl->GetError();
        return nullptr;
    }
    auto out = Texture::Create(surface->w, surface->h, PixelFormat::RGBA32);
    if (SDL_MUSTLOCK(surface)) sdl->LockSurface(surface);
    int rc = sdl->ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                surface->pitch, SDL_PIXELFORMAT_RGBA32, out->pixels.data(),
                                surface->w * 4);
    // Unlocks before looking at the result, so the failure path does not leave the surface locked.
    if (SDL_MUSTLOCK(surface)) sdl->UnlockSurface(surface);
    if (rc != 0) {
        error = std::string("cannot read the window: ") + sdl->GetError();
        return nullptr;
    }
    // Surfaces without alpha read back with whatever their padding byte holds.
    for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
    return out;
}

void WindowBackend::PostMouse(MouseAction action, int x, int y) {
    SDL_Event e;
    // Zeroing also sets the `which` field to 0, which is not SDL_TOUCH_MOUSEID, so Handle accepts
    // the posted event.
    std::memset(&e, 0, sizeof e);
    Uint32 id = sdl->GetWindowID(window_);
    if (action == MouseAction::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = mouseDown_ ? SDL_BUTTON_LMASK : 0;
    } else {
        e.type = action == MouseAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = action == MouseAction::Press ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    sdl->PushEvent(&e);
}

void WindowBackend::PostWheel(int dx, int dy) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = sdl->GetWindowID(window_);
    e.wheel.x = dx;
    e.wheel.y = dy;
    // Handle reads the precise fields, so filling in x and y alone would scroll by nothing.
    e.wheel.preciseX = static_cast<float>(dx);
    e.wheel.preciseY = static_cast<float>(dy);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    sdl->PushEvent(&e);
}

void WindowBackend::PostText(const std::string& utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = sdl->GetWindowID(window_);
    // One event holds a fixed buffer, and one byte stays free for the terminating zero that memset
    // left there. Text beyond that is not sent.
    size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
    // Never cut a character in two.
    while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    std::memcpy(e.text.text, utf8.data(), n);
    sdl->PushEvent(&e);
}

void WindowBackend::PostWindowChange(WindowChange change) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    // Close is posted as a quit request and returns here; its case in the switch below only
    // completes the list of values.
    if (change == WindowChange::Close) {
        e.type = SDL_QUIT;
        sdl->PushEvent(&e);
        return;
    }
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = sdl->GetWindowID(window_);
    switch (change) {
        case WindowChange::FocusGained:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowChange::FocusLost:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowChange::Minimized:
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case WindowChange::Close:
            break;
    }
    sdl->PushEvent(&e);
}

void WindowBackend::PumpEvents(World& world) {
    TextInput* text = world.FindExtension<TextInput>();
    // Text input is matched to the field before polling, and SDL is called only when the state
    // changes. A field that becomes active while the events are handled gets its text input on the
    // next call.
    bool wantText = text && text->active();
    if (wantText != textOn_) {
        if (wantText)
            sdl->StartTextInput();
        else
            sdl->StopTextInput();
        textOn_ = wantText;
    }
    SDL_Event e;
    while (sdl->PollEvent(&e)) Handle(world, e);
}

void WindowBackend::Handle(World& world, const SDL_Event& e) {
    EventSystem& events = world.Extension<EventSystem>();
    // Looked up again for each event, since an earlier event in the same batch may have ended the
    // field's use of the keyboard.
    auto textSink = [&]() -> TextInput* {
        TextInput* t = world.FindExtension<TextInput>();
        return t && t->active() ? t : nullptr;
    };
    switch (e.type) {
        case SDL_QUIT:
            world.app().Quit();
            break;
        case SDL_WINDOWEVENT:
            // Events of other windows are ignored.
            if (e.window.windowID != sdl->GetWindowID(window_)) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!world.app().isFocused) world.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may never reach a window without focus, so a press in progress
                    // is cancelled here. Clearing mouseDown_ makes a late release do nothing.
                    if (mouseDown_) events.CancelPointer(-1);
                    mouseDown_ = false;
                    if (world.app().isFocused) world.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!world.app().isPaused) world.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    damaged_ = true;
                    if (world.app().isPaused) world.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Done at once, so mouse events later in the same batch are mapped with the
                    // new size.
                    UpdateViewport();
                    damaged_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    damaged_ = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    world.app().Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; those are skipped, as are buttons other
            // than the left one.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            lastMouse_ =
                WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseDown_ = true;
            events.PointerDown(-1, lastMouse_, PointerButton::Left);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            lastMouse_ =
                WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // A release counts only after a press seen here, not when the button went down
            // elsewhere or the press was cancelled.
            if (mouseDown_) events.PointerUp(-1, lastMouse_);
            mouseDown_ = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            lastMouse_ =
                WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            events.PointerMove(-1, lastMouse_);
            break;
        case SDL_MOUSEWHEEL: {
            float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
            // A flipped wheel reports its deltas with the opposite sign, so they are turned back
            // to the normal direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            // The scroll goes to the last known mouse position, which press, release and move
            // events keep up to date.
            events.Scroll(lastMouse_, {dx, dy});
            break;
        }
        case SDL_TEXTINPUT:
            if (TextInput* t = textSink()) t->PushText(e.text.text);
            break;
        case SDL_TEXTEDITING:
            if (TextInput* t = textSink())
                t->Push({TextInputEvent::Kind::Composition, e.edit.text});
            break;
        // Only editing keys are taken here. Typed characters arrive as SDL_TEXTINPUT, so handling
        // their keys too would enter them twice.
        case SDL_KEYDOWN: {
            TextInput* t = textSink();
            if (!t) break;
            using K = TextInputEvent::Kind;
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    t->Push({K::Backspace, {}});
                    break;
                case SDLK_DELETE:
                    t->Push({K::Delete, {}});
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    t->Push({K::Enter, {}});
                    break;
                case SDLK_LEFT:
                    t->Push({K::Left, {}});
                    break;
                case SDLK_RIGHT:
                    t->Push({K::Right, {}});
                    break;
                case SDLK_HOME:
                    t->Push({K::Home, {}});
                    break;
                case SDLK_END:
                    t->Push({K::End, {}});
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace eng::render
