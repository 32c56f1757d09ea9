/*
 * Fills the small panels that sum up a stage, its hourly yield, the way to the next player rank
 * and the day's campaigns. The panels do not depend on each other, and each Setup overwrites what
 * was shown before. The first three show what the caller passes in, while CenterRankExp and
 * CampaignList also read the player's and the produce entity from the repository, which must hold
 * them by then.
 */
#include "town/produce/schedule/stage_summary.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_campaign.h"
#include "masterdata/tables/player/player_ranks.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Produce {

void StageEvaluation::Setup(ProducePerformanceType performanceType)
{
    // A type that no entry has leaves all the marks hidden.
    for (const Info& info : infoList)
        info.engineObject->SetActive(info.performanceType == performanceType);
}

void StageFigures::Setup(const ProduceStageData& stage)
{
    stageNumberText->Set(stage.Number);
    averageExpText->Set(stage.AverageExp());
    averageMoneyText->Set(stage.AverageMoney());
    targetTimeText->Set(stage.TargetBattleSeconds());
}

// The model is the data class in the outer namespace, which shares its name with this component.
void Statistics::Setup(const Orvel::Statistics& model)
{
    winRateText->Set(model.WinRate);
    expText->SetColor(model.IsExpCampaignBonus ? bonusColor : normalColor);
    expText->Set(model.Exp);
    ShowOrNone(*battleCountText, battleCountLocalizationKey, model.BattleCount);
    moneyText->SetColor(model.IsMoneyCampaignBonus ? bonusColor : normalColor);
    moneyText->Set(model.Money);
    ShowOrNone(*battleSecondsText, battleSecondsLocalizationKey, model.BattleSeconds);
}

void Statistics::ShowOrNone(UILocalizationText& text, const std::string& key, int value) const
{
    // The key is chosen before the value is set; at 0 or below, the text for no figure stands
    // alone without a number.
    text.SetLocalizationKey(value > 0 ? key : noneStatisticsLocalizationKey);
    if (value > 0)
        text.Set(value);
}

CenterRankExp::Estimate CenterRankExp::EstimateFor(int64_t remainingExp, int64_t expPerHour)
{
    constexpr int MinutesPerHour = 60;
    constexpr int HoursPerDay = 24;
    // Expects expPerHour of at least 1, which Setup checks before it calls.
    const int minutes = CeilToInt(static_cast<float>(remainingExp) / static_cast<float>(expPerHour) * MinutesPerHour);
    const int64_t wholeHours = Divide(remainingExp, expPerHour);
    // With 1000 an hour, 500 remaining gives 30 minutes. 995 rounds up to 60 minutes and so goes
    // on to be shown as 1 hour.
    if (wholeHours < 1 && minutes < MinutesPerHour)
        return {.minutes = minutes};
    // 25500 remaining at 1000 an hour is 25 whole hours, counted as 26: 1 day and 2 hours.
    return {.days = (wholeHours + 1) / HoursPerDay, .hours = (wholeHours + 1) % HoursPerDay};
}

void CenterRankExp::Setup(int64_t expPerHour)
{
    const PlayerPlayer& player = *EntityRepository::Get<PlayerEntity>()->Player;
    // Set before the early return, so the gauge is right even when no time can be given.
    gaugeImage->SetFillAmount(player.AmountNextRank());
    // At the rank her evolutions let her reach, the next needs an evolution and no time of producing brings it.
    if (expPerHour < 1 || player.rank == player.RankLimit() ||
        player.rank == MaxOf(Table<PlayerRankData>(), &PlayerRankData::Rank))
        return lvUpText->SetLocalizationKey(noneStatisticsLocalizationKey);

    const auto part = [](const std::string& key, int64_t count) {
        // A part that is 0 becomes empty text, so 26 hours shows a day part and an hour part but
        // no minutes.
        return count > 0 ? LocalizationText::Format(key, count) : "";
    };
    const Estimate estimate = EstimateFor(player.NextRankTotalExp - player.exp, expPerHour);
    lvUpText->SetLocalizationKey(lvUpLocalizationKey);
    lvUpText->Format(part(lvUpDayLocalizationKey, estimate.days), part(lvUpHourLocalizationKey, estimate.hours),
                     part(lvUpMinuteLocalizationKey, estimate.minutes));
}

void CampaignList::Setup()
{
    const Rows<ProduceCampaignWeekdayData>& campaigns = EntityRepository::Get<ProduceEntity>()->CampaignWeekdays;
    // The loop runs over the places in the layout: spare ones are hidden, and campaigns beyond the
    // last place are not shown.
    for (int i = 0; i < Count(infoList); ++i) {
        const Row<ProduceCampaignWeekdayData> campaign = AtOrDefault(campaigns, i);
        infoList[i].RootObject->SetActive(campaign != nullptr);
        if (!campaign)
            continue;
        // Two lookups: the bonus type makes a key, and the text under that key is itself a format
        // that takes the colour and the factor.
        const std::string nameKey =
            LocalizationText::Format("produce_campaign_type_format", ToString(campaign->BonusType));
        infoList[i].NameText->Format(LocalizationText::Get(nameKey), ToHtmlStringRGBA(bonusColor),
                                     campaign->ScaleFactor());
    }
    if (noneObject)
        noneObject->SetActive(campaigns.empty());
}

REGISTER_COMPONENT(StageEvaluation);
REGISTER_COMPONENT(StageFigures);
REGISTER_COMPONENT(Statistics);
REGISTER_COMPONENT(CenterRankExp);
REGISTER_COMPONENT(CampaignList);

} // namespace Orvel::Produce
