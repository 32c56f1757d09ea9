/*
 * Runs the cards for the two arenas and for the events. The arenas share a base that wires the
 * taps and calls the derived UpdateState, which reads the entities afresh and derives lock,
 * colours, count and badge. UpdateUi adds what a battle list answer brings, such as the ranking.
 * When an added challenge fails on the second arena, the card may keep a snapshot of the player's
 * standing, ask for a refreshed list and explain by toast what changed once the answer is in.
 * Entering an arena waits for its request, while the events open at once.
 */
#include "town/menu/battle_buttons.h"

#include "common/dialogs/spend/add_count_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/game_event_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/player_messages.h"
#include "messages/pvp_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/models/pvp_ex_utility.h"
#include "town/event/shared/game_event_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_messages.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// Tells whether the player's rank is too low for the mode.
bool ShowLock(CommonLock& lock, PlayerRankBonusType mode)
{
    const bool isLocked = IsLocked(mode);
    lock.SetActive(isLocked);
    if (isLocked)
        lock.Setup(GetTargetRank(mode));
    return isLocked;
}

// Changes the view in the answer to the request, so nothing moves until the answer is there. If
// the arena is already on top, no request is sent and just the list is closed. The lambda copies
// the string_view but not its characters, so the name must outlive the request, as a constant
// does.
template <class Request>
void EnterArena(Owner owner, std::string_view viewName)
{
    if (MenuWiring::IsTopView(viewName))
        Broker::Publish(OpenBattleListMessage{false});
    else
        QueueRequest(Request(), owner, [viewName](const auto&) { ViewDirector::Current().Replace(viewName); });
}

void OpenEvents()
{
    Broker::Publish(OpenBattleListMessage{false});
    if (MenuWiring::IsTopView(ViewNames::TownGameEventTop))
        return;

    // Skipped when the events are already on top, because of the return above.
    EntityRepository::Get<GameEventEntity>()->UnsetLiveBadgeActiveForReset();
    if (MenuWiring::IsOnStack(ViewNames::TownGameEventTop))
        ViewDirector::Current().Replace(0, ViewNames::TownGameEventTop, New<GameEventTopProperties>());
    else
        ViewDirector::Current().Replace(ViewNames::TownGameEventTop, New<GameEventTopProperties>());
}

} // namespace

void BattleButtonArena::OnWake()
{
    MenuWiring::OnTap(this, pvpButton, [this] { OnClickMode(); });
    MenuWiring::OnTap(this, countPlusButton, [this] { OnClickAddCount(); });
    MenuWiring::OnAny<UpdatePlayerEntityMessage>(this, [this] { UpdateState(); });
    // The town's broker may be absent when the card wakes. The card then does without this message
    // and still follows the player's updates.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<AddChallengeCountMessage>().Subscribe(this, [this] { UpdateState(); });
    UpdateState();
}

void BattleButtonArena::ShowInformation(bool isShown)
{
    information->SetActive(isShown);
    lockInformation->SetActive(!isShown);
}

// The number is shown in either case, but the badge needs both conditions: 3 remaining with
// canBadge false gives no badge, and neither does 0 with it true.
void BattleButtonArena::ShowCount(int remaining, bool canBadge)
{
    pvpCountText->Set(remaining);
    commonBadge->SetActive(canBadge && remaining > 0);
}

// The ranking comes from the argument, whereas UpdateState reads the arena's entity for lock,
// maintenance and count.
void BattleButtonPvp::UpdateUi(const PvpPvpInfo& info)
{
    switch (info.RankingType()) {
    case PvpRankingType::unparticipated: pvpRankingText->SetLocalizationKey("PvpPlayerRanking-05"); break;
    case PvpRankingType::unranked: pvpRankingText->SetLocalizationKey("PvpPlayerRanking-02"); break;
    case PvpRankingType::ranked:
        pvpRankingText->SetLocalizationKey("CommonGlobalMenuLayer-03");
        pvpRankingText->Set(info.ranking);
        break;
    }
    UpdateState();
}

void BattleButtonPvp::UpdateState()
{
    const auto arena = EntityRepository::Get<PvpEntity>();
    const bool isLocked = ShowLock(*commonLock, PlayerRankBonusType::unlock_pvp);
    // Missing Info counts as no maintenance here. Rank lock and maintenance both grey the buttons,
    // but only the lock swaps the information for the locked text.
    const bool isOpen = !isLocked && !(arena->Info && arena->Info->is_maintenance);
    ShowInformation(!isLocked);
    ShowCount(arena->ChallengeOverview->remaining_challenge_count, isOpen);
    pvpButton->SetColor(isOpen);
    countPlusButton->SetColor(isOpen);
}

