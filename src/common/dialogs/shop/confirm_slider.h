#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class CommonSlider;
class IConfirmArticle;
class UILocalizationText;

/// Picks how many of an article to buy.
class ConfirmSlider final : public Component {
public:
    static constexpr int64_t MaxWithoutLimit = 100;

    /// As many as the article's first price and its shown limit allow: its limit alone when that price is nothing.
    static int64_t Maximum(const IConfirmArticle& article);

    /// Keeps the count that it has, as far as it can. `onUpdate` also hears of that.
    void Setup(const IConfirmArticle& article, bool isExchange, std::function<void(int)> onUpdate);
    void OnUpdateSliderValue();

private:
    Handle<CommonSlider> slider;
    Handle<UILocalizationText> sliderText;
    Handle<UILocalizationText> sliderValueText;
    Handle<UILocalizationText> sliderMaxText;
    std::string shopSliderLocalization;
    std::string exchangeSliderLocalization;
    FIELDS(slider, sliderText, sliderValueText, sliderMaxText, shopSliderLocalization, exchangeSliderLocalization)

    std::function<void(int)> onUpdateSlider;
};

} // namespace Orvel
