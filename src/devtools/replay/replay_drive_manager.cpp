/*
 * Lists replay record files, either those in the local folder or those in a shared drive folder,
 * and moves them between the two. Showing the panel or changing its tab sets the mode and rebuilds
 * one of two file lists, and the scroll view fills its cells from that list by index. A click has
 * to pass CanClickButton, then starts transfers whose names stay in a busy list until the drive's
 * callback takes them out. The busy lists, the listing routine and the drive's state decide
 * together whether buttons respond, and a watch on that condition passes changes on to the cells.
 */
#include "devtools/replay/replay_drive_manager.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/time/date_time.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "devtools/drive/drive_handler.h"
#include "devtools/drive/drive_settings.h"
#include "devtools/replay/replay_manager.h"
#include "devtools/replay/replay_record.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/effects/blurred_capture.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel::Development::Aging::Replay::GoogleDrive {
namespace {

constexpr std::string_view UploadLabel = "Upload";
constexpr std::string_view DownloadLabel = "Download";

// Upload and Download both build their drive path here, so a name leads to the same file in both
// directions: folder "replays" and name "run1" give "replays/run1".
std::string PathOf(std::string_view fileName)
{
    return fmt::format("{}/{}", ReplayRecordGoogleDriveManager::GoogleDriveFolderPath(), fileName);
}

} // namespace

REGISTER_COMPONENT(ReplayRecordFileScrollCell);
REGISTER_COMPONENT(ReplayRecordGoogleDriveManager);

std::string ReplayRecordFileScrollCell::FileName() const
{
    return fileNameText->GetText();
}

void ReplayRecordFileScrollCell::SetFileName(std::string_view name)
{
    fileNameText->SetText(name);
}

// The tweener's own active flag is the state, so there is no second flag that could disagree with
// what is shown.
bool ReplayRecordFileScrollCell::IsEnableIndicator() const
{
    return tweener->IsActiveSelf();
}

void ReplayRecordFileScrollCell::SetIsEnableIndicator(bool value)
{
    // UpdateIndicator calls this on all cells whenever a transfer starts or ends. Without this
    // return, the animation of a file still moving would restart each time.
    if (value == IsEnableIndicator())
        return;
    tweener->SetActive(value);
    if (value)
        tweener->Restart();
    else
        tweener->Pause();
}

void ReplayRecordFileScrollCell::OnWake()
{
    tweener->SetActive(false);
}

std::string ReplayRecordGoogleDriveManager::GoogleDriveFolderPath()
{
    return Drive::Settings::ReplayFolder();
}

Handle<ReplayRecordGoogleDriveManager> ReplayRecordGoogleDriveManager::Instance()
{
    if (const auto panel = ComponentLocator::GetOrNull<ReplayRecordGoogleDriveManager>())
        return panel;
    // Without the overlay objects there is no canvas to put the layout on, so callers get an empty
    // handle and have to test it, as Open does.
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (!overlays)
        return {};
    return Layouts::Create("ReplayRecordGoogleDriveManager", overlays->OverlayCanvas()->GetTransform())
        ->GetComponent<ReplayRecordGoogleDriveManager>();
}

void ReplayRecordGoogleDriveManager::Open()
{
    if (const auto panel = Instance())
        panel->Show();
}

// Looked up at each use instead of being stored, so the result can be empty at one call and set at
// a later one.
Handle<Drive::GoogleDriveHandler> ReplayRecordGoogleDriveManager::Handler() const
{
    return ComponentLocator::GetOrNull<Drive::GoogleDriveHandler>();
}

