/*
 * Runs the screen where a player readies for one event battle, choosing between a room list and a
 * preparation panel. InitializeOnce reads the arguments: a replay or a single raid goes straight
 * to the panel with a matching context, while a multi raid starts at the room list. Creating,
 * joining or quick-joining a room then ends in ShowPreparationAs, which swaps the list for the
 * panel. Battles and results are pushed over this view, and their answers decide whether it stays,
 * offers more challenges or pops. One flag, isLeavingForTheTop, carries that decision into the
 * next OnLayerResumeFrom, which clears it.
 */
#include "town/event/preparation/corps_choice_layer.h"

#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/events/room_proxy.h"
#include "network/apis/events/room_records.h"
#include "network/entities/events/game_event_entity.h"
#include "town/event/area/climb_preparation_contexts.h"
#include "town/event/area/tower_replay_contexts.h"
#include "town/event/preparation/game_event_preparation_component.h"
#include "town/event/preparation/game_event_preparation_context.h"
#include "town/event/preparation/raid_corps_choice.h"
#include "town/event/preparation/room_contexts.h"
#include "town/event/present_chance/present_chance_widgets.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "town/event/results/pop_battle_properties_extensions.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "town/event/rooms/room_dialog_properties.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/produce/battle_challenge_counter.h"
#include "view/bgm_switcher.h"
#include "view/view.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

// Picks the context for a battle fought alone. The layer goes in by reference, so it has to
// outlive the context. A null return means that a tower's arguments were not of the tower type and
// so hold no stage id; the caller then shows no panel.
std::unique_ptr<GameEventPreparationContextBase> SoloContext(TownGameEventCorpsChoiceLayer& layer,
                                                             const Ref<GameEventCorpsChoiceProperties>& properties)
{
    switch (properties->RaidType()) {
    case RaidType::ranking_event: return std::make_unique<RaidPreparationRankingSoloContext>(layer, properties);
    case RaidType::tower:
        if (const auto tower = properties.As<GameEventTowerCorpsChoiceProperties>())
            return std::make_unique<TowerPreparationSoloContext>(layer, tower->RaidId(), tower->StageId());
        return nullptr;
    case RaidType::area_event:
        return std::make_unique<AreaEventPreparationSoloContext>(layer, properties->RaidId(),
                                                                 properties->RaidQuestId());
    default: return std::make_unique<RaidPreparationSoloContext>(layer, properties);
    }
}

} // namespace

void TownGameEventCorpsChoiceLayer::InitializeOnce()
{
    // The panel gets its owner and the count listener before any branch below can show it with a
    // context.
    corpsPreparation->OwnerLayer = Handle<TownGameEventCorpsChoiceLayer>(this);
    corpsPreparation->Hide();
    corpsPreparation->ChallengeCount()->OnAddCountClosed().Subscribe(this, [this] {
        // With none bought, there is nothing left to fight here.
        if (const auto context = Context();
            context && context->GameEvent() && !context->GameEvent()->HasRemainsChallengeCount()) {
            // Raised ahead of the pop, so that whenever the next resume runs it finds the flag up
            // and leaves the count and the tag alone.
            isLeavingForTheTop = true;
            PopToEventTop();
        }
    });
    corpsChoice->Hide();
    const auto properties = GetProperties();
    // Replay is tested before the mode, so a replayed multi raid also opens the panel directly and
    // never sets up the room list. The mode is only passed on to the contexts that take it. Each
    // replay passes true for the global menu button, which OnLayerResumeFrom relies on when it
    // leaves the button alone for replays.
    if (properties->IsReplay()) {
        switch (properties->RaidType()) {
        case RaidType::tower:
            if (const auto tower = properties.As<GameEventTowerCorpsChoiceProperties>())
                ShowPreparationAs(std::make_unique<TowerPreparationReplayContext>(
                                      *this, properties->RaidId(), properties->ReplayRoomId(), properties->RaidMode(),
                                      tower->StageId()),
                                  true);
            return;
        case RaidType::area_event:
            ShowPreparationAs(
                std::make_unique<AreaEventReplayContext>(*this, properties->RaidId(), properties->ReplayRoomId(),
                                                         properties->RaidMode(), properties->RaidQuestId()),
                true);
            return;
        // An encore replay is found by its history id alone; ReplayRoomId and the mode are not
        // used. Arguments of another type show nothing.
        case RaidType::encore_event:
            if (const auto encore = properties.As<EncoreEventReplayProperties>())
                ShowPreparationAs(std::make_unique<EncoreEventReplayContext>(*this, encore->HistoryId()), true);
            return;
        // Ranking events land here too: they have a solo context of their own but share the
        // general replay.
        default:
            ShowPreparationAs(std::make_unique<RaidPreparationReplayContext>(*this, properties->ReplayRoomId(),
                                                                             properties->RaidMode()),
                              true);
            return;
        }
    }
    switch (properties->RaidMode()) {
    case RaidMode::single:
        // Without a context both panels stay hidden, since showing the panel would leave it with
        // nothing to drive it.
        if (auto context = SoloContext(*this, properties))
            ShowPreparationAs(std::move(context), false);
        return;
    case RaidMode::multi:
        // The callbacks are set before Setup hands the list its quest, so none is missing once the
        // list is in use.
        corpsChoice->OnClose = [this] { Close({}); };
        corpsChoice->OnCreateRoom = [this] { CreateRoom(); };
        corpsChoice->OnQuickJoin = [this] { QuickJoin(); };
        corpsChoice->Setup(properties);
        // Only a multi raid listens for presses on empty places. Without a current town broker the
        // list still works, but those presses are not heard.
        if (TownBroker* town = TownBroker::Current())
            town->Receive<GameEventCorpsChoiceEmptyMemberMessage>().Subscribe(
                this, [this](const GameEventCorpsChoiceEmptyMemberMessage& message) { OnEmptyMemberPressed(message); });
        return;
    default: return;
    }
}

