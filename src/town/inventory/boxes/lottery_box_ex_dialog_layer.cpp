/*
 * Lists a box's two groups, the unique draws and what follows them, and opens as many boxes as the
 * slider says. The count dialog it builds on supplies the frame, the slider and the scroll, while
 * this layer supplies the groups and the request. After an opening the resume rebuilds the groups
 * from what the player now has, or closes the frame when no box is left.
 */
#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/player/item.h"
#include "town/inventory/box_count_dialog.h"
#include "town/inventory/boxes/lottery_box_ex_widgets.h"

namespace Orvel::Inventory {
namespace {

/// Opens boxes that each draw a thing the player lacks, and give something else once nothing is lacking.
class TownInventoryLotteryBoxExDialogLayer final
    : public BoxCountDialogLayer<TownInventoryLotteryBoxExDialogProperties> {
    void InitializeOnce() override;
    void OnLayerEnter() override { SetupCount(); }
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    bool UpdateModels();
    void UpdateScroll();
    void Open() override;

    std::vector<LotteryBoxExItemListModel> lotteryBoxExItemListModels;
    // The state that the scroll was last bound for, compared on resume to find the moment when the
    // last draw is had.
    bool isCollectedAll = false;
};

void TownInventoryLotteryBoxExDialogLayer::InitializeOnce()
{
    WireDialog();
    gridScroll->Initialize();
}

bool TownInventoryLotteryBoxExDialogLayer::UpdateModels()
{
    auto [models, isCollected] = LotteryBoxExItemListModel::Build(SelectItemId());
    lotteryBoxExItemListModels = std::move(models);
    return isCollected;
}

void TownInventoryLotteryBoxExDialogLayer::UpdateScroll()
{
    // Cell sizes are fixed here from the number of things in each group, while the cells read the
    // models by index when they are filled. New marks therefore need only a refresh, but a new
    // group order needs another binding.
    gridScroll->BindCells(
        Select(
            lotteryBoxExItemListModels,
            [this](const auto& group) { return SectionCellSize(*gridScroll, *gridLayoutGroup, Count(group.Models)); }),
        [this](InfiniteGridCell& cell) {
            if (cell.Index() >= 0 && cell.Index() < Count(lotteryBoxExItemListModels))
                dynamic_cast<LotteryBoxExItemListCell&>(cell).Setup(lotteryBoxExItemListModels[cell.Index()]);
        });
}

void TownInventoryLotteryBoxExDialogLayer::OnLayerAppearOnce()
{
    isCollectedAll = UpdateModels();
    UpdateScroll();
    uniqueDialog->Open();
    PauseUnveiling(true);
}

void TownInventoryLotteryBoxExDialogLayer::Open()
{
    ItemOpenLotteryExBoxRequest request;
    request.current_item_info = New<ItemEntity>();
    request.current_item_info->id = SelectItemId();
    request.current_item_info->type = ToInt(ItemType::consumable_item);
    // This is the whole stock before the opening; the number of boxes to open goes in the
    // request's own `quantity`.
    request.current_item_info->quantity = Possession();
    request.quantity = slider->Value();
    QueueRequest(request, this, [this](const Ref<ItemOpenLotteryExBoxResponse>& response) { ShowOpened(*response); });
}

void TownInventoryLotteryBoxExDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    if (Possession() < 1)
        return uniqueDialog->Close();
    const bool isCollected = UpdateModels();
    SetupCount();
    // `Build` swaps the groups once all draws are had. With 10 draws and 2 later gifts, the cells
    // go from sizes for 10 and 2 to sizes for 2 and 10, so the old binding would no longer fit.
    if (isCollected && !isCollectedAll) {
        isCollectedAll = true;
        UpdateScroll();
    }
    gridScroll->Refresh(true);
    PauseUnveiling(true);
}

REGISTER_COMPONENT(TownInventoryLotteryBoxExDialogLayer);

} // namespace
} // namespace Orvel::Inventory
