/*
 * Runs the ranking event's page on the event top. Show gathers the master data and starts a
 * request, and the page becomes visible once the answer has been stored and its member found; a
 * failed request leads to an error dialog, whose back button closes the page and asks for a
 * refresh. What the page offers follows from the period, worked out from the two terms and the
 * server's clock. Taps that concern other screens are published or pushed as views, and a newly
 * chosen member comes back in through ChangeSelectCharacter or UpdateRanking.
 */
#include "town/event/ranking/game_event_top_ranking_event.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/shop_top_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/notices/game_event_tips.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/error_table.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/reward.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/api_request_task.h"
#include "network/apis/events/ranking_event.h"
#include "network/entities/events/game_event_entity.h"
#include "stage/timeline/timeline_player.h"
#include "town/event/present_chance/present_chance_widgets.h"
#include "town/event/ranking/real_reward_entry.h"
#include "town/event/shared/game_event_utility.h"
#include "town/event/top/game_event_top_remaining_challenge.h"
#include "ui/effects/separation_transition.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <cmath>

namespace Orvel {

REGISTER_COMPONENT(GameEventTopMyRanking);
REGISTER_COMPONENT(GameEventTopRankingEvent);

namespace {

// FinalPrevious does not count: between the terms the boxes still carry the qualifying title and
// open the qualifying ranking, as the final one has not begun.
bool IsFinalOrEnd(GameEventRanking::Period period)
{
    return period == GameEventRanking::Period::Final || period == GameEventRanking::Period::End;
}

std::string NameOfCharacter(int characterId)
{
    // An unknown id gives an empty name, so the messages built from it still come out.
    const auto character = Table<CharacterData>().FirstOrDefault(characterId);
    return character ? character->Name : "";
}

} // namespace

void GameEventTopMyRanking::OnWake()
{
    // The tab and period are read at the tap, not at the subscription, so the latest Setup decides
    // which ranking opens.
    rankingButton->OnClickUp().Subscribe(this, [this] {
        rankingTapped.Publish(RankingTabs{totalOrRecommendTabType, GameEventRanking::InnerTabType::Ranking,
                                          IsFinalOrEnd(period) ? GameEventRanking::TermTabType::Final
                                                               : GameEventRanking::TermTabType::Qualifying});
    });
}

void GameEventTopMyRanking::Setup(GameEventRanking::TabType tab, GameEventRanking::Period value,
                                  const Ref<GameEventRankingEventMyRanking>& record)
{
    // Both members must be set before UpdateMyData, which reads the period to decide whether a
    // rank may be shown.
    totalOrRecommendTabType = tab;
    period = value;
    titleText->SetLocalizationKey(IsFinalOrEnd(period) ? finalTermTitleKey : qualifyingTermTitleKey);
    UpdateMyData(record);
}

void GameEventTopMyRanking::UpdateMyData(const Ref<GameEventRankingEventMyRanking>& record)
{
    if (!record)
        return SetupForDefault();
    // A rank is shown if the player is ranked in, the qualifying term has begun and the ranking is
    // aggregated. With rank 12 and score 500 but another status, the box shows the "none" text and
    // still 500 points.
    const bool showsRank = record->is_ranked_in && period != GameEventRanking::Period::QualifyingPrevious &&
                           record->RankingStatus == RankingStatus::aggregated;
    rankText->SetLocalizationKey("TownGameEventTopLayer-08");
    if (showsRank)
        rankText->Set(record->rank);
    else
        rankText->Set(LocalizationText::Get("TownGameEventTopLayer-RankNone"));
    pointText->Set(record->score);
}

void GameEventTopMyRanking::SetupForDefault()
{
    pointText->Set(0);
    rankText->SetLocalizationKey("TownGameEventTopLayer-08");
    rankText->Set(LocalizationText::Get("TownGameEventTopLayer-RankNone"));
}

void GameEventTopRankingEvent::OnWake()
{
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
    changeRecommendButton->OnClickUp().Subscribe(this, [this] { OnClickChangeRecommendButton(); });
    requestButton->OnClickUp().Subscribe(this, [this] { OnClickRequest(); });
    // The score is read at the tap, so the dialog gets the latest total, or 0 while there is no
    // record.
    pointRewardButton->OnClickUp().Subscribe(this, [this] {
        GameEventUtility::ShowRankingEventPointRewardDialog(rankingID, myRankingTotal ? myRankingTotal->score : 0);
    });
    gachaButton->OnClickUp().Subscribe(this, [this] { PublishUnlessAnimating(gachaTapped); });
    rankingShopButton->OnClickUp().Subscribe(this, [this] { OnClickRankingShop(); });
    tipsButton->OnClickUp().Subscribe(this, [this] { PublishUnlessAnimating(tipsTapped); });
    historyButton->OnClickUp().Subscribe(this, [this] { PublishUnlessAnimating(historyTapped); });
    rankingRewardButton->OnClickUp().Subscribe(this, [this] { OnClickRankingReward(); });
    startButton->OnClickUp().Subscribe(this, [this] { PublishUnlessAnimating(startTapped); });
    // Both boxes publish their own tabs, so one handler serves the two. A tap that arrives while
    // the page is hidden is ignored.
    for (const Handle<GameEventTopMyRanking>& box : {totalMyRanking, recommendMyRanking})
        box->OnRankingTapped().Subscribe(this, [this](const RankingTabs& tabs) {
            if (IsActiveInHierarchy())
                PushGameEventRanking(tabs.TabType, tabs.InnerTabType, tabs.TermTabType);
        });
}

bool GameEventTopRankingEvent::IsContainerAnimating() const
{
    return containerAnimation->IsPlaying();
}

// A tap during the container's animation is dropped, not queued; the player has to tap again.
void GameEventTopRankingEvent::PublishUnlessAnimating(const Subject<>& tapped) const
{
    if (!IsContainerAnimating())
        tapped.Publish();
}

// Needs both terms, the event's row and the raid's entry. The page itself stays as it is here, and
// OnIndex activates it when the answer has come.
void GameEventTopRankingEvent::Show(int raidId, RaidMode mode)
{
    closeButtonRoot->SetActive(true);
    rankingID = raidId;
    raidMode = mode;
    // The tips may be absent from the scene; the button is then disabled, as it is for an event
    // without tips.
    const auto home = ComponentLocator::GetOrNull<GameEventTips>();
    tipsButton->SetInteractable(home && home->HasEventTips(raidId));
    const auto entity = EntityRepository::Get<GameEventEntity>();
    gameEventRaidInfo = entity->Find(raidId, RaidType::ranking_event, mode);
    // Records the repository already holds; OnIndex replaces them with those of the answer.
    myRankingTotal = entity->OverallMyRanking;
    myRankingRecommend = entity->BestCharacterMyRanking;

    const auto terms = Table<RaidRankingEventTermData>().Where(&RaidRankingEventTermData::RankingEventId, raidId);
    qualifyingData =
        FirstOrDefault(terms, [](const auto& term) { return term->TermType == RankingTermType::qualifying; });
    finalData = FirstOrDefault(terms, [](const auto& term) { return term->TermType == RankingTermType::final; });
    rankingEventData = Table<RaidRankingEventData>().FirstOrDefault(raidId);
    // The methods that follow dereference these without a test, so a missing one ends here, before
    // the request is sent.
    if (!qualifyingData || !finalData || !rankingEventData || !gameEventRaidInfo) {
        LogError("No ranking master data for ID {}.", raidId);
        return;
    }
    // Zero points and no rank stand in the boxes until the answer arrives.
    totalMyRanking->SetupForDefault();
    recommendMyRanking->SetupForDefault();
    Refresh(true);
}

// Asks the server on the first show or when the own ranking is marked dirty. Otherwise it sets up
// again from the data in hand, which is still useful because the period may have changed
// meanwhile.
void GameEventTopRankingEvent::Refresh(bool initialize)
{
    const auto entity = EntityRepository::Get<GameEventEntity>();
    if (!initialize && !entity->IsDirtyMyRanking)
        return Setup();
    // Cleared before the request starts, so a mark set while it runs is kept for the next Refresh.
    entity->IsDirtyMyRanking = false;
    indexing = RunRoutine(this, ReadIndex(rankingID, raidMode));
}

// The mode and id come by value, so the coroutine does not depend on the members changing while it
// waits.
Routine GameEventTopRankingEvent::ReadIndex(int rankingEventId, RaidMode mode)
{
    GameEventRankingEventIndexRequest request;
    request.raid_mode = static_cast<int>(mode);
    request.ranking_event_id = rankingEventId;
    Row<ErrorData> error;
    try {
        OnIndex(co_await AwaitResponse(this, std::move(request)));
        co_return;
    } catch (const RequestFailed& failed) {
        error = failed.Error;
    }
    // A failure that carries no error row ends without a dialog.
    if (error)
        RankingErrorResponse(*error);
}

// Stores the answer and then shows the page. The order matters: the raid info must be updated
// before remainingChallenge and Setup read it, and the statuses must be in the records before the
// boxes test them.
void GameEventTopRankingEvent::OnIndex(const Ref<GameEventRankingEventIndexResponse>& answer)
{
    myRankingTotal = answer->my_overall_ranking;
    // The status comes beside the record in the answer. It is copied in because the boxes get the
    // record alone.
    myRankingTotal->RankingStatus = static_cast<RankingStatus>(answer->overall_ranking_status);
    myRankingRecommend = answer->my_best_character_ranking;
    myRankingRecommend->RankingStatus = static_cast<RankingStatus>(answer->best_character_ranking_status);
    rankingEventIndexResponse = answer;
    // An answer without a present chance leaves the held one as it was.
    if (answer->present_chance)
        gameEventRaidInfo->UpdatePresentChance(answer->present_chance);
    IsFixBestCharacter = answer->is_fix_best_character;
    SetBottom(answer->has_physical_reward);

    // The answer names a row of the favourites table, not a character; the character id is taken
    // from that row. Without the row the method ends before the page is activated.
    ReccomendData = Table<RaidRankingReccomendData>().FirstOrDefaultWithErrorLog(answer->selected_best_character_id);
    if (!ReccomendData)
        return;
    // A fresh answer brings the displayed member back to the chosen one, undoing what
    // UpdateRanking selected.
    SelectRecommendId = displayRankingRecommendId = ReccomendData->CharacterId;
    UpdateNames();
    rankingStatusRecommend = static_cast<RankingStatus>(answer->qualifying_best_character_ranking_aggregation_status);
    if (answer->challenge_count)
        gameEventRaidInfo->challenge_count = answer->challenge_count;

    // Its widgets wake as it is shown, and are set up after.
    SetActive(true);
    remainingChallenge->Setup(gameEventRaidInfo);
    Setup();
    containerAnimation->Restart();
    SetupAvatarLarge(SelectRecommendId);
}

// Start times are inclusive and end times exclusive. With a qualifying term from 10:00 to 12:00
// and a final from 13:00 to 15:00, 12:00 gives FinalPrevious, 13:00 Final and 15:00 End. The chain
// of tests relies on the terms lying in that order.
GameEventTopRankingEvent::Period GameEventTopRankingEvent::GetPeriod() const
{
    // The terms are the server's times, as everything else of the events is.
    const DateTimeOffset now = ServerDateTime::Now();
    const auto on = [](DateTime at) { return ServerDateTime::MoveToServerTimeZone(at); };
    if (now < on(qualifyingData->StartAt))
        return Period::QualifyingPrevious;
    if (now < on(qualifyingData->EndAt))
        return Period::Qualifying;
    if (now < on(finalData->StartAt))
        return Period::FinalPrevious;
    if (now < on(finalData->EndAt))
        return Period::Final;
    return Period::End;
}

void GameEventTopRankingEvent::Setup()
{
    // The stored period serves the boxes and the reward button until the next Setup. Code that
    // must be exact at a tap calls GetPeriod again.
    period = GetPeriod();
    SetupChangeRecommendButton();
    totalMyRanking->Setup(GameEventRanking::TabType::Total, period, myRankingTotal);
    recommendMyRanking->Setup(GameEventRanking::TabType::Recommend, period, myRankingRecommend);
    const std::string format = LocalizationText::Get("TownGameEventTopLayer-OpenTime-Format");
    const auto show = [&](const Handle<UILocalizationText>& text, DateTime at) {
        const DateTimeOffset date = ServerDateTime::MoveToServerTimeZone(at);
        text->SetFormat(format, date);
    };
    show(primaryStartAt, qualifyingData->StartAt);
    show(primaryEndAt, qualifyingData->EndAt);
    show(finalStartAt, finalData->StartAt);
    show(finalEndAt, finalData->EndAt);
    SetupNextReward();
    presentChanceTag->Setup(gameEventRaidInfo, false);
}

void GameEventTopRankingEvent::SetupChangeRecommendButton()
{
    const Period now = GetPeriod();
    // Before the qualifying term the member can be changed freely, and during either term until
    // the choice is fixed. Between the terms it takes an aggregated qualifying ranking, and after
    // the end the button is hidden.
    const bool shown = now == Period::QualifyingPrevious ||
                       ((now == Period::Qualifying || now == Period::Final) && !IsFixBestCharacter) ||
                       (now == Period::FinalPrevious && rankingStatusRecommend == RankingStatus::aggregated);
    changeRecommendButtonRoot->SetActive(shown);
}

void GameEventTopRankingEvent::SetupNextReward()
{
    const int64_t score = myRankingTotal ? myRankingTotal->score : 0;
    // Sorted by points, so that `last` ends as the highest reward reached and `next` is the lowest
    // one still open.
    const auto rewards = OrderBy(GameEventUtility::RankingEventPointRewardCellModels(rankingID, score),
                                 [](const auto& cell) { return cell->Point(); });
    Ref<const IPointRewardCellModel> last;
    Ref<const IPointRewardCellModel> next;
    for (const auto& cell : rewards) {
        if (cell->IsClearOrGet())
            last = cell;
        else if (!next)
            next = cell;
    }
    nextRewardGaugeRoot->SetActive(next != nullptr);
    nextRewardThumbnail->SetActive(next != nullptr);
    // With no reward left to reach, the label says so in its own colour and the gauge stays
    // hidden.
    if (!next) {
        nextRewardPointText->SetLocalizationKey(nextRewardGetAllLocalization);
        nextRewardPointText->SetColor(nextRewardLabelGetAllColor);
        return;
    }
    // A missing featured reward is logged, and the points and gauge are still filled in.
    if (const Ref<const IReward> featured = next->FeatureReward())
        nextRewardThumbnail->Setup(featured->GetItemType(), featured->GetItemId(), featured->GetItemQuantity());
    else
        LogError("Ranking event ID {0} has no featured (is_feature) point reward at score {1}.", rankingID, score);
    nextRewardPointText->SetLocalizationKey(nextRewardPointTextLocalization);
    nextRewardPointText->Set(static_cast<int64_t>(next->Point()) - score);
    nextRewardPointText->SetColor(nextRewardLabelDefaultColor);
    const int from = last ? last->Point() : 0;
    // The gauge covers the stretch between two rewards, not the whole way from 0. With rewards at
    // 100, 300 and 600 and a score of 150, 100 is reached, the label shows 150 points to go and
    // the gauge stands at (150 - 100) / (300 - 100) = 0.25.
    nextRewardGauge->SetFillAmount(static_cast<float>(score - from) / static_cast<float>(next->Point() - from));
}

void GameEventTopRankingEvent::SetupAvatarLarge(int characterId)
{
    const int id = UnitAvatar::GetMainUnitAvatarIdFromCharacterId(characterId);
    // An id of 0 means no avatar was found; the earlier picture and avatarId then stay.
    if (id == 0)
        return LogError("MainUnit has no favourite member with CharacterID {0}.", characterId);
    avatarId = id;
    // The shared entity learns of the avatar too, so its copy follows each change made here.
    EntityRepository::Get<GameEventEntity>()->UpdateRecommendAvatarId(avatarId, characterId);
    avatarLarge->Setup(avatarId, true, false);
    PlayAvatarEffect();
}

void GameEventTopRankingEvent::OnEnable()
{
    // The exchange uses up the flag, so one disabling leads to one replay. An avatarId of 0 means
    // no picture has been set up yet, and there is nothing to play.
    if (std::exchange(disabled, false) && avatarId != 0)
        PlayAvatarEffect();
}

void GameEventTopRankingEvent::PlayAvatarEffect()
{
    // The picture's image is made by its loader.
    if (!std::exchange(isAvatarTransitionBound, true))
        avatarLargeSparationTransition->SetGraphics(
            {avatarLarge->GetComponentInChildren<UITextureLoader>()->TargetRawImage()});
    avatarLargeSparationTransition->Play();
    RunRoutine(this, PlayAvatarTimelineAfterTransition());
}

Routine GameEventTopRankingEvent::PlayAvatarTimelineAfterTransition()
{
    // The timeline starts only when the transition has finished, so the two do not run over each
    // other.
    co_await WaitWhile([this] { return avatarLargeSparationTransition->IsPlaying(); });
    TimelinePlayer::PlayEffect(avatarLargeDirector);
}

void GameEventTopRankingEvent::UpdateNames()
{
    displayRankingRecommendCharacterName = NameOfCharacter(displayRankingRecommendId);
    // The chosen member and the one whose ranking is displayed may differ; the second lookup is
    // made only then.
    selectRecommendCharacterName = SelectRecommendId == displayRankingRecommendId ? displayRankingRecommendCharacterName
                                                                                  : NameOfCharacter(SelectRecommendId);
}

void GameEventTopRankingEvent::SetBottom(bool hasPhysicalReward)
{
    // The procedure part needs both a prize for this player and an open claim period. In all other
    // cases the schedule takes its place, so exactly one of the two is shown.
    const bool isProcedure = hasPhysicalReward && rankingEventData->IsWithInPhysicalRewardPeriod();
    procedureObject->SetActive(isProcedure);
    scheduleObject->SetActive(!isProcedure);
    if (isProcedure) {
        const DateTimeOffset endAt = ServerDateTime::MoveToServerTimeZone(rankingEventData->PhysicalRewardEndAt);
        requestTimeLimit->SetFormat(LocalizationText::Get("TownGameEventTopLayer-26"), endAt);
    }
}

void GameEventTopRankingEvent::OnClickChangeRecommendButton()
{
    std::function<Ref<CommonDialogProperties>(int characterId)> questionOf;
    // Between the terms the dialog gets a question to ask about the member picked. In other
    // periods the function stays empty, and ShowRecommendMemberConfirm has the messages for the
    // two running terms.
    if (GetPeriod() == Period::FinalPrevious)
        questionOf = [this](int characterId) {
            return RecommendConfirm(FinalMessage(NameOfCharacter(characterId)), false);
        };
    GameEventUtility::OpenMemberSelectDialog(
        rankingID, "RecommendSelectDialog-Title", SelectRecommendId, this,
        [this](int characterId) { memberChosen.Publish(characterId); }, questionOf);
}

void GameEventTopRankingEvent::OnClickFilterButton()
{
    // This dialog publishes through the same memberChosen as the change button's, with just an id;
    // the flag records that the filter was opened.
    IsOpenFilter = true;
    GameEventUtility::OpenMemberSelectDialog(rankingID, "TownGameEventTopLayer-SelectRankingTitle",
                                             displayRankingRecommendId, this,
                                             [this](int characterId) { memberChosen.Publish(characterId); });
}

void GameEventTopRankingEvent::PushGameEventRanking(GameEventRanking::TabType tab, GameEventRanking::InnerTabType inner,
                                                    GameEventRanking::TermTabType term)
{
    const auto ranking = New<GameEventRankingProperties>();
    ranking->SetRankingEventId(rankingID);
    ranking->SetTabType(tab);
    ranking->SetInnerTabType(inner);
    ranking->SetTermTabType(term);
    // Taken afresh, since a term may have begun or ended since the last Setup.
    ranking->SetPeriod(GetPeriod());
    ranking->SetSelectRecommendId(SelectRecommendId);
    // The records are shared with the new screen by reference and carry the status written into
    // them by OnIndex.
    ranking->OverallMyRanking = myRankingTotal;
    ranking->BestCharacterMyRanking = myRankingRecommend;
    ViewDirector::Current().Push(ViewNames::TownGameEventRanking, ranking);
}

void GameEventTopRankingEvent::OnClickRankingReward()
{
    // Opens the qualifying rewards in the qualifying term alone. Between the terms it opens the
    // final ones, while the own-ranking boxes still open the qualifying ranking then.
    if (!IsContainerAnimating())
        PushGameEventRanking(GameEventRanking::TabType::Recommend, GameEventRanking::InnerTabType::Reward,
                             period == Period::Qualifying ? GameEventRanking::TermTabType::Qualifying
                                                          : GameEventRanking::TermTabType::Final);
}

void GameEventTopRankingEvent::OnClickRequest()
{
    // Tested again at the tap, because the claim period may have ended since SetBottom showed the
    // button. The player then gets the same kind of dialog as for a failed request.
    if (!rankingEventData->IsWithInPhysicalRewardPeriod()) {
        if (const auto error = ToErrorData(ErrorNameType::OrvelGameEventRaidNotActiveError))
            RankingErrorResponse(*error);
        return;
    }
    const auto prize = New<RealRewardProperties>();
    prize->SetRankingEventId(rankingID);
    ViewDirector::Current().Push(ViewNames::TownRealRewardDialog, prize);
}

void GameEventTopRankingEvent::OnClickRankingShop()
{
    if (IsContainerAnimating())
        return;
    // The cast gives null when the raid's link is not one of a ranking event, and the tap then
    // does nothing.
    const auto link = gameEventRaidInfo->GetExternalLink().As<const IRankingEventExternalLink>();
    if (!link)
        return;
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::shop});
    shop->SetFirstSelectMenuId(link->GetRankingShopMenuId());
    ViewDirector::Current().Push(ViewNames::TownShopTop, shop);
}

