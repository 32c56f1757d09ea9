/*
 * Draws the remaining challenges of the raid given to Setup and draws them again from that same
 * reference at each UpdateGameEventEntity message. OnWake wires the button and the message, and
 * the methods they reach check for a raid first, so either may fire before Setup has run.
 */
#include "town/event/quests/game_event_quest_challenge_count.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "messages/game_event_messages.h"
#include "messages/town_broker.h"
#include "network/apis/events/raid_info.h"
#include "town/event/shared/game_event_challenge_count_utility.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventQuestChallengeCount);

void GameEventQuestChallengeCount::OnWake()
{
    addCountButton->OnClickUp().Subscribe(this, [this] { PushAddCountDialog(false); });
    if (TownBroker* town = TownBroker::Current())
        town->Receive<UpdateGameEventEntity>().Subscribe(this, [this] { ShowCount(); });
}

void GameEventQuestChallengeCount::Setup(const Ref<GameEventRaidInfo>& raid)
{
    model = raid;
    ShowCount();
    // A null raid hides the button as well.
    addCountButton->SetActive(raid && raid->CanAddChallengeCount());
}

void GameEventQuestChallengeCount::PushAddCountDialog(bool toastIfRemainingAddCount)
{
    if (model)
        GameEventChallengeCountUtility::PushAddCountDialog(this, *model, toastIfRemainingAddCount);
}

void GameEventQuestChallengeCount::ShowCount()
{
    if (!model || !model->challenge_count)
        return;
    // An unlimited raid has no count to tell.
    if (model->challenge_count->is_unlimited) {
        challengeCount->SetLocalizationKey("GameEventUnlimitedChallengeable");
        return;
    }
    // The key is chosen anew at each call, since an earlier call may have left the unlimited text
    // in place.
    challengeCount->SetLocalizationKey("format_separator");
    challengeCount->Set(model->challenge_count->remaining_count);
}

} // namespace Orvel
