#include "common/dialogs/shop/confirm_slider.h"

#include "base/containers/collections.h"
#include "common/dialogs/shop/confirm_utility.h"
#include "common/widgets/common_slider.h"
#include "engine/scene/component_registry.h"
#include "network/entities/player/item_possession.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

int64_t ConfirmSlider::Maximum(const IConfirmArticle& article)
{
    const Ref<const IPrice> unit = FirstOrDefault(ConfirmUtility::PricesOf(article));
    if (!unit || unit->Quantity() == 0)
        return 0;
    const int64_t allowed =
        HasLimit(article) ? MaxLimitQuantity(article) - PurchasedQuantity(article) : MaxWithoutLimit;
    return std::min(ToPossession(unit->ItemType(), unit->ItemId()) / unit->Quantity(), allowed);
}

void ConfirmSlider::Setup(const IConfirmArticle& article, bool isExchange, std::function<void(int)> onUpdate)
{
    onUpdateSlider = std::move(onUpdate);
    sliderText->SetLocalizationKey(isExchange ? exchangeSliderLocalization : shopSliderLocalization);

    // Even when none can be had, the count is 1: the price of nothing says nothing, and nothing cannot be bought.
    const int64_t maximum = Maximum(article);
    const int64_t last = std::max<int64_t>(maximum, 1);
    slider->Initialize(1, last, std::clamp<int64_t>(slider->Value(), 1, last), [this] { OnUpdateSliderValue(); });
    sliderMaxText->Set(maximum);
    OnUpdateSliderValue();
}

void ConfirmSlider::OnUpdateSliderValue()
{
    sliderValueText->Set(slider->Value());
    if (onUpdateSlider)
        onUpdateSlider(slider->Value());
}

REGISTER_COMPONENT(ConfirmSlider);

} // namespace Orvel
