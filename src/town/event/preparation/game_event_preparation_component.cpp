/*
 * Runs the panel shown before an event battle: rows of players with their decks, the conditions
 * for joining, the challenge count and the buttons. The panel owns a context and passes it button
 * taps and life-cycle calls; the context pushes names, counts and members back through the panel's
 * setters. RefreshMembers gives member models to the rows, which spread a deck over member and
 * memoria cells. The display mode lives in the panel and reaches the rows as an argument of Setup
 * or, on a toggle, as a town broker message. Kick taps travel the other way, from row to panel to
 * its subscribers.
 */
#include "town/event/preparation/game_event_preparation_component.h"

#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/apis/events/raid_info.h"
#include "network/apis/events/room_records.h"
#include "network/apis/events/rooms.h"
#include "network/entities/player/player_entity.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/event/preparation/corps_choice_layer.h"
#include "town/event/preparation/game_event_preparation_context.h"
#include "town/event/present_chance/present_chance_widgets.h"
#include "town/event/rooms/room_dialog_properties.h"
#include "town/event/shared/game_event_challenge_count_utility.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void GameEventPreparationMemberCell::Setup(const Ref<GameEventPlayerDeckUnit>& unit, bool isMyself)
{
    // A null unit and a unit that reports itself empty are treated alike, so the caller can pass
    // deck entries on unchecked.
    if (!unit || unit->IsEmpty())
        return SetEmpty();
    emptyRoot->SetActive(false);
    avatarThumbnailCell->SetActive(true);
    avatarThumbnailCell->Setup(unit, false, nullptr, false, unit->is_main_unit && isMyself);
}

void GameEventPreparationMemberCell::SetEmpty()
{
    emptyRoot->SetActive(true);
    avatarThumbnailCell->SetActive(false);
}

REGISTER_COMPONENT(GameEventPreparationMemberCell);

void GameEventPreparationMemoriaCell::Setup(const Ref<MemoriaMemoria>& memoria, bool isOtherPlayer)
{
    emptyRoot->SetActive(false);
    memoriaSlotThumbnail->SetActive(true);
    memoriaSlotThumbnail->Setup(memoria, MemoriaLimitedBonusUtility::GetLimitedType(memoria->Id()), isOtherPlayer);
}

void GameEventPreparationMemoriaCell::SetEmpty()
{
    emptyRoot->SetActive(true);
    memoriaSlotThumbnail->SetActive(false);
}

MemoriaSlotType GameEventPreparationMemoriaCell::SlotType() const
{
    // Read from the thumbnail even while it is inactive: ShowMemorias empties the cells first and
    // then looks for one by its slot type.
    return memoriaSlotThumbnail->SlotType();
}

REGISTER_COMPONENT(GameEventPreparationMemoriaCell);

void GameEventPreparationMember::OnWake()
{
    // The handler reads the model at the time of the tap, so one subscription serves whichever
    // member the row shows later.
    kickButton->OnClickUp().Subscribe(this, [this] {
        if (model)
            kickTapped.Publish(model);
    });
    if (TownBroker* town = TownBroker::Current())
        town->Receive<GameEventCorpsMemberMemoriaToggleMessage>().Subscribe(
            this, [this](const GameEventCorpsMemberMemoriaToggleMessage& message) {
                // Show reads the deck through the model, which a row has only after Setup. Hidden
                // and empty rows therefore skip the message; they get the current mode from
                // RefreshMembers when a member is next put in them.
                if (IsActiveInHierarchy() && !IsShowingEmpty())
                    Show(message.DisplayMode);
            });
}

void GameEventPreparationMember::Setup(const Ref<IGameEventRoomMember>& member,
                                       GameEventCorpsPreparationDisplayMode displayMode, bool isRoomOwner)
{
    // The model is stored first because Show, at the end, reads the deck and the player's identity
    // from it and not from the argument.
    model = member;
    SetActive(true);
    emptyText->SetActive(false);
    detailRoot->SetActive(true);
    totalBattlePointText->Set(model->TotalPower());
    playerNameText->SetText(model->PlayerName());
    rankText->Set(model->Rank());
    UpdateReadyState(model->IsReady());
    profileEmblem->SetupById(model->EmblemId());
    // Only a room's owner gets the button, and not on the owner's own row.
    kickButton->SetActive(isRoomOwner && !model->IsOwner());
    Show(displayMode);
}

