#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "network/apis/lottery/gacha_types.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/gacha_properties.h"

namespace Orvel {
class CommonBadge;
class CommonItemTypeThumbnail;
class CommonPushButton;
class Image;
class Text;
class UILocalizationText;
class UITextureLoader;
} // namespace Orvel

namespace Orvel::Lottery {

class BalloonModel;
class BonusItemModel;
class CouponModel;
class DetailModelBase;
class PaymentModel;

/// The picture of one rate that a mark can show.
struct GachaRateMarkData {
    int rate = 0;
    Ref<Sprite> rateImageResource;
    FIELDS(rate, rateImageResource)
};
using GachaDiscountIconData = GachaRateMarkData;
using GachaCouponRateData = GachaRateMarkData;

/// The discount of the coupon in use, on a draw button.
class GachaDiscountIcon final : public Component {
public:
    void Setup(int discountRate, bool isDiscount);

private:
    Handle<Image> rateImage;
    std::vector<GachaDiscountIconData> rateData;
    FIELDS(rateImage, rateData)
};

/// How many times the guaranteed slot a lucky coupon in use gives, in the balloon.
class GachaCouponRate final : public Component {
public:
    void Setup(const CouponModel* couponModel);

private:
    Handle<Image> rateImage;
    std::vector<GachaCouponRateData> rateData;
    FIELDS(rateImage, rateData)
};

/// One draw button: how many draws a press buys and what it costs now, with a line about free or remaining plays.
class GachaButton final : public Component {
public:
    /// The payment whose button carries the play-limit line.
    static constexpr int LimitCountCommentIndex = 0;

    /// Shows the payment of the lottery `menuItemId` and starts the countdown to its next free draw.
    void Setup(Ref<PaymentModel> model, int menuItemId, GachaSceneType currentGachaScene);
    void SetCommentText();
    /// `isColorOnly` greys the button and leaves it pressable.
    void SetInteractable(bool isInteractable, bool isColorOnly, bool isDiscount);
    /// A press of a button that shows a payment.
    Stream<ClickGachaMessage> OnPressed() const { return pressed; }

    void OnWake() override;
    void OnDestroy() override { nextFreeTimeDisposable.Dispose(); }

private:
    void OnTick();

    Color fontColor = Color::FromBytes(74, 52, 92);
    Color discountFontColor = Color::FromBytes(214, 58, 110);
    Handle<CommonPushButton> button;
    Handle<UITextureLoader> iconImage;
    Handle<UILocalizationText> countText;
    Handle<UILocalizationText> quantityText;
    Handle<Text> commentText;
    Handle<EngineObject> commentTextRoot;
    Handle<EngineObject> normalBase;
    Handle<EngineObject> paidBase;
    Handle<EngineObject> paidLabel;
    Handle<GachaDiscountIcon> discountIcon;
    Handle<CommonBadge> commonBadge;
    std::string remainingCountLocalizationKey = "GachaButton-RemainingCount";
    std::string nextFreeTimeLocalizationKey = "GachaButton-NextFreeTime";
    std::string freeLocalizationKey = "GachaButton-Free";
    FIELDS(fontColor, discountFontColor, button, iconImage, countText, quantityText, commentText, commentTextRoot,
           normalBase, paidBase, paidLabel, discountIcon, commonBadge, remainingCountLocalizationKey,
           nextFreeTimeLocalizationKey, freeLocalizationKey)

