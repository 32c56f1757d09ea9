#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "masterdata/tables/items/items.h"
#include "network/api_request_task.h"
#include "network/apis/player/item.h"
#include "network/entities/player/item_possession.h"
#include "town/inventory/boxes/lottery_box_ex_widgets.h"
#include "town/inventory/treasure_box_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {
namespace {

/// Opens boxes that each draw a thing the player lacks, and give something else once nothing is lacking.
class TownInventoryLotteryBoxExDialogLayer final : public ViewLayerOf<TownInventoryLotteryBoxExDialogProperties> {
    static constexpr int OpenMin = 1;
    static constexpr int OpenMaxUpperLimit = 100;

    void InitializeOnce() override;
    void OnLayerEnter() override { Initialize(); }
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void Initialize();
    bool UpdateModels();
    void UpdateScroll();
    void Open();
    int64_t Possession() const { return ToPossession(ItemType::consumable_item, GetProperties()->SelectItemId()); }

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<CommonSlider> slider;
    Handle<TreasureBoxThumbnail> treasureThumbnail;
    Handle<UILocalizationText> openCountText;
    Handle<UILocalizationText> possessionBoxCount;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<GridGroup> gridLayoutGroup;
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    std::string receivedDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Default-Title";
    std::string receivedDialogBodyLocalizationKey = "CommonGetRewardDialogLayer-Default-Header";
    FIELDS(uniqueDialog, slider, treasureThumbnail, openCountText, possessionBoxCount, gridScroll, gridLayoutGroup,
           convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey, receivedDialogTitleLocalizationKey,
           receivedDialogBodyLocalizationKey)

    std::vector<LotteryBoxExItemListModel> lotteryBoxExItemListModels;
    bool isCollectedAll = false;
};

void TownInventoryLotteryBoxExDialogLayer::InitializeOnce()
{
    uniqueDialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Open();
    });
    uniqueDialog->OnClosed().Subscribe(this, [this] { PopView(); });
    gridScroll->Settings().OnCellUpdated().Subscribe(this, [this](const Handle<InfiniteGridCell>& cell) {
        if (cell->Index() >= 0 && cell->Index() < Count(lotteryBoxExItemListModels))
            cell.As<LotteryBoxExItemListCell>()->Setup(lotteryBoxExItemListModels[cell->Index()]);
    });
    gridScroll->Initialize();
}

void TownInventoryLotteryBoxExDialogLayer::Initialize()
{
    if (const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(GetProperties()->SelectItemId()))
        treasureThumbnail->Setup(*box);
    const int64_t count = std::min<int64_t>(Possession(), OpenMaxUpperLimit);
    slider->Initialize(OpenMin, count, count, [this] { openCountText->Set(slider->Value()); });
    possessionBoxCount->Set(count);
    openCountText->Set(slider->Value());
}

bool TownInventoryLotteryBoxExDialogLayer::UpdateModels()
{
    auto [models, isCollected] = LotteryBoxExItemListModel::Build(GetProperties()->SelectItemId());
    lotteryBoxExItemListModels = std::move(models);
    return isCollected;
}

void TownInventoryLotteryBoxExDialogLayer::UpdateScroll()
{
    gridScroll->Settings().AsVariableScrollSize()->Setup(Select(lotteryBoxExItemListModels, [this](const auto& group) {
        return SectionCellSize(*gridScroll, *gridLayoutGroup, Count(group.Models));
    }));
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
    request.current_item_info->id = GetProperties()->SelectItemId();
    request.current_item_info->type = ToInt(ItemType::consumable_item);
    request.current_item_info->quantity = Possession();
    request.quantity = slider->Value();
    QueueRequest(request, this, [this](const Ref<ItemOpenLotteryExBoxResponse>& response) {
        ItemDialogUtility::StartGetFlow(response->updated_items, receivedDialogTitleLocalizationKey,
                                        receivedDialogBodyLocalizationKey, response->converted_items,
                                        convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                                        response->opened_sub_unit_memorias);
    });
}

void TownInventoryLotteryBoxExDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    if (Possession() < 1)
        return uniqueDialog->Close();
    const bool isCollected = UpdateModels();
    Initialize();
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
