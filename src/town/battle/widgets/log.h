#pragma once

#include "common/battle_log/log_line.h"
#include "engine/scene/component.h"

namespace Orvel {

class Canvas;
class CommonPushButton;
class TweenAnimation;

class DetailLogList;
class SimpleLogList;

namespace Battle {

/// The running commentary of a replay: its latest lines, and a window with all of them that the player can open.
class Log final : public Component {
public:
    void Initialize();
    void Push(const LogLine& line);
    void Clear();

    /// Opens or closes the window.
    void Refresh(bool isOpen);
    void OnClickLogButton() { Refresh(!isWindowOpen); }
    bool IsOpen() const { return isWindowOpen; }
    void SetIsOpen(bool value) { isWindowOpen = value; }
    bool IsPlayingAnimation() const;

private:
    void ShowButton();
    void OnRewound();

    Handle<CommonPushButton> openButton;
    Handle<CommonPushButton> closeButton;
    Handle<DetailLogList> detailLogList;
    OptionalHandle<SimpleLogList> simpleLogList;
    /// Forwards they open the window, and backwards they close it.
    std::vector<Handle<TweenAnimation>> logAnimations;
    /// The toast to show instead of an empty window. With none, that opens too.
    std::string nonLogLocalizationKey;
    FIELDS(openButton, closeButton, detailLogList, simpleLogList, logAnimations, nonLogLocalizationKey)

    Handle<Canvas> canvas;
    bool isWindowOpen = false;
};

/// A single button for both opening and closing a log.
class LogButton final : public Component {
public:
    Handle<CommonPushButton> Button() const { return button; }
    void ChangeIcon(bool isOpen);

private:
    Handle<CommonPushButton> button;
    Handle<EngineObject> openIcon;
    Handle<EngineObject> closeIcon;
    FIELDS(button, openIcon, closeIcon)
};

} // namespace Battle
} // namespace Orvel
