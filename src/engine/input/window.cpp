/*
 * Keeps one SDL window and its OpenGL ES context in a single shared state, and turns what the
 * desktop sends into Input events and Engine calls. The input hook polls the queue, and places in
 * desktop units become screen pixels counted from the bottom-left corner. A resize fits the 16:9
 * or 9:16 screen into the window again, and that screen's size also tells its orientation. With no
 * window shown, the size, the clipboard and the typing flag work from the state alone.
 */
#include "engine/input/window.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/engine.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvel {
namespace {

constexpr int LongSide = 16;
constexpr int ShortSide = 9;
constexpr int SmallestSide = 270;

// A hidden context fills window and context but leaves isShown false, so code that deals with the
// desktop asks isShown, not window.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int contextSerial = 0;
    bool isShown = false;

    glm::ivec2 screenSize{1920, 1080};
    glm::ivec2 screenOrigin{0, 0};
    Screen::Insets insets;
    glm::ivec2 windowPixels{0, 0};
    /// Pixels to one of the units in which the desktop measures the window and the mouse.
    float density = 1;
    glm::vec2 pointer{0, 0};
    /// The touch screen's fingers that are down, by the numbers that the input knows them by.
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    // Goes up by one for each new finger, from 1, and stays put when fingers lift, so a finger
    // that comes back gets a new number.
    int lastFinger = 0;

    bool isTyping = false;
    std::string clipboard;
};

State state;

[[noreturn]] void Fail(std::string_view what)
{
    // The text is built before Close, whose SDL calls could replace the error that SDL_GetError
    // gives.
    const std::string message = fmt::format("Could not {}: {}", what, SDL_GetError());
    Window::Close();
    throw std::runtime_error(message);
}

void CreateWindowAndContext(const Window::Options& options, Uint32 flags)
{
    // SDL's own handlers turn an interrupt into a quit event. PollEvents reads nothing for a
    // hidden window, so there the process keeps its usual handling and Ctrl+C can still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, flags & SDL_WINDOW_HIDDEN ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("reach the display");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags | SDL_WINDOW_OPENGL);
    if (!state.window)
        Fail("open a window");
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context)
        Fail("start OpenGL ES 3");
    ++state.contextSerial;
}

void FitScreenToWindow()
{
    int width = 0;
    SDL_GetWindowSize(state.window, &width, nullptr);
    SDL_GL_GetDrawableSize(state.window, &state.windowPixels.x, &state.windowPixels.y);
    state.density = static_cast<float>(state.windowPixels.x) / static_cast<float>(std::max(width, 1));
    // The orientation comes from the old screen size, so it has to be asked before that size is
    // replaced below.
    const Window::Letterbox area = Window::FitScreen(state.windowPixels, Screen::IsPortrait());
    state.screenOrigin = area.origin;
    state.screenSize = area.size;
}

/// Swaps the window's sides, and shrinks it if it would then be too large for the desktop.
void TurnWindow()
{
    constexpr float MostOfDesktop = 0.9f;
    glm::ivec2 size;
    SDL_GetWindowSize(state.window, &size.y, &size.x);
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(state.window), &desktop) == 0) {
        // A 1280 by 720 window on a 1920 by 1080 desktop is turned to 720 by 1280. The room is 2.4
        // across and about 0.76 up, so it shrinks to about 546 by 972. The 1 keeps it from
        // growing.
        const glm::vec2 room = glm::vec2(desktop.w, desktop.h) * MostOfDesktop / glm::vec2(size);
        size = glm::vec2(size) * std::min({room.x, room.y, 1.0f});
    }
    SDL_SetWindowSize(state.window, size.x, size.y);
    FitScreenToWindow();
}

/// From a place in the desktop's units, from the window's top-left corner.
glm::vec2 ToScreen(glm::vec2 point)
{
    // Half a pixel is added to aim at the pixel's centre, then y is flipped. In a window 720
    // pixels high with density 1 and no black bars, the corner (0, 0) becomes (0.5, 719.5). A
    // point on a bar comes out negative or beyond the screen's size.
    const glm::vec2 pixel = point * state.density + 0.5f;
    return glm::vec2(pixel.x, static_cast<float>(state.windowPixels.y) - pixel.y) - glm::vec2(state.screenOrigin);
}

Key ToKey(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    case SDLK_F12: return Key::F12;
    default: return Key::None;
    }
}

void PostPointer(InputEvent::Kind kind, int x, int y)
{
    state.pointer = ToScreen(glm::vec2(x, y));
    Input::Post({.kind = kind, .position = state.pointer});
}

/// A touch screen's first finger also comes as the mouse; it is taken from the finger's own events instead.
bool IsFromFinger(Uint32 mouse)
{
    return mouse == SDL_TOUCH_MOUSEID;
}

