/*
 * Fills the panel that appears once a reveal is over. The panel's Setup takes the page's detail
 * model and hands each widget its share, and the button filter decides whether the draw buttons,
 * the completed notice or the limit notice is on. The notice and the fragment points are filled
 * through their own Setup methods, which cope with missing data by blanking or hiding themselves.
 * Presses and coupon changes pass straight through to the button group.
 */
#include "town/lottery/result/gacha_result_ui_parts.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/units/avatar.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/pickup_models.h"
#include "town/lottery/widgets/gacha_buttons.h"
#include "town/lottery/widgets/gacha_pickup_information.h"
#include "town/lottery/widgets/gacha_point.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {

// A model without an avatar clears both texts, so a name from an earlier result does not stay.
void CollectComplete::Setup(const PickUpAvatarModel& model)
{
    const auto avatar = model.SubUnitAvatar();
    avatarTitleText->SetText(avatar ? avatar->Title : "");
    avatarNameText->SetText(avatar ? avatar->Name : "");
}

void FragmentRewardPointInformation::Setup(const GachaExecuteFragmentRewardInfo* info)
{
    // A missing info counts as zero points, and zero hides the whole part. Past the return below,
    // `info` is therefore known not to be null.
    const int points = info ? info->total_fragment_reward_point : 0;
    SetActive(points > 0);
    if (points <= 0)
        return;
    commonItemIcon->Setup(info->ItemType(), info->item_id);
    commonItemIcon->HideOuterBottom();
    title->SetText(ToName(info->ItemType(), info->item_id).value_or(""));
    informationText->Set(points);
}

void GachaResultUIParts::Setup(Ref<DetailModelBase> detailModel,
                               const GachaExecuteFragmentRewardInfo* fragmentRewardInfo, ButtonFilter buttonFilter,
                               GachaPickupType pickupType)
{
    const auto selected = detailModel->PickUpListModel ? detailModel->PickUpListModel->SelectPickUpModel : nullptr;
    gachaPoint->Setup(detailModel->PointReward.Get(), selected && selected->IsExistTreasureChest);
    const bool hasPickup = detailModel->PickUpListModel && detailModel->PickUpListModel->IsPickUpItem() &&
                           pickupType != GachaPickupType::sub_unit_memoria;
    gachaPickUpInformation->SetActive(hasPickup);
    // The cast gives null on a page that is not a rank-up one.
    if (hasPickup)
        gachaPickUpInformation->Setup(detailModel->PickUpListModel,
                                      dynamic_cast<const RankupGachaDetailModel*>(detailModel.Get()), true);
    // One of the three is on for each filter value. Limit needs no filling, so the branches below
    // leave it out.
    buttonGroup->SetActive(buttonFilter == ButtonFilter::None);
    collectComplete->SetActive(buttonFilter == ButtonFilter::CollectComplete);
    limitFilter->SetActive(buttonFilter == ButtonFilter::Limit);
    const auto pickup = detailModel->PickUpListModel ? detailModel->PickUpListModel->SelectPickUpModel : nullptr;
    if (buttonFilter == ButtonFilter::None)
        buttonGroup->SetUp(detailModel, GachaSceneType::Result);
    else if (buttonFilter == ButtonFilter::CollectComplete && pickup && pickup->AvatarModel())
        collectComplete->Setup(*pickup->AvatarModel());
    fragmentRewardPointInformation->Setup(fragmentRewardInfo);
    cautionText->SetLocalizationKey(detailModel->GachaType == GachaType::rankup_gacha
                                        ? rankupGachaCautionTextLocalizationKey
                                        : cautionTextLocalizationKey);
}

// The result layer subscribes to this once, as it initialises, before a result has been set up.
Stream<ClickGachaMessage> GachaResultUIParts::OnClickGacha() const
{
    return buttonGroup->OnClickGacha();
}

void GachaResultUIParts::UpdateByCoupon()
{
    buttonGroup->UpdateByCoupon();
}

REGISTER_COMPONENT(CollectComplete);
REGISTER_COMPONENT(FragmentRewardPointInformation);
REGISTER_COMPONENT(GachaResultUIParts);

} // namespace Orvel::Lottery
