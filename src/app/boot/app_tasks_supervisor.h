#pragma once

#include "network/api_error_supervisor.h"

namespace Orvel {

class ApiRequestTaskProperty;
class CommonDialogProperties;
class ITask;
class View;
struct ErrorData;
struct ResponseApiMessage;

/// Decides what the player sees when a task of the queue has failed, and whether the task is then retried or dropped.
///
/// It waits for the views to stand first, so no view may hold its own loading back for an answer from the queue.
class AppTasksSupervisor final : public IApiErrorSupervisor {
public:
    static constexpr std::string_view RetryDialogViewName = "RetryDialogViewName";
    /// Above every screen and overlay.
    static constexpr std::string_view DialogSortingLayer = "ErrorAndMaintenance";
    /// How often one failure may be retried, and one request may have the session renewed.
    static constexpr int RetryMaxCount = 2;

    /// The one supervisor, from the service locator.
    static Handle<AppTasksSupervisor> Instance();

    /// A dialog is up or the session is being renewed. The queue is not watched meanwhile.
    bool HasErrorHandling = false;
    bool IsHandlingError() const override { return HasErrorHandling; }

    /// Ends the handling, and with `isClearTasks` drops every task.
    void Clear(bool isClearTasks);

    /// These two need no master data.
    void OpenQuitAppDialog();
    void OpenForceUpdateAppDialog();
    void OpenMaintenanceDialog(const Row<ErrorData>& error = nullptr);

    /// For a request sent outside the queue. The result is the row of the code, which may be empty.
    Ref<Operation<Row<ErrorData>>> AsyncApiErrorHandle(std::string errorCode) override;

    /// Pops every view.
    void GoHomeFast() override;
    /// Loads the town anew.
    void GoHome();
    void GoHomeAndLeaveGuild();
    void Reboot();
    /// Drops the failed task and those after it.
    void DoBack() { Clear(true); }
    void Retry();

    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void OnAnswer(const ResponseApiMessage& answer);
    void FailureTaskHandler(const Ref<ITask>& task);
    void OnFailedApiRequestTask(const Ref<ITask>& task, const Ref<ApiRequestTaskProperty>& outcome);
    void HandleCommonApiError(const Ref<ApiRequestTaskProperty>& outcome);
    void HandleServerError(const std::string& code);
    void HandleExpiredSessionError(const Ref<ApiRequestTaskProperty>& outcome);
    RoutineOf<Row<ErrorData>> AsyncHandleApiError(std::string errorCode);

    void OpenLogicTypeDialog(const ErrorData& error);
    void OpenBackTitleDialog(std::string message, const std::string& code);
    /// A dialog that stays until its one button has rebooted the application.
    void OpenRebootDialog(std::string_view titleKey, std::string message, std::string_view buttonKey);
    void OpenSessionFailedDialog(const std::string& code);
    void OfferRetry(CommonDialogProperties& dialog);
    void Show(const Ref<CommonDialogProperties>& dialog);
    /// The dialog of the handling under way has left the stack with none of its buttons pressed.
    bool IsShownDialogTakenAway() const;
    /// Closes the screens that have opened over the dialog of the handling under way.
    void UncoverShownDialog() const;
    void OnClosedRetryDialog();

    /// The failure that the queue holds has been dealt with, or left to its caller.
    bool isFailureHandled = false;
    /// The dialog of the handling under way, to open again if a change of screens takes it away unanswered.
    struct ShownDialog {
        Ref<CommonDialogProperties> properties;
        WeakRef<View> view;
    } shown;
    int retryCount = 0;
    /// The player has chosen to retry.
    bool isRetry = false;

    /// The request for which the session was last renewed, and how often.
    WeakRef<ApiRequestTaskProperty> recovered;
    int recoveryCount = 0;
};

} // namespace Orvel