void TownGameEventCorpsChoiceLayer::CreateRoom()
{
    const auto& bag = *GetProperties();
    const auto arguments = New<GameEventCorpsConditionsProperties>();
    arguments->SetRaidId(bag.RaidId());
    arguments->SetRaidMode(bag.RaidMode());
    arguments->SetRaidType(bag.RaidType());
    arguments->SetRaidQuestId(bag.RaidQuestId());
    arguments->SetDisplayMode(GameEventCorpsConditionsDisplayMode::CreateRoom);
    Director()
        .Push(ViewNames::TownGameEventCorpsConditions, arguments)
        .OnResult(this, [this](const PopTownRaidCorpsConditionsProperties& answer) {
            // Leaving the conditions dialog without a room changes nothing, and the list stays up.
            // A new room makes this player its owner, so the context takes the password along with
            // the response.
            if (answer.IsCreatedRoom())
                ShowPreparationAs(std::make_unique<RaidPreparationMultiRoomOwnerContext>(
                                      *this, answer.RoomCreateResponse, answer.Password),
                                  false);
        });
}

void TownGameEventCorpsChoiceLayer::OnEmptyMemberPressed(const GameEventCorpsChoiceEmptyMemberMessage& message)
{
    // Kept in a field because the password dialog may need the room long after this message is
    // gone. Each press overwrites it, even with null.
    roomToJoin = message.Room;
    const auto& room = roomToJoin;
    if (!room)
        return;
    // A room that asks for a stronger deck is refused here, with no request.
    const int minimum = room->condition ? room->condition->required_minimum_deck_total_battle_point : 0;
    // The minimum itself is enough: with 5000 required, a deck of 4999 is refused and one of 5000
    // goes on to the request. A room without a condition counts as a minimum of 0.
    if (EntityRepository::Get<GameEventEntity>()->TotalBattlePoint < minimum) {
        const auto error = Table<ErrorData>().FirstWhere(
            &ErrorData::NameType, ErrorNameType::OrvelGameEventDeckTotalBattlePointNotEnoughError);
        ShowToast(this, error ? error->Message : std::string());
        corpsChoice->Refresh();
        return;
    }
    // Whether the room wants a password is not checked here. That comes back as an error, which
    // opens the input dialog for the same room.
    RoomProxy(GetProperties()->RaidType())
        .Join(
            *room, {}, this,
            [this](const Ref<IGameEventRoom>& joined) {
                ShowPreparationAs(std::make_unique<RaidPreparationMultiRoomMemberContext>(*this, joined), false);
            },
            [this](const Row<ErrorData>& error) {
                // The handler sorts the error into one of these callbacks, so all of them must be
                // set before Handle is called at the end. A full room, a battle already fought and
                // a dissolved room share one dialog. OnPasswordDialogClosed treats the same errors
                // in the same way, so a change here usually belongs there too.
                const auto handler = New<GameEventRoomJoinErrorHandler>();
                const auto dialog = [this](const Row<ErrorData>& named) { PushJoinErrorDialog(named); };
                handler->OnErrorReachedRoomCapacity = dialog;
                handler->OnErrorBattleExecuted = dialog;
                handler->OnErrorDissolution = dialog;
                handler->OnErrorPasswordNotMatchError = [this](const Row<ErrorData>&) {
                    const auto arguments = New<GameEventPasswordProperties>();
                    arguments->RaidType = GetProperties()->RaidType();
                    arguments->RoomToJoin = roomToJoin;
                    Director()
                        .Push(ViewNames::TownGameEventPasswordInput, arguments)
                        .OnResult(this, [this](const PopGameEventPasswordProperties& answer) {
                            OnPasswordDialogClosed(answer);
                        });
                };
                handler->OnErrorDeckTotalBattlePointNotEnough = [this](const Row<ErrorData>& named) {
                    ShowToast(this, named->Message);
                    corpsChoice->Refresh();
                };
                handler->Handle(this, error);
            });
}

