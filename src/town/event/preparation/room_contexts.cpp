/*
 * Runs a multi-player room on the preparation panel, for its owner and for its members. A polling
 * asks for the room's status: a change brings a new room, which TakeRoom stores and RefreshMembers
 * draws, and a member also learns from it that the battle has started or the room is over for her.
 * The owner starts the battle, a member asks for it once started, and both end in ShowBattle.
 * Leaving is confirmed in a dialog first; while asking runs, Enabled leaves the polling to that
 * routine. disablePolling keeps ResumePolling from starting it again after a failure or during a
 * start.
 */
#include "town/event/preparation/room_contexts.h"

#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/application_messages.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/events/room_proxy.h"
#include "network/apis/events/room_records.h"
#include "town/event/preparation/corps_choice_layer.h"
#include "town/event/preparation/game_event_preparation_component.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "town/event/rooms/raid_room_check_status_polling.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_constants.h"
#include "town/event/shared/game_event_utility.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

std::vector<Ref<IGameEventRoomMember>> MembersOf(const IGameEventRoom& room)
{
    return {room.SortedMembers().begin(), room.SortedMembers().end()};
}

Ref<CommonDialogProperties> ConfirmDialog(std::string_view messageKey)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    box->SetMessage(LocalizationText::Get(messageKey));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    return box;
}

} // namespace

RaidPreparationMultiRoomContextBase::RaidPreparationMultiRoomContextBase(TownGameEventCorpsChoiceLayer& layer,
                                                                         Ref<IGameEventRoom> room)
    : GameEventPreparationContextBase(layer), roomModel(std::move(room))
{
    // The properties come from the layer, so it must hold them before a room context is built.
    const auto& bag = Properties();
    overrideThumbnailInfo = GameEventUtility::CreateOverrideThumbnailInfoForRaidQuest(bag.RaidId(), bag.RaidQuestId());
}

RaidPreparationMultiRoomContextBase::~RaidPreparationMultiRoomContextBase() = default;

// Empty without a room or without an owner in it, so callers need no check of their own.
std::string RaidPreparationMultiRoomContextBase::RoomName() const
{
    return roomModel && roomModel->GetOwner() ? roomModel->GetRoomName() : std::string();
}

// Replaces the polling rather than waking the old one, so the new one begins with the room and
// update time held now and with no error. It does not look at disablePolling; ResumePolling does
// that for its callers.
void RaidPreparationMultiRoomContextBase::StartPolling(bool immediate)
{
    StopPolling();
    polling = std::make_unique<RaidRoomCheckStatusPolling>(
        roomModel->RoomId(), roomModel->LastUpdatedAt(),
        [this](const GameEventRoomCheckStatusResponse& response) { OnCheckStatus(response); },
        [this](const Row<ErrorData>& error) { OnCheckStatusError(error); });
    polling->Every(GameEventConstants::RaidRoomCheckStatusInterval).Start(immediate);
}

// The stopped polling is kept, not dropped, so that PollingHasError can still tell how it ended.
// Calling this twice, or before any polling, does no harm.
void RaidPreparationMultiRoomContextBase::StopPolling()
{
    if (polling)
        polling->Stop();
}

bool RaidPreparationMultiRoomContextBase::PollingHasError() const
{
    return polling && polling->HasError;
}

void RaidPreparationMultiRoomContextBase::OnCheckStatus(const GameEventRoomCheckStatusResponse& response)
{
    LogInfo("Checking the room.. room_id: {0} state: {1}", roomModel->RoomId(), ToString(response.Status()));
    OnRoomStatus(response);
}

void RaidPreparationMultiRoomContextBase::OnCheckStatusError(const Row<ErrorData>& error)
{
    // Set before the handler runs: a dialog that closes over the panel enables it again, and
    // ResumePolling would otherwise go on asking about the room that just failed.
    disablePolling = true;
    StopPolling();
    New<GameEventRoomCheckStatusErrorHandler>()->Handle(lifetime, error);
}

