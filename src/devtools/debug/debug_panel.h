#pragma once

#include "engine/scene/component.h"

#include <array>
#include <string_view>

namespace Orvel {
class Button;
class CommonPushButton;
class Dropdown;
class Slider;
class Text;
class Toggle;
} // namespace Orvel

namespace Orvel::Development::DebugMenu {

/// The menu of the debug windows, which floats above every screen. There is one at a time.
class DebugPanel final : public Component {
public:
    static Handle<DebugPanel> Instance() { return instance; }

    void OnWake() override;
    void OnDestroy() override;

    void OnClickOpen();
    void OnClickClose();
    /// Opens the list of developer views.
    void OpenShortcuts();
    /// Shows a page of the debug book by its name.
    void ShowPage(std::string_view pageName);

private:
    Handle<EngineObject> menu;
    Handle<Button> buttonOpen;
    Handle<Button> buttonClose;
    Handle<Button> shortcutsButton;
    Handle<Button> hideButton;
    FIELDS(menu, buttonOpen, buttonClose, shortcutsButton, hideButton)

    static inline Handle<DebugPanel> instance;
};

/// Chooses one of the master data's sub-unit avatars, written "id_name".
class DebugAvatarSelector final : public Component {
public:
    void OnWake() override;
    /// The chosen avatar's id, as text.
    std::string Current() const;

private:
    Handle<Dropdown> dropDown;
    FIELDS(dropDown)
};

/// The global time scale, from 0 to 3.
class DebugTimeScaleSlider final : public Component {
public:
    void OnWake() override;
    void OnValueChanged(float value);
    void OnClickClose();

private:
    Handle<Slider> timeScaleSlider;
    Handle<Text> timeScaleValue;
    Handle<Button> closeButton;
    FIELDS(timeScaleSlider, timeScaleValue, closeButton)
};

/// The report button: it closes the menu, takes the screen as it stands and opens the report with it.
class DebugScreenShot final : public Component {
public:
    static constexpr std::string_view MimeType = "image/png";

    void OnWake() override;
    void TakeAndReport();

private:
    Handle<Button> reportButton;
    FIELDS(reportButton)
};

/// The input replay's entries: recording on and off, the replay panel in each of its modes, and the records shared
/// through the drive.
class DebugReplayWindow final : public Component {
public:
    void OnWake() override;

private:
    Handle<Toggle> recordToggle;
    Handle<Button> playerButton;
    Handle<Button> saveRecordingButton;
    Handle<Button> deleteRecordButton;
    Handle<Button> driveButton;
    FIELDS(recordToggle, playerButton, saveRecordingButton, deleteRecordButton, driveButton)
};

/// Play without a player: clicks at random on the open views for as long as its switch is on, and the live result of
/// a made-up event battle, opened from the event result fixture that the list beside it chooses: a raid won or lost,
/// a ranking event won, an area event or a guild event.
class DebugPlayWindow final : public Component {
public:
    /// The list's fixtures, in its order.
    static constexpr std::array<std::string_view, 5> Fixtures{"Raid won", "Raid lost", "Ranking event won",
                                                              "Area event", "Guild event"};

    void OnWake() override;

private:
    void OpenEventResult();

    Handle<Toggle> randomClickToggle;
    Handle<Dropdown> fixtureDropdown;
    Handle<Button> eventResultButton;
    FIELDS(randomClickToggle, fixtureDropdown, eventResultButton)
};

/// The artists' development copies: while its switch is on, the avatar chosen above and every motion, stage, accessory
/// and music come from their "_develop" folders, and the line beside it shows what the avatar's costume path becomes.
class DebugDevelopmentCopies final : public Component {
public:
    void OnWake() override;

private:
    void Apply(bool isOn);

    Handle<Toggle> developmentToggle;
    Handle<Text> pathText;
    FIELDS(developmentToggle, pathText)
};

/// Brings the hidden debug overlays back once the application has been out of focus for 10 s or more.
class DebugUIRedisplayObserver final : public Component {
public:
    static constexpr double SecondsRequiredToRedisplay = 10.0;

    /// Shows or hides the panel and the frame-rate meter, each only if it exists.
    static void SetVisible(bool visible);
    void HideDebugUI();

    void OnWake() override;
    void OnAppFocus(bool focused) override;

private:
    double timer = 0;
};

} // namespace Orvel::Development::DebugMenu
