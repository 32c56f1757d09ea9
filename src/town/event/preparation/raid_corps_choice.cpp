/*
 * Shows the open rooms of a quest and the ways into one. Setup keeps the quest's properties and
 * ends in Show, which leads to Refresh: that asks the server for the rooms and, where needed, for
 * the player's own power, and the answers fill the scroll and the figure. A cell dresses its
 * places from the room's members and empties the rest. A press on an empty place goes out on the
 * town broker, while creating, quick joining and closing are left to callbacks, which may be
 * unset.
 */
#include "town/event/preparation/raid_corps_choice.h"

#include "common/thumbnails/profile_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/raid_quest.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "messages/unit_messages.h"
#include "network/apis/events/room_proxy.h"
#include "network/entities/events/game_event_entity.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"

namespace Orvel {

void RaidCorpsChoiceMember::OnWake()
{
    // Both models are read when the place is pressed, not when this is bound, so a place reused
    // for another room publishes the room it shows now.
    const auto join = [this] {
        TownBroker::PublishIfInTown(GameEventCorpsChoiceEmptyMemberMessage{roomModel, memberModel});
    };
    profileThumbnail->OnClickEmpty = join;
    // The whole of an empty place is its way in: the "Join" beside the picture as much as the picture.
    placeButton->OnClickUp().Subscribe(this, [this, join] {
        if (isEmpty)
            join();
    });
}

void RaidCorpsChoiceMember::Setup(const Ref<GameEventRoom>& room, const Ref<GameEventRoomRoomMember>& member)
{
    roomModel = room;
    memberModel = member;
    // SetEmpty draws nothing while this is set, so a place that was empty, then taken, then empty
    // again would keep the member's name if it were not cleared here.
    isEmpty = false;
    empty->SetActive(false);
    playerName->SetDirectText(member->player_name);
    rankText->SetActive(true);
    rankText->Set(member->player_rank);
    profileThumbnail->SetActivePlayerIcon(true);
    profileThumbnail->SetActiveFrame(true);
    profileThumbnail->SetupProfile(member, GameMode::raid);
}

void RaidCorpsChoiceMember::SetEmpty(const Ref<GameEventRoom>& room)
{
    // Taken before the early return: a place that is already empty may now stand in another room,
    // and a press must name that one.
    roomModel = room;
    if (isEmpty)
        return;
    isEmpty = true;
    playerName->SetLocalizationKey("GameEventCorpsChoiceMember-EmptyName");
    rankText->SetActive(false);
    empty->SetActive(true);
    profileThumbnail->SetActivePlayerIcon(false);
    profileThumbnail->SetActiveFrame(false);
    profileThumbnail->ClearInfo();
}

REGISTER_COMPONENT(RaidCorpsChoiceMember);

void RaidCorpsChoiceCell::Setup(const Ref<GameEventRoom>& room)
{
    roomModel = room;
    const auto owner = room->GetOwner();
    corpsNameText->SetDirectText(owner ? owner->GetRoomName() : std::string());
    totalBattlePoint->Set(room->TotalBattlePoint());
    // A room without a condition counts as a minimum of 0. Anything below 1 takes a text without a
    // figure; a minimum of 5000 takes a total battle point text and then puts 5000 into it.
    const int minimum = room->condition ? room->condition->required_minimum_deck_total_battle_point : 0;
    // A room kept to its host's guild says so, or a player outside it would read it as open to her.
    const bool guildOnly = room->condition && room->condition->is_same_guild_members_only;
    if (minimum < 1)
        joinConditionText->SetLocalizationKey(guildOnly ? "GameEventCorpsChoiceCell-SameGuildCondition"
                                                        : "GameEventCorpsChoiceCell-NoCondition");
    else {
        joinConditionText->SetLocalizationKey(guildOnly ? "GameEventCorpsChoiceCell-SameGuildTotalBattlePointCondition"
                                                        : "GameEventCorpsChoiceCell-TotalBattlePointCondition");
        joinConditionText->Set(minimum);
    }
    passwordLockObject->SetActive(room->RequiredPassword());
    // Goes by the cell's places, not by the members: with four places and two members, 0 and 1 are
    // set up and 2 and 3 are emptied. The emptying matters in a reused cell, whose places still
    // show the last room's members.
    for (size_t i = 0; i < choiceMembers.size(); ++i) {
        if (i < room->members.size())
            choiceMembers[i]->Setup(room, room->members[i]);
        else
            choiceMembers[i]->SetEmpty(room);
    }
}

REGISTER_COMPONENT(RaidCorpsChoiceCell);

void RaidCorpsChoice::OnWake()
{
    refreshButton->OnClickUp().Subscribe(this, [this] {
        // A press while the last lock holds is dropped, so quick presses do not each ask for the
        // list. Show calls Refresh directly and is not held back by it.
        if (clickLocker && clickLocker->IsLockClick())
            return;
        clickLocker = ComponentLocator::Get<RepeatClickLocker>()->Lock(refreshButton);
        Refresh();
    });
    quickJoinButton->OnClickUp().Subscribe(this, [this] {
        if (!IsShowingToast() && OnQuickJoin)
            OnQuickJoin();
    });
    createButton->OnClickUp().Subscribe(this, [this] {
        if (OnCreateRoom)
            OnCreateRoom();
    });
    cancelButton->OnClickUp().Subscribe(this, [this] {
        if (OnClose)
            OnClose();
    });
    // Hidden until an answer has come, as only ShowRooms knows whether there are no rooms.
    nothingRoom->SetActive(false);
    scroll->Initialize();
    // A change of her members while the list is shown leaves her power unknown: it is asked for again.
    Broker::Receive<UpdatedUnitMessage>().Subscribe(this, [this] {
        // Before Setup there is no quest to show, and a hidden list asks again anyway when Show
        // brings it back.
        if (!properties || !IsActiveInHierarchy())
            return;
        AskOwnPower();
    });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        const auto layer = GetComponentInParent<ViewLayer>();
        // The key is broadcast, so the list answers only while its cancel button can be seen and
        // its layer's view is on top; under a dialog it does nothing. Without a layer above it the
        // second test is skipped.
        if (!cancelButton->IsActiveInHierarchy() || (layer && ViewDirector::Current().TopView() != layer->GetView()))
            return;
        cancelButton->PlaySe();
        if (OnClose)
            OnClose();
    });
}

