/*
 * Shows what is left to play for the selected raid: the number of challenges, a countdown or a
 * status text. Setup stores the raid and chooses the display from its type and current time zone,
 * and the Show methods switch the roots so that one display replaces another. An update of the
 * event entity runs Setup again with the stored raid. ShowCounts and ShowCountdown read what Setup
 * has stored, so they must not run before it.
 */
#include "town/event/top/game_event_top_remaining_challenge.h"

#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "messages/game_event_messages.h"
#include "messages/town_broker.h"
#include "network/apis/events/raid_info.h"
#include "town/event/shared/game_event_challenge_count_utility.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventTopRemainingChallenge);

void GameEventTopRemainingChallenge::OnWake()
{
    addCountOfSoloRemainingChallengeButton->OnClickUp().Subscribe(this, [this] { PushAddCountDialog(false); });
    if (TownBroker* town = TownBroker::Current())
        town->Receive<UpdateGameEventEntity>().Subscribe(this, [this] {
            // An update can arrive before the first Setup, when there is no raid to show yet.
            if (model)
                Setup(model);
        });
    HideAll();
}

void GameEventTopRemainingChallenge::PushAddCountDialog(bool toastIfRemainingAddCount)
{
    if (model)
        GameEventChallengeCountUtility::PushAddCountDialog(this, *model, toastIfRemainingAddCount);
}

void GameEventTopRemainingChallenge::Setup(const Ref<GameEventRaidInfo>& raid)
{
    // Raid and countdown zone are stored first because the Show methods called below read them.
    model = raid;
    const GameEventSchedule schedule = raid->Schedule();
    countdownZone = schedule.FindCountdownZoneFromNow();
    const GameEventTimeZone& zone = *raid->CurrentTimeZone;
    const std::optional<std::string> balloon = schedule.ResetBalloonText(zone);
    balloonRoot->SetActive(balloon.has_value());
    if (balloon)
        balloonText->SetDirectText(*balloon);

    switch (raid->RaidType()) {
    case RaidType::regular_raid: IsCountdownPeriod() ? ShowCountdown() : ShowCounts(); break;
    case RaidType::event_raid:
    case RaidType::guild_event:
        // Tested before the times, so a guild event the player has not joined shows nothing even
        // while it is open, not even the balloon set above.
        if (raid->IsGuildEventAndNotJoined()) {
            HideAll();
        } else if (zone.IsOpenTime() || (raid->RaidType() == RaidType::event_raid && zone.IsNoticePeriod())) {
            // An event raid shows its counts as early as the notice period; a guild event has to
            // be open.
            ShowCounts();
        } else if (!zone.IsEnded() && IsCountdownPeriod()) {
            ShowCountdown();
        } else {
            // Reached by an ended zone, but also by one that has not ended and has no countdown
            // running.
            ShowStatus("TownGameEventTopLayer-Ended");
        }
        break;
    case RaidType::ranking_event:
        // The first match wins, so the texts for the qualifying and final terms go before the
        // general one for an ended event. If nothing matches, the error is logged and the roots
        // keep their former state.
        if (zone.IsBeforeQualifyingPeriod())
            ShowStatus("TownGameEventTopLayer-BeforeQualifyingTerm");
        else if (zone.IsOpenTime())
            ShowCounts();
        else if (zone.IsAfterQualifyingTerm())
            ShowStatus("TownGameEventTopLayer-AfterQualifyingTerm");
        else if (zone.IsAfterFinalTerm())
            ShowStatus("TownGameEventTopLayer-AfterFinalTerm");
        else if (zone.IsEnded())
            ShowStatus("TownGameEventTopLayer-Ended");
        else if (IsCountdownPeriod())
            ShowCountdown();
        else
            LogError("Error! GameEventTopRemainingChallenge could not show the RankingEvent's challenge time");
        break;
    case RaidType::tower:
    // Here the prohibited period decides: a countdown within it, the counts outside it.
    case RaidType::area_event: raid->ProhibitedPeriod().IsWithinPeriod() ? ShowCountdown() : ShowCounts(); break;
    case RaidType::encore_event:
        // Also takes back the balloon that was switched on above if the schedule had a text for
        // it.
        HideAll();
        balloonRoot->SetActive(false);
        break;
    default: break;
    }
    addCountOfSoloRemainingChallengeButton->SetActive(raid->CanAddChallengeCount());
}

void GameEventTopRemainingChallenge::ShowCounts()
{
    const GameEventChallengeCount& count = *model->challenge_count;
    soloCountRoot->SetActive(model->IsSolo());
    multiCountRoot->SetActive(model->IsMulti());
    challengeStatusRoot->SetActive(false);
    const Handle<UILocalizationText>& text =
        model->IsSolo() ? soloRemaingingChallengeCountText : multiRemaingingChallengeCountText;
    // An unlimited raid shows a fixed text and its remaining count is ignored. Otherwise, with 3
    // challenges left, 3 is passed to the text after its key is set.
    if (count.is_unlimited)
        text->SetLocalizationKey("GameEventUnlimitedChallengeable");
    else {
        text->SetLocalizationKey("TownGameEventTopLayer-02");
        text->Set(count.remaining_count);
    }
}

void GameEventTopRemainingChallenge::ShowCountdown()
{
    soloCountRoot->SetActive(false);
    multiCountRoot->SetActive(false);
    challengeStatusRoot->SetActive(true);
    // Without a countdown zone the status root is still shown, but with no rest time in it.
    challengeStatusText->SetDirectText(countdownZone ? countdownZone->GetRestTimeLocalizedText() : "");
}

void GameEventTopRemainingChallenge::ShowStatus(std::string_view key)
{
    soloCountRoot->SetActive(false);
    multiCountRoot->SetActive(false);
    challengeStatusRoot->SetActive(true);
    challengeStatusText->SetLocalizationKey(key);
}

void GameEventTopRemainingChallenge::HideAll()
{
    // Unlike the Show methods, this hides the balloon too, so Setup has to call it after switching
    // the balloon.
    for (const Handle<EngineObject>& root : {soloCountRoot, multiCountRoot, challengeStatusRoot, balloonRoot})
        root->SetActive(false);
}

} // namespace Orvel