void RaidPreparationMultiRoomContextBase::TakeRoom(const Ref<IGameEventRoom>& room)
{
    // An answer may carry no room; the one held stays, as the other methods read roomModel without
    // asking.
    if (!room)
        return;
    roomModel = room;
    // The running polling took its time from the room it was started with. Without this the next
    // check would still be made against the old room.
    if (polling)
        polling->LastUpdatedAt = room->LastUpdatedAt();
    RefreshMembers();
}

void RaidPreparationMultiRoomContextBase::BackToRoomList(std::string_view toastKey)
{
    StopPolling();
    owner.ShowRoomList();
    if (!toastKey.empty())
        ShowLocalizedToast(Handle<Component>(&owner), toastKey);
}

// With battles played, "Battle" takes the panel's place; otherwise the layer closes with the
// result. Either way the room's owner is given as the left player, on a member's screen too.
void RaidPreparationMultiRoomContextBase::ShowBattle(const Ref<IGameEventBattleResponse>& response, bool deactivate)
{
    const auto ownerMember = roomModel->GetOwner();
    if (GameEventBattlePlaySettings::IsOn()) {
        const auto arguments = BattleArguments(response, false);
        arguments->SetOverrideLeftPlayerProfile(ownerMember);
        ViewDirector::Current().ReplaceAnswering(ViewNames::Battle, arguments);
        // The owner's screen goes at once, not at the end of the change to the battle.
        if (deactivate)
            owner.SetActive(false);
        return;
    }
    // The panel goes with the close, so the result takes along the names and pictures that the
    // context would have given it.
    const auto result = New<PopGameEventCorpsChoiceProperties>();
    result->BattleResponse = response;
    result->OverridePlayerName = RoomName();
    result->OverrideLeftPlayerProfile = ownerMember;
    result->QuestName = QuestName();
    result->OverrideThumbnailInfo = overrideThumbnailInfo;
    owner.Close(result);
}

RaidPreparationMultiRoomOwnerContext::RaidPreparationMultiRoomOwnerContext(TownGameEventCorpsChoiceLayer& layer,
                                                                           Ref<IGameEventRoom> room,
                                                                           std::string roomPassword)
    : RaidPreparationMultiRoomContextBase(layer, std::move(room)), password(std::move(roomPassword))
{
    ShowTouchCloseButton();
    InitializeHeader();
}

void RaidPreparationMultiRoomOwnerContext::Setup()
{
    // These subscriptions belong to the panel's events but call into this context, so they are
    // kept together for Destroyed to drop.
    CorpsPreparation().OnKickTapped().Subscribe(panelSubscriptions,
                                                [this](const Ref<IGameEventRoomMember>& member) { Kick(*member); });
    CorpsPreparation().Condition()->OnChanged().Subscribe(panelSubscriptions,
                                                          [this](const RaidCorpsPreparationCondition::Change& change) {
                                                              UpdateConditionView(change.Condition, change.Password);
                                                          });
    UpdateConditionView(roomModel->Condition(), password);
    RefreshMembers();
    auto& panel = CorpsPreparation();
    panel.CancelButton()->SetActive(true);
    panel.OkButton()->SetActive(true);
    panel.CancelButton()->SetInteractable(true);
    panel.OkButton()->SetInteractable(true);
    panel.CancelButton()->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonOwnerLeave"));
    panel.OkButton()->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonChallenge"));
    // ResumePolling passes this on as "immediate": once it is set, each return to the panel checks
    // the room at once instead of waiting an interval first.
    isInitialized = true;
}

void RaidPreparationMultiRoomOwnerContext::UpdateConditionView(const Ref<GameEventRoomViewCondition>& condition,
                                                               const std::string& newPassword)
{
    // Setup passes the member itself as newPassword, so this may assign the string to itself,
    // which leaves it unchanged. A change made in the condition view replaces it, and an empty
    // password means no lock icon.
    password = newPassword;
    auto& panel = CorpsPreparation();
    panel.Condition()->Setup(roomModel->RoomId(), condition, password, raidType);
    panel.SetActivePasswordLockIcon(!password.empty());
}

void RaidPreparationMultiRoomOwnerContext::RefreshMembers()
{
    auto& panel = CorpsPreparation();
    panel.RefreshMembers(MembersOf(*roomModel), true, true);
    // Only the colour tells whether everyone is ready. The button can still be pressed, and
    // GoOrReady answers with a toast.
    panel.OkButton()->SetColor(roomModel->IsReady());
}