void ReplayRecordGoogleDriveManager::OnWake()
{
    // Hidden before the subscriptions are made, so their IsVisibleUI checks ignore tab events
    // until Show has run.
    Close();
    scrollView->Initialize();
    closeButton->OnClickUp().Subscribe(this, [this] {
        if (IsVisibleUI())
            Close();
    });
    uploadTab->OnIsInteractableChanged().Subscribe(this, [this](bool isInteractable) {
        if (IsVisibleUI())
            OnChangeUploadTab(isInteractable);
    });
    downloadTab->OnIsInteractableChanged().Subscribe(this, [this](bool isInteractable) {
        if (IsVisibleUI())
            OnChangeDownloadTab(isInteractable);
    });
    scrollView->Settings().OnCellCreated().Subscribe(this, [this](const auto& cell) { OnCreateCell(cell); });
    allButton->OnClickUp().Subscribe(this, [this] {
        if (CanClickButton())
            OnCkickAllButton();
    });
    // A missing handler and one that is not initialized both give false, so the text reads
    // "preparing" in either case.
    Streams::Watch([this] {
        const auto handler = Handler();
        return handler && handler->IsInitialized();
    }).Subscribe(this, [this](bool isInitialized) {
        stateText->SetText(LocalizationText::OwnText(isInitialized ? "GoogleDrive接続完了" : "GoogleDrive接続準備中"));
    });
    // The condition depends on the busy lists, the routine and the drive, which change in many
    // places. Watching the combined result spares each of those places from updating the buttons
    // itself.
    Streams::Watch([this] { return CanClickButton(); }).Subscribe(this, [this](bool canClick) {
        SetButtonInteractable(canClick);
    });
    pathInfoText->SetText(fmt::format("{} : {}\n{} : {}", LocalizationText::OwnText("共有ドライブ"),
                                      Drive::GoogleDriveHandler::TeamDriveName(),
                                      LocalizationText::OwnText("ディレクトリ"), GoogleDriveFolderPath()));
}

void ReplayRecordGoogleDriveManager::Show()
{
    // The capture is taken while the root is still inactive, so the panel is not in its own
    // background. A second Show on an open panel skips it for the same reason.
    if (!goRootUI->IsActiveSelf())
        blurredScreen->Capture();
    goRootUI->SetActive(true);
    if (const auto handler = Handler())
        handler->Initialize();
    // Has to follow the activation of the root, because CanClickButton is false while the panel is
    // hidden.
    SetButtonInteractable(CanClickButton());
    const Handle<CommonPushButton> tab = mode == Mode::Upload ? uploadTab : downloadTab;
    // A tab that is already selected has its list rebuilt directly. Otherwise the selection moves,
    // and the tab's interactable event leads to the setup through OnChangeUploadTab or
    // OnChangeDownloadTab; those events are ignored while the root is inactive.
    if (tabButtonGroup->SelectButton() == tab) {
        if (mode == Mode::Upload)
            SetupUpload();
        else
            SetupDownload();
    } else {
        tabButtonGroup->UpdateSelectButton(tab);
    }
}

// Only hides the root. The mode stays, so the next Show returns to the same tab, and names stay in
// the busy lists until the drive answers.
void ReplayRecordGoogleDriveManager::Close()
{
    goRootUI->SetActive(false);
}

bool ReplayRecordGoogleDriveManager::IsVisibleUI() const
{
    return goRootUI->IsActiveSelf();
}

// Either busy list blocks both directions. If the all button starts three downloads, the list
// shrinks 3, 2, 1, 0 as the callbacks arrive, and clicks are accepted again only at 0.
bool ReplayRecordGoogleDriveManager::CanClickButton() const
{
    const auto handler = Handler();
    return IsVisibleUI() && handler && handler->IsInitialized() && !stanbyDownloadFileListRunner.IsRunning() &&
           uploadingFileList.empty() && downloadingFileList.empty();
}

std::vector<std::string> ReplayRecordGoogleDriveManager::ListedNames() const
{
    if (mode == Mode::Upload)
        return uploadFileList;
    return Select(downloadFileList, &DriveFile::name);
}

void ReplayRecordGoogleDriveManager::OnChangeUploadTab(bool isInteractable)
{
    // The tab that is selected is the one that cannot be pressed.
    if (isInteractable)
        return;
    // Set before the setup, because the cells bound there read the mode to choose their list.
    mode = Mode::Upload;
    SetupUpload();
}

void ReplayRecordGoogleDriveManager::OnChangeDownloadTab(bool isInteractable)
{
    if (isInteractable)
        return;
    mode = Mode::Download;
    SetupDownload();
}

// The cells fetch their content by index through OnUpdateCell, so the list of the current mode
// must be filled before this is called.
void ReplayRecordGoogleDriveManager::SetCount(int count)
{
    scrollView->BindCells(count, [this](InfiniteGridCell& cell) { OnUpdateCell(&cell); });
    scrollView->Refresh(true);
}

