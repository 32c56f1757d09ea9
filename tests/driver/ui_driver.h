#pragma once

#include "engine/scene/engine_object.h"

#include <filesystem>
#include <stdexcept>

namespace Orvel {

struct InputEvent;

/// What a person could not have done: the thing is not on the screen, or something covers it.
class DriverError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Works the screen as a person would, through real input events and real hit testing, on a virtual clock.
///
/// A target is a node's id, a path of ids with dots between ("dialog.okButton"), or else a text on the screen. Of
/// several that are shown, it is the one in front.
class UiDriver {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    virtual ~UiDriver() = default;

    UiDriver& Step(int frames = 1);
    UiDriver& Advance(double seconds);
    /// Throws when the condition has not come true in that much virtual time.
    UiDriver& Until(const std::function<bool()>& condition, std::string_view what, double limitSeconds = 30);

    /// Empty when nothing of the kind is shown.
    Handle<EngineObject> FindOrNull(std::string_view target) const;
    Handle<EngineObject> Find(std::string_view target) const;
    template <class T>
    Handle<T> Find(std::string_view target) const
    {
        return Find(target)->GetComponentInChildren<T>();
    }

    /// Whether any text on the screen contains this.
    bool Shows(std::string_view text) const;
    /// Back to front.
    std::vector<std::string> VisibleTexts() const;
    std::string TextOf(std::string_view target) const;

    UiDriver& Tap(std::string_view target) { return Hold(target, 0); }
    UiDriver& TapAt(Vector2 screenPoint);
    UiDriver& Hold(std::string_view target, double seconds);
    /// By that many screen pixels, upward positive.
    UiDriver& Drag(std::string_view target, Vector2 distance, double seconds = 0.3);
    UiDriver& Wheel(std::string_view target, float notches);
    /// Taps a text field, and types over whatever it held.
    UiDriver& Type(std::string_view target, std::string_view text);
    UiDriver& Back();

    /// The steps of a gesture, for those that the calls above cannot make.
    UiDriver& Press(Vector2 screenPoint);
    UiDriver& MoveTo(Vector2 screenPoint);
    UiDriver& Release();
    UiDriver& Send(const InputEvent& event);

    /// The middle of the target. Throws when a press there would not reach it.
    Vector2 PointOn(std::string_view target) const;

    UiDriver& Screenshot(const std::filesystem::path& file);

protected:
    /// It need not move the clock on.
    virtual void StepFrame();
    /// After each whole gesture or key.
    virtual void OnActed() {}

private:
    UiDriver& Acted();
};

} // namespace Orvel