void RaidPreparationMultiRoomOwnerContext::OnRoomStatus(const GameEventRoomCheckStatusResponse& response)
{
    // A room that is gone or a member sent away is the members' news, not the owner's.
    if (response.Status() == RaidCheckStatus::changed)
        TakeRoom(response.room);
}

// The member is not taken off the panel here. The answer starts a polling that checks at once, and
// the changed room it brings redraws the places.
void RaidPreparationMultiRoomOwnerContext::Kick(const IGameEventRoomMember& member)
{
    GameEventRoomDismissRequest request;
    request.room_id = roomModel->RoomId();
    request.target_player_id = member.PlayerId();
    request.target_world_id = member.WorldId();
    QueueRequest(
        std::move(request), lifetime, [this](const Ref<GameEventRoomDismissResponse>&) { StartPolling(true); },
        [this](const Row<ErrorData>& error) {
            disablePolling = true;
            StopPolling();
            New<GameEventRoomDismissErrorHandler>()->Handle(lifetime, error);
        });
}

void RaidPreparationMultiRoomOwnerContext::GoOrReady()
{
    if (!roomModel->IsReady())
        return ShowLocalizedToast(Handle<Component>(&owner),
                                  "TownGameEventCorpsChoiceLayer-ThereIsMemberNotReadyMessage");
    // The order to start ends the waiting: the polling is dropped with any error it had, and
    // disablePolling stops an Enabled that comes before the answer from starting another.
    StopPolling();
    polling.reset();
    disablePolling = true;
    RoomProxy(raidType).Start(
        *roomModel, lifetime, [this](const Ref<IGameEventBattleResponse>& response) { ShowBattle(response, true); },
        [this](const Row<ErrorData>& error) {
            const auto handler = New<GameEventRoomStartErrorHandler>();
            handler->OnErrorThereIsMemberNotReady = [this](const Row<ErrorData>&) {
                // Someone turned out not to be ready, so the room goes on: polling is allowed
                // again and checks at once, to show the room as the server has it. After other
                // errors it stays off.
                disablePolling = false;
                StartPolling(true);
            };
            handler->Handle(lifetime, error);
        });
}

void RaidPreparationMultiRoomOwnerContext::Leave()
{
    // Kept so that Enabled can tell that a question is open.
    asking = RunRoutine(lifetime, LeaveWhenConfirmed());
}

Routine RaidPreparationMultiRoomOwnerContext::LeaveWhenConfirmed()
{
    // The panel, enabled again as the box goes, leaves the rest to its answer.
    const auto answer =
        co_await ViewDirector::Current()
            .Push(ViewNames::CommonDialog, ConfirmDialog("GameEventPreparation-DissolutionConfirmMessage"))
            .Answer<PopCommonDialogProperties>(lifetime);
    // A box closed without an answer counts as a no, like its close button: the room stays and is
    // polled again.
    if (answer && answer->ClickButtonType() == ViewButtonType::Primary)
        SendLeave();
    else
        ResumePolling();
}

void RaidPreparationMultiRoomOwnerContext::SendLeave()
{
    StopPolling();
    const auto backToList = [this] { BackToRoomList({}); };
    RoomProxy(raidType).Leave(
        *roomModel, lifetime, [backToList](const Ref<GameEventRoomLeaveResponse>&) { backToList(); },
        [this, backToList](const Row<ErrorData>& error) {
            // A room that is gone has been left already: nothing would hold the owner back in it.
            if (error && error->NameType == ErrorNameType::OrvelGameEventRoomDissolutionError)
                return backToList();
            disablePolling = true;
            StopPolling();
            New<GameEventRoomLeaveErrorHandler>()->Handle(lifetime, error);
        });
}

void RaidPreparationMultiRoomOwnerContext::Enabled()
{
    // The box over the panel going away enables it before the routine has its answer. Polling here
    // would start again just as the owner may be leaving.
    if (!asking.IsRunning())
        ResumePolling();
}

