/*
 * Fills the draw buttons of a lottery page, with their bonus, balloon and rate marks, from detail
 * and payment models. GachaButtonGroup stores one detail model in SetUp, which must come first
 * because its other setters read that model again at each refresh. It hands one payment to each
 * GachaButton, which shows the price and, while a free draw is still to come, ticks each frame to
 * keep its countdown current. A press travels the other way: the button publishes a
 * ClickGachaMessage on its own subject, and the group merges those streams into one for the page.
 */
#include "town/lottery/widgets/gacha_buttons.h"

#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/text_utility.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/payment_model.h"
#include "town/lottery/models/pickup_models.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

#include <string>

namespace Orvel::Lottery {
namespace {

/// Shows the picture of the rate, or hides the mark and says which picture the layout lacks.
void ShowRateMark(const Component& mark, Image& rateImage, std::span<const GachaRateMarkData> rateData, int rate,
                  bool isShown, std::string_view missingFormat)
{
    const auto found = std::find_if(rateData.begin(), rateData.end(),
                                    [rate](const GachaRateMarkData& data) { return data.rate == rate; });
    // A missing picture is reported only when the mark should be shown; a hidden mark may carry a
    // rate without one. The format arrives as a parameter, hence fmt::runtime, and its two
    // placeholders are filled with the object name first and the rate second.
    if (isShown && found == rateData.end())
        LogError("{}", fmt::format(fmt::runtime(missingFormat), mark.ObjectName(), rate));
    // Both conditions are needed: found may be dereferenced below only when it is not the end
    // iterator.
    const bool isFound = isShown && found != rateData.end();
    rateImage.GetObject()->SetActive(isFound);
    if (isFound)
        rateImage.SetSprite(found->rateImageResource);
}

} // namespace

void GachaDiscountIcon::Setup(int discountRate, bool isDiscount)
{
    ShowRateMark(*this, *rateImage, rateData, discountRate, isDiscount,
                 "指定された割引率のスプライトが存在しません。{}にアタッチされている、GachaDiscountIconDataに確定枠：{}"
                 "倍のスプライトを設定してください。");
}

void GachaCouponRate::Setup(const CouponModel* couponModel)
{
    // A coupon must be both chosen and lucky. For a null coupon this is false, so the rate 0
    // passed below neither shows a picture nor logs an error.
    const bool isShown =
        couponModel && couponModel->UseCouponItemId() != EmptyItemId && couponModel->IsUseLuckyCoupon();
    ShowRateMark(
        *this, *rateImage, rateData, couponModel ? couponModel->LuckyRate() : 0, isShown,
        "指定されたクーポンの確定枠表示スプライトが存在しません。{}にアタッチされている、GachaCouponRateに確定枠："
        "{}倍のスプライトを設定してください。");
}

void GachaButton::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // A button that the page hides keeps the last page's price, which this page does not sell.
        if (!model || !IsActiveInHierarchy())
            return;
        // Published before the press itself, so the change to the result scene is announced ahead
        // of the draw. The press message still carries the scene that Setup was given.
        Broker::Publish(CurrentGachaSceneNotificationMessage{GachaSceneType::Result});
        pressed.Publish(ClickGachaMessage{model->UnitId, currentGachaScene, menuItemId});
    });
}

void GachaButton::Setup(Ref<PaymentModel> payment, int lotteryMenuItemId, GachaSceneType scene)
{
    model = std::move(payment);
    menuItemId = lotteryMenuItemId;
    currentGachaScene = scene;
    // Read through the member from here on, since the parameter has been moved from. The payment
    // must not be null.
    const PaymentModel& shown = *model;
    iconImage->LoadAssetBundle(MiniThumbnailPath(shown.ItemType(), shown.ItemId()));
    const bool isPaid = shown.ItemType() == ItemType::paid_coin;
    normalBase->SetActive(!isPaid);
    paidBase->SetActive(isPaid);
    paidLabel->SetActive(isPaid);
    countText->Set(shown.Count);
    // Forgets the seconds shown for the last payment. If the old and new countdowns both stood at
    // 59, SetCommentText would otherwise return early and leave the old comment in place.
    shownSecondsToFree = -1;
    // A price of 0 counts as free: the badge appears and the free text replaces the number.
    const bool isFree = shown.Quantity() < 1;
    commonBadge->SetActive(isFree);
    if (isFree) {
        quantityText->SetLocalizationKey(freeLocalizationKey);
    } else {
        quantityText->SetLocalizationKey("");
        quantityText->SetDirectText(NumberUtility::ToRoundString(shown.Quantity()));
    }
    discountIcon->Setup(shown.DiscountRate(), shown.IsDiscountForDisplay());
    SetCommentText();
    // Each Setup makes the button interactable again unless its limit is over, so a group has to
    // apply its own restrictions afterwards.
    SetInteractable(true, false, shown.IsDiscountForDisplay());

    // The former payment's countdown stops even if the new one needs none. A limited payment gets
    // no countdown, because SetCommentText would show the limit line in its place.
    nextFreeTimeDisposable.Dispose();
    if (shown.IsNextFreeTime() && !shown.IsLimit)
        nextFreeTimeDisposable = Streams::EveryUpdate().Subscribe(this, [this] { OnTick(); });
}

