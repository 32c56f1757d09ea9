/*
 * Signs the player in as a chain of queued steps, where the constructor queues the first and the
 * answer to one step queues the next. A usual run goes from the sign-in request through a short
 * pause to two requests for the player's data. If the server asks for a signup instead, that is
 * sent with the name and unit kept by the tutorial, and the sign-in is then made afresh. Errors
 * from both sign-in and signup meet in one handler, which picks the way on. The outcome is left in
 * the shared SignIn state, where the scene loaders look for it.
 */
#include "app/boot/player_initialize_task.h"

#include "app/boot/bootstrap_director.h"
#include "base/log.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/objects/component_locator.h"
#include "core/reports/attribution_event_tracker.h"
#include "core/reports/notification_manager.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/engine.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/player/initialize.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/player/sign_in_state.h"
#include "tutorial/tutorial_input_name_properties.h"
#include "view/screen_transition.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

constexpr float PauseAfterSignInSeconds = 0.7f;

/// What a sign-in tells the server: whether it may send messages at night.
std::vector<Ref<PushNotificationSetting>> CreateSigninNotificationSettings()
{
    const auto midnight = New<PushNotificationSetting>();
    midnight->type = ToInt(PushNotificationType::midnight);
    midnight->is_receive = NotificationUserSettings::IsReceiveMidnightSetting();
    return {midnight};
}

// The sign-in state is shared and outlives any single task, so it is cleared by a hook at shutdown
// and not by the task.
const ShutdownHook resetPlayerInitializeTask(SignIn::Clear);

Routine WaitTimeLimiter()
{
    co_await WaitSeconds(PauseAfterSignInSeconds);
}

void ChooseAnotherCenterMember()
{
    ViewDirector& director = ViewDirector::Current();
    // The transition view is pushed first, and just when none exists, so a second refusal does not
    // stack another one under the selection.
    if (!ComponentLocator::GetOrNull<CommonScreenTransition>())
        director.Push(ViewNames::CommonScreenTransition);
    const auto selection = New<CenterMemberSelectProperties>();
    selection->SetIsTutorial(true);
    selection->SetIsFromSignup(true);
    director.Push(ViewNames::CommonCenterMemberSelect, selection);
}

void ChooseAnotherName()
{
    const auto entry = New<TutorialInputNameProperties>();
    entry->SetIsFromSignup(true);
    ViewDirector::Current().Push(ViewNames::TutorialInputNameDialog, entry);
}

// The last resort for errors that have no answer of their own. The dialog is locked and its
// background button disabled, which leaves the reboot button as the way on.
void OpenRebootDialog(const ErrorData& error)
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("dialog_title_error"));
    dialog->SetMessage(error.Message);
    dialog->SetIsLockOpened(true);
    dialog->SetIsDisableBgButton(true);
    dialog->SetAlertButton(LocalizationText::Get("dialog_button_reboot"));
    dialog->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Alert)
            BootstrapDirector::ResetApplication();
    });
    ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);
}

// The lambda is called on the spot to initialise a constant, so the registration needs no explicit
// call. Code that queues a sign-in through SignIn thus needs no knowledge of this class.
const bool playerInitializeTaskRegistered = [] {
    SignIn::RegisterTask([] { return New<PlayerInitializeTask>(); });
    return true;
}();

} // namespace

PlayerInitializeTask::PlayerInitializeTask()
{
    // Raised when the task is made, not when its turn comes, so a sign-in still waiting in the
    // queue already counts as under way.
    SignIn::HasProcess = true;
    // The request is made when its turn comes, by which time there may be a push token.
    Enqueue(New<SentinelTask>([this] { StartTask(); }));
}

void PlayerInitializeTask::CustomOnSuccess()
{
    SignIn::IsInitialized = true;
    SignIn::HasProcess = false;
}