void PostFinger(InputEvent::Kind kind, const SDL_TouchFingerEvent& event)
{
    // These are touches that SDL makes up from the mouse, which the mouse's own events already
    // report.
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return;
    auto found = std::find_if(state.fingers.begin(), state.fingers.end(),
                              [&event](const auto& finger) { return finger.first == event.fingerId; });
    // Only a press adds a finger. A move or a release of one not in the list, such as a finger
    // held down while a shutdown cleared it, is dropped.
    if (found == state.fingers.end()) {
        if (kind != InputEvent::Kind::PointerDown)
            return;
        state.fingers.emplace_back(event.fingerId, ++state.lastFinger);
        found = std::prev(state.fingers.end());
    }
    // SDL gives a finger's place as a fraction of the window, so it is scaled to desktop units
    // before ToScreen.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(state.window, &width, &height);
    const glm::vec2 position =
        ToScreen(glm::vec2(event.x * static_cast<float>(width), event.y * static_cast<float>(height)));
    Input::Post({.kind = kind, .position = position, .finger = found->second});
    if (kind == InputEvent::Kind::PointerUp)
        state.fingers.erase(found);
}

void PostKey(const SDL_KeyboardEvent& event)
{
    const Key key = ToKey(event.keysym.sym);
    if (key == Key::None)
        return;
    Input::Post({.kind = InputEvent::Kind::KeyDown,
                 .key = key,
                 .shift = (event.keysym.mod & KMOD_SHIFT) != 0,
                 .control = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0,
                 .isRepeat = event.repeat != 0});
}

void HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: FitScreenToWindow(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Engine::SetFocused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED: Engine::SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: Engine::SetPaused(false); break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& event)
{
    using enum InputEvent::Kind;
    switch (event.type) {
    case SDL_QUIT: Engine::Quit(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION:
        if (!IsFromFinger(event.motion.which))
            PostPointer(PointerMove, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && !IsFromFinger(event.button.which))
            PostPointer(event.button.state == SDL_PRESSED ? PointerDown : PointerUp, event.button.x, event.button.y);
        break;
    case SDL_MOUSEWHEEL:
        Input::Post({.kind = Wheel, .position = state.pointer, .wheel = {event.wheel.preciseX, event.wheel.preciseY}});
        break;
    case SDL_FINGERDOWN: PostFinger(PointerDown, event.tfinger); break;
    case SDL_FINGERMOTION: PostFinger(PointerMove, event.tfinger); break;
    case SDL_FINGERUP: PostFinger(PointerUp, event.tfinger); break;
    case SDL_KEYDOWN: PostKey(event.key); break;
    case SDL_TEXTINPUT: Input::Post({.kind = Text, .text = event.text.text}); break;
    case SDL_TEXTEDITING: Input::Post({.kind = Composition, .text = event.edit.text}); break;
    case SDL_TEXTEDITING_EXT:
        Input::Post({.kind = Composition, .text = event.editExt.text});
        // The extended event's buffer belongs to whoever receives it, unlike the fixed arrays of
        // the plain text events.
        SDL_free(event.editExt.text);
        break;
    default: break;
    }
}

const FrameHook readInput(FramePhase::Input, [] {
    Window::PollEvents();
    Input::BeginFrame();
});

// Clears what one run leaves behind but keeps the window and the context. The screen goes back to
// 1920 by 1080 only when no window is shown, since a shown one dictates its size.
const ShutdownHook resetWindow([] {
    Input::Reset();
    state.fingers.clear();
    TextInput::Stop();
    state.insets = {};
    state.clipboard.clear();
    if (!state.isShown)
        state.screenSize = State().screenSize;
});

} // namespace

void Window::Open(const Options& options)
{
    Close();
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    CreateWindowAndContext(options, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // With no display to be had, SDL falls back on a driver whose windows nobody can see.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // Gives Fail a reason to print, since SDL itself met no error here. A driver chosen on
        // purpose through the hint or its environment variable is let through.
        SDL_SetError("there is no display");
        Fail("open a window");
    }
    state.isShown = true;
    SDL_SetWindowMinimumSize(state.window, SmallestSide, SmallestSide);
    SDL_GL_SetSwapInterval(options.verticalSync ? 1 : 0);
    SDL_StopTextInput();
    KeepDisplayAwake(false);
    FitScreenToWindow();
}