void GachaButton::OnTick()
{
    // A hidden button keeps its countdown and tells of the free draw once it is shown again.
    if (!IsActiveInHierarchy())
        return;
    SetCommentText();
    // The countdown is disposed before the message goes out, so one expiry is told once. It also
    // means that a listener calling Setup in response would not have its new countdown disposed
    // here.
    if (model->NextFreeTime < ServerDateTime::Now()) {
        nextFreeTimeDisposable.Dispose();
        TownBroker::PublishIfInTown(ChangedFreeTimeMessage{currentGachaScene});
    }
}

// Shows one line at most, in this order: play limit, free draws left, time to the next free draw.
// Setup calls it once, and OnTick then calls it on each frame in which the button is visible.
void GachaButton::SetCommentText()
{
    const PaymentModel& shown = *model;
    const auto show = [this](std::string text) {
        commentTextRoot->SetActive(true);
        commentText->SetText(text);
    };
    if (shown.IsLimit) {
        // Only the payment with index 0 carries the limit line, so on a page with payments 0 and 1
        // the second button hides its comment.
        commentTextRoot->SetActive(shown.Index == LimitCountCommentIndex);
        if (shown.Index == LimitCountCommentIndex)
            commentText->SetText(LocalizationText::Format(remainingCountLocalizationKey, shown.RemainingCount));
    } else if (shown.IsFreeCount()) {
        // Turns free draws into presses: 20 left at 10 a press shows 2, and 25 also shows 2, since
        // the division drops the rest. The lower bound of 1 prevents a division by zero.
        show(LocalizationText::Format(remainingCountLocalizationKey,
                                      shown.FreeRemainingCount / std::max(1, shown.Count)));
    } else if (shown.IsNextFreeTime()) {
        // Clamped at zero, because the free time may already have passed when a frame gets here.
        const TimeSpan left = std::max(TimeSpan(), shown.NextFreeTime - ServerDateTime::Now());
        // Whole seconds, rounded down: 59.9 seconds left gives 59, and the text is next rewritten
        // when the value becomes 58.
        const int64_t seconds = left.Ticks() / TimeSpan::TicksPerSecond;
        if (seconds == shownSecondsToFree)
            return;
        shownSecondsToFree = seconds;
        show(LocalizationText::Format(nextFreeTimeLocalizationKey, TimeSpan(seconds * TimeSpan::TicksPerSecond)));
    } else {
        commentTextRoot->SetActive(false);
    }
}

void GachaButton::SetInteractable(bool isInteractable, bool isColorOnly, bool isDiscount)
{
    const Color color = isDiscount ? discountFontColor : fontColor;
    quantityText->SetColor(color);
    // The ColorAmount on the button, if there is one, keeps a default colour per graphic, so it is
    // given the new colour along with the text itself.
    if (const auto amount = button->GetComponent<ColorAmount>())
        amount->SetGraphicDefaultColor(quantityText->GetComponent<Graphic>(), color);
    // A payment whose limit is over overrides the caller: passing true cannot bring its button
    // back to the normal look.
    const bool effective = isInteractable && !model->IsLimitOver;
    if (isColorOnly) {
        // Stays pressable while grey, so a press still reaches the handler set in OnWake and is
        // published.
        button->SetInteractable(true);
        button->SetColor(effective);
    } else {
        button->SetInteractable(effective);
        button->SetColor(effective);
    }
}

bool GachaBonus::HasNewline(int64_t minQuantity, int64_t maxQuantity) const
{
    // Adds up the characters of both bounds. With newlineDigit at its default of 7, 100 and 999
    // make 6 and stay on one line, while 1000 and 2000 make 8 and take two.
    return static_cast<int>(std::to_string(minQuantity).size() + std::to_string(maxQuantity).size()) >= newlineDigit;
}

