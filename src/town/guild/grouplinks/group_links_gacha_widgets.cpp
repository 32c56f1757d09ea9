/*
 * Shows a lottery's draw options and pages through the lotteries. A press travels as a message
 * from the button through the group's merged stream, carrying the payment unit and the scene given
 * at Setup. The carousel keeps its own list of models, and both of its callbacks look them up by
 * index.
 */
#include "town/guild/grouplinks/group_links_gacha_widgets.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/price_widget.h"
#include "engine/scene/component_registry.h"
#include "network/entities/player/item_possession.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::GroupLinksGacha {

REGISTER_COMPONENT(GroupLinksGachaButton);
REGISTER_COMPONENT(GroupLinksGachaButtonGroup);
REGISTER_COMPONENT(GroupLinksGachaLineupCell);
REGISTER_COMPONENT(GroupLinksGachaCarousel);

void GroupLinksGachaButton::Setup(const Ref<PaymentModel>& payment, GachaSceneType scene)
{
    model = payment;
    currentGachaScene = scene;
    countText->Format(payment->ExecuteCount);
    // The price is read from the way to pay chosen at this moment, so UpdatePaymentModel has to
    // come before, and Setup again after a new choice.
    price->Setup(payment->Quantity(), payment->ItemType(), payment->ItemId());
    // The flag is true when the player is short: holding 3 against a price of 5 sets it, holding 5
    // does not.
    price->SetPriceColor(ToPossession(payment->ItemType(), payment->ItemId()) < payment->Quantity());
}

void GroupLinksGachaButton::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // A click before Setup has no option to name, and is dropped.
        if (model)
            pressed.Publish(ClickGachaMessage{model->PaymentUnitId, currentGachaScene});
    });
}

Stream<ClickGachaMessage> GroupLinksGachaButtonGroup::OnClickGacha() const
{
    return leftGachaButton->OnPressed().Merge(rightGachaButton->OnPressed());
}

void GroupLinksGachaButtonGroup::Setup(const DetailModel& detail, GachaSceneType scene)
{
    // A single option takes the right button, and the left one is hidden.
    if (detail.PaymentModels.size() == 1) {
        leftGachaButton->SetActive(false);
        rightGachaButton->SetActive(true);
        rightGachaButton->Setup(detail.PaymentModels[0], scene);
    } else if (detail.PaymentModels.size() == 2) {
        leftGachaButton->SetActive(true);
        rightGachaButton->SetActive(true);
        leftGachaButton->Setup(detail.PaymentModels[0], scene);
        rightGachaButton->Setup(detail.PaymentModels[1], scene);
    } else {
        // With no options, or three and more, both buttons stay as they were.
        LogError("Unsupported number of buttons");
    }
    goRemainingCount->SetActive(detail.RemainingCount >= 1);
    if (detail.RemainingCount >= 1)
        remainingCountText->Format(detail.RemainingCount);
}

void GroupLinksGachaLineupCell::Setup(const DetailModel& model)
{
    image->LoadRawAsset(model.ImagePath, true, true);
}

void GroupLinksGachaCarousel::Setup(std::vector<Ref<DetailModel>> detailModels, int startIndex)
{
    models = std::move(detailModels);
    // The count is taken from the member, as the parameter has been moved from.
    Set(static_cast<int>(models.size()), startIndex, 2);
}

void GroupLinksGachaCarousel::OnUpdateCell(Handle<GroupLinksGachaLineupCell> cell)
{
    // An index outside the list leaves the cell untouched.
    if (cell && IsInRange(models, cell->Index()))
        cell->Setup(*models[static_cast<size_t>(cell->Index())]);
}

void GroupLinksGachaCarousel::OnUpdateView(int index)
{
    if (IsInRange(models, index))
        onUpdateSelect.Invoke(models[static_cast<size_t>(index)]);
}

} // namespace Orvel::GroupLinksGacha
