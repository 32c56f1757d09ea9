#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Orvel {

/// The keys that mean something to the client. `Escape` is the back key. Typed characters arrive as text, not as keys.
enum class Key { None, Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, A, C, V, X, F12 };

/// One thing that the player did. Positions are screen pixels from the bottom-left corner.
struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        /// `wheel` notches, positive to the right and away from the player.
        Wheel,
        /// Comes again for as long as the key is held, with `isRepeat`.
        KeyDown,
        /// `text` was typed, or committed by the input method.
        Text,
        /// `text` is what the input method has composed so far. It is empty when the composition ends.
        Composition,
    };

    Kind kind;
    glm::vec2 position{0, 0};
    glm::vec2 wheel{0, 0};
    Key key = Key::None;
    bool shift = false;
    bool control = false;
    bool isRepeat = false;
    std::string text;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The pointer while its button is held, and on the frame of its release.
struct Touch {
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 deltaPosition;
};

/// What the player is doing this frame. The mouse stands for the one finger.
namespace Input {

/// Queues an event for the next frame. The window posts the real ones here, and anything else may post its own.
void Post(InputEvent event);

/// Takes in the queued events, as far as the first press or release: each of those gets a frame to itself, and
/// `PointerPosition` is then where it happened.
void BeginFrame();

/// This frame's events, in order.
std::span<const InputEvent> Events();

glm::vec2 PointerPosition();
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
std::optional<Touch> FirstTouch();
glm::vec2 WheelDelta();

/// Repeats do not count.
bool WasKeyPressed(Key key);

/// Forgets every event and lets go of the pointer.
void Reset();

} // namespace Input

/// The keyboard as a source of text, and the clipboard. With no window they keep their state to themselves.
namespace TextInput {

/// Turns on text events. The input method puts its candidates beside the given screen area; call again to move them.
void Start(glm::vec2 bottomLeft, glm::vec2 size);
void Stop();
bool IsActive();

std::string Clipboard();
void SetClipboard(std::string_view text);

} // namespace TextInput

} // namespace Orvel
