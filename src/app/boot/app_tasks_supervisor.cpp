#include "app/boot/app_tasks_supervisor.h"

#include "app/boot/bootstrap_director.h"
#include "app/scenes/scene_loaders.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/maintenance_properties.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/settings/environment.h"
#include "core/settings/world_settings.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/services/application.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/master_data_manager.h"
#include "messages/application_messages.h"
#include "messages/chat_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/rooms.h"
#include "network/apis/guild/chat.h"
#include "network/apis/player/produce.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/qeth_session.h"
#include "view/overlays/overlay_objects.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr float UnknownCodePauseSeconds = 1;

/// Whether a dialog can open and stay. Not while views load or change, nor once the director drops every change:
/// the change of day's box then holds the screen until the restart it leads to, which clears the queue, and a dialog
/// pushed under it would be dropped again on every frame.
bool IsStandbyView()
{
    const ViewDirector& director = ViewDirector::Current();
    return !director.AreViewsLoading() && !director.IsTransitionRunning() && !director.IsBlockTransition;
}

/// The answers to polls, which say nothing of how a retry went.
bool IsIgnoreResponse(const ResponseApiMessage& answer)
{
    return answer.Is<GameEventRoomCheckStatusResponse>() || answer.Is<ProduceStageStartResponse>() ||
           answer.Is<ProduceStageEndResponse>() || answer.Is<ChatCheckNewMessageResponse>();
}

Row<ErrorData> FindError(const std::string& code)
{
    return MasterDataHelper::LoadedDataAllOrNull() ? Table<ErrorData>().FirstWhere(&ErrorData::Name, code) : nullptr;
}

Ref<CommonDialogProperties> ErrorDialog(std::string title, std::string message)
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(std::move(title));
    dialog->SetMessage(std::move(message));
    dialog->SetIsDisableBgButton(true);
    dialog->SetSortingLayerName(std::string(AppTasksSupervisor::DialogSortingLayer));
    return dialog;
}

/// Has `action` run as that button of the box is pressed, for as long as `owner` lives. The presses belong to the
/// box's arguments, and so hold when the supervisor opens the box again.
void OnPress(Owner owner, const CommonDialogProperties& dialog, ViewButtonType button, std::function<void()> action)
{
    dialog.OnPressed()
        .Where([button](ViewButtonType pressed) { return pressed == button; })
        .Subscribe(owner, [action = std::move(action)] { action(); });
}

/// Gives it a button after which it stays open.
void SetWayOut(Owner owner, CommonDialogProperties& dialog, std::string label, std::function<void()> action)
{
    dialog.SetIsLockOpened(true);
    dialog.SetAlertButton(std::move(label));
    OnPress(owner, dialog, ViewButtonType::Alert, std::move(action));
}

void SetPrimary(Owner owner, CommonDialogProperties& dialog, std::string_view labelKey, std::function<void()> action)
{
    dialog.SetPrimaryButton(LocalizationText::Get(labelKey));
    OnPress(owner, dialog, ViewButtonType::Primary, std::move(action));
}

} // namespace

Handle<AppTasksSupervisor> AppTasksSupervisor::Instance()
{
    return ComponentLocator::Get<AppTasksSupervisor>();
}

void AppTasksSupervisor::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void AppTasksSupervisor::OnStart()
{
    Broker::Receive<LayerResume>().Subscribe(this, [this] {
        if (isRetry && HasErrorHandling)
            Retry();
    });
    Broker::Receive<ResponseApiMessage>().Subscribe(this,
                                                    [this](const ResponseApiMessage& answer) { OnAnswer(answer); });
}

void AppTasksSupervisor::Show(const Ref<CommonDialogProperties>& dialog)
{
    const Ref<View> view = ViewDirector::CreateView(ViewNames::CommonDialog, dialog);
    shown = {dialog, view};
    ViewDirector::Current().Push(view).OnResult(
        this, [this, weak = WeakRef<View>(view)](const PopCommonDialogProperties& answer) {
            // A box that goes back over a failure that left the screen's figures stale has that screen read itself
            // again.
            if (const Ref<View> box = weak.Lock(); box && answer.IsRefresh())
                box->RefreshTheViewUnder();
            if (answer.ViewName() == RetryDialogViewName)
                OnClosedRetryDialog();
        });
}