void RaidPreparationMultiRoomOwnerContext::ResumePolling()
{
    if (disablePolling)
        return;
    // A polling that ended in an error is not started again by coming back to the panel; one that
    // was merely stopped, or never made, is.
    if (!PollingHasError())
        StartPolling(isInitialized);
}

void RaidPreparationMultiRoomOwnerContext::Disabled()
{
    // No checks are made while the panel is disabled; Enabled or the open question's routine takes
    // them up again.
    StopPolling();
}

void RaidPreparationMultiRoomOwnerContext::Destroyed()
{
    // The callbacks hold this context by pointer, so they must not stay on the panel's events
    // after it.
    panelSubscriptions.DropAll();
}

RaidPreparationMultiRoomMemberContext::RaidPreparationMultiRoomMemberContext(TownGameEventCorpsChoiceLayer& layer,
                                                                             Ref<IGameEventRoom> room)
    : RaidPreparationMultiRoomContextBase(layer, std::move(room))
{
    ShowTouchCloseButton();
}

void RaidPreparationMultiRoomMemberContext::Setup()
{
    InitializeHeader();
    auto& panel = CorpsPreparation();
    panel.CancelButton()->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonMemberLeave"));
    panel.SetActivePasswordLockIcon(roomModel->RequiredPassword());
    panel.Condition()->Hide();
    panel.CancelButton()->SetActive(true);
    panel.CancelButton()->SetInteractable(true);
    // A member has nothing to start here: the battle comes to her through the polling.
    panel.OkButton()->SetActive(false);
    Broker::Publish(GlobalHeaderChatButtonActiveMessage{false});
    Broker::Publish(GlobalHeaderHelpButtonActiveMessage{false});
    RefreshMembers();
    isInitialized = true;
}

void RaidPreparationMultiRoomMemberContext::RefreshMembers()
{
    CorpsPreparation().RefreshMembers(MembersOf(*roomModel), false, true);
}

// Only a change keeps the member in the room. A start turns into a request for the battle, and the
// two ways of losing the room lead back to the list, each with its own toast.
void RaidPreparationMultiRoomMemberContext::OnRoomStatus(const GameEventRoomCheckStatusResponse& response)
{
    switch (response.Status()) {
    case RaidCheckStatus::changed: return TakeRoom(response.room);
    case RaidCheckStatus::started: return RequestMemberBattle();
    case RaidCheckStatus::dissolution: return BackToRoomList("TownGameEventCorpsChoiceLayer-DissolutionMessage");
    case RaidCheckStatus::dismissed: return BackToRoomList("TownGameEventCorpsChoiceLayer-DismissedMessage");
    default: return;
    }
}

void RaidPreparationMultiRoomMemberContext::RequestMemberBattle()
{
    // Stopped first, or the next check would report the same start and ask for the battle a second
    // time. This is reached from the polling and also from a leave refused because the battle was
    // already fought.
    StopPolling();
    RoomProxy(raidType).StartAsMember(*roomModel, lifetime, [this](const Ref<IGameEventBattleResponse>& response) {
        OnResponseMemberBattle(response);
    });
}

void RaidPreparationMultiRoomMemberContext::OnResponseMemberBattle(const Ref<IGameEventBattleResponse>& response)
{
    // "Battle" must not replace the view under an open question, so the response waits in
    // battleResponse and LeaveWhenAnswered shows it when the box is gone.
    if (asking.IsRunning())
        battleResponse = response;
    else
        ShowBattle(response, false);
}

void RaidPreparationMultiRoomMemberContext::Leave()
{
    asking = RunRoutine(lifetime, LeaveWhenAnswered(ConfirmDialog("GameEventPreparation-LeaveConfirmMessage"),
                                                    ViewButtonType::Primary));
}