bool BattleButtonPvp::AcceptsTap()
{
    const Ref<PvpPvpInfo> info = EntityRepository::Get<PvpEntity>()->Info;
    // UpdateState shows the information exactly when the rank suffices, so its active flag stands
    // in for the lock test. A locked card and one without Info refuse silently; maintenance gets a
    // toast.
    if (!information->IsActiveSelf() || !info)
        return false;
    if (info->is_maintenance)
        ShowLocalizedToast(this, "PvpMaintenanceToast");
    return !info->is_maintenance;
}

void BattleButtonPvp::OnClickMode()
{
    if (AcceptsTap())
        EnterArena<PvpRequest>(this, ViewNames::TownPvpTop);
}

void BattleButtonPvp::OnClickAddCount()
{
    if (!AcceptsTap())
        return;
    const auto arguments = New<CommonAddCountUsingCoinDialogProperties>();
    arguments->SetDialogType(AddCountCoinDialogType::PvpBattle);
    ViewDirector::Current().Push(ViewNames::CommonAddCountUsingCoinDialog, arguments);
}

void BattleButtonPvpEx::OnWake()
{
    // The texts are blanked before the base wakes, because the base ends with UpdateState, which
    // may already write the count. Blanking afterwards would wipe it.
    pvpCountText->Set("");
    pvpRankingText->Set("");
    BattleButtonArena::OnWake();
}

void BattleButtonPvpEx::UpdateUi()
{
    // Kept for OnClickAddCount, which hands it to the dialog as the time of opening.
    refreshedAt = ServerDateTime::Now();
    UpdateState();
    if (const int ranking = EntityRepository::Get<PvpExEntity>()->Ranking; ranking >= 1)
        pvpRankingText->Set(ranking);
    else
        pvpRankingText->Set(LocalizationText::Get(notEntryLocalizationKey));
    // A locked player gets no comparison of standings, and so no toast from it.
    if (!IsLocked(PlayerRankBonusType::unlock_pvp_ex))
        UpdateTermAndEntry();
}

void BattleButtonPvpEx::UpdateState()
{
    const auto arena = EntityRepository::Get<PvpExEntity>();
    const Ref<PvpExOverview> overview = arena->Overview;
    const bool isLocked = ShowLock(*commonLock, PlayerRankBonusType::unlock_pvp_ex);
    // Without an overview neither reason applies, so the card is closed by rank alone. OnClickMode
    // is stricter and refuses a tap when the overview is missing.
    const bool isAhead = overview && !overview->IsOpen();
    const bool isWorldClosed = overview && !overview->is_opened_world;
    const bool isClosed = isLocked || isAhead || isWorldClosed;

    ShowInformation(!isClosed);
    // One reason is shown when several hold: the opening time first, then the closed world, then
    // the rank. A player of too low a rank before the opening therefore sees the time.
    if (isAhead) {
        lockInformationText->SetLocalizationKey(openAtLocalizationKey);
        lockInformationText->Set(overview->OpenAt);
    } else if (isClosed) {
        lockInformationText->SetLocalizationKey(isWorldClosed ? worldNotOpenLocalizationKey
                                                              : lockedInformationLocalizationKey);
    }
    pvpButton->SetColor(!isClosed && !arena->IsMaintenance);
    countPlusButton->SetColor(arena->IsEnabledAddChallengeCount());
    // When either part is missing, the count and badge stay as they were.
    if (overview && arena->Challenge)
        ShowCount(arena->Challenge->remaining_challenge_count, !isLocked);
}

// Takes the new standing, compares it with the snapshot and clears the snapshot, in that order.
// Clearing makes the toast appear once; on an ordinary refresh the snapshot is all false and no
// toast follows.
void BattleButtonPvpEx::UpdateTermAndEntry()
{
    const Ref<PvpExChallenge> challenge = EntityRepository::Get<PvpExEntity>()->Challenge;
    standing = {.isInTerm = !PvpExUtility::IsOutOfTerm(), .isEntry = challenge && challenge->is_entry};
    ShowToastIfNeeds();
    standingAtError = {};
    isNextTermError = false;
}