// Sends the quest instead of a room, so neither roomToJoin nor the deck's battle points are looked
// at here. Success ends as for a picked room, with the member context. Failures go to a handler
// with no callbacks set, so this screen does not refresh the list itself.
void TownGameEventCorpsChoiceLayer::QuickJoin()
{
    const auto& bag = *GetProperties();
    const GameEventRoomQuest quest{bag.RaidId(), bag.RaidType(), bag.RaidMode(), bag.RaidQuestId()};
    RoomProxy(bag.RaidType())
        .QuickJoin(
            quest, this,
            [this](const Ref<IGameEventRoom>& joined) {
                ShowPreparationAs(std::make_unique<RaidPreparationMultiRoomMemberContext>(*this, joined), false);
            },
            [this](const Row<ErrorData>& error) { New<GameEventRoomQuickJoinErrorHandler>()->Handle(this, error); });
}

void TownGameEventCorpsChoiceLayer::PushJoinErrorDialog(const Row<ErrorData>& error)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error->Title);
    box->SetMessage(error->Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        // Only the close button refreshes the list; any other answer leaves it as it was.
        if (answer.ClickButtonType() == ViewButtonType::Back)
            corpsChoice->Refresh();
    });
}

// Sorts the password dialog's answer into three outcomes: joined, left without an error, or
// failed. Joining is tested first and goes to the panel as a member.
void TownGameEventCorpsChoiceLayer::OnPasswordDialogClosed(const PopGameEventPasswordProperties& result)
{
    if (result.IsJoinedRoom())
        return ShowPreparationAs(
            std::make_unique<RaidPreparationMultiRoomMemberContext>(*this, result.RoomJoinResponse), false);
    // The player simply backed out, so the list stays. This also guards the switch below, which
    // reads ErrorData.
    if (!result.HasError())
        return;
    switch (result.ErrorData->NameType) {
    case ErrorNameType::OrvelGameEventDeckTotalBattlePointNotEnoughError:
        ShowToast(this, result.ErrorData->Message);
        corpsChoice->Refresh();
        return;
    case ErrorNameType::OrvelGameEventEntryCountReachedRoomCapacityError:
    case ErrorNameType::OrvelGameEventRoomBattleExecutedError:
    case ErrorNameType::OrvelGameEventRoomDissolutionError: return PushJoinErrorDialog(result.ErrorData);
    // Other errors, a password mismatch among them, get no further reaction from this screen.
    default: return;
    }
}

void TownGameEventCorpsChoiceLayer::ShowRoomList()
{
    corpsPreparation->Hide();
    corpsChoice->Show();
}

void TownGameEventCorpsChoiceLayer::ShowPreparationAs(std::unique_ptr<GameEventPreparationContextBase> context,
                                                      bool globalMenuButtonActive)
{
    corpsChoice->Hide();
    // The context must be in place before Show, because the panel is driven by it. It replaces the
    // one held before, so a pointer taken from Context() must not be kept across this call.
    corpsPreparation->Context = std::move(context);
    corpsPreparation->Show(globalMenuButtonActive);
}

// A null result is allowed and pops the view with nothing for the screen below, as the room list's
// close does.
void TownGameEventCorpsChoiceLayer::Close(Ref<Properties> result)
{
    popProperties = std::move(result);
    PopOwnView(popProperties);
}

void TownGameEventCorpsChoiceLayer::OpenResult(const Ref<IGameEventBattleResponse>& response,
                                               const std::string& overridePlayerName,
                                               const Ref<IOtherPlayerProfile>& overridePlayerProfile,
                                               const std::string& questName,
                                               const ThumbnailOverrides& overrideThumbnailInfo)
{
    // The qualified name is needed: a plain OpenResult would find this member and call itself. The
    // flag is only ever raised here; a false answer leaves it as it was, and the resume refreshes
    // the panel.
    Orvel::OpenResult(response, overridePlayerName, overridePlayerProfile, questName, overrideThumbnailInfo)
        .OnResult(this, [this](const GameEventLiveResultProperties& live) {
            if (OnLiveResultClosed(live))
                isLeavingForTheTop = true;
        });
}