    Ref<PaymentModel> model;
    int menuItemId = 0;
    GachaSceneType currentGachaScene{};
    Subscription nextFreeTimeDisposable;
    /// The whole seconds to the next free draw that the comment shows, so that a frame that would show the same
    /// formats nothing.
    int64_t shownSecondsToFree = -1;
    Subject<ClickGachaMessage> pressed;
};

/// What comes with every draw of a single-button page.
class GachaBonus final : public Component {
public:
    void Setup(const BonusItemModel& model, int currentStepNumber);
    /// The two bounds are too long for one line.
    bool HasNewline(int64_t minQuantity, int64_t maxQuantity) const;

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> quantityText;
    Handle<UILocalizationText> bonusTitleText;
    int newlineDigit = 7;
    std::string bonusTitleLocalizationKey = "GachaBonus-Title";
    std::string stepBonusTitleLocalizationKey = "GachaBonus-StepTitle";
    std::string quantityLocalizationKey = "GachaBonus-Quantity";
    std::string randomQuantityLocalizationKey = "GachaBonus-RandomQuantity";
    std::string randomQuantityNewlineLocalizationKey = "GachaBonus-RandomQuantityNewline";
    FIELDS(thumbnail, quantityText, bonusTitleText, newlineDigit, bonusTitleLocalizationKey,
           stepBonusTitleLocalizationKey, quantityLocalizationKey, randomQuantityLocalizationKey,
           randomQuantityNewlineLocalizationKey)
};

/// The speech balloon over the buttons: the step reached, the pickup's message.
class GachaBalloon final : public Component {
public:
    void Setup(const BalloonModel* balloonModel, const CouponModel* couponModel, GachaType gachaType);

private:
    void SetupStepUI(const BalloonModel* balloonModel, GachaType gachaType);

    Handle<EngineObject> stepRoot;
    Handle<UILocalizationText> stepText;
    Handle<Text> messageText;
    Handle<GachaCouponRate> couponRate;
    FIELDS(stepRoot, stepText, messageText, couponRate)
};

/// The draw buttons of one lottery page, with its bonus and balloon.
class GachaButtonGroup final : public Component {
public:
    void SetUp(Ref<DetailModelBase> model, GachaSceneType currentGachaScene);
    void SetButton();
    void SetButtonInteractable();
    void SetBonus();
    void SetBalloon();
    void SetupDuplicationGachaBonus(bool isLimit, const BonusItemModel& bonusItemModel, int currentStepNumber);
    /// After the coupon in use changed.
    void UpdateByCoupon();
    /// After the selected member changed the payments.
    void UpdateByPayment();
    /// A press of either button.
    Stream<ClickGachaMessage> OnClickGacha() const;

private:
    Handle<GachaButton> leftGachaButton;
    Handle<GachaButton> rightGachaButton;
    Handle<GachaBonus> gachaBonus;
    Handle<GachaBalloon> gachaBalloon;
    Handle<EngineObject> disableGachaButtonOverlay;
    Handle<UILocalizationText> disableGachaButtonOverlayText;
    FIELDS(leftGachaButton, rightGachaButton, gachaBonus, gachaBalloon, disableGachaButtonOverlay,
           disableGachaButtonOverlayText)

    Ref<DetailModelBase> model;
    GachaSceneType currentGachaScene{};
};

/// The draw buttons of an equipment set: three tiers of one lottery each, with two buttons a tier.
class GachaEquipmentSetButtonGroup final : public Component {
public:
    /// Each tier takes exactly two payments; a tier of any other number, or none, keeps its buttons as they were.
    void Setup(const DetailModelBase* advanced, const DetailModelBase* beginner, const DetailModelBase* standard,
               GachaSceneType currentGachaScene);
    /// A press of any of its buttons.
    Stream<ClickGachaMessage> OnClickGacha() const;

private:
    void SetupTier(const DetailModelBase* tier, GachaButton& left, GachaButton& right);

    Handle<GachaButton> leftAdvancedGachaButton;
    Handle<GachaButton> rightAdvancedGachaButton;
    Handle<GachaButton> leftBeginnerGachaButton;
    Handle<GachaButton> rightBeginnerGachaButton;
    Handle<GachaButton> leftStandardGachaButton;
    Handle<GachaButton> rightStandardGachaButton;
    FIELDS(leftAdvancedGachaButton, rightAdvancedGachaButton, leftBeginnerGachaButton, rightBeginnerGachaButton,
           leftStandardGachaButton, rightStandardGachaButton)

    GachaSceneType currentGachaScene{};
};

} // namespace Orvel::Lottery