void GachaBonus::Setup(const BonusItemModel& model, int currentStepNumber)
{
    thumbnail->Setup(model.ItemType, model.ItemId);
    thumbnail->HideOuterBottom();
    // Steps count from 1, so 0 means a lottery without steps and gives the plain title.
    if (currentStepNumber < 1) {
        bonusTitleText->SetLocalizationKey(bonusTitleLocalizationKey);
    } else {
        bonusTitleText->SetLocalizationKey(stepBonusTitleLocalizationKey);
        bonusTitleText->Set(currentStepNumber);
    }
    // A fixed quantity needs one number only and leaves before the range texts, which take both
    // bounds.
    if (model.IsFixedQuantity()) {
        quantityText->SetLocalizationKey(quantityLocalizationKey);
        quantityText->Set(model.MinQuantity);
        return;
    }
    quantityText->SetLocalizationKey(HasNewline(model.MinQuantity, model.MaxQuantity)
                                         ? randomQuantityNewlineLocalizationKey
                                         : randomQuantityLocalizationKey);
    quantityText->Format(model.MinQuantity, model.MaxQuantity);
}

void GachaBalloon::Setup(const BalloonModel* balloonModel, const CouponModel* couponModel, GachaType gachaType)
{
    SetupStepUI(balloonModel, gachaType);
    couponRate->Setup(couponModel);
}

void GachaBalloon::SetupStepUI(const BalloonModel* balloonModel, GachaType gachaType)
{
    SetActive(balloonModel != nullptr);
    if (!balloonModel)
        return;
    const bool isStepUp = gachaType == GachaType::stepup_gacha;
    // Only a step-up lottery shows the step; the message below is set for any type that has a
    // balloon model.
    stepRoot->SetActive(isStepUp);
    if (isStepUp)
        stepText->Set(balloonModel->NowStepNumber);
    messageText->SetText(balloonModel->Message);
}

// SetButton has to run before SetButtonInteractable: GachaButton::Setup ends by enabling the
// button, which would undo the grey state if the two were swapped.
void GachaButtonGroup::SetUp(Ref<DetailModelBase> detail, GachaSceneType scene)
{
    model = std::move(detail);
    currentGachaScene = scene;
    SetButton();
    SetButtonInteractable();
    SetBonus();
    SetBalloon();
}

void GachaButtonGroup::SetButton()
{
    // Two payments fill left then right. A single payment goes to the right button and hides the
    // left one, and SetButtonInteractable has to follow the same placing. Any other number logs an
    // error and leaves both buttons as they were.
    const auto payments = model->PaymentModels();
    switch (payments.size()) {
    case 2:
        leftGachaButton->SetActive(true);
        rightGachaButton->SetActive(true);
        leftGachaButton->Setup(payments[0], model->MenuItemId, currentGachaScene);
        rightGachaButton->Setup(payments[1], model->MenuItemId, currentGachaScene);
        break;
    case 1:
        leftGachaButton->SetActive(false);
        rightGachaButton->SetActive(true);
        rightGachaButton->Setup(payments[0], model->MenuItemId, currentGachaScene);
        break;
    default: LogError("Unsupported number of buttons"); break;
    }
}

void GachaButtonGroup::SetButtonInteractable()
{
    bool isOverlay = false;
    bool isInteractable = true;
    bool isColorOnly = false;
    const auto* stepUp = dynamic_cast<const StepupGachaDetailModel*>(model.Get());
    const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(model.Get());
    const auto pickup = model->PickUpListModel ? model->PickUpListModel->SelectPickUpModel : nullptr;
    const auto avatar = pickup && pickup->ItemType == ItemType::avatar_fragment ? pickup->AvatarModel() : nullptr;
    // A reached limit is tested first, so it greys the buttons without the overlay even when the
    // avatar below is not available either.
    if ((stepUp && stepUp->IsLoopLimit) || (duplication && duplication->IsLimit)) {
        isInteractable = false;
        isColorOnly = true;
    } else if (avatar && !avatar->IsInteractable()) {
        isOverlay = true;
        isInteractable = false;
        isColorOnly = true;
        // The overlay names the sub-unit avatar that comes before this one. Without such a record
        // the overlay still appears, but its text is not changed.
        if (const auto record = avatar->SubUnitAvatar())
            if (const auto previous = record->GetPreviousSubUnitAvatar())
                disableGachaButtonOverlayText->Set(UnitAvatar::GetAvatarFullName(previous->Id));
    }
    disableGachaButtonOverlay->SetActive(isOverlay);
    const auto payments = model->PaymentModels();
    // A visible left button means a page with two payments; the size check guards payments[1].
    // Otherwise payments[0] belongs to the right button.
    if (leftGachaButton->IsActiveInHierarchy() && payments.size() > 1) {
        leftGachaButton->SetInteractable(isInteractable, isColorOnly, payments[0]->IsDiscountForDisplay());
        rightGachaButton->SetInteractable(isInteractable, isColorOnly, payments[1]->IsDiscountForDisplay());
    } else if (rightGachaButton->IsActiveInHierarchy() && !payments.empty()) {
        rightGachaButton->SetInteractable(isInteractable, isColorOnly, payments[0]->IsDiscountForDisplay());
    }
}