void GameEventTopRankingEvent::RankingErrorResponse(const ErrorData& error)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error.Title);
    box->SetMessage(error.Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsMountDialog(true);
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(this, [this](const PopCommonDialogProperties& answer) {
            // The back button is the one button set on this box, and its result closes the page
            // and refreshes the top.
            if (answer.ClickButtonType() == ViewButtonType::Back)
                OnErrorRefreshTop();
        });
}

void GameEventTopRankingEvent::OnErrorRefreshTop()
{
    // The page is closed first, so OnClose has run before the owner is asked to refresh.
    Close();
    if (OnRefreshTop)
        OnRefreshTop();
}

void GameEventTopRankingEvent::Close()
{
    SetActive(false);
    if (OnClose)
        OnClose();
    // The close button has a root of its own, which Show switches on before the page is active, so
    // it must be switched off separately.
    closeButtonRoot->SetActive(false);
}

int GameEventTopRankingEvent::CarryOverPercent() const
{
    const float percent = rankingEventData->InheritBestCharacterPointRate * 100.0f;
    // The cast cuts the fraction off: a rate of 0.125 gives 12, not 13.
    return static_cast<int>(percent);
}

// Needs an answer stored by OnIndex. The points carried over come from the rate itself, not the
// cut percentage, and are rounded down: 1001 points at 0.25 give 250.25, shown as 250.
std::string GameEventTopRankingEvent::FinalMessage(const std::string& memberName) const
{
    const auto& answer = *rankingEventIndexResponse;
    const auto qualifying =
        Table<RaidRankingReccomendData>().FirstOrDefaultWithErrorLog(answer.qualifying_selected_best_character_id);
    const std::string qualifyingName = qualifying ? NameOfCharacter(qualifying->CharacterId) : "";
    const float carried =
        rankingEventData->InheritBestCharacterPointRate * static_cast<float>(answer.qualifying_best_character_point);
    return LocalizationText::Format("RecommendMemberConfirm-FinalMessage", memberName, CarryOverPercent(),
                                    qualifyingName, answer.qualifying_best_character_point,
                                    static_cast<int>(std::floor(carried)));
}

