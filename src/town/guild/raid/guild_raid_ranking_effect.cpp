/*
 * Shows the final places of a finished raid day and week as a timeline that pauses for taps. The
 * canvas blurs the screen, requests the results and picks one of three effects by which periods
 * carry a reward group for the player. The chosen effect fills its blocks before its timeline
 * starts, and the timeline's stop leads back through a callback to the canvas's `End`. That same
 * `End` also closes the run when nothing was won or the request was given up, so the blur, the tap
 * block and the caller's callback are settled in one place.
 */
#include "town/guild/raid/guild_raid_ranking_effect.h"

#include "base/containers/collections.h"
#include "common/menu/menu_wiring.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/timeline_messages.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_raid.h"
#include "sound/se_playback.h"
#include "town/guild/guild_effects.h"
#include "ui/text/ui_localization_text.h"
#include "view/screen_transition.h"

namespace Orvel::Guild {

void RewardThumbnail::OnWake()
{
    // The tooltip data is read at the tap, so this one subscription serves whatever either setup
    // method stored last.
    button->OnClickUp().Subscribe(this, [this] {
        Broker::Publish(ActiveCommonTooltipMessage(GetRectTransform(), tooltipData.TooltipType, tooltipData.Id,
                                                   tooltipData.ItemType, tooltipOffset));
    });
}

void RewardThumbnail::Setup(ItemType type, int id, int64_t quantity)
{
    // Both setup methods switch both objects, so a thumbnail that changes from icon to item keeps
    // nothing of its former look.
    itemTypeThumbnail->GetObject()->SetActive(true);
    itemThumbnail->GetObject()->SetActive(false);
    tooltipData = {id, TooltipType::Item, type};
    // The button above publishes the tooltip with its own offset; the inner thumbnail must not
    // answer the tap as well.
    itemTypeThumbnail->SetEnableTooltip(false);
    itemTypeThumbnail->Setup(type, id, quantity);
}

void RewardThumbnail::SetupGuildThumbnail(int iconId)
{
    itemTypeThumbnail->GetObject()->SetActive(false);
    itemThumbnail->GetObject()->SetActive(true);
    itemThumbnail->SetGuildThumbnail(iconId);
    tooltipData = {iconId, TooltipType::GuildIcon, ItemType{}};
}

void RankingInformation::Setup(const GuildRaidRankingResult& result)
{
    const auto items = Table<GuildRaidRankingPlayerRewardData>().Where(&GuildRaidRankingPlayerRewardData::RewardGroupId,
                                                                       result.player_reward_group_id);
    // Guild experience and points lie in the same reward group, but only icon rows can be drawn by
    // `SetupGuildThumbnail`.
    const auto icons = Where(Table<GuildRaidRankingGuildRewardData>().Where(
                                 &GuildRaidRankingGuildRewardData::RewardGroupId, result.guild_reward_group_id),
                             [](const auto& row) { return row->GuildRewardType == GuildRewardType::guild_icon; });
    const size_t shown = items.size() + icons.size();
    // With 2 items, 1 icon and 5 thumbnails, places 0 and 1 take the items, place 2 takes
    // `icons[0]`, and places 3 and 4 are hidden.
    for (size_t index = 0; index < rewardThumbnails.size(); ++index) {
        const auto& thumbnail = rewardThumbnails[index];
        thumbnail->GetObject()->SetActive(index < shown);
        if (index < items.size())
            thumbnail->Setup(items[index]->RewardType, items[index]->RewardItemId, items[index]->RewardQuantity);
        else if (index < shown)
            thumbnail->SetupGuildThumbnail(icons[index - items.size()]->RewardItemId);
    }
    rankingTitleText->SetLocalizationKey(rankingTitleKey);
    rankingValueText->Set(result.ranking);
}

void RankingEffect::OnWake()
{
    // Every effect listens on the same broker, so the owner is compared to keep one timeline's
    // mark from pausing another.
    Broker::Receive<UITimelineMessage>().Subscribe(this, [this](const UITimelineMessage& message) {
        if (message.MessageType == PublishMessageType::UIEvent && message.OwnerObject == playableDirector->GetObject())
            playableDirector->Pause();
    });
    for (const auto& button : buttons) {
        if (button->SeName() == ToCueName(SeType::TreasureBoxGaugeUpGuildRaid))
            button->SetSeName(ToCueName(SeType::Select));
        // A tap only resumes a paused timeline. While it plays, the tap changes nothing, so no
        // mark can be skipped.
        button->OnClickUp().Subscribe(this, [this] {
            if (!playableDirector->IsPlaying())
                playableDirector->Play();
        });
    }
    // The back key turns the page as a tap does, while the raid under the places waits for their end.
    if (!buttons.empty())
        MenuWiring::TapOnBackKey(this, buttons.front());
}

void RankingEffect::Play(std::function<void()> callback, const GuildRaidRankingResultResponse& response, bool hasDaily,
                         bool hasWeekly)
{
    // The results are dereferenced unchecked: a flag may be true only when that period has both a
    // player and a guild result, as `PlayEffect` makes certain. Blocks of a period not shown are
    // optional and stay untouched.
    if (hasDaily) {
        dailyPersonalInformation->Setup(*response.daily->player_ranking_result);
        dailyGroupInformation->Setup(*response.daily->guild_ranking_result);
    }
    if (hasWeekly) {
        weeklyPersonalInformation->Setup(*response.weekly->player_ranking_result);
        weeklyGroupInformation->Setup(*response.weekly->guild_ranking_result);
    }
    // A subscription left from an earlier run is dropped first, or its old callback would run at
    // this run's stop too.
    stopped.Dispose();
    stopped = playableDirector->OnStopped().Subscribe(this, [this, callback = std::move(callback)] {
        stopped.Dispose();
        // The back key is returned and the effect hidden before the callback, so whatever the
        // callback opens next finds this effect already closed.
        MenuWiring::LendBackKey(this, false);
        GetObject()->SetActive(false);
        if (callback)
            callback();
    });
    GetObject()->SetActive(true);
    MenuWiring::LendBackKey(this, true);
    playableDirector->SetTime(0);
    playableDirector->Play();
}

void RankingEffectCanvas::OnWake()
{
    graphicRaycaster->SetActive(false);
    for (const auto& effect : {dailyRankingEffect, weeklyRankingEffect, dailyAndWeeklyRankingEffect})
        effect->GetObject()->SetActive(false);
}

void RankingEffectCanvas::OnDestroy()
{
    DestroyBlur(blurredScreen);
}

void RankingEffectCanvas::Play(std::function<void()> onEnded)
{
    // An earlier run is ended first, so its callback still runs and its blur goes. Storing the new
    // callback before this call would fire it at once.
    End();
    ended = std::move(onEnded);
    blurredScreen = CaptureBlur(blurParent, blurFadeTime);
    // Taps are blocked from here on, before the answer arrives, so the screen below cannot be used
    // while the request is under way.
    graphicRaycaster->SetActive(true);

    // A request that fails and is given up ends the effect as though nothing had been won: the screen below takes
    // taps again.
    QueueRequest(GuildRaidRankingResultRequest(), this, [this](const Ref<GuildRaidRankingResultResponse>& response) {
        PlayEffect(*response);
    })->OnGivenUp(this, [this] { End(); });
}

void RankingEffectCanvas::PlayEffect(const GuildRaidRankingResultResponse& response)
{
    // Gives 0 for a period that is absent or lacks either result, because `RankingEffect::Play`
    // needs both. Only the player's group id is looked at.
    const auto rewardGroupOf = [](const Ref<GuildRaidFinalizedRanking>& ranking) {
        return ranking && ranking->player_ranking_result && ranking->guild_ranking_result
                   ? ranking->player_ranking_result->player_reward_group_id
                   : 0;
    };
    const bool hasDaily = rewardGroupOf(response.daily) != 0;
    const bool hasWeekly = rewardGroupOf(response.weekly) != 0;
    if (!hasDaily && !hasWeekly)
        return End();
    // A daily group of 12 and a weekly group of 0 choose the daily effect; two groups other than 0
    // choose the combined one. The last branch means weekly alone, since neither has already
    // returned.
    const Handle<RankingEffect> effect = hasDaily && hasWeekly ? dailyAndWeeklyRankingEffect
                                         : hasDaily            ? dailyRankingEffect
                                                               : weeklyRankingEffect;
    if (blurredScreen)
        blurredScreen->GetTransform()->SetAsFirstSibling();
    effect->Play([this] { End(); }, response, hasDaily, hasWeekly);
}

void RankingEffectCanvas::End()
{
    DestroyBlur(blurredScreen);
    graphicRaycaster->SetActive(false);
    // The member is emptied before the call. A callback that starts `Play` again can store its own
    // successor, and a second `End` finds nothing to run.
    if (const auto onEnded = std::exchange(ended, nullptr))
        onEnded();
}

REGISTER_COMPONENT(RewardThumbnail);
REGISTER_COMPONENT(RankingInformation);
REGISTER_COMPONENT(RankingEffect);
REGISTER_COMPONENT(RankingEffectCanvas);

} // namespace Orvel::Guild