void GachaButtonGroup::SetBonus()
{
    const auto pickup = model->PickUpListModel ? model->PickUpListModel->SelectPickUpModel : nullptr;
    // The bonus is tied to single-button pages: a page with two payments hides it even if the
    // pickup has one.
    const bool isShown = pickup && pickup->BonusItemModel && model->PaymentModels().size() < 2;
    gachaBonus->SetActive(isShown);
    if (!isShown)
        return;
    // Only a duplication lottery passes a step number; the others pass 0 and get the plain title.
    if (const auto* duplication = dynamic_cast<const DuplicationGachaDetailModel*>(model.Get()))
        SetupDuplicationGachaBonus(duplication->IsLimit, *pickup->BonusItemModel, duplication->CurrentStepNumber);
    else
        gachaBonus->Setup(*pickup->BonusItemModel, 0);
}

void GachaButtonGroup::SetupDuplicationGachaBonus(bool isLimit, const BonusItemModel& bonusItemModel,
                                                  int currentStepNumber)
{
    // Takes back the visibility that SetBonus has just switched on, once the lottery's limit is
    // reached.
    gachaBonus->SetActive(!isLimit);
    if (!isLimit)
        gachaBonus->Setup(bonusItemModel, currentStepNumber);
}

void GachaButtonGroup::SetBalloon()
{
    const auto pickup = model->PickUpListModel ? model->PickUpListModel->SelectPickUpModel : nullptr;
    // Borrowed from the pickup, whose Ref is held in this function until the balloon has been set
    // up.
    const BalloonModel* balloon = pickup ? pickup->BalloonModel.Get() : nullptr;
    const bool isShown = balloon || model->CouponModel;
    gachaBalloon->SetActive(isShown);
    if (isShown)
        gachaBalloon->Setup(balloon, model->CouponModel.Get(), model->GachaType);
}

void GachaButtonGroup::UpdateByCoupon()
{
    SetButton();
    SetBalloon();
}

void GachaButtonGroup::UpdateByPayment()
{
    // Nothing new is passed in, so the stored model must already hold the changed payments. The
    // bonus is redone as well, because it depends on both the selected pickup and the number of
    // payments.
    SetBonus();
    SetBalloon();
    SetButton();
    SetButtonInteractable();
}

REGISTER_COMPONENT(GachaDiscountIcon);
REGISTER_COMPONENT(GachaCouponRate);
REGISTER_COMPONENT(GachaButton);
REGISTER_COMPONENT(GachaBonus);
REGISTER_COMPONENT(GachaBalloon);
REGISTER_COMPONENT(GachaButtonGroup);
REGISTER_COMPONENT(GachaEquipmentSetButtonGroup);

Stream<ClickGachaMessage> GachaButtonGroup::OnClickGacha() const
{
    // The merged stream does not say which button was pressed; the UnitId in the message
    // identifies the payment.
    return leftGachaButton->OnPressed().Merge(rightGachaButton->OnPressed());
}

Stream<ClickGachaMessage> GachaEquipmentSetButtonGroup::OnClickGacha() const
{
    // All three tiers share one stream, and the menu item id in each message tells which lottery
    // was pressed.
    return leftAdvancedGachaButton->OnPressed()
        .Merge(rightAdvancedGachaButton->OnPressed())
        .Merge(leftBeginnerGachaButton->OnPressed())
        .Merge(rightBeginnerGachaButton->OnPressed())
        .Merge(leftStandardGachaButton->OnPressed())
        .Merge(rightStandardGachaButton->OnPressed());
}

void GachaEquipmentSetButtonGroup::Setup(const DetailModelBase* advanced, const DetailModelBase* beginner,
                                         const DetailModelBase* standard, GachaSceneType scene)
{
    // Stored before the tiers are filled, because SetupTier passes it to each button. The three
    // tier parameters have the same type, so the compiler would not notice swapped arguments.
    currentGachaScene = scene;
    SetupTier(advanced, *leftAdvancedGachaButton, *rightAdvancedGachaButton);
    SetupTier(beginner, *leftBeginnerGachaButton, *rightBeginnerGachaButton);
    SetupTier(standard, *leftStandardGachaButton, *rightStandardGachaButton);
}

void GachaEquipmentSetButtonGroup::SetupTier(const DetailModelBase* tier, GachaButton& left, GachaButton& right)
{
    // A null tier becomes an empty list and takes the same error path as a wrong number of
    // payments. Past that check the tier is therefore known not to be null.
    const auto payments = tier ? tier->PaymentModels() : std::vector<Ref<PaymentModel>>{};
    if (payments.size() != 2) {
        LogError("Unsupported number of buttons");
        return;
    }
    left.Setup(payments[0], tier->MenuItemId, currentGachaScene);
    right.Setup(payments[1], tier->MenuItemId, currentGachaScene);
}

} // namespace Orvel::Lottery