void TownGameEventCorpsChoiceLayer::PushBattle(Ref<BattleProperties> arguments)
{
    // A replay's battle answers with no response.
    Director()
        .Push(ViewNames::Battle, std::move(arguments))
        .OnResult(this, [this](const PopRaidBattleProperties& battle) {
            // Done before the response is looked at, so the event's music also returns after a
            // replay.
            ComponentLocator::Get<BgmSwitcher>()->SetupBgm(ViewNames::TownGameEventTop);
            // The right player's name is passed on as the quest name of the result, while the
            // overrides for the left player stay with the player.
            if (battle.BattleResponse)
                OpenResult(battle.BattleResponse, battle.OverrideLeftPlayerName, battle.OverrideLeftPlayerProfile,
                           battle.RightPlayerName, battle.OverrideThumbnailInfo);
        });
}

void TownGameEventCorpsChoiceLayer::PopToEventTop()
{
    Director().PopTo(ViewNames::TownGameEventTop, false, nullptr);
}

bool TownGameEventCorpsChoiceLayer::IsTopView() const
{
    return Director().TopView() == GetView();
}

// Null while no context has been shown, as on a fresh room list, so callers check it. ShowRoomList
// hides the panel without clearing its context, so a context alone does not prove that the panel
// is up.
GameEventPreparationContextBase* TownGameEventCorpsChoiceLayer::Context() const
{
    return corpsPreparation->Context.get();
}

void TownGameEventCorpsChoiceLayer::OnLayerResumeFrom(const std::string& /*viewName*/,
                                                      const Ref<Properties>& /*result*/)
{
    const bool isPreparing = corpsPreparation->IsActiveSelf();
    // Matches the value given to ShowPreparationAs: live preparation keeps the global menu button
    // off, a replay keeps it on. It stands before the flag check, so it is sent even when the rest
    // is skipped.
    if (isPreparing && !GetProperties()->IsReplay())
        Broker::Publish(GlobalMenuButtonActiveMessage{false});

    // Reads and clears the flag in one step, so it silences a single resume and the one after
    // refreshes again.
    if (std::exchange(isLeavingForTheTop, false))
        return;

    const auto context = Context();
    // The count is redrawn only for a context that shows one and has its event loaded. The tag
    // below needs neither, just a visible panel.
    if (context && isPreparing && context->ChallengeCountVisibility() && context->GameEvent())
        corpsPreparation->SetChallengeCount(context->GameEvent());
    if (isPreparing)
        corpsPreparation->PresentChanceTag()->Refresh();
}

// Decides what follows a closed live result. True means that this call has already popped the view
// or opened the add-count dialog, so the coming resume must not refresh. False means that the
// player can stay and prepare again.
bool TownGameEventCorpsChoiceLayer::OnLiveResultClosed(const GameEventLiveResultProperties& live)
{
    // A missing count is not read as zero: the screen stays. Only a limited count below 1 goes on,
    // so 0 remaining leaves, while 0 on an unlimited raid does not.
    const auto count = live.BattleResponse ? live.BattleResponse->ChallengeCount() : nullptr;
    // An unlimited raid has challenges left whatever its count says.
    if (!count || count->remaining_count >= 1 || count->is_unlimited)
        return false;
    const auto context = Context();
    if (!context)
        return false;
    // Offers more challenges instead of leaving. If that dialog closes with none bought, the
    // listener set in InitializeOnce pops to the event top.
    if (const auto raid = context->GameEvent(); raid && raid->IsPresentChanceActive()) {
        corpsPreparation->ChallengeCount()->OnClickAddCountOfSoloRemainingChallenge();
        return true;
    }
    // The context chooses how far to go back: to the event top, or just out of this view with no
    // result.
    if (context->PopToEventTopWhenNoRemainingCount())
        PopToEventTop();
    else
        Close({});
    return true;
}

// Gives the global menu button back to the screens below, whichever way this one was left; after a
// replay it simply repeats the state already set.
void TownGameEventCorpsChoiceLayer::OnLayerExit()
{
    Broker::Publish(GlobalMenuButtonActiveMessage{true});
}

REGISTER_COMPONENT(TownGameEventCorpsChoiceLayer);

} // namespace Orvel
