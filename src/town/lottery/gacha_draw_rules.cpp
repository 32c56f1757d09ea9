/*
 * Decides what a tap on a draw button leads to, without opening or sending anything itself. The
 * level question comes first, then ChooseDrawStep, where the first check that matches wins, so the
 * order of the checks is the rule.
 */
#include "town/lottery/gacha_draw_rules.h"

#include "masterdata/item_rules.h"
#include "town/lottery/equipment_level_question.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"

#include <algorithm>
#include <cmath>

namespace Orvel::Lottery {

bool NeedsEquipmentLevelQuestion(const DetailModelBase& lottery, const PaymentModel& payment,
                                 GachaPickupType pickupType, bool isCheckedConfirmation, int playerRank)
{
    // Free draws and draws paid with items other than coins are not questioned, nor is a question
    // that was already answered.
    if (isCheckedConfirmation || payment.IsFreePlay() || !IsCoin(payment.ItemType()))
        return false;
    const auto& pickup = lottery.PickUpListModel->SelectPickUpModel;
    if (pickupType == GachaPickupType::equipment && pickup && IsPickupEquipmentAboveRank(pickup->ItemId, playerRank))
        return true;
    return lottery.GachaType == GachaType::rankup_gacha && IsTopGradeEquipmentAboveRank(playerRank);
}

DrawStep ChooseDrawStep(const DetailModelBase& lottery, const PaymentModel& payment, GachaSceneType clickScene,
                        bool isSkipConfirmToday)
{
    // Comes before the check for a free play, so a finished step-up lottery refuses free draws
    // too.
    if (const auto* stepUp = dynamic_cast<const StepupGachaDetailModel*>(&lottery); stepUp && stepUp->IsLoopLimit)
        return DrawStep::StepLimitToast;
    if (const auto& pickup = lottery.PickUpListModel->SelectPickUpModel)
        if (const auto avatar = pickup->AvatarModel(); avatar && !avatar->IsInteractable())
            return DrawStep::AvatarToast;
    if (payment.IsFreePlay())
        return DrawStep::Execute;
    // Comes before the skip, so a changed price is shown even to a player who skips confirmations
    // today.
    if (payment.IsChangePaymentItem())
        return DrawStep::ChangePaymentItem;
    if (isSkipConfirmToday && IsSkipConfirmOffered(lottery, clickScene))
        return DrawStep::SkipConfirm;
    return DrawStep::Confirm;
}

bool IsSkipConfirmOffered(const DetailModelBase& lottery, GachaSceneType clickScene)
{
    // On the top screen, and for the duplication lottery anywhere, the spend is confirmed even
    // when the skip for today is set.
    return clickScene == GachaSceneType::Result && lottery.GachaType != GachaType::duplication_gacha;
}

int RenderTextureSide(float referenceSide, float renderScale, int maxTextureSize)
{
    // The limit is applied before rounding, so the result cannot exceed it: 1920 at 2.5 is 4800,
    // cut to 4096 if that is the limit. Halves go to even: 1001 at 0.5 gives 500, 1003 gives 502.
    const float side = std::min(referenceSide * renderScale, static_cast<float>(maxTextureSize));
    // The default rounding of the floating point environment takes halves to even.
    return static_cast<int>(std::nearbyint(side));
}

} // namespace Orvel::Lottery