// Opens a dialog only while a term is running. In other periods it returns at once and
// recommendConfirmAnswered publishes nothing, so a caller must not wait for an answer then.
void GameEventTopRankingEvent::ShowRecommendMemberConfirm()
{
    std::string message;
    switch (GetPeriod()) {
    case Period::Final: message = FinalMessage(selectRecommendCharacterName); break;
    case Period::Qualifying:
        message = LocalizationText::Format("RecommendMemberConfirm-QualifyingMessage", selectRecommendCharacterName,
                                           CarryOverPercent());
        break;
    default: return;
    }
    ViewDirector::Current()
        .Push(ViewNames::CommonDialog, RecommendConfirm(std::move(message), true))
        .OnResult(this, [this](const PopCommonDialogProperties& answer) {
            recommendConfirmAnswered.Publish(answer.ClickButtonType());
        });
}

Ref<CommonDialogProperties> GameEventTopRankingEvent::RecommendConfirm(std::string message, bool withSecondary)
{
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::string(RecommendConfirmViewName));
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get("RecommendMemberConfirm-Title"));
    box->SetMessage(std::move(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    // The meaning of the primary button depends on this flag. With a secondary button, OK is the
    // secondary and the primary is the recommend button; without one, OK is the primary. Whoever
    // reads the answer must know which form was opened.
    if (withSecondary) {
        box->SetPrimaryButton(LocalizationText::Get("RecommendMemberConfirm-RecommendButton"));
        box->SetSecondaryButton(LocalizationText::Get("dialog_button_ok"));
    } else {
        box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    }
    return box;
}

// Applies a new choice from outside, without a request. Choosing the current member again does
// nothing, so the avatar effect is not replayed.
void GameEventTopRankingEvent::ChangeSelectCharacter(int selectCharacterId, const Row<RaidRankingReccomendData>& record,
                                                     const Ref<GameEventRankingEventMyRanking>& myRanking,
                                                     RankingStatus status)
{
    if (selectCharacterId == SelectRecommendId)
        return;
    ReccomendData = record;
    SetupAvatarLarge(selectCharacterId);
    displayRankingRecommendId = SelectRecommendId = selectCharacterId;
    UpdateNames();
    myRankingRecommend = myRanking;
    // A member without a record yet is allowed; the box then falls back to zero points and no
    // rank.
    if (myRankingRecommend)
        myRankingRecommend->RankingStatus = status;
    totalMyRanking->Setup(GameEventRanking::TabType::Total, period, myRankingTotal);
    recommendMyRanking->Setup(GameEventRanking::TabType::Recommend, period, myRankingRecommend);
}

void GameEventTopRankingEvent::UpdateFixBestCharacter(bool isFixBestCharacter)
{
    IsFixBestCharacter = isFixBestCharacter;
    // The button's visibility depends on the flag during both terms, so it is worked out again at
    // once.
    SetupChangeRecommendButton();
}

// Changes whose ranking is displayed and leaves the chosen member, the avatar and the boxes alone.
// With 7 chosen and 9 picked here, points still count for 7.
void GameEventTopRankingEvent::UpdateRanking(int selectCharacterId)
{
    if (selectCharacterId == displayRankingRecommendId)
        return;
    displayRankingRecommendId = selectCharacterId;
    UpdateNames();
}

} // namespace Orvel