bool AppTasksSupervisor::IsShownDialogTakenAway() const
{
    if (!shown.properties || isRetry || !IsStandbyView())
        return false;
    const Ref<View> view = shown.view.Lock();
    return !view || view->State == ViewState::Terminated;
}

void AppTasksSupervisor::UncoverShownDialog() const
{
    if (!shown.properties || isRetry || !IsStandbyView())
        return;
    const Ref<View> view = shown.view.Lock();
    ViewDirector& director = ViewDirector::Current();
    // Only once the last change has been carried out: until then the stack still shows what a pop already asked for
    // takes away, and each frame's pop would take one more view from under the dialog, the dialog and its screens too.
    if (!director.IsIdle())
        return;
    const auto& views = director.Views();
    const auto found = std::ranges::find(views, view);
    if (!view || view->State == ViewState::Terminated || found == views.end() || found + 1 == views.end())
        return;
    director.PopToDepth(static_cast<int>(found - views.begin()) + 1);
}

void AppTasksSupervisor::OnUpdate()
{
    if (!HasErrorHandling)
        shown = {};
    // A change of screens (a tap that reached a menu behind the dialog, say) can pop the dialog before any of its
    // buttons was pressed. What it was to answer would then wait with nothing on screen, so it comes back.
    if (HasErrorHandling && IsShownDialogTakenAway()) {
        LogWarning("The error dialog was closed unanswered: it opens again.");
        Show(shown.properties);
    }
    // Nor may a screen stay over it (a menu behind the dialog can open one): what opened over it is closed again.
    if (HasErrorHandling)
        UncoverShownDialog();
    // A retry box whose frame closed under a view that opened over it meanwhile waits there to leave: the retry
    // goes now, as it would have when the screen under the box resumed.
    if (const Ref<View> box = shown.view.Lock();
        isRetry && HasErrorHandling && box && ViewDirector::Current().IsWaitingToLeave(*box))
        Retry();

    // The end of a failure is noted even during a transition, or the next one would pass for the same.
    const Handle<TaskQueue> queue = TaskQueue::Instance();
    if (!queue->HasFailureTask()) {
        isFailureHandled = false;
    } else if (!isFailureHandled && !HasErrorHandling && IsStandbyView()) {
        isFailureHandled = true;
        FailureTaskHandler(queue->ExecutedTask());
    }
}

void AppTasksSupervisor::OnAnswer(const ResponseApiMessage& answer)
{
    // While a dialog is up or closing, the answer cannot be the one to the retry.
    if (isRetry && !HasErrorHandling && !IsIgnoreResponse(answer))
        Clear(false);
}

void AppTasksSupervisor::Clear(bool isClearTasks)
{
    if (isClearTasks)
        TaskQueue::Instance()->Clear();
    retryCount = 0;
    isRetry = false;
    HasErrorHandling = false;
    ViewLayer::IsBlockResume = false;
}

void AppTasksSupervisor::FailureTaskHandler(const Ref<ITask>& task)
{
    const Ref<ITaskProperty> property = task->TaskProperty();
    if (const auto outcome = property.As<ApiRequestTaskProperty>())
        return OnFailedApiRequestTask(task, outcome);

    LogInfo("[{0}] failed. \nMessage: {1}", TaskName(task), property ? property->InquireMessage() : "");
    OpenRebootDialog("dialog_title_error", LocalizationText::Format("dialog_message_unknown_error", TaskName(task)),
                     "dialog_button_reboot");
}