void GameEventPreparationMember::SetEmpty(const GameEventPreparationContextBase* context)
{
    SetActive(true);
    // A replay of a raid has its own wording for an empty place. In other contexts, a null one
    // included, the text keeps the key it already has.
    if (dynamic_cast<const RaidPreparationReplayContext*>(context))
        emptyText->SetLocalizationKey("TownGameEventCorpsChoiceLayer-MemberEmpty");
    emptyText->SetActive(true);
    detailRoot->SetActive(false);
}

void GameEventPreparationMember::Hide()
{
    SetActive(false);
}

void GameEventPreparationMember::UpdateReadyState(bool isReady)
{
    readyObject->SetActive(isReady);
    notReadyObject->SetActive(!isReady);
}

std::string GameEventPreparationMember::PlayerId() const
{
    return model ? model->PlayerId() : std::string();
}

bool GameEventPreparationMember::IsShowingEmpty() const
{
    // Emptiness is taken from the text's own active flag, not from the model or from whether a
    // parent is active.
    return emptyText->IsActiveSelf();
}

bool GameEventPreparationMember::IsMyself() const
{
    // The player id and the world id are compared together; a row without a model is nobody's.
    return model && EntityRepository::Get<PlayerEntity>()->IsMyself(model->PlayerId(), model->WorldId());
}

void GameEventPreparationMember::Show(GameEventCorpsPreparationDisplayMode displayMode)
{
    switch (displayMode) {
    case GameEventCorpsPreparationDisplayMode::Member: return ShowMembers();
    case GameEventCorpsPreparationDisplayMode::Memoria: return ShowMemorias();
    }
    // Reached only by a value outside the two modes; both roots then stay as they were.
    LogError("未対応の表示状態です。{0}", static_cast<int>(displayMode));
}

void GameEventPreparationMember::ShowMembers()
{
    memberRoot->SetActive(true);
    memoriaRoot->SetActive(false);
    const auto deck = model->Deck();
    const bool isMyself = IsMyself();
    // The loop runs over the cells, not the units, so leftover cells are cleared and surplus units
    // ignored. With five cells and a deck of three units, cells 0 to 2 are filled and 3 and 4
    // emptied; without a deck they are all emptied.
    for (size_t i = 0; i < memberCells.size(); ++i) {
        if (deck && i < deck->units.size())
            memberCells[i]->Setup(deck->units[i], isMyself);
        else
            memberCells[i]->SetEmpty();
    }
}

void GameEventPreparationMember::ShowMemorias()
{
    memoriaRoot->SetActive(true);
    memberRoot->SetActive(false);
    // Memorias are placed by slot type rather than by position, so the cells are cleared
    // beforehand; a type that the deck lacks, or a missing deck, then leaves no memoria of the
    // previous player behind.
    for (const auto& cell : memoriaCells)
        cell->SetEmpty();
    const auto deck = model->Deck();
    if (!deck)
        return;
    const bool isOtherPlayer = !IsMyself();
    for (const Ref<MemoriaMemoria>& memoria : deck->memorias) {
        const auto data = memoria ? memoria->Memoria() : nullptr;
        if (!data)
            continue;
        // The first cell with the memoria's slot type takes it. Should two memorias share a type,
        // both go to that cell and the later one is what shows.
        const auto cell = std::find_if(memoriaCells.begin(), memoriaCells.end(),
                                       [&](const auto& each) { return each->SlotType() == data->MemoriaSlotType; });
        if (cell == memoriaCells.end()) {
            LogError("RaidCorpsPreparationMemberでMemoriaSlotType:{0}に該当のスロットが見つかりませんでした。",
                     static_cast<int>(data->MemoriaSlotType));
            // A type without a cell is logged and passed over, so the rest of the deck still
            // appears.
            continue;
        }
        (*cell)->Setup(memoria, isOtherPlayer);
    }
}

REGISTER_COMPONENT(GameEventPreparationMember);

void RaidCorpsPreparationCondition::OnWake()
{
    // The button is optional. Its presence is also what IsOwner reports, so a layout without it is
    // the one for players who can't change the conditions.
    if (settingsButton)
        settingsButton->OnClickUp().Subscribe(this, [this] { OpenSettings(); });
}

