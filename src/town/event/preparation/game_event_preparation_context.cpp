/*
 * Decides what the preparation panel shows and what its buttons do, for solo raids, ranking raids
 * and replays of past battles. A context is built on the screen's layer, reads the raid and quest
 * from the layer's properties, and fills the panel in Setup. GoOrReady queues a request; a fresh
 * battle's reply then leads to the battle, to its result or back to the opener, while a replay's
 * reply first goes through a music download. The base class builds the battle arguments from the
 * names, profile and thumbnails that the derived classes store, so these must be in place before a
 * battle is opened.
 */
#include "town/event/preparation/game_event_preparation_context.h"

#include "common/downloads/download_spot_view.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/raid_quest.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/events/histories.h"
#include "network/apis/events/quests.h"
#include "network/apis/events/room_records.h"
#include "network/entities/events/game_event_entity.h"
#include "town/event/preparation/corps_choice_layer.h"
#include "town/event/preparation/game_event_preparation_component.h"
#include "town/event/present_chance/present_chance_widgets.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_utility.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

// The layer must already have its properties, since the raid type is read from them during
// construction.
GameEventPreparationContextBase::GameEventPreparationContextBase(TownGameEventCorpsChoiceLayer& layer)
    : owner(layer), raidType(layer.GetProperties()->RaidType())
{
}

GameEventPreparationContextBase::~GameEventPreparationContextBase() = default;

std::string GameEventPreparationContextBase::QuestName() const
{
    // An unknown quest id is logged by the lookup and gives an empty name, so the header and the
    // battle still open.
    const auto quest = Table<RaidQuestData>().FirstOrDefaultWithErrorLog(Properties().RaidQuestId());
    return quest ? quest->Name : std::string();
}

Ref<GameEventRaidInfo> GameEventPreparationContextBase::GameEvent() const
{
    const auto& bag = Properties();
    // A raid is found by id, type and mode together, and the result may be null; InitializeHeader
    // checks it before use.
    return EntityRepository::Get<GameEventEntity>()->Find(bag.RaidId(), bag.RaidType(), bag.RaidMode());
}

const GameEventCorpsChoiceProperties& GameEventPreparationContextBase::Properties() const
{
    return *owner.GetProperties();
}

GameEventPreparationComponent& GameEventPreparationContextBase::CorpsPreparation() const
{
    return *owner.CorpsPreparation();
}

void GameEventPreparationContextBase::ShowTouchCloseButton()
{
    CorpsPreparation().SetActiveTouchCloseButton(TouchCloseButtonVisibility());
}

void GameEventPreparationContextBase::InitializeHeader()
{
    auto& panel = CorpsPreparation();
    panel.SetQuestName(QuestName());
    panel.SetRoomName(RoomName());
    // Only a header that shows the event's counts looks it up: a replay may name no event at all.
    const auto raid = ChallengeCountVisibility() || PresentChanceTagVisibility() ? GameEvent() : nullptr;
    // A count that is wanted but has no raid behind it is hidden like one that isn't wanted, so
    // SetChallengeCount never gets a null raid from here.
    if (ChallengeCountVisibility() && raid)
        panel.SetChallengeCount(raid);
    else
        panel.HideChallengeCount();
    if (PresentChanceTagVisibility() && raid)
        panel.SetPresentChance(raid, true);
    else
        panel.HidePresentChance();
}

// The one response is passed twice, as the battle result to play and as the event's own response.
// The quest's name stands in as the right-hand player's name, because the opponent is the quest.
Ref<RaidBattleProperties>
GameEventPreparationContextBase::BattleArguments(const Ref<IGameEventBattleResponse>& response,
                                                 bool isStayPreparationRoom) const
{
    const auto arguments = New<RaidBattleProperties>();
    arguments->SetBattleResult(response.As<IBattleResult>());
    arguments->BattleResponse = response;
    arguments->SetOverrideLeftPlayerName(OverridePlayerName());
    arguments->SetRightPlayerName(QuestName());
    arguments->IsStayPreparationRoom = isStayPreparationRoom;
    arguments->SetOverrideThumbnailInfo(overrideThumbnailInfo);
    return arguments;
}