// Shows at most one toast, and loss of the term outranks loss of entry. A snapshot of in term and
// entered, followed by out of term and entered, gives the out-of-term toast. If both still hold,
// isNextTermError decides whether the refresh toast appears.
void BattleButtonPvpEx::ShowToastIfNeeds()
{
    if (standingAtError.isInTerm && !standing.isInTerm)
        ShowLocalizedToast(this, "PvpExOutOfTermToast");
    else if (standingAtError.isEntry && !standing.isEntry)
        ShowLocalizedToast(this, "PvpExEntryConditionToast");
    else if (standingAtError.isEntry && isNextTermError)
        ShowLocalizedToast(this, "PvpExRefreshToast");
}

void BattleButtonPvpEx::OnAddCountError(const PopAddCountUsingCoinPvpExProperties& result)
{
    if (result.Error) {
        ShowToast(this, result.Error->Message);
    } else if (result.IsClickedUseError) {
        // Must be stored before the refresh message below goes out, since the refreshed list leads
        // back to UpdateTermAndEntry, which overwrites standing and consumes the snapshot.
        standingAtError = standing;
        isNextTermError = result.IsNextTermError;
    } else if (result.IsChallengeCountResetError) {
        ShowLocalizedToast(this, "PvpExChallengeCountResetToast");
    }
    // Sent for every kind of error, including those that have already shown a toast.
    Broker::Publish(ArenaChallengePurchaseRefusedMessage{});
    Broker::Publish(BattleListRefreshMessage{});
}

void BattleButtonPvpEx::OnClickMode()
{
    const auto arena = EntityRepository::Get<PvpExEntity>();
    const Ref<PvpExOverview> overview = arena->Overview;
    // These cases return without a toast, as the card already displays the reason when it knows
    // one. Maintenance is not displayed that way, hence the toast below.
    if (IsLocked(PlayerRankBonusType::unlock_pvp_ex) || !overview || !overview->IsOpen() || !overview->is_opened_world)
        return;
    if (arena->IsMaintenance)
        ShowLocalizedToast(this, "PvpExMaintenanceToast");
    else
        EnterArena<PvpExRequest>(this, ViewNames::TownPvpExTop);
}

void BattleButtonPvpEx::OnClickAddCount()
{
    if (!EntityRepository::Get<PvpExEntity>()->IsEnabledAddChallengeCount())
        return ShowLocalizedToast(this, "PvpExAddChallengeCountDisabledToast");

    const auto arguments = New<CommonAddCountUsingCoinDialogProperties>();
    arguments->SetDialogType(AddCountCoinDialogType::PvpExBattle);
    arguments->OpenedAt = refreshedAt;
    arguments->ViewName = BattleButtonPvpExView;
    ViewDirector::Current()
        .Push(ViewNames::CommonAddCountUsingCoinDialog, arguments)
        .OnResult(this, [this](const PopAddCountUsingCoinPvpExProperties& result) {
            // Success needs nothing here; only a failed result is passed on.
            if (result.HasError())
                OnAddCountError(result);
        });
}

void BattleButtonRaid::OnWake()
{
    MenuWiring::OnTap(this, button, [] {
        if (!IsLocked(PlayerRankBonusType::unlock_raid))
            OpenEvents();
    });
    MenuWiring::OnAny<UpdatePlayerEntityMessage>(this, [this] { Refresh(); });
    Broker::Receive<UpdateGameEventPresentChanceMessage>().Subscribe(
        this, [this](const UpdateGameEventPresentChanceMessage& message) {
            // No overview exists before the first list answer, or if an answer carried none. The
            // badge is refreshed regardless.
            if (overview)
                overview->UpdatePresentChanceExpireAt(message.GameEvent->present_chance->ExpireAt);
            Refresh();
        });
    Refresh();
}

// Replaces the overview even by null, after which present chance messages no longer update one.
void BattleButtonRaid::Refresh(Ref<GameEventOverview> latest)
{
    overview = std::move(latest);
    Refresh();
}

void BattleButtonRaid::Refresh()
{
    const bool isOpen = !ShowLock(*commonLock, PlayerRankBonusType::unlock_raid);
    // The entity may not exist yet; the card then simply has no badge.
    const auto events = EntityRepository::GetOrNull<GameEventEntity>();
    button->SetColor(isOpen);
    callText->SetActive(isOpen);
    lockedText->SetActive(!isOpen);
    commonBadge->SetActive(isOpen && events && events->IsBadge());
}

REGISTER_COMPONENT(BattleButtonPvp);
REGISTER_COMPONENT(BattleButtonPvpEx);
REGISTER_COMPONENT(BattleButtonRaid);

} // namespace Orvel