// Runs once from the constructor's sentinel and again after a signup. The request is built anew
// each time, so the second one carries the push token and the night setting as they are by then.
void PlayerInitializeTask::StartTask()
{
    PlayerSigninRequest request;
    request.adjust_id = Platform::Current().attribution->DeviceIdentifier();
    request.device_token = ComponentLocator::Get<NotificationManager>()->GetPushNotification().PushToken();
    request.push_notification_settings = CreateSigninNotificationSettings();
    Enqueue(APIRequestTask::ToTask(std::move(request), true))
        ->OnResponse(
            this, [this](const Ref<PlayerSigninResponse>& response) { OnAfterSigned(*response); },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void PlayerInitializeTask::OnAfterSigned(const PlayerSigninResponse& response)
{
    SignIn::LatestAgreementId = response.latest_agreement_id;
    SignIn::LatestPrivacyPolicyId = response.latest_privacy_policy_id;
    // One outdated consent is enough. With latest ids 5 and 3, a player at 5 and 2 must sign
    // again, while one at 5 and 3 need not.
    SignIn::IsNeedSignAgreement = response.player_agreement_id < SignIn::LatestAgreementId ||
                                  response.player_privacy_policy_id < SignIn::LatestPrivacyPolicyId;
    // Both ids must be 0 for a first consent. A player at 0 and 2 has agreed to something before,
    // so this is false for her even if she must sign again.
    SignIn::IsFirstAgree = response.player_agreement_id == 0 && response.player_privacy_policy_id == 0;
    // The two remaining requests are queued by the callback, after the pause has run out, and not
    // here.
    Enqueue(New<CoroutineTask>(WaitTimeLimiter(), Owner(this).Guard([this] { OnPlayerInitialize(); })));
}

void PlayerInitializeTask::OnPlayerInitialize()
{
    PlayerInitializeRequest request;
    // The stored text is parsed just to check it, and is sent as it was stored. Text that is no
    // date leaves the field unset, and the request still goes out.
    if (const std::string date = StoredSettings::GetString(StoredSettingsKeys::InformationDisableToday);
        DateTime::TryParse(date))
        request.announcement_confirmed_at = date;
    // Neither of these requests is given a handler here, so an error in them does not pass through
    // OnErrorResponse.
    Enqueue(APIRequestTask::ToTask(std::move(request), true));
    Enqueue(APIRequestTask::ToTask(GlobalMenuListRequest(), true));
}

// A refusal comes back to OnErrorResponse, as for the sign-in. That is where a forbidden name or a
// graduated centre member leads to a new choice.
void PlayerInitializeTask::RequestSignup(std::string signupName, int mainUnitId)
{
    PlayerSignupRequest request;
    request.adjust_id = Platform::Current().attribution->DeviceIdentifier();
    request.main_unit_id = mainUnitId;
    request.name = std::move(signupName);
    Enqueue(APIRequestTask::ToTask(std::move(request), true))
        ->OnResponse(
            this, [this](const Ref<PlayerSignupResponse>&) { OnSignupResponse(); },
            [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

void PlayerInitializeTask::OnSignupResponse()
{
    AttributionEventTracker::SendEvent(AttributionEventTracker::EventStatus::PrimaryLogin);
    // The signup's answer is not read. The agreement ids come with a sign-in, so the chain starts
    // again from there, this time for a player who exists.
    StartTask();
}

// The first matching branch wins, and the error must not be null. Maintenance and token refresh
// errors match none of them, so no dialog is opened here for those.
void PlayerInitializeTask::OnErrorResponse(const Row<ErrorData>& error)
{
    if (error->Logic == ErrorLogicType::UniqueHandle &&
        error->NameType == ErrorNameType::OrvelUnitMainUnitNotExistsError) {
        // The progress holds the centre that was refused. It is cleared before the reset, or the
        // next start would offer the same one again.
        TutorialManager::Instance()->ClearProgressInformation();
        BootstrapDirector::ResetApplication();
        LogWarning("The centre is not valid, so the tutorial's progress is reset.");
    } else if (error->Logic == ErrorLogicType::Signup) {
        const TutorialManager& tutorial = *TutorialManager::Instance();
        // The signup is queued before the failed sign-in is skipped, so the chain already has its
        // next step when it moves on.
        RequestSignup(tutorial.CurrentTutorialPlayerName().value_or(""), tutorial.CurrentTutorialMainUnitId());
        SkipCurrentTask();
    } else if (error->NameType == ErrorNameType::OrvelUnitSelectedGraduatedCharacterError) {
        ChooseAnotherCenterMember();
    } else if (error->NameType == ErrorNameType::OrvelNgWordNgWordInSignupError) {
        ChooseAnotherName();
    } else if (error->Logic != ErrorLogicType::Maintenance && error->Logic != ErrorLogicType::RefreshToken) {
        OpenRebootDialog(*error);
    }
}

} // namespace Orvel