void GameEventPreparationContextBase::OnBattleResponseToQuestList(const Ref<IGameEventBattleResponse>& response,
                                                                  bool isStayPreparationRoom)
{
    // With battle play on, the battle takes this screen's place. With it off, the screen closes
    // and hands its opener the response together with the same names and thumbnails the battle
    // would have received; isStayPreparationRoom has no part in that case.
    if (GameEventBattlePlaySettings::IsOn()) {
        // The battle answers whoever asked for the preparation.
        ViewDirector::Current().ReplaceAnswering(ViewNames::Battle, BattleArguments(response, isStayPreparationRoom));
        return;
    }
    const auto result = New<PopGameEventCorpsChoiceProperties>();
    result->BattleResponse = response;
    result->OverridePlayerName = OverridePlayerName();
    result->QuestName = QuestName();
    result->OverrideThumbnailInfo = overrideThumbnailInfo;
    owner.Close(result);
}

void GameEventPreparationContextBase::OpenResult(const Ref<IGameEventBattleResponse>& response)
{
    owner.OpenResult(response, OverridePlayerName(), nullptr, QuestName(), overrideThumbnailInfo);
}

void GameEventPreparationContextBase::PushBattle(const Ref<IGameEventBattleResponse>& response,
                                                 bool isStayPreparationRoom)
{
    owner.PushBattle(BattleArguments(response, isStayPreparationRoom));
}

void GameEventPreparationContextBase::OnResponseHistoryReplay(const Ref<IBattleResult>& battleResult)
{
    // Without a battle resource the music id falls back to 0, and the download step is still the
    // way to the battle.
    const int musicId = battleResult->BattleResource() ? battleResult->BattleResource()->battle_music_id : 0;
    // The battle is pushed from the download's callback, so the arguments are built at that point
    // from the context's current names. The callback uses this context, which is why lifetime is
    // passed with it.
    ComponentLocator::Get<DownloadSpotView>()->DownloadLinkedToMusicIfNeeded(musicId, lifetime, [this, battleResult] {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(battleResult);
        arguments->SetOverrideLeftPlayerName(OverridePlayerName());
        arguments->SetOverrideLeftPlayerProfile(playerProfile);
        arguments->SetRightPlayerName(QuestName());
        arguments->SetOverrideThumbnailInfo(overrideThumbnailInfo);
        owner.PushBattle(arguments);
    });
}

SoloPreparationContextBase::SoloPreparationContextBase(TownGameEventCorpsChoiceLayer& layer,
                                                       ThumbnailOverrides thumbnails)
    : GameEventPreparationContextBase(layer)
{
    // The panel is reachable here because the base constructor has already stored the layer.
    ShowTouchCloseButton();
    auto& panel = CorpsPreparation();
    panel.CancelButton()->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonOwnerLeave"));
    panel.OkButton()->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonChallenge"));
    overrideThumbnailInfo = std::move(thumbnails);
}

std::string SoloPreparationContextBase::RoomName() const
{
    // Empty until Setup has created the player's own member.
    return myself ? myself->GetRoomName() : std::string();
}

void SoloPreparationContextBase::Setup()
{
    // This has to come before InitializeHeader, which asks for RoomName, and that reads myself.
    myself = New<GameEventSoloMyself>();
    InitializeHeader();
    auto& panel = CorpsPreparation();
    panel.SetActivePasswordLockIcon(false);
    panel.Condition()->Hide();
    // The player is the one member and counts as the room's owner; the other rows stay hidden
    // instead of showing empty places.
    panel.RefreshMembers({myself}, true, false);
}

void SoloPreparationContextBase::Leave()
{
    ViewDirector::Current().Pop();
}

