/*
 * Checks whether the selected raid can be started and opens the screen for its type. The tap
 * handler chooses the view and its arguments, then one shared step runs the checks and pushes the
 * view. A refused start is told by a toast or a purchase dialog, or ends silently when the raid
 * needs a refresh. Refreshes and battle results are noted in the layer's own fields for later.
 */
#include "town/event/top/game_event_top_layer.h"

#include "common/toast/toast.h"
#include "masterdata/events/raid_type.h"
#include "town/event/area/area_event_properties.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/quests/quest_list_properties.h"
#include "town/event/shared/game_event_error_handler.h"
#include "town/event/top/game_event_top_remaining_challenge.h"
#include "view/view_names.h"

namespace Orvel {

bool TownGameEventTopLayer::CheckCanStart(bool checkChallengeCount)
{
    // Refreshed first, so that the checks below do not judge the state from when the raid was
    // selected.
    currentModel->Refresh();
    if (currentModel->IsGuildEventAndNotJoined()) {
        ShowLocalizedToast(this, "GameEventGuildEventNotJoinedGuildToastMessage");
        return false;
    }
    // A solo raid's zone is closed in the prohibited hours too.
    if (!currentModel->IsOpenTime()) {
        ShowLocalizedToast(this, "GameEventOutOfChallengeableTimeErrorMessage");
        return false;
    }
    // The count comes after the guild and the opening hours, so a raid that is closed is told as
    // closed even when no challenge is left.
    if (!checkChallengeCount || currentModel->HasRemainsChallengeCount())
        return true;
    // Silent here: `StartInto` reads the same flag and turns it into `needsRefresh`.
    if (currentModel->IsNeedsRefresh)
        return false;
    if (currentModel->IsSolo() && !currentModel->challenge_count->is_unlimited && currentModel->IsOpenTime() &&
        currentModel->CanAddChallengeCount()) {
        // This start ends here even if the player buys more: it takes another tap to go in.
        remainingChallenge->PushAddCountDialog(true);
        needsRefreshOnLayerAppear = false;
        return false;
    }
    ShowLocalizedToast(this, "GameEventChallengeCountShortenErrorMessage");
    return false;
}

void TownGameEventTopLayer::OnClickStart()
{
    if (!currentModel)
        return;
    switch (currentModel->RaidType()) {
    case RaidType::ranking_event: return OnRankingStart();
    case RaidType::encore_event: {
        const auto map = New<EncoreEventMapProperties>();
        map->SetEncoreEventId(currentModel->raid_id);
        return StartInto(true, ViewNames::TownGameEventEncoreEventMap, map);
    }
    case RaidType::area_event: {
        const auto area = New<AreaEventQuestListProperties>();
        area->SetRaidType(currentModel->RaidType());
        area->SetRaidId(currentModel->raid_id);
        area->SetRaidMode(currentModel->RaidMode());
        // Passes false, so an area event opens its quest list with no challenge left too.
        return StartInto(false, ViewNames::TownGameEventAreaEventQuestSelect, area);
    }
    default: return PushQuestTop();
    }
}

void TownGameEventTopLayer::StartInto(bool checkChallengeCount, std::string_view viewName,
                                      const Ref<Properties>& arguments)
{
    if (!CheckCanStart(checkChallengeCount)) {
        if (currentModel->IsNeedsRefresh)
            needsRefresh = true;
        return;
    }
    // The start goes ahead, so the refresh waits for the layer to appear again instead of running
    // under the new screen.
    if (currentModel->IsNeedsRefresh)
        needsRefreshOnLayerAppear = true;
    // The event's screens come back here past whatever lies on them: with the event found closed, or with a battle
    // that left no challenge.
    Director()
        .Push(viewName, arguments)
        .OnResult(this,
                  [this](const PopGameEventNotOpenErrorProperties& closed) {
                      // A result without error data changes nothing here.
                      if (!closed.ErrorData)
                          return;
                      isTellingTheRoomIsGone = closed.IsToastRoomDissolutionOnTop;
                      needsRefresh = true;
                  })
        .OnResult(this, [this](const PopRaidBattleProperties& battle) {
            // Copied, because the result arrives as a reference and is needed after this callback.
            if (battle.BattleResponse)
                battleToShow = New<PopRaidBattleProperties>(battle);
        });
}

// Takes the raid types that have no case of their own in `OnClickStart`; a remaining challenge is
// required.
void TownGameEventTopLayer::PushQuestTop()
{
    const auto quests = New<RaidEventQuestListProperties>();
    quests->SetRaidId(currentModel->raid_id);
    quests->SetRaidType(currentModel->RaidType());
    quests->SetRaidMode(currentModel->RaidMode());
    StartInto(true, ViewNames::TownGameEventQuestList, quests);
}

} // namespace Orvel
