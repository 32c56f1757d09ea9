#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace Orvel {

/// The desktop window and its GL context. A program that never opens it is headless: it runs all the same, and gets a
/// context with no display the first time that it asks for a picture.
namespace Window {

struct Options {
    std::string title = "Orvel";
    int width = 1280;
    int height = 720;
    bool verticalSync = true;
};

/// Where the screen lies in the window, in pixels from the bottom-left corner. The rest is black.
struct Letterbox {
    glm::ivec2 origin;
    glm::ivec2 size;
};

/// Throws when there is no display or no OpenGL ES 3. Call it before anything is drawn.
void Open(const Options& options);
void Close();
bool IsOpen();
/// While set, the display does not go to sleep.
void KeepDisplayAwake(bool isKeptAwake);

/// Posts what the player did to `Input`, and tells the frame loop of focus, minimising and the wish to quit.
void PollEvents();
/// Whether a press or a release of the mouse's button or of a finger, or a key that is not a repeat, has come from the
/// desktop and waits for the next `PollEvents`: what the player waits to see answered. It takes nothing from the
/// queue, and may be asked in the middle of a frame.
bool IsPressWaiting();

/// The largest area of the screen's shape that fits in the middle of a window.
Letterbox FitScreen(glm::ivec2 windowSize, bool isPortrait);
Letterbox ScreenArea();

/// Makes a context without a display, unless there is a context already.
void RequireContext();
bool HasContext();
/// Changes with every new context, none of which knows the objects of the one before.
int ContextSerial();
void SwapBuffers();

} // namespace Window

} // namespace Orvel
