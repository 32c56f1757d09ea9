#pragma once

#include "engine/scene/lifetime.h"

#include <functional>

namespace Orvel {

/// The steps of a frame, in order. Objects marked for destruction go after the last.
enum class FramePhase {
    /// The window's events come in.
    Input,
    /// Presses and drags reach their handlers.
    Pointer,
    /// What finished in the background reports back: transfers, workers, scene loads.
    Loading,
    /// Components' `OnStart` and `OnUpdate`, then the hooks.
    Update,
    /// Timers, intervals and per-frame watches.
    Timers,
    Tweens,
    Routines,
    /// Timelines and animation.
    Animation,
    InverseKinematics,
    /// Components' `OnLateUpdate`, then the hooks.
    LateUpdate,
    /// What follows the final pose: aiming and springs.
    Constraints,
    Cameras,
    /// Rows, columns and grids settle before they are drawn.
    Layout,
    Render,
    EndOfFrame,
};

/// Calls `callback` in that phase of every frame. Callbacks of one phase run in the order added.
Subscription EveryFrame(Owner owner, FramePhase phase, std::function<void()> callback);

/// Plugs a layer into the frame for as long as this lives, across restarts: `const FrameHook hook(phase, &Draw);`
class FrameHook {
public:
    FrameHook(FramePhase phase, std::function<void()> callback);

private:
    Lifetime lifetime;
};

/// Lets a file reset its static state when the engine shuts down, after every object has been destroyed:
/// `const ShutdownHook reset([] { cache.clear(); });`
class ShutdownHook {
public:
    explicit ShutdownHook(std::function<void()> callback);

private:
    Lifetime lifetime;
};

enum class AppEvent { Paused, Resumed, FocusLost, FocusGained, Quitting };

/// Hears of the application's state, after the components have, for as long as this lives.
class AppEventHook {
public:
    explicit AppEventHook(std::function<void(AppEvent)> callback);

private:
    Lifetime lifetime;
};

/// The frame loop. It needs no setting up, and no window.
namespace Engine {

/// Runs one frame that lasted `realSeconds`.
void Step(double realSeconds);
/// Runs frames by the real clock, sleeping between them, until `Quit`. Then tells everyone that it is quitting.
void Run();

/// Ends `Run` after this frame.
void Quit();
bool IsQuitRequested();

/// The window reports these. Frames go on regardless.
void SetPaused(bool paused);
bool IsPaused();
void SetFocused(bool focused);
bool IsFocused();

/// Destroys every object, drops what `Forever` owns, runs the shutdown hooks and resets the clocks. The engine is then
/// as new.
void Shutdown();

} // namespace Engine

} // namespace Orvel