void ReplayRecordGoogleDriveManager::SetupUpload()
{
    // A listing still waiting from the Download tab would otherwise go on to bind the drive's
    // files and show the all button on the Upload tab.
    stanbyDownloadFileListRunner.Stop();
    stanbyDownloadFileListRunner = {};
    // GetRecordFiles returns names without the extension. It is put back so that the uploaded file
    // passes the extension filter of the Download tab.
    uploadFileList = Select(ReplayRecordFileUtility::GetRecordFiles(), [](const std::string& name) {
        return name + std::string(ReplayRecordFileUtility::FileExtension);
    });
    SetCount(Count(uploadFileList));
    allButton->SetActive(false);
}

void ReplayRecordGoogleDriveManager::SetupDownload()
{
    // The earlier listing is stopped first, so two routines never fill downloadFileList at once.
    stanbyDownloadFileListRunner.Stop();
    stanbyDownloadFileListRunner = StartRoutine(StanbyDownloadFileList());
}

Routine ReplayRecordGoogleDriveManager::StanbyDownloadFileList()
{
    using State = Drive::GoogleDriveHandler::InitializeState;
    // Emptied before any waiting, so each early exit below leaves an empty list instead of the
    // cells of the last listing.
    downloadFileList.clear();
    SetCount(0);
    const auto handler = Handler();
    if (!handler)
        co_return;
    // The tab asks again for a drive that could not be reached, and stops waiting when it cannot be reached now either.
    handler->Initialize();
    // The handler can disappear while the routine waits, so the condition also ends on an empty
    // handle, and the next line tests it again before use.
    co_await WaitUntil([handler] { return !handler || handler->CurrentInitializeState() != State::During; });
    if (!handler || !handler->IsInitialized())
        co_return;
    downloadFileList = Where(handler->GetFilesInFolder(GoogleDriveFolderPath()), [](const DriveFile& file) {
        return std::filesystem::path(file.name).extension() == ReplayRecordFileUtility::FileExtension;
    });
    SetCount(Count(downloadFileList));
    allButton->SetActive(true);
}

void ReplayRecordGoogleDriveManager::OnCreateCell(const Handle<InfiniteGridCell>& created)
{
    const auto cell = created ? created->GetComponent<ReplayRecordFileScrollCell>() : nullptr;
    if (!cell)
        return;
    // Kept so that UpdateIndicator and SetButtonInteractable can reach the created cells without
    // binding the list again.
    cells.push_back(cell);
    // Subscribed once per cell, while the cell may show different files over time. The name is
    // therefore read from the cell at the click, not captured here.
    cell->Button()->OnClickUp().Subscribe(this, [this, cell] {
        if (CanClickButton())
            OnClickCellButton(*cell);
    });
    cell->GoPlayerButton()->OnClickUp().Subscribe(this, [this, cell] {
        if (!CanClickButton())
            return;
        // The replay panel hears the message once it exists.
        ReplayManager::Instance();
        // The name still has its extension here; ReplayManager::ShowPlayer cuts it down to the
        // form its dropdown lists.
        Broker::Publish(GoPlayer{cell->FileName()});
    });
}

void ReplayRecordGoogleDriveManager::OnUpdateCell(const Handle<InfiniteGridCell>& updated)
{
    const auto cell = updated ? updated->GetComponent<ReplayRecordFileScrollCell>() : nullptr;
    if (!cell)
        return;
    const bool canClick = CanClickButton();
    cell->Button()->SetInteractable(canClick);
    if (mode == Mode::Upload) {
        // With three files, indexes 0 to 2 are filled, while index 3 returns here and leaves the
        // cell's texts as they were.
        if (!IsInRange(uploadFileList, cell->Index()))
            return;
        const std::string& name = uploadFileList[cell->Index()];
        cell->SetFileName(name);
        cell->ButtonText()->SetText(UploadLabel);
        // Set in both directions, because a reused cell may still show the indicator of the file
        // it held before.
        cell->SetIsEnableIndicator(Orvel::Contains(uploadingFileList, name));
        cell->FileInfo()->SetText("");
        cell->GoPlayerButton()->SetActive(true);
        cell->GoPlayerButton()->SetInteractable(canClick);
    } else {
        if (!IsInRange(downloadFileList, cell->Index()))
            return;
        const DriveFile& file = downloadFileList[cell->Index()];
        cell->SetFileName(file.name);
        cell->ButtonText()->SetText(DownloadLabel);
        cell->SetIsEnableIndicator(Orvel::Contains(downloadingFileList, file.name));
        cell->FileInfo()->SetText(FileInfoText(file));
        // The player loads from the local folder, so entries of the drive list have no play
        // button.
        cell->GoPlayerButton()->SetActive(false);
    }
}

