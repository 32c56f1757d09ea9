/*
 * Shows a lottery page's coupon as a button, and a single coupon as a cell with use and cancel
 * buttons. The button's SetUp stores the page's model, then SetCoupon picks the look and
 * SetButtonInteractable decides whether it can be pressed; a press pushes the dialog with the
 * three coupon ids. The cell's Setup works out whether its coupon has expired or is not held, and
 * a later tap on its use button reads those two flags to show a toast or publish the item id.
 */
#include "town/lottery/widgets/gacha_coupon.h"

#include "common/thumbnails/item_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/item_effect_type.h"
#include "masterdata/tables/items/items.h"
#include "messages/town_broker.h"
#include "network/entities/player/item_possession.h"
#include "town/lottery/gacha_coupon_properties.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/pickup_models.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Lottery {

void GachaCouponButton::OnWake()
{
    disableCouponButton->OnClickUp().Subscribe(this, [this] { OpenDialog(); });
    enableCouponButton->OnClickUp().Subscribe(this, [this] { OpenDialog(); });
}

// When isCollected is true the button is hidden and the given model is not taken. Otherwise
// SetCoupon can still hide it again, if the page has no coupon.
void GachaCouponButton::SetUp(Ref<DetailModelBase> detail, bool isCollected)
{
    SetActive(!isCollected);
    if (isCollected)
        return;
    model = std::move(detail);
    SetCoupon();
    SetButtonInteractable();
}

void GachaCouponButton::SetCoupon()
{
    const auto& coupon = model ? model->CouponModel : nullptr;
    SetActive(coupon != nullptr);
    if (!coupon)
        return;
    // EmptyItemId means that no coupon is applied. One of the two buttons shows at a time, and the
    // icon goes with the enabled one.
    const bool isUsing = coupon->UseCouponItemId() != EmptyItemId;
    disableCouponButton->SetActive(!isUsing);
    enableCouponButton->SetActive(isUsing);
    useCouponIcon->SetActive(isUsing);
    if (!isUsing)
        return;
    if (const auto row = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(coupon->UseCouponItemId())) {
        useCouponIcon->Setup(ItemType::consumable_item, row->Id);
        useCouponIcon->HideOuterBottom();
    }
}

void GachaCouponButton::SetButtonInteractable()
{
    if (!model)
        return;
    const auto* stepUp = dynamic_cast<const StepupGachaDetailModel*>(model.Get());
    const auto pickup = model->PickUpListModel ? model->PickUpListModel->SelectPickUpModel : nullptr;
    const auto avatar = pickup && pickup->ItemType == ItemType::avatar_fragment ? pickup->AvatarModel() : nullptr;
    // Two things lock the buttons: a step-up lottery at its loop limit, or a featured avatar
    // fragment whose avatar is not interactable. A pickup of another type leaves avatar null and
    // locks nothing.
    const bool isInteractable = !(stepUp && stepUp->IsLoopLimit) && !(avatar && !avatar->IsInteractable());
    disableCouponButton->SetInteractable(isInteractable);
    enableCouponButton->SetInteractable(isInteractable);
}

void GachaCouponButton::OpenDialog()
{
    const auto& coupon = model ? model->CouponModel : nullptr;
    if (!coupon)
        return;
    const auto choice = New<TownGachaCouponDialogProperties>();
    choice->SetDiscountCouponItemId(coupon->DiscountCouponItemId());
    choice->SetLuckyCouponItemId(coupon->LuckyCouponItemId());
    choice->SetUseCouponItemId(coupon->UseCouponItemId());
    ViewDirector::Current().Push(ViewNames::TownGachaCouponDialog, choice);
}

void GachaCouponCell::OnWake()
{
    useButton->OnClickUp().Subscribe(this, [this] {
        // Expiry is tested first, so a coupon both expired and not held shows the time-out toast.
        if (isTimeOut)
            return ShowLocalizedToast(this, timeOutToastLocalizationKey);
        if (isNonPossession)
            return ShowLocalizedToast(this, nonPossessionToastLocalizationKey);
        useTapped.Publish(itemId);
    });
    cancelButton->OnClickUp().Subscribe(this, [this] { cancelTapped.Publish(itemId); });
}

void GachaCouponCell::Setup(int id, bool isUse)
{
    itemId = id;
    const int64_t possessed = ToPossession(ItemType::consumable_item, itemId);
    thumbnail->Setup(ItemType::consumable_item, itemId, possessed);
    const auto row = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(itemId);
    nameText->SetText(row ? row->Name : "");
    descriptionText->SetText(row ? row->Description : "");
    categoryText->SetText(row ? ConsumableItemEffectTypeExtensions::ToCategoryName(row->EffectType) : "");
    // An EndAt equal to a default DateTime stands for no limit: the time area is hidden and the
    // coupon cannot time out.
    const bool hasLimit = row && row->EndAt != DateTime();
    timeLimitRoot->SetActive(hasLimit);
    // The table's times are the server's: read in its zone, whatever the device's.
    isTimeOut = hasLimit && ServerDateTime::IsReached(row->EndAt);
    if (hasLimit)
        timeLimitText->SetText(LocalizationText::Format(timeLimitLocalizationKey, row->EndAt));
    ChangeUseButton(isUse);
    isNonPossession = possessed < 1;
    // Just the colour changes here. The button is not disabled, so that a tap still reaches
    // OnWake's handler, which tells the player why the coupon cannot be used.
    useButton->SetColor(!isTimeOut && !isNonPossession);
}

void GachaCouponCell::ChangeUseButton(bool isUse)
{
    useButton->SetActive(!isUse);
    cancelButton->SetActive(isUse);
}

REGISTER_COMPONENT(GachaCouponButton);
REGISTER_COMPONENT(GachaCouponCell);

} // namespace Orvel::Lottery
