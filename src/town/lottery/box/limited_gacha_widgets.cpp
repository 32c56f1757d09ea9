/*
 * Fills the draw buttons, prize cells, pickup row and box counter of a lottery, and passes presses
 * back out as streams. The group hands one payment unit to each button, and a press leaves as a
 * message with the unit's id and the face, not with a price. The pickup row builds its cells from
 * a prototype, while the box counter opens the lineup view and forwards an error from its answer.
 * These widgets don't watch the models, so new numbers appear only after another Setup.
 */
#include "town/lottery/box/limited_gacha_widgets.h"

#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_result_records.h"
#include "network/apis/lottery/limited_gacha_records.h"
#include "network/entities/player/item_possession.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::LimitedGacha {

// The global menu has a component of the same name.
REGISTER_COMPONENT_AS(LimitedGachaButton, "BoxGachaButton");
REGISTER_COMPONENT(LimitedGachaButtonGroup);
REGISTER_COMPONENT(LimitedGachaLineupItemCell);
REGISTER_COMPONENT(LimitedGachaPickupInformation);
REGISTER_COMPONENT(LimitedGachaLineupDetail);

void LimitedGachaButton::OnWake()
{
    // Subscribed once at wake, while Setup can run many times. The handler reads the model and
    // face at the moment of the press, so it reports the latest ones.
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            pressed.Publish(ClickGachaMessage{model->PaymentUnitId(), currentGachaScene});
    });
}

void LimitedGachaButton::Setup(Ref<PaymentModel> payment, GachaSceneType scene, bool isInteractable)
{
    model = std::move(payment);
    currentGachaScene = scene;
    countText->Set(model->ExecuteCount);
    // The total covers all draws of one press: a price of 10 with an ExecuteCount of 5 gives 50.
    const int64_t total = model->ToPaymentInfo()->item_quantity;
    price->Setup(total, model->ItemType(), model->ItemId());
    button->SetInteractable(isInteractable);
    // The price colour is set only for a button that can be pressed. The flag is true when the
    // possession is below the total, as with 40 held against 50.
    if (isInteractable)
        price->SetPriceColor(ToPossession(model->ItemType(), model->ItemId()) < total);
}

void LimitedGachaButtonGroup::Setup(Ref<LimitedGachaDetailModel> detail, GachaSceneType scene, bool isInteractable)
{
    model = std::move(detail);
    currentGachaScene = scene;
    linupAllReceivedObject->SetActive(model->LeftCount == 0);
    SetButton(isInteractable);
}

void LimitedGachaButtonGroup::SetButton(bool isInteractable)
{
    const auto& payments = model->PaymentModels;
    // One or two payment units are supported. Any other number is logged, and both buttons keep
    // the state they had.
    switch (payments.size()) {
    case 2:
        leftGachaButton->SetActive(true);
        leftGachaButton->Setup(payments[0], currentGachaScene, isInteractable);
        rightGachaButton->SetActive(true);
        rightGachaButton->Setup(payments[1], currentGachaScene, isInteractable);
        return;
    case 1:
        // A single unit uses the right button, and the left one is hidden because it may still
        // hold a unit from an earlier Setup.
        leftGachaButton->SetActive(false);
        rightGachaButton->SetActive(true);
        rightGachaButton->Setup(payments[0], currentGachaScene, isInteractable);
        return;
    default: LogError("Unsupported number of buttons");
    }
}

void LimitedGachaLineupItemCell::Setup(const PickupModel& model, bool canHideLefftCount)
{
    Show(model.ItemType, model.ItemId, model.Quantity, model.AppearCount, model.LeftCount, canHideLefftCount);
}

void LimitedGachaLineupItemCell::Setup(const LimitedGachaLotItem& item, bool canHideLefftCount)
{
    Show(item.ItemType(), item.item_id, item.item_quantity, item.appear_count, item.left_count, canHideLefftCount);
}

void LimitedGachaLineupItemCell::Show(ItemType type, int id, int quantity, int appearCount, int leftCount,
                                      bool canHideLefftCount)
{
    itemTypeThumbnail->Setup(type, id, quantity);
    // With 3 of 10 copies left, this branch shows 10 alone; the other one formats 3 and 10, and
    // adds the overlay and mark only at 0. Both are switched off here because the cell may have
    // shown a used-up prize before.
    if (canHideLefftCount) {
        itemTypeThumbnail->SetEnableOverlay(false);
        getMark->SetActive(false);
        itemLeftNum->SetDirectText(std::to_string(appearCount));
        return;
    }
    itemTypeThumbnail->SetEnableOverlay(leftCount == 0);
    getMark->SetActive(leftCount == 0);
    itemLeftNum->Format(leftCount, appearCount);
}

void LimitedGachaPickupInformation::OnWake()
{
    // The prototype serves only as a source for copies, and each copy is switched on after it has
    // been filled.
    protoPickupItemCell->SetActive(false);
}

void LimitedGachaPickupInformation::Setup(const Ref<std::vector<Ref<PickupModel>>>& pickupModels, bool canHideLeftCount)
{
    // A null list and an empty one both hide the whole row. The old cells are kept then, and go at
    // the next Setup that has pickups.
    const bool any = pickupModels && !pickupModels->empty();
    SetActive(any);
    if (!any)
        return;
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        // Gone from the row's layout now, though destroyed only at the end of the frame.
        (*cell)->SetActive(false);
        Destroy((*cell)->GetObject());
    }
    // Dropping the handles keeps the next Setup from destroying the same objects again.
    cells.clear();
    for (const Ref<PickupModel>& pickup : *pickupModels) {
        const auto cell = Instantiate(protoPickupItemCell, cellsParent);
        cell->Setup(*pickup, canHideLeftCount);
        cell->SetActive(true);
        cells.push_back(cell);
    }
}

void LimitedGachaLineupDetail::OnWake()
{
    detailButton->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
}

void LimitedGachaLineupDetail::Setup(int gachaId, int leftCount, int totalAppearCount, bool isReset)
{
    leftCountText->Format(leftCount, totalAppearCount);
    lineupGachaId = gachaId;
    detailButton->SetInteractable(!isReset);
}

void LimitedGachaLineupDetail::OnClickDetail()
{
    const auto lineup = New<TownLimitedGachaLineupDetailProperties>();
    lineup->SetLimitedGachaId(lineupGachaId);
    ViewDirector::Current()
        .Push(ViewNames::TownLimitedGachaLineupDetail, lineup)
        .OnResult(this, [this](const PopTownLimitedGachaLineupDetailProperties& answer) {
            // An answer without an error row publishes nothing, so subscribers hear only of a
            // lottery that has ended.
            if (answer.ErrorData())
                outOfTerm.Publish(answer.ErrorData());
        });
}

} // namespace Orvel::LimitedGacha