void AppTasksSupervisor::OnFailedApiRequestTask(const Ref<ITask>& task, const Ref<ApiRequestTaskProperty>& outcome)
{
    const std::string code = outcome->InquireMessage();
    if (IsMaintenanceError(code))
        return OpenMaintenanceDialog();
    if (IsNotFoundDlcVersionError(code))
        return OpenForceUpdateAppDialog();
    if (!MasterDataHelper::LoadedDataAllOrNull()) {
        HasErrorHandling = true;
        return OpenQuitAppDialog();
    }
    constexpr ErrorNameType DeviceRevoked = ErrorNameType::QETHAUTHENTICATIONDEVICE_REVOKED;
    if (!code.empty() && MatchErrorNameType(code, DeviceRevoked))
        return OpenBackTitleDialog(ToErrorData(DeviceRevoked)->Message, "");

    const WebApiResult result = outcome->ResultType;
    LogWarning("[{0}] failed. (isSuppressesDialog: {1}), ResultCode: {2}, \nMessage: {3}", TaskName(task),
               outcome->IsSuppressesErrorDialog, ToString(result), code);
    if (result == WebApiResult::ServerError || result == WebApiResult::ParseError)
        HandleServerError(code);
    else if (result == WebApiResult::ExpiredSessionError)
        HandleExpiredSessionError(outcome);
    else if (result != WebApiResult::MustErrorHandle || !outcome->IsSuppressesErrorDialog)
        HandleCommonApiError(outcome);
}

void AppTasksSupervisor::HandleCommonApiError(const Ref<ApiRequestTaskProperty>& outcome)
{
    if (!MasterDataHelper::IsLoaded())
        return OpenMaintenanceDialog();
    const Row<ErrorData> error = FindError(outcome->InquireMessage());
    if (!error)
        return OpenBackTitleDialog("", outcome->InquireMessage());

    Broker::Publish(ErrorMessageApiRequestTask{error});
    switch (error->Logic) {
    case ErrorLogicType::UniqueHandle:
    case ErrorLogicType::Signup: return;
    case ErrorLogicType::ShowToast: ShowToast(this, error->Message); return Clear(true);
    case ErrorLogicType::Maintenance: return OpenMaintenanceDialog(error);
    case ErrorLogicType::RefreshToken: return HandleExpiredSessionError(outcome);
    default: return OpenLogicTypeDialog(*error);
    }
}

void AppTasksSupervisor::OpenLogicTypeDialog(const ErrorData& error)
{
    const auto dialog =
        ErrorDialog(error.Title.empty() ? LocalizationText::Get("dialog_title_api_error") : error.Title, error.Message);
    switch (error.Logic) {
    case ErrorLogicType::Back:
    case ErrorLogicType::BackAndRefresh:
        SetPrimary(this, *dialog, "dialog_button_back", [this] { DoBack(); });
        dialog->SetIsRefresh(error.Logic == ErrorLogicType::BackAndRefresh);
        break;
    case ErrorLogicType::Retry: OfferRetry(*dialog); break;
    case ErrorLogicType::Home: SetPrimary(this, *dialog, "dialog_button_home", [this] { GoHomeFast(); }); break;
    case ErrorLogicType::HomeAndLeaveGuild:
        SetPrimary(this, *dialog, "dialog_button_home", [this] { GoHomeAndLeaveGuild(); });
        break;
    default:
        // A logic that this version does not know must still lead somewhere.
        LogError("Invalid MasterData.ErrorLogicType.");
        [[fallthrough]];
    case ErrorLogicType::Title:
    case ErrorLogicType::SessionRevoked:
        SetWayOut(this, *dialog, LocalizationText::Get("dialog_button_title"), [this] { Reboot(); });
    }
    HasErrorHandling = true;
    Show(dialog);
}

void AppTasksSupervisor::HandleServerError(const std::string& code)
{
    if (retryCount >= RetryMaxCount) {
        isRetry = false;
        return OpenRebootDialog("dialog_title_error", LocalizationText::Get("dialog_message_connection_failed"),
                                "dialog_button_title");
    }

    const auto dialog = ErrorDialog(LocalizationText::Get("dialog_title_api_error"),
                                    LocalizationText::Get("dialog_message_connection_error") + "\n" + code);
    OfferRetry(*dialog);
    dialog->SetBackButton(LocalizationText::Get("dialog_button_title"));
    OnPress(this, *dialog, ViewButtonType::Back, [this] { Reboot(); });
    HasErrorHandling = true;
    Show(dialog);
}

