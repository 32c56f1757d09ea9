#pragma once

#include "masterdata/events/gacha_labels.h"
#include "town/lottery/gacha_properties.h"

// Which questions a tap on a draw button meets before the draw is sent.

namespace Orvel::Lottery {

class DetailModelBase;
class PaymentModel;

/// What a tap leads to, once the equipment-level question, if any, is answered.
enum class DrawStep {
    /// The step-up lottery has come round as often as it may.
    StepLimitToast,
    /// The featured member may not be drawn yet.
    AvatarToast,
    /// A free draw, sent at once with its staging skipped.
    Execute,
    /// The price that the player would pay now is not the one shown.
    ChangePaymentItem,
    /// On the result screen, with the confirmation skipped for today.
    SkipConfirm,
    /// The spend confirmation.
    Confirm,
};

/// Whether a paid draw in coins would bring equipment above the player's rank, and the question was not yet answered
/// for this result.
bool NeedsEquipmentLevelQuestion(const DetailModelBase& lottery, const PaymentModel& payment,
                                 GachaPickupType pickupType, bool isCheckedConfirmation, int playerRank);

DrawStep ChooseDrawStep(const DetailModelBase& lottery, const PaymentModel& payment, GachaSceneType clickScene,
                        bool isSkipConfirmToday);

/// Whether the spend confirmation offers the box that skips it for the day.
bool IsSkipConfirmOffered(const DetailModelBase& lottery, GachaSceneType clickScene);

/// A side of the texture that the result's effects are drawn into: the screen's side scaled, at most `maxTextureSize`,
/// rounded to the nearest pixel with halves to even.
int RenderTextureSide(float referenceSide, float renderScale, int maxTextureSize);

} // namespace Orvel::Lottery
