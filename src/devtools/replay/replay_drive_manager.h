#pragma once

#include "engine/routine/routine.h"
#include "engine/services/platform.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class BlurredCapture;
class CommonPushButton;
class CommonPushButtonGroup;
class InfiniteGridScroll;
class Text;
class TweenAnimation;
} // namespace Orvel

namespace Orvel::Drive {
class GoogleDriveHandler;
}

namespace Orvel::Development::Aging::Replay::GoogleDrive {

/// A record file of the panel's list, with its transfer button, and the button that plays a local one.
class ReplayRecordFileScrollCell final : public InfiniteGridCell {
public:
    std::string FileName() const;
    void SetFileName(std::string_view name);
    Handle<CommonPushButton> Button() const { return button; }
    Handle<Text> ButtonText() const { return buttonText; }
    Handle<Text> FileInfo() const { return fileInfoText; }
    Handle<CommonPushButton> GoPlayerButton() const { return goPlayerButton; }

    /// The busy indicator of a transfer under way.
    bool IsEnableIndicator() const;
    void SetIsEnableIndicator(bool value);

    void OnWake() override;

private:
    Handle<Text> fileNameText;
    Handle<CommonPushButton> button;
    Handle<Text> buttonText;
    Handle<Text> fileInfoText;
    Handle<TweenAnimation> tweener;
    Handle<CommonPushButton> goPlayerButton;
    FIELDS(fileNameText, button, buttonText, fileInfoText, tweener, goPlayerButton)
};

/// The panel that shares replay records through the shared drive: the Upload tab sends the local files up, or opens the
/// replay panel on one; the Download tab lists the drive folder's records and fetches one or all of them.
class ReplayRecordGoogleDriveManager final : public Component {
public:
    NESTED_ENUM(Mode, Upload, Download);

    /// The records' folder inside the shared drive, the key "devtools.drive_replay_folder".
    static std::string GoogleDriveFolderPath();

    /// The one panel, made over every screen the first time. Empty while there is no overlay canvas.
    static Handle<ReplayRecordGoogleDriveManager> Instance();
    static void Open();

    void Show();
    void Close();
    bool IsVisibleUI() const;
    /// Shown, connected, and neither listing nor moving a file.
    bool CanClickButton() const;
    Mode CurrentMode() const { return mode; }
    /// The names in the list of the tab shown.
    std::vector<std::string> ListedNames() const;

    void OnWake() override;

private:
    Handle<Drive::GoogleDriveHandler> Handler() const;
    void OnChangeUploadTab(bool isInteractable);
    void OnChangeDownloadTab(bool isInteractable);
    void SetupUpload();
    void SetupDownload();
    Routine StanbyDownloadFileList();
    void SetCount(int count);
    void OnCreateCell(const Handle<InfiniteGridCell>& created);
    void OnUpdateCell(const Handle<InfiniteGridCell>& updated);
    void OnClickCellButton(const ReplayRecordFileScrollCell& cell);
    void OnCkickAllButton();
    void Upload(const std::string& fileName);
    void Download(const std::string& fileName);
    void UpdateIndicator();
    void SetButtonInteractable(bool isInteractable);
    std::string FileInfoText(const DriveFile& file) const;

    Handle<EngineObject> goRootUI;
    Handle<BlurredCapture> blurredScreen;
    Handle<CommonPushButton> uploadTab;
    Handle<CommonPushButton> downloadTab;
    Handle<CommonPushButtonGroup> tabButtonGroup;
    Handle<InfiniteGridScroll> scrollView;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> allButton;
    Handle<Text> stateText;
    Handle<Text> pathInfoText;
    FIELDS(goRootUI, blurredScreen, uploadTab, downloadTab, tabButtonGroup, scrollView, closeButton, allButton,
           stateText, pathInfoText)

    Mode mode = Mode::Upload;
    std::vector<std::string> uploadFileList;
    std::vector<DriveFile> downloadFileList;
    std::vector<std::string> uploadingFileList;
    std::vector<std::string> downloadingFileList;
    RoutineHandle stanbyDownloadFileListRunner;
    std::vector<Handle<ReplayRecordFileScrollCell>> cells;
};

} // namespace Orvel::Development::Aging::Replay::GoogleDrive
