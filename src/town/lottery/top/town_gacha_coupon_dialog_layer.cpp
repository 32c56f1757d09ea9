/*
 * Offers up to two coupons and pops with the id of the chosen one. InitializeOnce wires both rows,
 * opens the dialog, fills the rows and sizes the frame. The choice lives in popProperties, which
 * the row handlers write and the close handler sends, so it has to be set before the dialog
 * closes.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "messages/town_broker.h"
#include "town/lottery/gacha_coupon_properties.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/widgets/gacha_coupon.h"
#include "view/view_layer.h"

namespace Orvel::Lottery {
namespace {

/// The page's discount and lucky coupons, one row each; using one closes the dialog with it.
class TownGachaCouponDialogLayer final : public ViewLayerOf<TownGachaCouponDialogProperties> {
    void InitializeOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<GachaCouponCell> discountCouponCell;
    Handle<GachaCouponCell> luckyCouponCell;
    int singleCellDialogHeight = 212;
    int multipleCellDialogHeight = 378;
    /// The height the frame has besides its rows.
    int frameHeight = 300;
    FIELDS(dialog, discountCouponCell, luckyCouponCell, singleCellDialogHeight, multipleCellDialogHeight, frameHeight)

    Ref<PopTownGachaCouponDialogProperties> popProperties = New<PopTownGachaCouponDialogProperties>();
};

void TownGachaCouponDialogLayer::InitializeOnce()
{
    const TownGachaCouponDialogProperties& coupons = *GetProperties();
    for (const auto& cell : {discountCouponCell, luckyCouponCell}) {
        cell->OnUseTapped().Subscribe(this, [this](int itemId) {
            // Stored before Close, because the OnClosed handler below pops with whatever
            // popProperties holds by then.
            popProperties->SetUseCouponItemId(itemId);
            dialog->Close();
        });
        // Cancel keeps the dialog open: the answer becomes no coupon and the button of that row is
        // switched back. An id other than the discount coupon's is taken as the lucky one's.
        cell->OnCancelTapped().Subscribe(this, [this](int itemId) {
            popProperties->SetUseCouponItemId(EmptyItemId);
            const bool isDiscount = itemId == GetProperties()->DiscountCouponItemId();
            (isDiscount ? discountCouponCell : luckyCouponCell)->ChangeUseButton(false);
        });
    }
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    dialog->Open();
    for (const auto& [cell, id] : {std::pair{discountCouponCell, coupons.DiscountCouponItemId()},
                                   std::pair{luckyCouponCell, coupons.LuckyCouponItemId()}}) {
        cell->SetActive(id != EmptyItemId);
        if (id != EmptyItemId)
            cell->Setup(id, id == coupons.UseCouponItemId());
    }
    // Read after the loop has switched the rows on or off. With the default heights two rows give
    // 300 + 378 = 678 and one row 300 + 212 = 512; no row at all also takes the single height.
    const bool isBoth = discountCouponCell->IsActiveSelf() && luckyCouponCell->IsActiveSelf();
    const auto frame = dialog->GetRectTransform();
    frame->SetSizeDelta({frame->SizeDelta().x, static_cast<float>(frameHeight + (isBoth ? multipleCellDialogHeight
                                                                                        : singleCellDialogHeight))});
    // If neither row is tapped, closing answers with the coupon that was in use on entry.
    popProperties->SetUseCouponItemId(coupons.UseCouponItemId());
}

} // namespace

REGISTER_COMPONENT(TownGachaCouponDialogLayer);

} // namespace Orvel::Lottery