void AppTasksSupervisor::OfferRetry(CommonDialogProperties& dialog)
{
    dialog.SetViewName(std::string(RetryDialogViewName));
    SetPrimary(this, dialog, "dialog_button_retry", [this] { isRetry = true; });
    // The screen below is to hear of the request's answer, and not of the dialog's closing.
    ViewLayer::IsBlockResume = true;
}

void AppTasksSupervisor::OnClosedRetryDialog()
{
    // The dialog has left the stack. If there was a screen under it, the retry went as that resumed.
    if (isRetry && ViewDirector::Current().Views().empty())
        Retry();
}

void AppTasksSupervisor::Retry()
{
    if (++retryCount > RetryMaxCount)
        return;
    LogWarning("Retry => {0}, {1}", retryCount, TaskQueue::Instance()->HasFailureTask());
    TaskQueue::Instance()->Retry();
    HasErrorHandling = false;
}

void AppTasksSupervisor::HandleExpiredSessionError(const Ref<ApiRequestTaskProperty>& outcome)
{
    recoveryCount = recovered.Lock() == outcome ? recoveryCount + 1 : 1;
    recovered = outcome;
    if (recoveryCount > RetryMaxCount)
        return OpenSessionFailedDialog(outcome->InquireMessage());

    HasErrorHandling = true;
    shown = {};
    ComponentLocator::Get<QethSession>()->Refresh(Owner(this).Guard([this, outcome](const QethSession::Result& result) {
        const std::string code = result.ErrorCode.value_or("");
        if (result.IsSuccess) {
            // A new id goes with the new token, once. A later retry resends that sending, which the server may have
            // acted on already: under yet another id it would act again, and spend or grant twice.
            outcome->IsResetRequestId = true;
            TaskQueue::Instance()->Retry();
            outcome->IsResetRequestId = false;
            HasErrorHandling = false;
        } else if (IsMaintenanceError(code)) {
            OpenMaintenanceDialog();
        } else {
            OpenSessionFailedDialog(code);
        }
    }));
}

Ref<Operation<Row<ErrorData>>> AppTasksSupervisor::AsyncApiErrorHandle(std::string errorCode)
{
    return CoroutineRunner::Run(AsyncHandleApiError(std::move(errorCode)));
}

RoutineOf<Row<ErrorData>> AppTasksSupervisor::AsyncHandleApiError(std::string errorCode)
{
    co_await WaitUntil(IsStandbyView);
    if (IsMaintenanceError(errorCode)) {
        OpenMaintenanceDialog();
        co_return nullptr;
    }
    const Row<ErrorData> error = FindError(errorCode);
    if (!error) {
        co_await WaitSeconds(UnknownCodePauseSeconds);
        co_return nullptr;
    }

    co_await WaitWhile([this] { return HasErrorHandling; });
    switch (error->Logic) {
    case ErrorLogicType::Title: OpenBackTitleDialog(error->Message, errorCode); break;
    case ErrorLogicType::SessionRevoked: OpenBackTitleDialog(error->Message, ""); break;
    case ErrorLogicType::Back:
    case ErrorLogicType::BackAndRefresh:
        LogError("An ErrorLogicType that a routine's API request never sets: {}", errorCode);
        break;
    case ErrorLogicType::RefreshToken:
        co_await ComponentLocator::Get<QethSession>()->SessionCoroutine([this](const QethSession::Result& result) {
            if (IsMaintenanceError(result.ErrorCode.value_or("")))
                OpenMaintenanceDialog();
        });
        break;
    default: break;
    }
    co_return error;
}

void AppTasksSupervisor::GoHomeFast()
{
    Clear(true);
    ViewDirector::Current().PopAll();
    Broker::Publish(ActiveWalletBar{.IsEnabledBgImage = true, .IsInteractableChargeButton = true});
    Broker::Publish(GlobalMenuActiveMessage{.IsActive = true});
    Broker::Publish(GlobalMenuButtonActiveMessage{.IsActive = true});
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = true});
    Broker::Publish(OpenBattleListMessage{.IsOpen = false});
    Broker::Publish(OpenPreparationListMessage{.IsOpen = false});
    Broker::Publish(OpenChatMessage{.IsOpen = false});
    Broker::Publish(ApiErrorHandlingGoHomeMessage{});
}