// Gives a date for files changed before today, a time for later ones, then the user. A time that
// cannot be parsed leaves the user alone.
std::string ReplayRecordGoogleDriveManager::FileInfoText(const DriveFile& file) const
{
    std::string time;
    if (const auto modified = DateTimeOffset::TryParse(file.modifiedTime)) {
        // Moved to local time before the days are compared: at an offset of +9 hours, 23:30 UTC
        // yesterday is 08:30 today and shows as "08:30 ".
        const DateTime local = modified->UtcDateTime() + DateTimeUtils::CurrentLocalOffset();
        time = local.Date() < DateTime::Today() ? local.ToString("yyyy/MM/dd ") : local.ToString("HH:mm ");
    }
    return time + file.lastModifyingUser;
}

void ReplayRecordGoogleDriveManager::OnClickCellButton(const ReplayRecordFileScrollCell& cell)
{
    if (mode == Mode::Upload)
        Upload(cell.FileName());
    else
        Download(cell.FileName());
}

void ReplayRecordGoogleDriveManager::OnCkickAllButton()
{
    if (mode != Mode::Download)
        return;
    // Loops over a copy, so a change to downloadFileList during the calls cannot invalidate the
    // loop. The click check is made once before it, since the first Download already makes
    // CanClickButton false.
    for (const DriveFile& file : std::vector(downloadFileList))
        Download(file.name);
}

void ReplayRecordGoogleDriveManager::Upload(const std::string& fileName)
{
    std::vector<uint8_t> bytes = ReplayRecordFileUtility::LoadToByte(fileName);
    // A file that went away since it was listed reads empty, and would wipe the team's copy.
    if (bytes.empty()) {
        LogWarning("{} was not uploaded: it could not be read.", fileName);
        return;
    }
    // Marked busy only after the read succeeded; a name added before the return above would never
    // be removed and would keep the buttons disabled.
    uploadingFileList.push_back(fileName);
    UpdateIndicator();
    // Relies on the caller's CanClickButton check for a handler. The callback holds a handle to
    // the panel and tests it, because the answer can come after the panel is gone.
    Handler()->UploadFile(PathOf(fileName), std::move(bytes),
                          [self = Handle<ReplayRecordGoogleDriveManager>(this), fileName](bool) {
                              if (!self)
                                  return;
                              // Done whatever the result, since a name left behind after a failure
                              // would block further clicks.
                              std::erase(self->uploadingFileList, fileName);
                              self->UpdateIndicator();
                          });
}

void ReplayRecordGoogleDriveManager::Download(const std::string& fileName)
{
    // Added before the request, so the callback finds the name to remove even if it runs at once.
    downloadingFileList.push_back(fileName);
    UpdateIndicator();
    Handler()->DownloadFile(PathOf(fileName), [self = Handle<ReplayRecordGoogleDriveManager>(this),
                                               fileName](bool isSuccess, const std::optional<std::string>& content) {
        if (!self)
            return;
        std::erase(self->downloadingFileList, fileName);
        self->UpdateIndicator();
        // A failed download writes nothing and leaves a local file of that name untouched; a
        // successful one replaces it.
        if (isSuccess && content)
            ReplayRecordFileUtility::Save(fileName, std::vector<uint8_t>(content->begin(), content->end()));
    });
}

void ReplayRecordGoogleDriveManager::UpdateIndicator()
{
    // Only the list of the shown direction is used, since the cells hold the names of that tab.
    const auto& transfers = mode == Mode::Download ? downloadingFileList : uploadingFileList;
    // Handles of destroyed cells are dropped first, because the loop uses each one without a test.
    std::erase_if(cells, [](const auto& cell) { return !cell; });
    for (const Handle<ReplayRecordFileScrollCell>& cell : cells)
        cell->SetIsEnableIndicator(Orvel::Contains(transfers, cell->FileName()));
}

void ReplayRecordGoogleDriveManager::SetButtonInteractable(bool isInteractable)
{
    allButton->SetInteractable(isInteractable);
    std::erase_if(cells, [](const auto& cell) { return !cell; });
    for (const Handle<ReplayRecordFileScrollCell>& cell : cells) {
        cell->Button()->SetInteractable(isInteractable);
        cell->GoPlayerButton()->SetInteractable(isInteractable);
    }
}

} // namespace Orvel::Development::Aging::Replay::GoogleDrive
