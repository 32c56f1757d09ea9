/*
 * Decides which link buttons the event top offers for the selected raid and opens the screen
 * behind each of them. RefreshLinkButtons reads the external link row of `currentModel` and shows,
 * hides or disables the buttons; the click handlers read that row or the raid again and fill the
 * properties of the screen they open. The buttons therefore have to be refreshed whenever
 * `currentModel` changes. The two lottery screens replace this view, while the other screens
 * opened through the director are pushed on top of it.
 */
#include "town/event/top/game_event_top_layer.h"

#include "common/arguments/shop_top_properties.h"
#include "common/article/information_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/shop/shop.h"
#include "network/entities/lottery/limited_gacha_entity.h"
#include "network/models/raid_costume_bonus_model.h"
#include "town/event/history/game_event_history_properties.h"
#include "town/event/preparation/effect_style_properties.h"
#include "town/event/shared/game_event_utility.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/lottery/gacha_properties.h"
#include "view/view_names.h"

namespace Orvel {

void TownGameEventTopLayer::RefreshLinkButtons()
{
    // A raid may have no link row. Then the button group and both lottery buttons are hidden, and
    // the early return leaves the state of the single buttons as it was.
    const Row<IGameEventExternalLink> link = currentModel->GetExternalLink();
    topButtons->SetActive(link != nullptr);
    if (!link) {
        gachaButton->SetActive(false);
        limitedGachaButtonRoot->SetActive(false);
        return;
    }
    // A missing target shows in two ways: the lottery buttons disappear, while description and
    // shop stay in place but cannot be pressed.
    gachaButton->SetActive(link->HasGachaMenuId());
    descriptionButton->SetInteractable(link->HasEventDescInformationId());
    shopButton->SetInteractable(link->HasShopMenuId());
    limitedGachaButtonRoot->SetActive(link->HasLimitedGachaId());
    // Only the colour follows whether the limited lottery is open. The button can still be pressed
    // when it is closed, and OnClickLimitedGacha then answers with a toast.
    if (link->HasLimitedGachaId())
        limitedGachaButton->SetColor(
            EntityRepository::Get<LimitedGachaEntity>()->IsOpenLimitedGacha(link->GetLimitedGachaId()));

    const RaidType type = currentModel->RaidType();
    rewardButton->SetLabelText(LocalizationText::Get(type == RaidType::area_event ? "RankingEventPointReward-Title"
                                                                                  : "TownGameEventTopLayer-05"));
    rewardButton->SetActive(type != RaidType::encore_event);
    // Area and guild events open a point reward dialog that needs no information text, so their
    // button works without a reward id. Another kind, such as a tower, needs the id, because
    // OnClickReward passes it on.
    rewardButton->SetInteractable(type == RaidType::area_event || type == RaidType::guild_event ||
                                  link->HasRewardInformationId());
}

void TownGameEventTopLayer::OnClickGacha()
{
    // Covers both a top without a selected raid and a raid without links.
    const Row<IGameEventExternalLink> link = currentModel ? currentModel->GetExternalLink() : nullptr;
    if (!link)
        return;
    const auto lottery = New<Lottery::TownGachaTopProperties>();
    lottery->SetMenuId(link->GetGachaMenuId());
    Director().Replace(ViewNames::TownGachaTop, lottery);
}

void TownGameEventTopLayer::OnClickStyleBonus()
{
    currentBonusModel = currentModel->GetCostumeBonusModel();
    const auto style = New<GameEventEffectStyleProperties>();
    style->CostumeBonusModel = currentBonusModel;
    Director().Push(ViewNames::TownGameEventEffectStyleDialog, style);
}

void TownGameEventTopLayer::OnClickHistory()
{
    if (!currentModel)
        return;
    Ref<GameEventHistoryProperties> history;
    // An encore event gets its own properties type and is always asked for in single mode; other
    // raids pass on their own mode. Id and type are filled in below for both.
    if (currentModel->RaidType() == RaidType::encore_event) {
        history = New<EncoreEventHistoryProperties>();
        history->SetRaidMode(RaidMode::single);
    } else {
        history = New<GameEventHistoryProperties>();
        history->SetRaidMode(currentModel->RaidMode());
    }
    history->SetRaidId(currentModel->raid_id);
    history->SetRaidType(currentModel->RaidType());
    Director().Push(ViewNames::TownGameEventHistoryDialog, history);
}

void TownGameEventTopLayer::OnClickLimitedBonus()
{
    const auto bonus = New<LimitedBonusProperties>();
    bonus->SetTabType(LimitedBonusTabType::Memoria);
    Director().Push(ViewNames::TownLimitedBonus, bonus);
}

void TownGameEventTopLayer::OnClickLimitedGacha()
{
    const Row<IGameEventExternalLink> link = currentModel->GetExternalLink();
    if (!link)
        return;
    // Asked again at the click, since the lottery may have closed after the button was coloured.
    if (!EntityRepository::Get<LimitedGachaEntity>()->IsOpenLimitedGacha(link->GetLimitedGachaId()))
        return ShowLocalizedToast(this, "TownGameEventTopLayer-MaintenanceLimitedGacha");
    const auto lottery = New<LimitedGacha::LimitedGachaProperties>();
    lottery->SetLimitedGachaId(link->GetLimitedGachaId());
    Director().Replace(ViewNames::TownLimitedGachaTop, lottery);
}

void TownGameEventTopLayer::OnClickDescription()
{
    const auto information = New<CommonInformationProperties>();
    information->SetBodyTextId(currentModel->GetExternalLink()->GetEventDescInformationId());
    Director().Push(ViewNames::CommonInformationComponent, information);
}

void TownGameEventTopLayer::OnClickReward()
{
    switch (currentModel->RaidType()) {
    case RaidType::area_event:
        return GameEventUtility::ShowAreaEventPointRewardDialog(currentModel->raid_id,
                                                                currentModel->area_event->total_point);
    case RaidType::guild_event: {
        // The guild part is read only in this case, where the raid's type says that it belongs to
        // a guild event.
        const GameEventGuildEventExtraInfo& guild = *currentModel->guild_event;
        return GameEventUtility::ShowPointRewardDialog(currentModel->raid_id, guild.total_guild_point, guild.rank,
                                                       static_cast<RankingStatus>(guild.ranking_status));
    }
    default: {
        const auto information = New<CommonInformationProperties>();
        information->SetBodyTextId(currentModel->GetExternalLink()->GetRewardInformationId());
        Director().Push(ViewNames::CommonInformationComponent, information);
    }
    }
}

void TownGameEventTopLayer::OnClickShop()
{
    const auto shop = New<ShopTopProperties>();
    shop->SetMenuTypes({ShopMenuType::exchange, ShopMenuType::exchange_prof_card});
    // The shop offers both menu types set above and opens on the menu that the event links to.
    shop->SetFirstSelectMenuId(currentModel->GetExternalLink()->GetShopMenuId());
    Director().Push(ViewNames::TownShopTop, shop);
}

} // namespace Orvel
