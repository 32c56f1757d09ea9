#pragma once

#include "ui/scroll/scroll_settings.h"

#include <vector>

namespace Orvel {
class CommonBanner;
class InfiniteGridScroll;
class TweenAnimation;
} // namespace Orvel

namespace Orvel::LimitedGacha {

class LimitedGachaDetailModel;

/// A lottery's banner in the side menu, with its countdown and a badge when a draw is affordable.
class LimitedGachaTopSideMenuCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<LimitedGachaDetailModel>& model, bool isSelected);
    void UpdateBadge();

    void OnWake() override;

private:
    void OnClick();

    Handle<CommonBanner> banner;
    Handle<EngineObject> selected;
    Handle<EngineObject> badge;
    FIELDS(banner, selected, badge)

    Ref<LimitedGachaDetailModel> gachaDetailModel;
    bool isSelected = false;
};

/// The open box lotteries, in the server's order, one of them selected.
class LimitedGachaTopSideMenu final : public Component {
public:
    void Setup(std::vector<Ref<LimitedGachaDetailModel>> models, const Ref<LimitedGachaDetailModel>& selectedModel);

    void OnWake() override;

private:
    void UpdateSelectSideMenu(int id);

    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Handle<TweenAnimation>> animations;
    std::vector<Ref<LimitedGachaDetailModel>> gachaDetailModels;
    int selectId = 0;
};

} // namespace Orvel::LimitedGacha
