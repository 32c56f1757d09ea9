/*
 * Works out what a dismantled set piece gives back, and runs the dialog that shows it and sends
 * the request. PaybackResourcesModel does all its adding up in the constructor, so the dialog only
 * reads the finished thumbnail list and Money, which is kept apart from that list. Pressing the
 * button queues the request; its answer is stored and the dialog is closed. The close handler then
 * reads the stored answer to tell a completed dismantle from a plain cancel.
 */
#include "town/equipment/equipment_dismantle.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/equipment_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_pool.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/tables/items/items.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_disposal.h"
#include "network/entities/cards/equipment_entities.h"
#include "town/equipment/equipment_evolution.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Equipment {

// Walks the chain back to its first piece, then sums the fragments that made that piece, the cost
// of each evolution since, and the cost of growth up to the current level. `piece` is moved from,
// so the body reads the member `model` instead.
PaybackResourcesModel::PaybackResourcesModel(Ref<EquipmentEquipment> piece) : model(std::move(piece))
{
    int firstEquipmentId = model->equipment_id;
    const auto steps =
        EvolutionStepsModel(Table<EquipmentEvolutionData>().All(), model->equipment_level_id).RangeSteps();
    // The steps come sorted by id, so the front one is taken as the earliest, and its Before level
    // leads to the first piece. With steps 1 to 2 and 2 to 3, a piece at level 3 looks up the
    // equipment of level 1. A piece that has never evolved has no steps and keeps its own id.
    if (!steps.empty())
        if (const auto first = Table<EquipmentLevelData>().FirstOrDefault(steps.front()->BeforeEquipmentLevelId))
            firstEquipmentId = first->EquipmentId;
    fragmentData =
        Table<EquipmentFragmentData>().FirstWhere(&EquipmentFragmentData::DestinationEquipmentId, firstEquipmentId);
    // Without a fragment row the sums stop here: Money stays 0 and ToItemThumbnailDataList returns
    // an empty list.
    if (!fragmentData) {
        LogError("No equipment fragment. equipment.xlsx「装備欠片」 has no destination_equipment_id ({0})",
                 model->equipment_id);
        return;
    }
    totalFragmentQuantity += fragmentData->NecessaryNumber;
    for (const auto& step : steps)
        Append(evolutionResources, Table<EquipmentEvolutionResourceData>().Where(
                                       &EquipmentEvolutionResourceData::EquipmentEvolutionId, step->Id));
    // Money and fragments go into the running totals here; other kinds stay in evolutionResources
    // until the thumbnails are built. A first piece worth 50 fragments with evolutions that took
    // 30 and 40 comes to 120.
    for (const auto& row : evolutionResources) {
        if (row->ItemType == ItemType::money)
            Money += row->ItemQuantity;
        else if (row->ItemType == ItemType::equipment_fragment)
            totalFragmentQuantity += row->ItemQuantity;
    }
    growResources = model->SafeGrowResourceRange(0, model->grow_level);
    const EquipmentType type = model->EquipmentData()->EquipmentType;
    // The rate for the equipment type is applied to each row and not to the sum, so any rounding
    // happens row by row.
    for (const auto& row : growResources) {
        Money += EquipmentGrowResourceHelper::ApplyEnhanceRate(row->NecessaryMoney, type);
        totalMaterialStoneQuantity += EquipmentGrowResourceHelper::ApplyEnhanceRate(row->NecessaryMaterialStone, type);
        totalMaterialCrystalQuantity +=
            EquipmentGrowResourceHelper::ApplyEnhanceRate(row->NecessaryMaterialCrystal, type);
    }
}

