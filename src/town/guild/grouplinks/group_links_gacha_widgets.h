#pragma once

#include "common/widgets/lists/carousel.h"
#include "engine/reactive/event.h"
#include "engine/reactive/stream.h"
#include "town/guild/grouplinks/group_links_gacha_models.h"
#include "ui/scroll/infinite_grid_scroll.h"

#include <vector>

namespace Orvel {
class CommonPushButton;
class Price;
class UILocalizationText;
class UITextureLoader;
} // namespace Orvel

namespace Orvel::GroupLinksGacha {

/// One draw option: how many draws, and what they cost.
class GroupLinksGachaButton final : public Component {
public:
    void Setup(const Ref<PaymentModel>& payment, GachaSceneType scene);
    /// A press, once the button has its option.
    Stream<ClickGachaMessage> OnPressed() const { return pressed; }

    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<Price> price;
    Handle<UILocalizationText> countText;
    FIELDS(button, price, countText)

    Ref<PaymentModel> model;
    GachaSceneType currentGachaScene{};
    Subject<ClickGachaMessage> pressed;
};

/// The one or two draw options of a lottery, and how many draws are left.
class GroupLinksGachaButtonGroup final : public Component {
public:
    void Setup(const DetailModel& detail, GachaSceneType scene);
    /// A press of either button.
    Stream<ClickGachaMessage> OnClickGacha() const;

private:
    Handle<GroupLinksGachaButton> leftGachaButton;
    Handle<GroupLinksGachaButton> rightGachaButton;
    Handle<EngineObject> goRemainingCount;
    Handle<UILocalizationText> remainingCountText;
    FIELDS(leftGachaButton, rightGachaButton, goRemainingCount, remainingCountText)
};

/// A lottery's picture in the carousel.
class GroupLinksGachaLineupCell final : public InfiniteGridCell {
public:
    void Setup(const DetailModel& model);

private:
    Handle<UITextureLoader> image;
    FIELDS(image)
};

/// The lotteries, one at a time; the one in front is the one drawn.
class GroupLinksGachaCarousel final : public CommonCarouselBase<GroupLinksGachaLineupCell> {
public:
    void Setup(std::vector<Ref<DetailModel>> detailModels, int startIndex);

    Event<Ref<DetailModel>>& OnUpdateSelect() { return onUpdateSelect; }

private:
    void OnUpdateCell(Handle<GroupLinksGachaLineupCell> cell) override;
    void OnUpdateView(int index) override;

    std::vector<Ref<DetailModel>> models;
    Event<Ref<DetailModel>> onUpdateSelect;
};

} // namespace Orvel::GroupLinksGacha
