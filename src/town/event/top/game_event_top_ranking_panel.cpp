/*
 * Runs the ranking event's panel within the event top: it opens, closes and reopens the panel and
 * sends the player's choice of member to the server. The first press of start opens the panel; a
 * press with the panel open goes to the quests if the member is already fixed, or else asks for
 * confirmation. Opening hides the side menu and the top's contents and sets a flag in the
 * properties, and closing takes this back. The panel changes its member only once the server has
 * accepted the request, and a refusal because of the period ends in an error dialog.
 */
#include "town/event/top/game_event_top_layer.h"

#include "base/log.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/error_table.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/events/ranking_event.h"
#include "network/entities/events/game_event_entity.h"
#include "town/event/ranking/game_event_top_ranking_event.h"
#include "town/event/top/game_event_top_remaining_challenge.h"
#include "town/event/top/game_event_top_side_menu.h"
#include "town/event/top/game_event_top_widgets.h"
#include "view/view_names.h"

namespace Orvel {

void TownGameEventTopLayer::OnRankingStart()
{
    if (!rankingEvent->IsActiveAndEnabled())
        return ShowRankingEvent();
    // A fixed member leaves nothing to confirm, so this path skips the confirmation and the
    // CheckCanStart call made below.
    if (rankingEvent->IsFixBestCharacter)
        return PushQuestTop();
    if (CheckCanStart(true))
        rankingEvent->ShowRecommendMemberConfirm();
    else if (currentModel->IsNeedsRefresh)
        needsRefresh = true;
}

void TownGameEventTopLayer::ShowRankingEvent()
{
    // Keeps the reverse animation and the panel's Show from running a second time while the panel
    // is up.
    if (rankingEvent->IsActiveAndEnabled())
        return;
    const Ref<GameEventTopProperties> bag = GetProperties();
    sideMenu->Hide();
    buttonAnimations->PlayReverse();
    rankingEvent->Show(bag->RaidId(), bag->RaidMode());
    // The flag lives in the properties rather than in the layer, and OnClosedRankingEvent clears
    // it.
    bag->IsActiveRankingEvent = true;
    for (const auto& button : topStartButtons)
        button->RefreshStartButton(*currentModel);
    // The contents turn invisible but stay active, so closing the panel only has to set the alpha
    // back to 1.
    topContentsCanvasGroup->SetAlpha(0);
}

void TownGameEventTopLayer::OnClosedRankingEvent()
{
    sideMenu->Show();
    sideMenu->Refresh();
    GetProperties()->IsActiveRankingEvent = false;
    buttonAnimations->PlayForward();
    for (const auto& button : topStartButtons)
        button->RefreshStartButtonForRankingEvent();
    topContentsCanvasGroup->SetAlpha(1);
}

void TownGameEventTopLayer::PrepareRankingEventReopening()
{
    const Ref<GameEventTopProperties> bag = GetProperties();
    // The raid is looked up by the id, type and mode kept in the properties. Nothing on the screen
    // changes until it is found.
    const Ref<GameEventRaidInfo> raid =
        EntityRepository::Get<GameEventEntity>()->Find(bag->RaidId(), bag->RaidType(), bag->RaidMode());
    if (!raid)
        return LogError("GameEventEntity has no raid_id: {0} raid_type: {1} raid_mode: {2}.", bag->RaidId(),
                        bag->RaidType(), bag->RaidMode());
    // Has to be set before the panel opens, because ShowRankingEvent refreshes the start buttons
    // from it.
    currentModel = raid;
    remainingChallenge->Setup(raid);
    for (const auto& button : topStartButtons)
        button->SetRaidModeUI(raid->RaidMode());
    RefreshStartButtons();
    buttonAnimations->DORewind();
    // The panel opens from a routine, since the index may still be being read at this point.
    RunRoutine(this, ShowRankingEventWhenIndexed());
}

Routine TownGameEventTopLayer::ShowRankingEventWhenIndexed()
{
    co_await indexing;
    // Not over a top whose raids never came.
    if (response)
        ShowRankingEvent();
}

void TownGameEventTopLayer::RefreshRankingEventOnResume(const std::string& viewName)
{
    if (GetProperties()->RaidType() != RaidType::ranking_event || !rankingEvent->IsActiveAndEnabled())
        return;
    // Coming back from one of these three screens always reloads the panel. From another one, such
    // as the shop, it reloads only if the player's ranking was marked dirty, as FixBestCharacter
    // does.
    const bool isFromEventScreen = viewName == ViewNames::TownGameEventQuestList ||
                                   viewName == ViewNames::TownGameEventLiveResultLayer ||
                                   viewName == ViewNames::TownGameEventPresentChance;
    if (isFromEventScreen || EntityRepository::Get<GameEventEntity>()->IsDirtyMyRanking)
        rankingEvent->Refresh(false);
}

void TownGameEventTopLayer::OnRecommendConfirmAnswer(ViewButtonType button)
{
    // Primary goes on to choosing another member, Secondary fixes the recommended one and starts;
    // another answer leaves the panel as it is.
    switch (button) {
    case ViewButtonType::Primary: return rankingEvent->OnClickChangeRecommendButton();
    case ViewButtonType::Secondary: return FixBestCharacter();
    default: return;
    }
}

void TownGameEventTopLayer::FixBestCharacter()
{
    if (!rankingEvent->ReccomendData)
        return;
    GameEventRankingEventFixBestCharacterRequest request;
    request.ranking_event_id = currentModel->raid_id;
    request.fix_best_character_id = rankingEvent->ReccomendData->Id;
    QueueRequest(
        std::move(request), this,
        [this](const auto&) {
            // The ranking is marked before the quests are pushed, so that the panel is read again
            // on resume, whichever screen the player returns from.
            EntityRepository::Get<GameEventEntity>()->IsDirtyMyRanking = true;
            rankingEvent->UpdateFixBestCharacter(true);
            PushQuestTop();
        },
        [this](const Row<ErrorData>& error) {
            // Only the error for a period in which no member can be fixed gets a dialog here. The
            // row may be null, so it is tested first.
            if (!error || error->NameType != ErrorNameType::OrvelGameEventNotBestCharacterFixablePeriodError)
                return;
            const bool isFinal = rankingEvent->GetPeriod() == GameEventRanking::Period::Final;
            PushRankingErrorDialog(LocalizationText::Get("RecommendMemberConfirm-ErrorTitle"),
                                   LocalizationText::Get(isFinal
                                                             ? "RecommendMemberConfirm-FinalFinishErrorMessage"
                                                             : "RecommendMemberConfirm-QualifyingFinishErrorMessage"));
        });
}

void TownGameEventTopLayer::OnMemberChosen(int characterId)
{
    // Choosing the current member again sends no request.
    if (characterId == rankingEvent->SelectRecommendId)
        return;
    const int rankingEventId = GetProperties()->RaidId();
    // The server expects the id of the table row, not of the character. If character 12 has row 40
    // in this ranking event, 40 is sent. The event is part of the search because the same
    // character may have a row in several events.
    const Row<RaidRankingReccomendData> record =
        Table<RaidRankingReccomendData>().FirstWhere([&](const RaidRankingReccomendData& row) {
            return row.CharacterId == characterId && row.RankingEventId == rankingEventId;
        });
    if (!record)
        return LogError("No ranking favourite member data ID: {}", characterId);
    GameEventRankingEventChangeBestCharacterRequest request;
    request.ranking_event_id = rankingEventId;
    request.to_best_character_id = record->Id;
    QueueRequest(
        std::move(request), this,
        [this, characterId, record](const Ref<GameEventRankingEventChangeBestCharacterResponse>& answer) {
            rankingEvent->ChangeSelectCharacter(characterId, record, answer->my_ranking,
                                                static_cast<RankingStatus>(answer->status));
        },
        [this](const Row<ErrorData>& error) {
            // Unlike FixBestCharacter, this shows the error's own title and message.
            if (error && (error->NameType == ErrorNameType::OrvelGameEventRaidNotActiveError ||
                          error->NameType == ErrorNameType::OrvelGameEventNotBestCharacterChangeablePeriodError))
                PushRankingErrorDialog(error->Title, error->Message);
        });
}

void TownGameEventTopLayer::PushRankingErrorDialog(std::string title, std::string message)
{
    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(std::move(title));
    box->SetMessage(std::move(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        // The refresh waits until the player closes the dialog with its back button.
        if (answer.ClickButtonType() == ViewButtonType::Back)
            rankingEvent->OnErrorRefreshTop();
    });
}

} // namespace Orvel
