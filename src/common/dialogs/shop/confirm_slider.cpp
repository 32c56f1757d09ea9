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
    if (!unit)
        return 0;
    const int64_t allowed =
        HasLimit(article) ? MaxLimitQuantity(article) - PurchasedQuantity(article) : MaxWithoutLimit;
    // A free article is bounded by its limit alone. A count bought past its limit leaves none, not fewer than none.
    const int64_t affordable =
        unit->Quantity() > 0 ? ToPossession(unit->ItemType(), unit->ItemId()) / unit->Quantity() : allowed;
    return std::max<int64_t>(std::min(affordable, allowed), 0);
}

void ConfirmSlider::Setup(const IConfirmArticle& article, bool isExchange, std::function<void(int)> onUpdate)
{
    onUpdateSlider = std::move(onUpdate);
    sliderText->SetLocalizationKey(isExchange ? exchangeSliderLocalization : shopSliderLocalization);

    // The count stays where it was, at least 1 and at most what can be had: 0 when none can.
    const int64_t maximum = Maximum(article);
    const int64_t value = std::max<int64_t>(slider->Value(), 1);
    slider->Initialize(std::min<int64_t>(1, maximum), maximum, std::min(value, maximum),
                       [this] { OnUpdateSliderValue(); });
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
