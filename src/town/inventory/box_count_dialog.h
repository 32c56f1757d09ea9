#pragma once

#include "common/dialogs/items/item_dialog_utility.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/ui/arrangement.h"
#include "masterdata/tables/items/items.h"
#include "network/entities/player/item_possession.h"
#include "town/inventory/treasure_box_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Inventory {

/// What the dialogs that open boxes without keys share: the box with the player's stock, a slider of up to a hundred
/// boxes, the frame's button that opens them, and the dialogs of what came out.
template <typename TProperties>
class BoxCountDialogLayer : public ViewLayerOf<TProperties> {
protected:
    static constexpr int OpenMin = 1;
    static constexpr int OpenMaxUpperLimit = 100;

    /// Sends the request for the slider's count of boxes.
    virtual void Open() = 0;

    /// Closing the frame pops the view; its first button opens the boxes.
    void WireDialog()
    {
        uniqueDialog->OnClosed().Subscribe(this, [this] { this->PopOwnView(); });
        uniqueDialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Open();
        });
    }

    /// The box's picture, its stock and the slider, from what the player holds now.
    void SetupCount()
    {
        if (const auto box = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(SelectItemId()))
            treasureThumbnail->Setup(*box);
        const int64_t held = std::min<int64_t>(Possession(), OpenMaxUpperLimit);
        slider->Initialize(OpenMin, held, held, [this] { openCountText->Set(slider->Value()); });
        possessionBoxCount->Set(held);
        openCountText->Set(slider->Value());
    }

    int SelectItemId() const { return this->GetProperties()->SelectItemId(); }
    int64_t Possession() const { return ToPossession(ItemType::consumable_item, SelectItemId()); }

    /// The rewards, conversions and opened cards of an open request's answer, each in its dialog.
    template <typename TResponse>
    void ShowOpened(const TResponse& response)
    {
        ItemDialogUtility::StartGetFlow(response.updated_items, receivedDialogTitleLocalizationKey,
                                        receivedDialogBodyLocalizationKey, response.converted_items,
                                        convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                                        response.opened_sub_unit_memorias);
    }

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
};

} // namespace Orvel::Inventory