void RaidCorpsChoice::Setup(Ref<GameEventCorpsChoiceProperties> value)
{
    // Must be in place before Show, as Refresh reads the quest from it.
    properties = std::move(value);
    const auto quest = Table<RaidQuestData>().FirstOrDefaultWithErrorLog(properties->RaidQuestId());
    questNameText->SetText(quest ? quest->Name : std::string());
    Show();
}

void RaidCorpsChoice::Show()
{
    SetActive(true);
    Broker::Publish(GlobalMenuButtonActiveMessage{true});
    Refresh();
}

void RaidCorpsChoice::Refresh()
{
    // Her power as the server counts it: a figure that a change of her decks or members has left unknown is hidden and
    // asked for, as the quest list does, rather than shown as it stood before the change.
    AskOwnPower();
    const GameEventRoomQuest quest{properties->RaidId(), properties->RaidType(), properties->RaidMode(),
                                   properties->RaidQuestId()};
    // Nothing is cleared while the request is out: the rooms of the last answer stay until
    // ShowRooms gets new ones.
    RoomProxy(properties->RaidType())
        .RoomList(
            quest, this, [this](const Ref<IGameEventRoomListResponse>& response) { ShowRooms(response->Rooms()); },
            [this](const Row<ErrorData>& error) { New<GameEventRoomListErrorHandler>()->Handle(this, error); });
}

void RaidCorpsChoice::AskOwnPower()
{
    // What the entity holds is shown at once, then again when the answer is here; a figure that is
    // out of date stays hidden in between.
    ShowOwnPower();
    EntityRepository::Get<GameEventEntity>()->RequestGameEventDeckTotalBattlePointIfRequired(
        this, [this] { ShowOwnPower(); });
}

void RaidCorpsChoice::ShowOwnPower()
{
    const auto entity = EntityRepository::Get<GameEventEntity>();
    selfPartyTotalBattlePoint->SetActive(!entity->IsRequiredUpdateTotalBattlePoint);
    if (!entity->IsRequiredUpdateTotalBattlePoint)
        selfPartyTotalBattlePoint->Set(entity->TotalBattlePoint);
}

void RaidCorpsChoice::ShowRooms(const std::vector<Ref<GameEventRoom>>& rooms)
{
    nothingRoom->SetActive(rooms.empty());
    scroll->SetActive(!rooms.empty());
    if (rooms.empty())
        return;
    scroll->Bind<RaidCorpsChoiceCell>(rooms);
    scroll->Refresh();
}

REGISTER_COMPONENT(RaidCorpsChoice);

} // namespace Orvel
