#pragma once

#include "devtools/replay/replay_recorder.h"
#include "engine/tween/tween.h"

namespace Orvel {
class BlurredCapture;
class Button;
class CommonPushButton;
class Dropdown;
class InputField;
class Text;
class Toggle;
} // namespace Orvel

namespace Orvel::Development::Aging {

/// Opens the replay panel in its player on a record file.
struct GoPlayer {
    std::string FileName;
};

} // namespace Orvel::Development::Aging

namespace Orvel::Development::Aging::Replay {

/// The panel of the input replay: plays a record file once or again and again, saves the last recording or a copy under
/// another name or memo, and deletes a file while its button is held for three seconds.
class ReplayManager : public Component {
public:
    NESTED_ENUM(Mode, Player, Recording, DeleteFile);

    static constexpr double DeleteHoldSeconds = 3;
    static constexpr float MessageFadeSeconds = 3;

    /// The one panel, made over every screen the first time; it hears `GoPlayer` from then on, open or closed. Empty
    /// while there is no overlay canvas. A menu opens it with `Open(mode)`.
    static Handle<ReplayManager> Instance();
    static void Open(Mode mode);

    void Show(Mode mode);
    void Close();
    bool IsVisibleUI() const;
    Handle<Replay::ReplayRecorder> ReplayRecorder() const { return replayRecorder; }
    Handle<Replay::ReplayPlayer> ReplayPlayer() const { return replayPlayer; }
    Mode CurrentMode() const { return mode; }
    const Ref<Replay::ReplayRecord>& Record() const { return replayRecord; }

    void OnWake() override;

private:
    void SetupButton();
    void SetupFileSelectDropdown();
    void OnValueChangedFileSelectDropdown();
    void Load();
    void Save();
    void Play();
    void Stop();
    void DeleteFile();
    void DisposeDeleteTimer() { deleteTimer.Dispose(); }
    void ShowPlayer(std::string_view fileName);
    void ShowMessage(std::string_view text);
    void SelectCurrentFile();

    Handle<EngineObject> goRootUI;
    Handle<BlurredCapture> blurredScreen;
    Handle<EngineObject> goPlayParts;
    Handle<EngineObject> goSaveParts;
    Handle<EngineObject> goDeleteParts;
    Handle<Text> title;
    Handle<Button> closeButton;
    Handle<InputField> fileNameInputField;
    Handle<Text> startViewName;
    Handle<InputField> memoInputField;
    Handle<Button> saveButton;
    Handle<Button> playButton;
    Handle<Button> stopButton;
    Handle<Dropdown> fileSelectDropdown;
    Handle<Toggle> repeatToggle;
    Handle<Text> message;
    Handle<CommonPushButton> deleteButton;
    FIELDS(goRootUI, blurredScreen, goPlayParts, goSaveParts, goDeleteParts, title, closeButton, fileNameInputField,
           startViewName, memoInputField, saveButton, playButton, stopButton, fileSelectDropdown, repeatToggle, message,
           deleteButton)

    Handle<Replay::ReplayPlayer> replayPlayer;
    Handle<Replay::ReplayRecorder> replayRecorder;
    Ref<Replay::ReplayRecord> replayRecord;
    std::string currentSelectFile;
    std::optional<Tween> messageTweener;
    Mode mode = Mode::Player;
    Subscription deleteTimer;
    std::vector<std::string> fileList;
};

} // namespace Orvel::Development::Aging::Replay