// Serves both the first question and the retry after an error, which differ in the button that
// means leaving: Primary in the first, Back in the second. The box is taken by value because the
// coroutine keeps its own copy across the wait, where a reference could outlive its source.
Routine RaidPreparationMultiRoomMemberContext::LeaveWhenAnswered(Ref<CommonDialogProperties> box,
                                                                 ViewButtonType leaveButton)
{
    // The panel, enabled again as the box goes, leaves the rest to its answer.
    const auto answer =
        co_await ViewDirector::Current().Push(ViewNames::CommonDialog, box).Answer<PopCommonDialogProperties>(lifetime);
    // Looked at before the answer, so even a confirmed leave gives way. The exchange empties the
    // field, and the same battle cannot be shown twice.
    if (battleResponse) {
        // The battle that came while the leave was asked about goes first; the leave is dropped.
        ShowBattle(std::exchange(battleResponse, nullptr), false);
        co_return;
    }
    if (answer && answer->ClickButtonType() == leaveButton)
        SendLeave();
    else
        ResumePolling();
}

void RaidPreparationMultiRoomMemberContext::Enabled()
{
    if (!asking.IsRunning())
        ResumePolling();
}

void RaidPreparationMultiRoomMemberContext::ResumePolling()
{
    if (disablePolling || PollingHasError())
        return;
    // After Setup the check is immediate, so a start or a dismissal that came while the panel was
    // covered shows without waiting an interval.
    StartPolling(isInitialized);
}

void RaidPreparationMultiRoomMemberContext::Disabled()
{
    StopPolling();
    // Gives back the two header buttons that Setup took away.
    Broker::Publish(GlobalHeaderChatButtonActiveMessage{true});
    Broker::Publish(GlobalHeaderHelpButtonActiveMessage{true});
}

void RaidPreparationMultiRoomMemberContext::SendLeave()
{
    StopPolling();
    RoomProxy(raidType).Leave(
        *roomModel, lifetime, [this](const Ref<GameEventRoomLeaveResponse>&) { BackToRoomList({}); },
        [this](const Row<ErrorData>& error) {
            // Set for every error before the handler picks its case, so none of the dialogs below
            // brings the polling back as it closes.
            disablePolling = true;
            StopPolling();
            const auto handler = New<GameEventRoomLeaveErrorHandler>();
            // The room is gone, or the member is no longer in it, so the leave has in effect
            // happened: she goes to the list, with a toast that says why.
            handler->OnErrorDissolution = [this](const Row<ErrorData>&) {
                BackToRoomList("TownGameEventCorpsChoiceLayer-DissolutionMessage");
            };
            handler->OnErrorDismissed = [this](const Row<ErrorData>&) {
                BackToRoomList("TownGameEventCorpsChoiceLayer-DismissedMessage");
            };
            // Too late to leave: the battle has been fought with her in it, so she is shown it
            // instead.
            handler->OnErrorBattleExecuted = [this](const Row<ErrorData>&) { RequestMemberBattle(); };
            // These two may pass, so the leave can be tried again from the dialog.
            handler->OnErrorRoomInBattle = [this](const Row<ErrorData>& named) { ShowLeaveErrorDialog(named); };
            handler->OnErrorRoomNotExited = [this](const Row<ErrorData>& named) { ShowLeaveErrorDialog(named); };
            handler->Handle(lifetime, error);
        });
}

void RaidPreparationMultiRoomMemberContext::ShowLeaveErrorDialog(const Row<ErrorData>& error)
{
    StopPolling();
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    // Counted before it is compared: with a LeaveRetryCount of 2 and a count from 0, the first and
    // second errors offer another try and the third gives up.
    if (++leaveErrorCount <= LeaveRetryCount) {
        box->SetMessage(error ? error->Message : std::string());
        box->SetBackButton(LocalizationText::Get("dialog_button_close"));
        // Its close tries the leave again.
        asking = RunRoutine(lifetime, LeaveWhenAnswered(box, ViewButtonType::Back));
        return;
    }
    box->SetMessage(LocalizationText::Get("dialog_message_connection_failed"));
    box->SetAlertButton(LocalizationText::Get("dialog_button_title"));
    // The last box does not go through LeaveWhenAnswered, so no further leave is sent from it. Its
    // alert button resets the application instead, and is subscribed to before the box is pushed.
    box->OnPressed().Subscribe(lifetime, [](ViewButtonType button) {
        if (button == ViewButtonType::Alert)
            Broker::Publish(ResetApplicationMessage{});
    });
    box->SetIsLockOpened(true);
    box->SetIsDisableBgButton(true);
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

} // namespace Orvel