void RaidCorpsPreparationCondition::Setup(int room, const Ref<GameEventRoomViewCondition>& value,
                                          const std::string& roomPassword, RaidType type)
{
    // Kept for OpenSettings, which runs later, on a tap, and fills the dialog's arguments from
    // these values.
    roomId = room;
    condition = value;
    password = roomPassword;
    raidType = type;
    if (password.empty())
        passwordText->SetLocalizationKey(noConditionLocalizationKey);
    else
        passwordText->SetDirectText(password);
    // Missing conditions count as a minimum of 0, and anything below 1 is shown as no condition. A
    // minimum of 50000 takes the other branch and is put into the text as a number.
    const int minimum = condition ? condition->required_minimum_deck_total_battle_point : 0;
    if (minimum < 1)
        minimumTotalBattlePointText->SetLocalizationKey(noConditionLocalizationKey);
    else {
        // The key has to be set again here, because an earlier Setup may have left the
        // no-condition key on the same text.
        minimumTotalBattlePointText->SetLocalizationKey(minimumTotalBattlePointLocalizationKey);
        minimumTotalBattlePointText->Set(minimum);
    }
    SetActive(true);
}

void RaidCorpsPreparationCondition::OpenSettings()
{
    if (!condition)
        return;
    const auto arguments = New<GameEventCorpsConditionsProperties>();
    arguments->SetRaidType(raidType);
    arguments->SetDisplayMode(GameEventCorpsConditionsDisplayMode::ChangeConditions);
    arguments->SetRoomId(roomId);
    arguments->SetIsPasswordRequired(condition->is_password_required);
    arguments->SetIsSameGuildMembersOnly(condition->is_same_guild_members_only);
    arguments->SetRequiredMinimumTotalBattlePoint(condition->required_minimum_deck_total_battle_point);
    // The password is passed along only while the room requires one; otherwise the dialog gets an
    // empty string.
    arguments->SetPassword(condition->is_password_required ? password : std::string());
    ViewDirector::Current()
        .Push(ViewNames::TownGameEventCorpsConditions, arguments)
        .OnResult(this, [this](const PopTownRaidCorpsConditionsProperties& answer) {
            // A dialog left without an update publishes nothing. After an update the new
            // conditions go to the subscribers, while the texts here stay until Setup is called
            // again with them.
            if (answer.IsUpdatedConditions())
                conditionsChanged.Publish({answer.RoomChangeConditionResponse->new_condition, answer.Password});
        });
}

REGISTER_COMPONENT(RaidCorpsPreparationCondition);

void GameEventPreparationChallengeCount::OnWake()
{
    addCountButton->OnClickUp().Subscribe(this, [this] { OnClickAddCountOfSoloRemainingChallenge(); });
}

void GameEventPreparationChallengeCount::Setup(const Ref<GameEventRaidInfo>& raid)
{
    model = raid;
    SetActive(true);
    // The raid and its challenge_count must not be null here. An unlimited raid shows a fixed
    // text, and its remaining_count isn't read.
    if (model->challenge_count->is_unlimited)
        challengeCountText->SetLocalizationKey("GameEventUnlimitedChallengeable");
    else {
        // The key goes first, since the text may still hold the unlimited wording from an earlier
        // raid.
        challengeCountText->SetLocalizationKey("format_separator");
        challengeCountText->Set(model->challenge_count->remaining_count);
    }
    addCountButton->SetActive(model->CanAddChallengeCount());
}

void GameEventPreparationChallengeCount::OnClickAddCountOfSoloRemainingChallenge()
{
    // A tap before the first Setup has no raid to add challenges to and is ignored.
    if (model)
        GameEventChallengeCountUtility::PushAddCountDialog(this, *model, false);
}

REGISTER_COMPONENT(GameEventPreparationChallengeCount);

// Constructor and destructor are defined here because the header only forward-declares the
// context, and the unique_ptr needs the complete type to delete it.
GameEventPreparationComponent::GameEventPreparationComponent() = default;
GameEventPreparationComponent::~GameEventPreparationComponent() = default;

void GameEventPreparationComponent::OnWake()
{
    touchCloseButton->OnClickUp().Subscribe(this, [this] {
        if (Context && OwnerLayer)
            OwnerLayer->Close({});
    });
    cancelButton->OnClickUp().Subscribe(this, [this] {
        if (Context)
            Context->Leave();
    });
    okButton->OnClickUp().Subscribe(this, [this] {
        if (Context)
            Context->GoOrReady();
    });
    memberMemoriaToggleButton->OnClickUp().Subscribe(this, [this] { ToggleDisplayMode(); });
    ShowToggleLabel();
    // Rows start hidden, and RefreshMembers without showEmpty leaves the surplus ones as they are,
    // so a solo battle shows a single row.
    for (const auto& member : members) {
        member->Hide();
        member->OnKickTapped().Subscribe(
            this, [this](const Ref<IGameEventRoomMember>& kicked) { kickTapped.Publish(kicked); });
    }
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // The message comes from a broker shared beyond this panel, so it is acted on only while
        // the panel's screen is the top view. A dialog above it keeps the key from leaving the
        // room underneath.
        if (!Context || !OwnerLayer || !OwnerLayer->IsTopView())
            return;
        // The cancel button comes first: if both buttons are visible, the back key leaves through
        // the context instead of just closing the screen.
        if (cancelButton->IsActiveInHierarchy()) {
            cancelButton->PlaySe();
            Context->Leave();
        } else if (touchCloseButton->IsActiveInHierarchy()) {
            // A panel without a cancel button, as a past battle's formation, is closed by a tap beside it; so is it by
            // the back key.
            touchCloseButton->PlaySe();
            OwnerLayer->Close({});
        }
    });
}