std::vector<ItemThumbnailData> PaybackResourcesModel::ToItemThumbnailDataList() const
{
    std::vector<ItemThumbnailData> list;
    if (!fragmentData)
        return list;
    list.push_back({ItemType::equipment_fragment, fragmentData->Id, totalFragmentQuantity});
    // By kind in the order in which each first appears, and within it by item in the same way.
    std::vector<ItemType> kinds;
    for (const auto& row : evolutionResources)
        if (!Contains(kinds, row->ItemType))
            kinds.push_back(row->ItemType);
    for (const ItemType kind : kinds) {
        std::vector<ItemThumbnailData> items;
        for (const auto& row : evolutionResources) {
            if (row->ItemType != kind)
                continue;
            // Rows for the same item are merged into one thumbnail: item 5 with 10, item 7 with 1
            // and item 5 with 20 become item 5 with 30, then item 7 with 1.
            auto held = std::ranges::find(items, row->ItemId, &ItemThumbnailData::Id);
            if (held == items.end())
                items.push_back({kind, row->ItemId, row->ItemQuantity});
            else
                held->Quantity += row->ItemQuantity;
        }
        // Money has its own place in the dialog, and the chain's own fragment is already counted
        // in the first entry. Adding that fragment again would show it twice.
        for (const auto& item : items)
            if (kind != ItemType::money && !(kind == ItemType::equipment_fragment && item.Id == fragmentData->Id))
                list.push_back(item);
    }
    // Each entry needs both its master row and a total above zero, so growth that cost no stone or
    // crystal leaves no empty thumbnail.
    if (!growResources.empty()) {
        if (const auto stone = ConsumableItemHelper::StoneItem(); stone && totalMaterialStoneQuantity > 0)
            list.push_back({ItemType::consumable_item, stone->Id, totalMaterialStoneQuantity});
        if (const auto crystal = ConsumableItemHelper::CrystalItem(); crystal && totalMaterialCrystalQuantity > 0)
            list.push_back({ItemType::consumable_item, crystal->Id, totalMaterialCrystalQuantity});
    }
    return list;
}

namespace {

/// Takes a set piece apart, after showing what it gives back; then the inventory shows what came.
class CommonEquipmentDialogDismantleLayer final : public ViewLayerOf<CommonEquipmentDismandtleDialogProperties> {
    void InitializeOnce() override
    {
        componentPool = ComponentPool(templateItemThumbnail);
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        model = EntityRepository::Get<PlayerEquipmentEntity>()->Get(GetProperties()->PlayerEquipmentId());
        // Everything below reads the piece, so the view is popped before the frame is opened.
        if (!model)
            return PopView();
        const std::string name = model->EquipmentData()->Name;
        equipmentName->SetText(name);
        commentText->Format(name);

        const PaybackResourcesModel payback(model);
        const auto items = payback.ToItemThumbnailDataList();
        for (const auto& item : items) {
            const auto thumbnail = componentPool.Get<CommonItemTypeThumbnail>();
            thumbnail->Setup(item.Type, item.Id, item.Quantity, true, {}, false);
            thumbnail->SetActive(true);
        }
        // The fragment entry is always pushed when a fragment row was found, so an empty list
        // means that the payback constructor stopped early.
        if (items.empty())
            LogError("EquipmentDismantle: the master data is not as expected; something other than copper coins should "
                     "show as a thumbnail.");
        totalGetMoneyRoot->SetActive(payback.HasMoney());
        if (payback.HasMoney())
            totalGetMoney->Set(payback.Money);

        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Dismantle();
        });
        dialog->Open();
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::money, 0}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true});
    }

    void Dismantle()
    {
        EquipmentFragmentPaybackRequest request;
        request.player_equipment_id = model->player_equipment_id;
        QueueRequest(request, this, [this](const Ref<EquipmentFragmentPaybackResponse>& answered) {
            // The answer has to be stored before the close, since OnClosed takes a null `response`
            // to mean that nothing was dismantled.
            response = answered;
            dialog->Close(true);
        });
    }

    void OnClosed()
    {
        if (!response)
            return PopOwnView();
        // After a dismantle the stack is unwound to the inventory, not just by this one view. The
        // wallet bar shown by InitializeOnce is hidden before the flow for the received items
        // starts.
        Director().PopTo(ViewNames::TownInventory, false);
        Broker::Publish(ActiveWalletBar{.IsActive = false});
        ItemDialogUtility::StartGetFlow(response->updated_items, receivedTitleLocalization, receivedBodyLocalization);
    }

    Handle<CommonItemTypeThumbnail> templateItemThumbnail;
    Handle<Text> equipmentName;
    Handle<UILocalizationText> commentText;
    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> totalGetMoneyRoot;
    Handle<UILocalizationText> totalGetMoney;
    std::string receivedTitleLocalization = "CommonGetRewardDialogLayer-Default-Title";
    std::string receivedBodyLocalization = "CommonGetRewardDialogLayer-Default-Header";
    FIELDS(templateItemThumbnail, equipmentName, commentText, dialog, totalGetMoneyRoot, totalGetMoney,
           receivedTitleLocalization, receivedBodyLocalization)

    ComponentPool componentPool;
    Ref<EquipmentEquipment> model;
    Ref<EquipmentFragmentPaybackResponse> response;
};

} // namespace

REGISTER_COMPONENT(CommonEquipmentDialogDismantleLayer);

} // namespace Orvel::Equipment
