/*
 * Fills the two campaign widgets from the weekday campaigns held in `ProduceEntity`. The tag picks
 * out the experience campaign and can also ask for a bulk battle to be left, while the overview
 * gives a line to each campaign as far as its lines reach. Both read the entity when `Setup` is
 * called, so a later change shows after another call.
 */
#include "common/widgets/produce_campaign_widgets.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_campaign.h"
#include "masterdata/tables/shop/vip.h"
#include "network/apis/player/produce_records.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/player/produce_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonProduceExpCampaignTag::Setup(bool isCheckCoin, bool isCheckTicket)
{
    const auto campaign = FindEquals(EntityRepository::Get<ProduceEntity>()->CampaignWeekdays,
                                     &ProduceCampaignWeekdayData::BonusType, ProduceCampaignType::exp);
    // Without an experience campaign the remaining battles are not looked at, and `campaign` is
    // dereferenced below just when this is true.
    const bool isShown = campaign && CheckActive(isCheckCoin, isCheckTicket);
    SetActive(isShown);
    if (isShown)
        expText->Set(campaign->ScaleFactor());
}

bool CommonProduceExpCampaignTag::CheckActive(bool isCheckCoin, bool isCheckTicket)
{
    if (!isCheckCoin && !isCheckTicket)
        return true;

    const auto produce = EntityRepository::Get<ProduceEntity>();
    const ProduceBulkBattlePlayerStatus& today = *produce->BulkBattleStatus;
    // A passport battle is enough by itself. Otherwise, with a limit of 5, a count of 4 passes and
    // 5 does not. Failing here goes on to the ticket test, so with both flags either way will do.
    if (isCheckCoin &&
        (produce->HasPassportBulkBattleLeft() ||
         today.today_executed_count_with_coin < TotalBonusValue(VipBonusType::produce_bulk_battle_purchase_limit)))
        return true;
    return isCheckTicket && today.today_executed_count_with_ticket < today.today_limit_count_with_ticket;
}

void CommonProduceCampaignOverview::Setup()
{
    const auto campaigns = EntityRepository::Get<ProduceEntity>()->CampaignWeekdays;
    for (size_t i = 0; i < overviewInfoList.size(); ++i) {
        const OverviewInfo& line = overviewInfoList[i];
        // Three lines and two campaigns leave the third line hidden. Campaigns beyond the last
        // line are not listed.
        line.root->SetActive(i < campaigns.size());
        if (i < campaigns.size()) {
            // The name of the bonus type becomes part of a text key, so a new type needs a text
            // under its own key. That text is in turn a format that takes the scale factor.
            const std::string nameKey = LocalizationText::Format("CommonProduceCampaignOverviewCampaignTypeFormat",
                                                                 ToString(campaigns[i]->BonusType));
            line.text->Format(LocalizationText::Get(nameKey), campaigns[i]->ScaleFactor());
        }
    }
}

REGISTER_COMPONENT(CommonProduceExpCampaignTag);
REGISTER_COMPONENT(CommonProduceCampaignOverview);

} // namespace Orvel