// Base classes are initialized before members, so the ids are read from bag while it is still
// filled; only then is it moved into properties.
RaidPreparationSoloContext::RaidPreparationSoloContext(TownGameEventCorpsChoiceLayer& layer,
                                                       Ref<GameEventCorpsChoiceProperties> bag)
    : SoloPreparationContextBase(
          layer, GameEventUtility::CreateOverrideThumbnailInfoForRaidQuest(bag->RaidId(), bag->RaidQuestId())),
      properties(std::move(bag))
{
}

void RaidPreparationSoloContext::GoOrReady()
{
    // The request carries the quest and the raid's id, mode and type, the enums as plain integers.
    // A reply goes on to OnResponseQuestQuickStart, for which the ranking context has a version of
    // its own, and an error goes to a handler.
    GameEventQuestQuickStartRequest request;
    request.quest_id = properties->RaidQuestId();
    request.raid_id = properties->RaidId();
    request.raid_mode = static_cast<int>(properties->RaidMode());
    request.raid_type = static_cast<int>(properties->RaidType());
    QueueRequest(
        std::move(request), lifetime,
        [this](const Ref<GameEventQuestQuickStartResponse>& response) { OnResponseQuestQuickStart(response); },
        [this](const Row<ErrorData>& error) { New<GameEventQuickStartErrorHandler>()->Handle(lifetime, error); });
}

void RaidPreparationSoloContext::OnResponseQuestQuickStart(const Ref<GameEventQuestQuickStartResponse>& response)
{
    OnBattleResponseToQuestList(response, false);
}

RaidPreparationRankingSoloContext::RaidPreparationRankingSoloContext(TownGameEventCorpsChoiceLayer& layer,
                                                                     Ref<GameEventCorpsChoiceProperties> bag)
    : RaidPreparationSoloContext(layer, std::move(bag))
{
    // Set during construction, so the flag is in place before Setup has the header fill the tag.
    CorpsPreparation().PresentChanceTag()->DisableImmediateSetup = true;
}

void RaidPreparationRankingSoloContext::OnResponseQuestQuickStart(const Ref<GameEventQuestQuickStartResponse>& response)
{
    const auto result = response->battle_result;
    // A reply without a result or a battle log counts as not won, which sends it down the leaving
    // path below.
    const bool isWon = result && result->battle_log && result->battle_log->IsWin();
    // A loss or a first clear ends the preparation. A repeated win keeps it: the player sees the
    // result or the battle from here.
    const bool leave = (result && result->is_first_clear_reward) || !isWon;
    // True only when the last challenge is used up and a present chance is active. With
    // remaining_count 0 and an active chance it holds; with 1 left, or with either part missing
    // from the reply, it doesn't.
    const bool chance = response->challenge_count && response->challenge_count->remaining_count < 1 &&
                        response->present_chance && response->present_chance->IsActiveBonusOrAppearanceChance();
    if (leave)
        return OnBattleResponseToQuestList(response, chance);
    // Without battle play the result opens directly, and chance isn't needed because only the
    // battle's arguments carry it.
    if (!GameEventBattlePlaySettings::IsOn())
        return OpenResult(response);
    PushBattle(response, chance);
}

RaidPreparationReplayContext::RaidPreparationReplayContext(TownGameEventCorpsChoiceLayer& layer, int room,
                                                           RaidMode mode)
    : GameEventPreparationContextBase(layer), roomId(room), raidMode(mode)
{
    ShowTouchCloseButton();
    overrideThumbnailInfo =
        GameEventUtility::CreateOverrideThumbnailInfoForRaidQuest(Properties().RaidId(), Properties().RaidQuestId());
}

std::string RaidPreparationReplayContext::OverridePlayerName() const
{
    // In a multi raid the left side is named after the room, in other modes the override is empty.
    // The room's name is known only once the history detail has arrived.
    return raidMode == RaidMode::multi ? roomName : std::string();
}

void GameEventPreparationContextBase::ShowReplayButtons()
{
    auto& panel = CorpsPreparation();
    panel.SetActivePasswordLockIcon(false);
    panel.Condition()->Hide();
    // With the cancel button inactive, the panel's back key handler falls through to the
    // touch-close button, so a replay is closed and not left through the context.
    panel.CancelButton()->SetActive(false);
    panel.OkButton()->SetActive(true);
    panel.OkButton()->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonReplay"));
}

