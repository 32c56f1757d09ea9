/*
 * Draws the player's VIP rank with the bar towards the next one, and keeps the button current
 * through broker messages. An entity update redraws both progress and badge, while a rank-up or
 * reward message refreshes the badge alone. OnWake only subscribes, so the first drawing comes
 * from a call to Setup or from an entity update.
 */
#include "common/dialogs/vip/vip_rank_button.h"

#include "common/dialogs/vip/vip_service_information_model.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "messages/badge_messages.h"
#include "messages/player_messages.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel {

void VipProgress::Setup(const PlayerPlayer& player)
{
    const int level = player.VipLevel();
    vipRankText->Set(level);

    const auto next = Table<VipLevelData>().FirstWhere(&VipLevelData::Level, level + 1);
    // No row for level + 1 means the top rank: it has a text of its own, a full bar and no number
    // to set.
    nextValueText->SetLocalizationKey(next ? nextValueLocalization : maxRankNextValueLocalization);
    if (!next)
        return vipPointSlider->SetFillAmount(1);

    // TotalVipPointOf takes off what the ranks so far have cost. With 450 points, 300 of them
    // spent on the ranks reached, and 400 needed for the next, gained is 150, the bar fills to
    // 0.375 and the text shows 250 to go.
    const int gained = player.vip_point - TotalVipPointOf(level);
    vipPointSlider->SetFillAmount(static_cast<float>(gained) / static_cast<float>(next->PointNeededFromPrevLevel));
    nextValueText->Set(next->PointNeededFromPrevLevel - gained);
}

void VipRankButton::OnWake()
{
    informationButton->OnClickUp().Subscribe(this,
                                             [] { ViewDirector::Current().Push(ViewNames::CommonVipServiceDialog); });
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { Setup(); });
    Broker::Receive<PlayerVipLevelUpMessage>().Subscribe(this, [this] { UpdateBadge(); });
    Broker::Receive<UpdateBadgeVipRewardMessage>().Subscribe(this, [this] { UpdateBadge(); });
}

void VipRankButton::Setup()
{
    progress->Setup(*EntityRepository::Get<PlayerEntity>()->Player);
    UpdateBadge();
}

void VipRankButton::UpdateBadge()
{
    badge->SetActive(EntityRepository::Get<PlayerEntity>()->Player->HasVipReward());
}

REGISTER_COMPONENT(VipProgress);
REGISTER_COMPONENT(VipRankButton);

} // namespace Orvel
