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
/// several that are shown, it is the one in front. A list's cell is named by the list's target and the index of the
/// item that it shows, "gridScroll[3]", and a node in it by a path after that, "gridScroll[3].receiveButton".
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
    /// Taps where nothing but a backdrop takes the press, as a person does to leave a balloon, a list or a field.
    UiDriver& TapEmptySpace();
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
    /// A point where the front graphic fills the screen, or where there is none. Throws when there is no such point.
    Vector2 EmptySpace() const;

    UiDriver& Screenshot(const std::filesystem::path& file);

protected:
    /// It need not move the clock on.
    virtual void StepFrame();
    /// Before each input event is posted.
    virtual void OnInput() {}
    /// After each whole gesture or key.
    virtual void OnActed() {}

private:
    UiDriver& Acted();
};

/// A driver whose gestures give back the driver itself as a `Self`, so that a chain can go on with what only it has.
template <class Self>
class DriverOf : public UiDriver {
public:
    Self& Step(int frames = 1) { return Again(UiDriver::Step(frames)); }
    Self& Advance(double seconds) { return Again(UiDriver::Advance(seconds)); }
    Self& Until(const std::function<bool()>& condition, std::string_view what, double limitSeconds = 30)
    {
        return Again(UiDriver::Until(condition, what, limitSeconds));
    }
    Self& Tap(std::string_view target) { return Again(UiDriver::Tap(target)); }
    Self& TapAt(Vector2 screenPoint) { return Again(UiDriver::TapAt(screenPoint)); }
    Self& TapEmptySpace() { return Again(UiDriver::TapEmptySpace()); }
    Self& Hold(std::string_view target, double seconds) { return Again(UiDriver::Hold(target, seconds)); }
    Self& Drag(std::string_view target, Vector2 distance, double seconds = 0.3)
    {
        return Again(UiDriver::Drag(target, distance, seconds));
    }
    Self& Wheel(std::string_view target, float notches) { return Again(UiDriver::Wheel(target, notches)); }
    Self& Type(std::string_view target, std::string_view text) { return Again(UiDriver::Type(target, text)); }
    Self& Back() { return Again(UiDriver::Back()); }
    Self& Press(Vector2 screenPoint) { return Again(UiDriver::Press(screenPoint)); }
    Self& MoveTo(Vector2 screenPoint) { return Again(UiDriver::MoveTo(screenPoint)); }
    Self& Release() { return Again(UiDriver::Release()); }
    Self& Send(const InputEvent& event) { return Again(UiDriver::Send(event)); }
    Self& Screenshot(const std::filesystem::path& file) { return Again(UiDriver::Screenshot(file)); }

private:
    Self& Again(UiDriver&) { return static_cast<Self&>(*this); }
};

} // namespace Orvel