void GameEventPreparationComponent::OnEnable()
{
    // The panel can be enabled before the screen has given it a context, hence the check, here and
    // in the two methods below.
    if (Context)
        Context->Enabled();
}

void GameEventPreparationComponent::OnDisable()
{
    if (Context)
        Context->Disabled();
}

void GameEventPreparationComponent::OnDestroy()
{
    if (Context)
        Context->Destroyed();
}

void GameEventPreparationComponent::Show(bool globalMenuButtonActive)
{
    // The panel is activated before the context's Setup, because OnWake hides the rows and would
    // undo a refresh that came earlier.
    SetActive(true);
    if (Context)
        Context->Setup();
    Broker::Publish(GlobalMenuButtonActiveMessage{globalMenuButtonActive});
}

void GameEventPreparationComponent::RefreshMembers(const std::vector<Ref<IGameEventRoomMember>>& memberModels,
                                                   bool isRoomOwner, bool showEmpty)
{
    // With three rows and two members, rows 0 and 1 are set up; row 2 becomes an empty place with
    // showEmpty and is untouched without it. Members beyond the last row are not shown.
    for (size_t i = 0; i < members.size(); ++i) {
        if (i < memberModels.size())
            members[i]->Setup(memberModels[i], DisplayMode, isRoomOwner);
        else if (showEmpty)
            members[i]->SetEmpty(Context.get());
    }
}

void GameEventPreparationComponent::SetActivePasswordLockIcon(bool active)
{
    passwordLockObject->SetActive(active);
}

void GameEventPreparationComponent::SetActiveTouchCloseButton(bool active)
{
    touchCloseButtonRoot->SetActive(active);
}

void GameEventPreparationComponent::SetQuestName(const std::string& text)
{
    questNameText->SetText(text);
}

void GameEventPreparationComponent::SetRoomName(const std::string& text)
{
    roomNameText->SetText(text);
}

void GameEventPreparationComponent::SetChallengeCount(const Ref<GameEventRaidInfo>& raid)
{
    challengeCount->Setup(raid);
}

void GameEventPreparationComponent::HideChallengeCount()
{
    challengeCount->Hide();
}

void GameEventPreparationComponent::SetPresentChance(const Ref<GameEventRaidInfo>& raid, bool isActivePresentChanceTag)
{
    if (isActivePresentChanceTag)
        presentChanceTag->Setup(raid, true);
    else
        presentChanceTag->Hide();
}

void GameEventPreparationComponent::HidePresentChance()
{
    presentChanceTag->Hide();
}

void GameEventPreparationComponent::ToggleDisplayMode()
{
    DisplayMode = DisplayMode == GameEventCorpsPreparationDisplayMode::Member
                      ? GameEventCorpsPreparationDisplayMode::Memoria
                      : GameEventCorpsPreparationDisplayMode::Member;
    ShowToggleLabel();
    // DisplayMode is already switched when the message goes out, so rows set up afterwards and
    // rows that receive it agree on the mode.
    TownBroker::PublishIfInTown(GameEventCorpsMemberMemoriaToggleMessage{DisplayMode});
}

void GameEventPreparationComponent::ShowToggleLabel()
{
    // The label names the view that a tap leads to, not the current one: while memorias are shown
    // it reads as the member button.
    switch (DisplayMode) {
    case GameEventCorpsPreparationDisplayMode::Memoria:
        memberMemoriaToggleButton->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonMember"));
        return;
    case GameEventCorpsPreparationDisplayMode::Member:
        memberMemoriaToggleButton->SetLabelText(LocalizationText::Get("TownGameEventCorpsChoiceLayer-ButtonMemoria"));
        return;
    }
    LogError("未対応の表示状態です。{0}", static_cast<int>(DisplayMode));
    memberMemoriaToggleButton->SetLabelText("");
}

REGISTER_COMPONENT(GameEventPreparationComponent);

} // namespace Orvel
