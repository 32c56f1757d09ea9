/*
 * Runs the panel that plays, saves or deletes input replay records, with the mode deciding which
 * parts are shown. A choice in the dropdown becomes currentSelectFile, and Load then fills the
 * name and memo fields and, in Player mode, replayRecord, which playing and saving need. In
 * Recording mode the record comes from the recorder instead. OnWake makes the subscriptions,
 * including the one for GoPlayer, so the panel has to exist before that message is published.
 */
#include "devtools/replay/replay_manager.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/layout/layouts.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "view/effects/blurred_capture.h"
#include "view/overlays/overlay_objects.h"

namespace Orvel::Development::Aging::Replay {
namespace {

// Turns "folder/run1.txt" into "run1", the form in which GetRecordFiles lists names and the
// dropdown shows them.
std::string NameWithoutDirectoryAndExtension(std::string_view fileName)
{
    return std::filesystem::path(std::string(fileName)).stem().string();
}

} // namespace

Handle<ReplayManager> ReplayManager::Instance()
{
    if (const auto panel = ComponentLocator::GetOrNull<ReplayManager>())
        return panel;
    const auto overlays = ComponentLocator::GetOrNull<CommonOverlayObjects>();
    if (!overlays)
        return {};
    return Layouts::Create("ReplayManager", overlays->OverlayCanvas()->GetTransform())->GetComponent<ReplayManager>();
}

void ReplayManager::Open(Mode mode)
{
    if (const Handle<ReplayManager> panel = Instance())
        panel->Show(mode);
}

void ReplayManager::OnWake()
{
    // Both are used without a null test from here on, so player and recorder have to exist before
    // this panel wakes.
    replayPlayer = ComponentLocator::Get<Replay::ReplayPlayer>();
    replayRecorder = ComponentLocator::Get<Replay::ReplayRecorder>();

    replayPlayer->OnFinished().Subscribe(this, [this] {
        SetupButton();
        ShowMessage("リプレイ終了");
    });
    closeButton->OnClick().Subscribe(this, [this] { Close(); });
    fileNameInputField->OnValueChanged().Subscribe(
        this, [this](const std::string& text) { saveButton->SetInteractable(!text.empty()); });
    // The save, play and stop handlers test the record at the click, because a change of mode or
    // file can clear it; Save would dereference null.
    saveButton->OnClick().Subscribe(this, [this] {
        if (replayRecord)
            Save();
    });
    playButton->OnClick().Subscribe(this, [this] {
        if (replayRecord)
            Play();
    });
    stopButton->OnClick().Subscribe(this, [this] {
        if (replayRecord)
            Stop();
    });
    fileSelectDropdown->OnValueChanged().Subscribe(this, [this] { OnValueChangedFileSelectDropdown(); });
    repeatToggle->OnValueChanged().Subscribe(this, [this](bool isOn) { replayPlayer->IsRepeat = isOn; });
    // Pressing starts the timer, and release or cancel disposes it: letting go after 2.9 of the 3
    // seconds deletes nothing. An earlier timer is dropped first, so two cannot run together.
    deleteButton->OnClickDown().Subscribe(this, [this] {
        if (currentSelectFile.empty())
            return;
        DisposeDeleteTimer();
        deleteTimer = RunAfter(this, DeleteHoldSeconds, [this] { DeleteFile(); });
    });
    deleteButton->OnClickUp().Subscribe(this, [this] { DisposeDeleteTimer(); });
    deleteButton->OnClickCancel().Subscribe(this, [this] { DisposeDeleteTimer(); });
    Broker::Receive<GoPlayer>().Subscribe(this, [this](const GoPlayer& go) { ShowPlayer(go.FileName); });

    message->SetText("");
    Close();
    // currentSelectFile is still empty here, so this loads something only if the dropdown starts
    // with a caption.
    OnValueChangedFileSelectDropdown();
}

void ReplayManager::Show(Mode shown)
{
    if (!goRootUI->IsActiveSelf())
        blurredScreen->Capture();
    goRootUI->SetActive(true);
    mode = shown;
    if (mode == Mode::DeleteFile) {
        title->SetText(LocalizationText::OwnText("ファイル削除"));
        // Cleared before the dropdown is set up below, so the list starts on its empty entry and
        // the delete button does nothing until a file is chosen.
        currentSelectFile.clear();
        replayRecord = nullptr;
    } else if (mode == Mode::Recording) {
        title->SetText(LocalizationText::OwnText("レコーディング"));
        fileNameInputField->SetText("");
        memoInputField->SetText("");
        currentSelectFile.clear();
        // Dereferenced on the next step, so the recorder must already hold a record when this mode
        // is shown.
        replayRecord = replayRecorder->ReplayRecord();
        startViewName->SetText(replayRecord->StartViewName);
    } else {
        // The selection and the record are kept, so a recording just shown in Recording mode can
        // be played without choosing a file.
        title->SetText(LocalizationText::OwnText("リプレイ機能"));
    }
    goPlayParts->SetActive(mode == Mode::Player);
    goSaveParts->SetActive(mode != Mode::DeleteFile);
    goDeleteParts->SetActive(mode == Mode::DeleteFile);
    repeatToggle->SetActive(mode == Mode::Player);
    // Comes after the mode, record and name field are set, since it reads all three.
    SetupButton();
    SetupFileSelectDropdown();
}

void ReplayManager::Close()
{
    goRootUI->SetActive(false);
}

bool ReplayManager::IsVisibleUI() const
{
    return goRootUI->IsActiveSelf();
}

// In Player mode exactly one of play and stop is active, depending on whether a replay runs; in
// the other modes neither is.
void ReplayManager::SetupButton()
{
    saveButton->SetInteractable(!fileNameInputField->GetText().empty());
    playButton->SetInteractable(bool(replayRecord));
    const bool isPlayer = mode == Mode::Player;
    playButton->SetActive(isPlayer && !replayPlayer->IsPlaying());
    stopButton->SetActive(isPlayer && replayPlayer->IsPlaying());
}

void ReplayManager::SetupFileSelectDropdown()
{
    // The leading empty entry stands for no file. Files "a" and "b" give the options "", "a", "b",
    // so "b" has index 2.
    fileList = {""};
    std::ranges::copy(ReplayRecordFileUtility::GetRecordFiles(), std::back_inserter(fileList));
    fileSelectDropdown->SetOptions(fileList);
    // With no file chosen the list shows the empty entry, not the file of an earlier mode, which choosing again would
    // not select.
    SelectCurrentFile();
}

void ReplayManager::SelectCurrentFile()
{
    const auto found = std::ranges::find(fileList, currentSelectFile);
    // A name that is not in the list falls back to the empty entry at 0. No event is raised, so
    // callers that want the file read call Load themselves.
    fileSelectDropdown->SetValueWithoutNotify(found == fileList.end() ? 0 : int(found - fileList.begin()));
}

void ReplayManager::OnValueChangedFileSelectDropdown()
{
    const std::string shown = fileSelectDropdown->CaptionText();
    // Choosing the same file again does not reload it, which would overwrite a name or memo being
    // edited.
    if (shown == currentSelectFile)
        return;
    currentSelectFile = shown;
    Load();
}

void ReplayManager::Load()
{
    const std::string shown = fileSelectDropdown->CaptionText();
    // In Player mode the old record goes first, so an empty choice or a failed load leaves play
    // disabled. In Recording mode it stays, since it is the recording to be saved, and the chosen
    // file only supplies the name and memo.
    if (mode == Mode::Player)
        replayRecord = nullptr;
    fileNameInputField->SetText(shown);
    const Ref<Replay::ReplayRecord> loaded = shown.empty() ? nullptr : ReplayRecordFileUtility::Load(shown);
    if (!loaded) {
        memoInputField->SetText("");
        SetupButton();
        return;
    }
    memoInputField->SetText(loaded->Memo);
    if (mode != Mode::Player)
        return;
    replayRecord = loaded;
    startViewName->SetText(loaded->StartViewName);
    SetupButton();
}

void ReplayManager::Save()
{
    replayRecord->Memo = memoInputField->GetText();
    ReplayRecordFileUtility::Save(fileNameInputField->GetText(), *replayRecord);
    // Rebuilds the options so that a new file appears; the selection stays on currentSelectFile.
    SetupFileSelectDropdown();
    ShowMessage("保存完了");
}

void ReplayManager::Play()
{
    // The toggle's event reports only changes, so its present state is handed over before each
    // start.
    replayPlayer->IsRepeat = repeatToggle->IsOn();
    if (replayPlayer->Play(replayRecord)) {
        SetupButton();
        ShowMessage("リプレイ開始");
    } else {
        ShowMessage("リプレイ失敗");
    }
}

void ReplayManager::Stop()
{
    replayPlayer->Stop();
    SetupButton();
    ShowMessage("リプレイ停止");
}

void ReplayManager::DeleteFile()
{
    ReplayRecordFileUtility::DeleteFile(currentSelectFile);
    // Cleared only after the deletion, which needs the name. The rebuilt dropdown then shows the
    // empty entry.
    currentSelectFile.clear();
    SetupFileSelectDropdown();
    ShowMessage("削除完了");
}

void ReplayManager::ShowPlayer(std::string_view fileName)
{
    // Show comes first: it sets Player mode, in which Load keeps the record, and fills the list
    // that SelectCurrentFile searches. An empty name stops after that.
    Show(Mode::Player);
    if (fileName.empty())
        return;
    currentSelectFile = NameWithoutDirectoryAndExtension(fileName);
    SelectCurrentFile();
    Load();
}

void ReplayManager::ShowMessage(std::string_view text)
{
    // A fade still running from the last message would go on dimming the new one.
    if (messageTweener)
        messageTweener->Kill();
    message->SetText(LocalizationText::OwnText(text));
    // The last fade may have ended at 0, which would leave the new text invisible.
    message->SetAlpha(1);
    messageTweener = Tweens::Fade(this, message, 0, MessageFadeSeconds);
}

REGISTER_COMPONENT(ReplayManager);

} // namespace Orvel::Development::Aging::Replay
