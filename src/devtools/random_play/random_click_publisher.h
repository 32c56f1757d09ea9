#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {
class Button;
class CommonPushButton;
} // namespace Orvel

namespace Orvel::Development::Aging {

/// Every few seconds, clicks a random usable button of the open views, with no pointer: a plain button straight through
/// its event, a push button through its own press, as a finger presses it; but only one that a finger could reach there
/// and then: one that a tap at its place would go to, not one that a dialog's cover, a view or another control lies
/// over.
class RandomClickPublisher : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    /// Told of each click, as it is logged: the kind ("Click", "ClickDown", "ClickUp" or "ClickCancel") and the button.
    std::function<void(std::string_view, const Component&)> onClicked;

private:
    void Setup();
    Routine RunRandomClick();
    void ClickButton(std::vector<Handle<Button>> clickable);
    Routine ClickPushButton(std::vector<Handle<CommonPushButton>> clickable);
    void Tell(std::string_view kind, const Component& button) const;
    /// Ends the press that it holds, if any, unclicked: its routine is stopped, and a held button would keep every tap
    /// off.
    void LetGo();

    std::vector<Handle<Button>> buttons;
    std::vector<Handle<CommonPushButton>> pushButtons;
    Lifetime disposableCollection;
    RoutineHandle runner;
    Handle<CommonPushButton> holding;
    bool isPlaying = false;
};

} // namespace Orvel::Development::Aging
