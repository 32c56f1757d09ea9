/*
 * Holds two dialogs of the box lottery and the cell that one of them lists. The reset dialog only
 * collects an answer and hands it back through its pop properties, leaving the reset request to
 * the view that pushed it. The history dialog shows the list found in its properties or, without
 * one, requests it, and stays hidden until the list is there. On closing it passes the list back
 * with the same properties, so that it can be shown again without a request.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/limited_gacha.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/lottery/box/limited_gacha_widgets.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::LimitedGacha {
namespace {

/// Asks whether to replace a box whose pickups are all drawn.
class TownLimitedGachaResetConfirmDialogLayer final : public ViewLayerOf<TownLimitedGachaResetConfirmProperties> {
    void InitializeOnce() override
    {
        const LimitedGachaDetailModel& detail = *GetProperties()->SelectDetailModel();
        pickupDetail->Setup(detail.GachaId, detail.LeftCount, detail.TotalAppearCount, false);
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            // Only `Normal1` confirms. Other buttons leave `CanReset` as it was.
            if (type != ButtonType::Normal1)
                return;
            // Set before the pop, because this object is the answer that the opener receives.
            popProperties->SetCanReset(true);
            PopOwnView(popProperties);
        });
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        dialog->Open();
    }

    // Closing without confirming returns the same object with `CanReset` untouched, so the opener
    // is answered in this case too.
    void OnClosed() { PopOwnView(popProperties); }

    Handle<CommonUniqueDialog> dialog;
    Handle<LimitedGachaLineupDetail> pickupDetail;
    FIELDS(dialog, pickupDetail)

    Ref<PopTownLimitedGachaResetConfirmProperties> popProperties = New<PopTownLimitedGachaResetConfirmProperties>();
};

/// One drawn prize in the history.
class LimitedGachaHistoryCell final : public InfiniteGridCell {
public:
    void Setup(const LimitedGachaHistory& history)
    {
        const ItemEntity& item = *history.item_entity;
        thumbnail->Setup(item.ItemType(), item.id);
        // A missing name becomes empty text, and the quantity is still shown.
        nameText->Format(ToName(item.ItemType(), item.id).value_or(""), item.quantity);
        messageText->SetText(history.gacha_name);
        dateText->Set(history.ExecutedAt);
    }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<Text> messageText;
    Handle<UILocalizationText> dateText;
    FIELDS(thumbnail, nameText, messageText, dateText)
};

/// The player's box lottery draws, newest first as the server lists them.
class TownLimitedGachaHistoryDialogLayer final : public ViewLayerOf<TownLimitedGachaHistoryProperties> {
    // Hidden until `Open` has filled it, since the list may have to come from the server first.
    void InitializeOnce() override { dialog->SetActive(false); }

    void OnLayerAppearOnce() override
    {
        // Tests whether a list is present, not whether it has entries: an empty one still counts
        // as loaded and opens with the empty message.
        if (GetProperties()->Histories) {
            histories = *GetProperties()->Histories;
            return Open();
        }
        // Its errors are the common handling's; a failed request takes the empty pop-up with it.
        QueueRequest(
            LimitedGachaHistoryRequest{}, this,
            [this](const Ref<LimitedGachaHistoryResponse>& response) {
                histories = response->histories;
                Open();
            },
            [this](const Row<ErrorData>&) { PopView(); });
    }

    // Expects `histories` to be filled already. It is reached once per layer, either from the
    // stored list or from the response.
    void Open()
    {
        // Exactly one of the message and the grid is active, depending on whether there are draws.
        goEmptyMessage->SetActive(histories.empty());
        gridScroll->SetActive(!histories.empty());
        storage->Set(Count(histories));
        gridScroll->Initialize();
        gridScroll->Bind<LimitedGachaHistoryCell>(
            histories,
            [](LimitedGachaHistoryCell& cell, const Ref<LimitedGachaHistory>& history) { cell.Setup(*history); });
        dialog->SetActive(true);
        dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
        dialog->Open();
    }

    void OnClosed()
    {
        // Stored before the pop, so the opener gets a fetched list along with the properties.
        GetProperties()->Histories = histories;
        PopOwnView(GetProperties());
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    Handle<UILocalizationText> storage;
    FIELDS(dialog, gridScroll, goEmptyMessage, storage)

    std::vector<Ref<LimitedGachaHistory>> histories;
};

// The classes sit in an unnamed namespace, so other source files cannot name them and depend on
// this registration to use them.
REGISTER_COMPONENT(TownLimitedGachaResetConfirmDialogLayer);
REGISTER_COMPONENT(LimitedGachaHistoryCell);
REGISTER_COMPONENT(TownLimitedGachaHistoryDialogLayer);

} // namespace
} // namespace Orvel::LimitedGacha
