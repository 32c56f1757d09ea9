/*
 * Runs the boot steps that start the sound and open the session, and shows the account dialogs
 * that end a boot. A successful session refresh marks its step as done, while each failure opens a
 * dialog and leaves the step undone, so the boot goes no further. The dialogs share one locked
 * form whose back button quits. Where starting afresh is offered, it goes through one wipe, which
 * also quits.
 */
#include "app/boot/app_tasks_supervisor.h"
#include "app/boot/bootstrap_director.h"
#include "app/boot/startup_tasks.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "core/settings/account_manager.h"
#include "engine/services/application.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/entities/player/player_entity.h"
#include "network/qeth_session.h"
#include "sound/sound_manager.h"
#include "view/bgm_switcher.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

// These dialogs may come before the master data, and so carry their own texts.
Ref<CommonDialogProperties> AccountDialog(std::string_view title, std::string_view message)
{
    // The back button set here is labelled as quitting, but the form subscribes to nothing. Each
    // caller must handle Back itself, along with the second button it adds.
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::OwnText(title));
    dialog->SetMessage(LocalizationText::OwnText(message));
    dialog->SetIsLockOpened(true);
    dialog->SetIsDisableBgButton(true);
    dialog->SetBackButton(LocalizationText::OwnText("アプリ終了"));
    return dialog;
}

void OpenBannedDialog()
{
    const auto dialog =
        AccountDialog("アカウント停止中",
                      "本アカウントは利用規約違反行為が行われたと判断したため、\nアカウントの利用を停止しました。\n\n"
                      "利用規約違反行為にお心当たりがない場合、\nお問い合わせ窓口までご連絡ください。");
    dialog->SetPrimaryButton(LocalizationText::OwnText("お問い合わせ"));
    // It stays open: the contact page opens over it, and only leaving the application ends it.
    dialog->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        // The contact page has its own branch and does not quit, so the player can press it again
        // after coming back.
        if (button == ViewButtonType::Back)
            BootstrapDirector::QuitApp();
        else if (button == ViewButtonType::Primary)
            Application::OpenUrl(PlayerEntity::GetPlayerContactInfo(false));
    });
    ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);
}

void OpenUnknownAccountDialog()
{
    const auto dialog = AccountDialog("アカウント無効", "存在しないアカウントです。初期化しますか？");
    dialog->SetAlertButton(LocalizationText::OwnText("初期化"));
    // Here the wipe needs no precaution: the server has said that the account behind these
    // credentials does not exist.
    dialog->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Back)
            BootstrapDirector::QuitApp();
        else if (button == ViewButtonType::Alert)
            WipeDeviceAndQuit();
    });
    ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);
}

/// The device's credentials cannot be read: the boot asks the server nothing, as new ones would stand for another
/// account. She may quit and try later, or start afresh, the credentials kept aside, and move her account back from the
/// title with its ID and password.
void OpenUnreadableCredentialsDialog()
{
    const auto dialog = AccountDialog("認証情報エラー", "この端末の認証情報を読み込めませんでした。\n"
                                                        "初期化したあと、タイトルのメニューから\n"
                                                        "IDとパスワードでアカウントを戻せます。");
    dialog->SetAlertButton(LocalizationText::OwnText("初期化"));
    dialog->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Back) {
            BootstrapDirector::QuitApp();
        } else if (button == ViewButtonType::Alert) {
            // The order matters, as the wipe deletes the keys. They are set aside first, and if
            // that fails nothing is wiped: the application quits with the credentials where they
            // were, to be tried again at the next start.
            if (RunGuarded("Setting the device's credentials aside", AuthKeys::SetAllAside))
                WipeDeviceAndQuit();
            else
                BootstrapDirector::QuitApp();
        }
    });
    ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);
}

} // namespace

// The settings are saved after they are emptied and before the application quits, so that the
// stored copy is emptied too. The player data of the world step's deletion dialog takes this way
// as well.
void WipeDeviceAndQuit()
{
    AppService::DeleteKeys();
    StoredSettings::DeleteAll();
    StoredSettings::Save();
    BootstrapDirector::QuitApp();
}

void SoundInitializeTask::Execute()
{
    // The handle is kept because IsDone asks this very manager. The switcher is created after it,
    // and nothing waits for it.
    soundManager = ComponentLocator::Create<SoundManager>();
    ComponentLocator::Create<BgmSwitcher>();
}

// Replaces the base class's flag, which this step never sets. Before Execute the handle is empty,
// and the answer is false.
bool SoundInitializeTask::IsDone()
{
    return soundManager && soundManager->Initialized();
}

// Returns before the session is ready. The result arrives in OnRefreshSession, and until then the
// step stays undone.
void SessionInitializeTask::Execute()
{
    ComponentLocator::Create<QethSession>()->Refresh(
        Owner(this).Guard([this](const QethSession::Result& result) { OnRefreshSession(result); }));
}

void SessionInitializeTask::OnRefreshSession(const QethSession::Result& result)
{
    // A result without a code becomes an empty string, so the comparisons below need no check of
    // their own.
    const std::string code = result.ErrorCode.value_or("");
    if (result.IsSuccess) {
        isDone = true;
    } else if (code == ErrorCodeBAN) {
        OpenBannedDialog();
    } else if (code == ErrorUserDoesNotExist) {
        OpenUnknownAccountDialog();
    } else if (code == QethSession::UnreadableCredentials) {
        OpenUnreadableCredentialsDialog();
    } else if (IsMaintenanceError(code)) {
        AppTasksSupervisor::Instance()->OpenMaintenanceDialog();
    } else {
        // This is the one branch that logs, since the dialog it opens is not chosen by the code
        // and the code would otherwise be lost.
        LogError("Session Failed. => {}", code);
        AppTasksSupervisor::Instance()->OpenQuitAppDialog();
    }
}

} // namespace Orvel
