/*
 * Shows what a prize picked from a choose-one box holds, and sends the requests to open it once
 * the player agrees. The prize row comes in with the properties and is either avatar fragments or
 * an inner box, and the header, the list and the requests all branch on that. Entering fills the
 * header, the first appearance builds the list and opens the frame, and the button sends one
 * request for fragments or two in a row for an inner box. `isOpened` decides whether a resume
 * closes the frame, and goes back to the opener in the result.
 */
#include "base/containers/collections.h"
#include "common/arguments/box_dialog_properties.h"
#include "common/dialogs/items/grant_list.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/items/treasure_box_utility.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "network/api_request_task.h"
#include "network/apis/player/item.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/inventory/treasure_box_widgets.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {
namespace {

/// Asks before a choose-one box gives avatar fragments, and warns when they would go to avatars that are open already.
class TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer final
    : public ViewLayerOf<TownInventoryConfirmAvatarFragmentTreasureBoxProperties> {
    void InitializeOnce() override;
    void OnLayerEnter() override { InitializeHeader(); }
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void InitializeHeader();
    void SetupGrid();
    void OnClickOpen();
    template <class Response>
    void ShowOpened(const Response& response);

    // Dereferenced without a check, so the opener has to set the row before it pushes this view.
    const TreasureBoxSelectData& Prize() const { return *GetProperties()->SelectTreasureBox(); }

    Handle<CommonUniqueDialog> uniqueDialog;
    Handle<EngineObject> bodyWarningText;
    Handle<CommonPushButton> openButton;
    Handle<TreasureBoxSelectThumbnail> treasureThumbnail;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<GridGroup> gridLayoutGroup;
    std::string receivedDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Default-Title";
    std::string receivedDialogBodyLocalizationKey = "CommonGetRewardDialogLayer-Default-Header";
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    FIELDS(uniqueDialog, bodyWarningText, openButton, treasureThumbnail, gridScroll, gridLayoutGroup,
           receivedDialogTitleLocalizationKey, receivedDialogBodyLocalizationKey, convertDialogTitleLocalizationKey,
           convertDialogBodyLocalizationKey)

    std::vector<UnlockTreasureBoxItemListModel> treasureBoxCellsData;
    // Set by the response to the choose-one request and never reset, so a frame closed before that
    // answers the opener with false.
    bool isOpened = false;
};

void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::InitializeOnce()
{
    openButton->OnClickUp().Subscribe(this, [this] { OnClickOpen(); });
    // The answer is built when the frame has closed, not when the button is pressed, so a close
    // from `OnLayerResumeFrom` reports the final `isOpened` as well.
    uniqueDialog->OnClosed().Subscribe(this, [this] {
        const auto answer = New<PopTownInventoryConfirmAvatarFragmentTreasureBoxProperties>();
        answer->IsOpened = isOpened;
        PopOwnView(answer);
    });
}

void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::InitializeHeader()
{
    const TreasureBoxSelectData& prize = Prize();
    std::string name;
    bool isWarning = false;
    if (prize.ItemType == ItemType::avatar_fragment) {
        // For fragments the item id is the key of an avatar's row. If the row is missing, the name
        // stays empty and no warning shows.
        if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(prize.ItemId)) {
            name = LocalizationText::Format("ConfirmAvatarFragmentTreasureBox-MemberName", avatar->Title, avatar->Name);
            isWarning = IsOpen(*avatar);
        }
    } else {
        name = ToName(ItemType::consumable_item, prize.ItemId).value_or(std::string());
        isWarning = TreasureBoxUtility::IsAllUnlockAvatarFragment(prize.ItemId);
    }
    treasureThumbnail->Setup(name, prize);
    bodyWarningText->SetActive(isWarning);
}

void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::OnLayerAppearOnce()
{
    const TreasureBoxSelectData& prize = Prize();
    // A fragment prize is listed from its own row, an inner box from the contents found under its
    // item id. The list is built once, while the header is filled again on later resumes.
    treasureBoxCellsData = prize.ItemType == ItemType::avatar_fragment
                               ? UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemListBySelectData(prize)
                               : UnlockTreasureBoxItemListModel::GetUnlockTreasureBoxItemList(prize.ItemId);
    SetupGrid();
    uniqueDialog->Open();
    PauseUnveiling(true);
}

void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::SetupGrid()
{
    ShowSections(*gridScroll, *gridLayoutGroup, treasureBoxCellsData);
}

template <class Response>
void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::ShowOpened(const Response& response)
{
    // Both box responses carry these three fields under the same names, which is what lets one
    // template serve them.
    ItemDialogUtility::StartGetFlow(response.updated_items, receivedDialogTitleLocalizationKey,
                                    receivedDialogBodyLocalizationKey, response.converted_items,
                                    convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                                    response.opened_sub_unit_memorias);
}

void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::OnClickOpen()
{
    ItemOpenSelectBoxRequest request;
    request.box_item_id = GetProperties()->BoxItemId();
    request.quantity = GetProperties()->Quantity();
    // The request wants the id of the row in the choose-one table, while `ItemId` on the same row
    // is the item that it gives.
    request.select_item_id = Prize().Id;
    QueueRequest(request, this, [this](const Ref<ItemOpenSelectBoxResponse>& response) {
        if (Prize().ItemType == ItemType::avatar_fragment) {
            ShowOpened(*response);
        } else {
            // The inner box is opened at once; only what it held is shown.
            ItemOpenBoxRequest inner;
            // Queued from the first response, because the inner box has to be received before it
            // can be opened.
            inner.item_id = Prize().ItemId;
            inner.quantity = GetProperties()->Quantity();
            QueueRequest(inner, this, [this](const Ref<ItemOpenBoxResponse>& opened) { ShowOpened(*opened); });
        }
        // For an inner box this is set while the second request is still on its way; it stands for
        // the outer box being spent.
        isOpened = true;
    });
}

// Until something is opened, a return from another view only redraws the header. Afterwards a
// return from the convert dialog keeps the frame up, and a return from a different view closes it,
// which also pops the result.
void TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer::OnLayerResumeFrom(const std::string& viewName,
                                                                                 const Ref<Properties>&)
{
    // It waits under the conversions of what came out, and goes with the next dialog of the flow.
    if (isOpened && viewName != ViewNames::CommonItemConvertDialog)
        return uniqueDialog->Close();
    // Filled again because what was shown above may have changed which avatars are open, and the
    // warning depends on that.
    InitializeHeader();
    PauseUnveiling(true);
}

} // namespace

REGISTER_COMPONENT(TownInventoryConfirmAvatarFragmentTreasureBoxDialogLayer);

} // namespace Orvel::Inventory
