#pragma once

#include "engine/reactive/stream.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonPushButton;
class Text;
} // namespace Orvel

namespace Orvel::Lottery {

class DetailModelBase;

/// The coupon in use on a page, and the way to the coupon dialog.
class GachaCouponButton final : public Component {
public:
    /// Hidden when the featured member has just been completed.
    void SetUp(Ref<DetailModelBase> model, bool isCollected);
    void SetCoupon();
    void SetButtonInteractable();
    void UpdateByCoupon() { SetCoupon(); }
    void UpdateByPayment() { SetButtonInteractable(); }

    void OnWake() override;

private:
    void OpenDialog();

    Handle<CommonPushButton> disableCouponButton;
    Handle<CommonPushButton> enableCouponButton;
    Handle<CommonItemTypeThumbnail> useCouponIcon;
    FIELDS(disableCouponButton, enableCouponButton, useCouponIcon)

    Ref<DetailModelBase> model;
};

/// One coupon of the dialog: what it does, until when, and whether it is in use.
class GachaCouponCell final : public Component {
public:
    void Setup(int itemId, bool isUse);
    void ChangeUseButton(bool isUse);
    /// The coupon's item id at each tap of its use button that may use it.
    Stream<int> OnUseTapped() const { return useTapped; }
    /// The coupon's item id at each tap of its cancel button.
    Stream<int> OnCancelTapped() const { return cancelTapped; }

    void OnWake() override;

private:
    Subject<int> useTapped;
    Subject<int> cancelTapped;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<Text> descriptionText;
    Handle<Text> categoryText;
    Handle<Text> timeLimitText;
    Handle<EngineObject> timeLimitRoot;
    Handle<CommonPushButton> useButton;
    Handle<CommonPushButton> cancelButton;
    std::string timeLimitLocalizationKey = "GachaCouponCell-TimeLimit";
    std::string timeOutToastLocalizationKey = "GachaCouponCell-TimeOut";
    std::string nonPossessionToastLocalizationKey = "GachaCouponCell-NonPossession";
    FIELDS(thumbnail, nameText, descriptionText, categoryText, timeLimitText, timeLimitRoot, useButton, cancelButton,
           timeLimitLocalizationKey, timeOutToastLocalizationKey, nonPossessionToastLocalizationKey)

    int itemId = 0;
    bool isTimeOut = false;
    bool isNonPossession = false;
};

} // namespace Orvel::Lottery