void Window::KeepDisplayAwake(bool isKeptAwake)
{
    if (isKeptAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Fail calls this halfway through opening, so each part is checked on its own. The context goes
// before the window it was made for, and the exchanges leave null behind for a second call.
void Window::Close()
{
    if (state.context)
        SDL_GL_DeleteContext(std::exchange(state.context, nullptr));
    if (state.window)
        SDL_DestroyWindow(std::exchange(state.window, nullptr));
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.isShown = false;
}

bool Window::IsOpen()
{
    return state.isShown;
}

void Window::PollEvents()
{
    SDL_Event event;
    while (state.isShown && SDL_PollEvent(&event))
        HandleEvent(event);
}

bool Window::IsPressWaiting()
{
    if (!state.isShown)
        return false;
    SDL_PumpEvents();
    // A handful is plenty: the first that counts answers, and what lies beyond waits for the frame.
    constexpr int Looked = 32;
    std::array<SDL_Event, Looked> events;
    // Mirrors the checks made when events are handled, so that a press the input would drop does
    // not count. A repeated key is left out as well, though PostKey does post it.
    const auto isAnswered = [](const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.button == SDL_BUTTON_LEFT && !IsFromFinger(event.button.which);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: return event.tfinger.touchId != SDL_MOUSE_TOUCHID;
        case SDL_KEYDOWN: return event.key.repeat == 0 && ToKey(event.key.keysym.sym) != Key::None;
        default: return false;
        }
    };
    // The ranges leave out mouse and finger motion, so that a flood of moves cannot fill the 32
    // places and hide a press.
    for (const auto [first, last] :
         {std::pair(SDL_KEYDOWN, SDL_KEYDOWN), std::pair(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP),
          std::pair(SDL_FINGERDOWN, SDL_FINGERUP)}) {
        const int count = SDL_PeepEvents(events.data(), Looked, SDL_PEEKEVENT, first, last);
        if (std::any_of(events.begin(), events.begin() + std::max(count, 0), isAnswered))
            return true;
    }
    return false;
}

Window::Letterbox Window::FitScreen(glm::ivec2 windowSize, bool isPortrait)
{
    const glm::ivec2 shape = isPortrait ? glm::ivec2(ShortSide, LongSide) : glm::ivec2(LongSide, ShortSide);
    // Each side is worked out from the other and cut to the window. A 1000 by 1000 window in
    // landscape gives 1777 by 562, cut to 1000 by 562, with its origin at (0, 219). A side is at
    // least 1, even in a window of size zero.
    const glm::ivec2 size(std::clamp(windowSize.y * shape.x / shape.y, 1, std::max(windowSize.x, 1)),
                          std::clamp(windowSize.x * shape.y / shape.x, 1, std::max(windowSize.y, 1)));
    return {(windowSize - size) / 2, size};
}

Window::Letterbox Window::ScreenArea()
{
    return {state.screenOrigin, state.screenSize};
}

void Window::RequireContext()
{
    if (state.context)
        return;
    // The override outranks an environment variable that names a driver. The hint is reset
    // afterwards so that a later Open can find the real display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    CreateWindowAndContext({.width = 1, .height = 1}, SDL_WINDOW_HIDDEN);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

bool Window::HasContext()
{
    return state.context != nullptr;
}

int Window::ContextSerial()
{
    return state.contextSerial;
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(state.window);
}

int Screen::Width()
{
    return state.screenSize.x;
}

int Screen::Height()
{
    return state.screenSize.y;
}

glm::vec2 Screen::Size()
{
    return state.screenSize;
}

void Screen::SetSize(int width, int height)
{
    state.screenSize = {std::max(width, 1), std::max(height, 1)};
}

bool Screen::IsPortrait()
{
    return state.screenSize.y > state.screenSize.x;
}

void Screen::SetPortrait(bool isPortrait)
{
    if (isPortrait == IsPortrait())
        return;
    // Swapped first, because TurnWindow fits the screen by the orientation that this size now
    // gives. With no window the swap is the whole job.
    std::swap(state.screenSize.x, state.screenSize.y);
    if (state.isShown)
        TurnWindow();
}

Screen::Insets Screen::SafeAreaInsets()
{
    return state.insets;
}

void Screen::SetSafeAreaInsets(Insets insets)
{
    state.insets = insets;
}

void TextInput::Start(glm::vec2 bottomLeft, glm::vec2 size)
{
    // A second call while typing only moves the rectangle, for text input is started once. With no
    // window the flag alone is set.
    const bool wasTyping = std::exchange(state.isTyping, true);
    if (!state.isShown)
        return;
    const glm::vec2 corner = bottomLeft + glm::vec2(state.screenOrigin);
    // SDL wants the top-left corner in desktop units. A box 40 pixels high at y 100, in a window
    // of 720 with no bars, has its top at 580, or 290 at a density of 2.
    const float top = static_cast<float>(state.windowPixels.y) - corner.y - size.y;
    const glm::ivec2 position = glm::vec2(corner.x, top) / state.density;
    const glm::ivec2 extent = size / state.density;
    const SDL_Rect area{position.x, position.y, extent.x, extent.y};
    SDL_SetTextInputRect(&area);
    if (!wasTyping)
        SDL_StartTextInput();
}

void TextInput::Stop()
{
    if (std::exchange(state.isTyping, false) && state.isShown)
        SDL_StopTextInput();
}

bool TextInput::IsActive()
{
    return state.isTyping;
}

std::string TextInput::Clipboard()
{
    // The desktop's text replaces the kept copy, and SDL's buffer has to be given back with
    // SDL_free. With no window, the kept copy is the answer.
    if (state.isShown) {
        char* text = SDL_GetClipboardText();
        state.clipboard = text;
        SDL_free(text);
    }
    return state.clipboard;
}

void TextInput::SetClipboard(std::string_view text)
{
    state.clipboard = text;
    if (state.isShown)
        SDL_SetClipboardText(state.clipboard.c_str());
}

} // namespace Orvel