void RaidPreparationReplayContext::Setup()
{
    // The buttons and the hidden conditions don't depend on the history, so they are set before
    // the request; the header and the rows wait for its reply.
    ShowReplayButtons();
    GameEventHistoryDetailRequest request;
    request.room_id = roomId;
    QueueRequest(std::move(request), lifetime,
                 [this](const Ref<GameEventHistoryDetailResponse>& response) { OnResponseHistoryDetail(*response); });
}

void RaidPreparationReplayContext::OnResponseHistoryDetail(const GameEventHistoryDetailResponse& response)
{
    const auto historyOwner = response.Owner();
    // The name and the profile are stored ahead of InitializeHeader, which asks for the room's
    // name. A history without an owner gives an empty name and a null profile.
    roomName = historyOwner ? historyOwner->GetRoomName() : std::string();
    playerProfile = historyOwner;
    InitializeHeader();
    // A vector of one Ref type doesn't convert to a vector of another, so the members are copied
    // into a list of the interface that RefreshMembers takes.
    std::vector<Ref<IGameEventRoomMember>> members(response.SortedMembers().begin(), response.SortedMembers().end());
    // Nobody can be removed from a past battle, so isRoomOwner is false. Places left open appear
    // as empty in a multi raid and stay hidden in other modes.
    CorpsPreparation().RefreshMembers(members, false, raidMode == RaidMode::multi);
}

void RaidPreparationReplayContext::GoOrReady()
{
    // The replay is asked for by the same room id as the detail; the reply is itself the battle
    // result that OnResponseHistoryReplay plays.
    GameEventHistoryReplayRequest request;
    request.room_id = roomId;
    QueueRequest(std::move(request), lifetime,
                 [this](const Ref<GameEventHistoryReplayResponse>& response) { OnResponseHistoryReplay(response); });
}

EncoreEventReplayContext::EncoreEventReplayContext(TownGameEventCorpsChoiceLayer& layer, int history)
    : GameEventPreparationContextBase(layer), historyId(history)
{
    // No thumbnail overrides are made here, unlike in the raid replay, so the battle gets
    // overrideThumbnailInfo as it was first built.
    ShowTouchCloseButton();
}

std::string EncoreEventReplayContext::QuestName() const
{
    // For an encore the same quest id refers to a different table, so the base class's lookup in
    // RaidQuestData would not fit.
    const auto quest = Table<RaidEncoreEventQuestData>().FirstOrDefaultWithErrorLog(Properties().RaidQuestId());
    return quest ? quest->Name : std::string();
}

void EncoreEventReplayContext::Setup()
{
    ShowReplayButtons();
    GameEventEncoreEventHistoryDetailRequest request;
    request.history_id = historyId;
    QueueRequest(std::move(request), lifetime, [this](const Ref<GameEventEncoreEventHistoryDetailResponse>& response) {
        // The first member supplies both the room's name and the left player's profile. An empty
        // list gives a null member, and with it an empty name, instead of reading past the list.
        const auto member = response->members.empty() ? nullptr : response->members.front();
        roomName = member ? member->GetRoomName() : std::string();
        playerProfile = member;
        InitializeHeader();
        std::vector<Ref<IGameEventRoomMember>> members(response->members.begin(), response->members.end());
        CorpsPreparation().RefreshMembers(members, false, false);
    });
}

void EncoreEventReplayContext::GoOrReady()
{
    GameEventEncoreEventHistoryReplayRequest request;
    // An encore battle is identified by its history id, where the raid replay uses a room id.
    request.history_id = historyId;
    QueueRequest(std::move(request), lifetime, [this](const Ref<GameEventEncoreEventHistoryReplayResponse>& response) {
        OnResponseHistoryReplay(response);
    });
}

} // namespace Orvel
