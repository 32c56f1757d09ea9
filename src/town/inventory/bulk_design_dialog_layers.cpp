/*
 * Lets the player choose how many random pieces to make, sends that as one request and shows what
 * came of it. The first dialog bounds its slider by points and room, and on success pushes the
 * result dialog on top of itself without closing. Closing the result therefore goes through
 * BackToDesign, which leaves both dialogs in one step. Either way out hands back
 * PopBulkDesignResultProperties, which the design dialog waits for.
 */
#include "town/inventory/design.h"

#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/entities/cards/equipment_entities.h"
#include "town/inventory/inventory_lists.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

/// Back to the design dialog past the bulk design's views; opened on their own, they just close.
void BackToDesign(const Ref<PopBulkDesignResultProperties>& result)
{
    // The plain Pop runs only when PopTo reports that it did not reach the design dialog, so one
    // close never pops twice.
    if (!ViewDirector::Current().PopTo(ViewNames::TownInventoryDesignDialog, false, result))
        ViewDirector::Current().Pop(result);
}

/// How many random pieces to make at once.
class TownInventoryBulkDesignDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // Read once when the dialog starts: the same number bounds the slider here and goes out
        // with the request in Make.
        remakePoint = RemakePointsHeld();
        const int64_t most = BulkDesignMost(remakePoint, FreeRoom());
        sliderValue->Set(most);
        sliderMaxValue->Set(most);
        // The slider starts at its top, which is why both labels get the same number beforehand.
        // BulkDesignMost answers at least 1, so the range cannot turn round; with no free room it
        // is 1 to 1.
        slider->Initialize(1, most, most, [this] { sliderValue->Set(slider->Value()); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Make();
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
        dialog->Open();
    }

    void Make()
    {
        EquipmentDesignBulkMakeRequest request;
        // Tells the server which balance the choice was based on: the points read as the dialog
        // opened, not a fresh count.
        request.current_item_info = New<ItemEntity>();
        request.current_item_info->type = ToInt(ItemType::remake_point);
        request.current_item_info->id = 0;
        request.current_item_info->quantity = remakePoint;
        request.make_quantity = slider->Value();
        QueueRequest(
            request, this,
            [](const Ref<EquipmentDesignBulkMakeResponse>& response) {
                const auto arguments = New<TownInventoryBulkDesignResultDialogProperties>();
                arguments->SetBulkMakeResponse(response);
                Director().Push(ViewNames::TownInventoryBulkDesignResultDialog, arguments);
            },
            [this](const Row<ErrorData>& error) {
                // Just this one error gets its own box here, and a missing error row is ignored.
                // Once the box is answered, this dialog is left too, as its slider bounds no
                // longer fit.
                if (!error || error->NameType != ErrorNameType::OrvelEquipmentEmptyInsertEquipmentError)
                    return;
                const auto box = New<CommonDialogProperties>();
                box->SetTitle(error->Title);
                box->SetMessage(error->Message);
                box->SetBackButton(LocalizationText::Get("dialog_button_close"));
                Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this] { BackToDesign(popProperties); });
            });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonSlider> slider;
    Handle<UILocalizationText> sliderValue;
    Handle<UILocalizationText> sliderMaxValue;
    FIELDS(dialog, slider, sliderValue, sliderMaxValue)

    int64_t remakePoint = 0;
    Ref<PopBulkDesignResultProperties> popProperties = New<PopBulkDesignResultProperties>();
};

/// What a bulk design made, and the points it took.
class TownInventoryBulkDesignResultDialogLayer final
    : public ViewLayerOf<TownInventoryBulkDesignResultDialogProperties> {
    // The properties must be there, but the response inside them may be null; the dialog then
    // shows an empty list and 0 points used.
    void InitializeOnce() override
    {
        const auto response = GetProperties()->BulkMakeResponse();
        // The inventory's own order of pieces.
        makeEquipments = ToCommonItemListContent(
            InventoryListEquipment::SortedModels(response ? response->inserted_equipments : EquipmentList{}));
        bulkDesignTitleLabel->Set(Count(makeEquipments));
        FillGrid<CommonItemListCell>(*scroll, makeEquipments);
        int64_t used = 0;
        if (response)
            for (const auto& item : response->updated_items)
                if (item->type == ToInt(ItemType::remake_point)) {
                    // Spending arrives as a negative gain, so a gain of -120 is shown as 120. The
                    // first remake point entry decides, and without one the value stays 0.
                    used = -item->GainedQuantity();
                    break;
                }
        commonItemIcon->Setup(ItemType::remake_point, 0);
        usedPtValue->Set(used);
        dialog->OnClosed().Subscribe(this, [this] { BackToDesign(popProperties); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> bulkDesignTitleLabel;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonItemIcon> commonItemIcon;
    Handle<UILocalizationText> usedPtValue;
    FIELDS(dialog, bulkDesignTitleLabel, scroll, commonItemIcon, usedPtValue)

    std::vector<CommonItemListContent> makeEquipments;
    Ref<PopBulkDesignResultProperties> popProperties = New<PopBulkDesignResultProperties>();
};

} // namespace

// The layers live in the unnamed namespace and can be named only in this source, so their
// registration has to stay here.
REGISTER_COMPONENT(TownInventoryBulkDesignDialogLayer);
REGISTER_COMPONENT(TownInventoryBulkDesignResultDialogLayer);
} // namespace Orvel::Inventory
