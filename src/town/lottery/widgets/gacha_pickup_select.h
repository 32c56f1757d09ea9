#pragma once

#include "common/widgets/lists/carousel.h"
#include "engine/scene/lifetime.h"
#include "town/lottery/models/pickup_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class Canvas;
class CommonItemTypeThumbnail;
class CommonPushButton;
class UILocalizationText;
struct GachaMenuMenuGroup;
} // namespace Orvel

namespace Orvel::Lottery {

class PickupSelectAnimation;

using PickUpDetail = PickUpListModel::PickUpDetail;

/// What every pickup selection panel shares: opening, the end-of-term line, the back key, handing the choice to the
/// top, and closing a moment after the top has applied it.
class GachaPickupSelectBase : public Component {
public:
    /// `isTouchClose` false when the choice is forced; `isSelected` when the top reopens the panel on its return.
    void Setup(Ref<GachaMenuMenuGroup> menuGroup, std::vector<Ref<PickUpDetail>> pickupDetails,
               Ref<PickUpDetail> selectPickupDetail, bool isTouchClose, bool isSelected);
    void PlayAnimation();
    void UpdateSelectPickupDetail(Ref<PickUpDetail> detail) { selectPickupDetail = std::move(detail); }
    bool IsEnableBackKey() const;
    bool IsSelected() const { return isSelected; }
    const Ref<PickUpDetail>& SelectPickupDetail() const { return selectPickupDetail; }

    void OnWake() override;
    void OnDestroy() override;

protected:
    virtual void OnSetup() {}
    virtual void OnClickPickupSelect(int lineupGroupId);
    const std::vector<Ref<PickUpDetail>>& PickupDetails() const { return pickupDetails; }

private:
    void OnClickClose();
    void CloseAnimation();
    void DelayClose();

    Handle<EngineObject> endAtRoot;
    Handle<UILocalizationText> endAtText;
    OptionalHandle<EngineObject> touchCloseRoot;
    Handle<CommonPushButton> closeButton;
    /// The layer's own, unless given.
    OptionalHandle<Canvas> canvas;
    /// Played forward to show and backwards to hide.
    Handle<PickupSelectAnimation> pickupSelectAnimation;
    float delayCloseTime = 0.1f;
    FIELDS(endAtRoot, endAtText, touchCloseRoot, closeButton, canvas, pickupSelectAnimation, delayCloseTime)

    bool isTouchClose = false;
    bool isSelected = false;
    Subscription delayClose;
    Ref<GachaMenuMenuGroup> menuGroup;
    std::vector<Ref<PickUpDetail>> pickupDetails;
    Ref<PickUpDetail> selectPickupDetail;
};

/// One lineup group of the member panel.
struct GachaPickupSelectMemberCellModel {
    Ref<PickUpDetail> pickupDetail;
    bool IsSelected = false;

    int LineupGroupId() const { return pickupDetail->LineupGroupId; }
};

/// A member of the carousel: her thumbnail and name, her fragments, and whether she is chosen.
class GachaPickupSelectMemberCell final : public InfiniteGridCell {
public:
    void Setup(const GachaPickupSelectMemberCellModel& model);
    void OnWake() override;
    void OnDestroy() override { DropSubscriptions(); }

private:
    void Close(int lineupGroupId);
    void DropSubscriptions();

    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<CommonPushButton> button;
    Handle<EngineObject> selected;
    Handle<UILocalizationText> needFragmentText;
    FIELDS(thumbnail, nameText, button, selected, needFragmentText)

    int lineupGroupId = 0;
    std::vector<Subscription> subscriptions;
};

/// The members to choose from; it goes round from `scrollStartCount` of them.
class GachaPickupSelectMemberCarousel final : public CommonCarouselBase<GachaPickupSelectMemberCell> {
public:
    void Setup(const std::vector<Ref<PickUpDetail>>& details, int selectLineupGroupId);
    int Count() const { return static_cast<int>(cellModels.size()); }

private:
    void OnUpdateCell(Handle<GachaPickupSelectMemberCell> cell) override;

    int scrollStartCount = 7;
    FIELDS_WITH_BASE(Carousel, scrollStartCount)

    std::vector<GachaPickupSelectMemberCellModel> cellModels;
};

/// The panel of a lottery whose pickups are members: a press hands the choice over at once.
class GachaPickupSelectMember final : public GachaPickupSelectBase {
protected:
    void OnSetup() override;

private:
    Handle<GachaPickupSelectMemberCarousel> carousel;
    FIELDS_WITH_BASE(GachaPickupSelectBase, carousel)
};

} // namespace Orvel::Lottery