void AppTasksSupervisor::GoHome()
{
    Clear(true);
    QueueSceneSwitch(New<TownLoader>());
}

void AppTasksSupervisor::GoHomeAndLeaveGuild()
{
    GoHomeFast();
    EntityRepository::Get<GuildEntity>()->LeaveGuild();
}

void AppTasksSupervisor::Reboot()
{
    Clear(true);
    BootstrapDirector::ResetApplication();
}

void AppTasksSupervisor::OpenRebootDialog(std::string_view titleKey, std::string message, std::string_view buttonKey)
{
    const auto dialog = ErrorDialog(LocalizationText::Get(titleKey), std::move(message));
    SetWayOut(this, *dialog, LocalizationText::Get(buttonKey), [this] { Reboot(); });
    HasErrorHandling = true;
    Show(dialog);
}

void AppTasksSupervisor::OpenBackTitleDialog(std::string message, const std::string& code)
{
    if (message.empty())
        message = LocalizationText::Format("dialog_message_unknown_error", code);
    OpenRebootDialog("dialog_title_api_error", std::move(message), "dialog_button_title");
    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = true});
}

void AppTasksSupervisor::OpenSessionFailedDialog(const std::string& code)
{
    LogError("Session Failed. => {}", code);
    OpenRebootDialog("dialog_title_api_error", LocalizationText::Get("dialog_message_session_failed"),
                     "dialog_button_title");
}

void AppTasksSupervisor::OpenQuitAppDialog()
{
    const auto dialog = ErrorDialog(
        LocalizationText::OwnText("通信エラー"),
        LocalizationText::OwnText("アクセス出来ませんでした。\nしばらく時間を置いてアクセスしてください。"));
    SetWayOut(this, *dialog, LocalizationText::OwnText("アプリ終了"), BootstrapDirector::QuitApp);
    Show(dialog);
}

void AppTasksSupervisor::OpenMaintenanceDialog(const Row<ErrorData>& error)
{
    HasErrorHandling = true;
    shown = {};
    const auto notice = New<MaintenanceProperties>();
    notice->OnFinished().Subscribe(this, [this] { Reboot(); });
    if (error && error->NameType == ErrorNameType::OrvelMaintenanceWorldMaintenanceError)
        notice->SetWorldId(WorldSettings::CurrentWorldId());

    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = true});
    Broker::Publish(BootDarkBgActive{.IsActive = true});
    ViewDirector::Current().Push(ViewNames::CommonMaintenanceDialog, notice);
    ComponentLocator::Get<CommonOverlayObjects>()->HideIndicatorOnly(true);
}

void AppTasksSupervisor::OpenForceUpdateAppDialog()
{
    const auto dialog = ErrorDialog(
        LocalizationText::OwnText("アップデート"),
        LocalizationText::OwnText(
            "このアプリはアップデートの必要があります\nストアにて最新版アップデートを行ってください\n\n"
            "<size=20>ストアにて更新が表示されない場合は\nストアのキャッシュクリアや端末の再起動をお試しください\n"
            "※ストアの更新状況により反映遅延することがあります</size> "));
    dialog->SetSortingLayerName("");
    dialog->SetBackButton(LocalizationText::OwnText("アプリ終了"));
    OnPress(this, *dialog, ViewButtonType::Back, BootstrapDirector::ResetApplication);
    dialog->SetPrimaryButton(LocalizationText::OwnText("お問い合わせ"));
    OnPress(this, *dialog, ViewButtonType::Primary,
            [] { Application::OpenUrl(PlayerEntity::GetPlayerContactInfo(false)); });
    SetWayOut(this, *dialog, LocalizationText::OwnText("ストア"),
              [] { Application::OpenUrl(Environment::StoreUrl()); });
    dialog->OnOpened().Subscribe(this, [] { ComponentLocator::Get<TapBlocker>()->Clear(); });
    Show(dialog);

    Broker::Publish(BootDarkBgActive{.IsActive = true});
    const auto overlay = ComponentLocator::Get<CommonOverlayObjects>();
    overlay->ManualRising();
    overlay->HideIndicatorOnly(true);
}

} // namespace Orvel
