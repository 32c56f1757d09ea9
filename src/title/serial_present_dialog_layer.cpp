/*
 * Requests the list of worlds for the held link as soon as the layer is initialized, and opens the
 * dialog only when the response comes. Picking a world marks its model as selected, and the
 * decision button then asks for confirmation. Leaving with Back asks too, and both ways run
 * through the same confirm dialog, which forgets the link and closes. The closed dialog in turn
 * pops the view, handing over the properties that tell whether a decision was made.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/links/dynamic_link_manager.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/shop/shop.h"
#include "title/title_properties.h"
#include "title/world_list.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Shows what the code of the held link gives, and asks in which world the player wants it.
class TitleSerialPresentDialogLayer final : public ViewLayer {
    void InitializeOnce() override;

    void OnResponseSerialList(const PlayerUnsignedSerialListResponse& response);
    void ShowCampaign(int campaignId);
    void Pick(const Ref<ServerListModel>& world);
    void OnClickButton(ButtonType type);
    void OnClickDecision();
    /// Asks for a yes; on one, does `decided`, forgets the link and closes.
    void PushConfirmDialog(std::string message, std::function<void()> decided);
    void OnClose() { PopOwnView(popProperties); }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButton> decisionButton;
    Handle<Text> campaignTitleText;
    Handle<InfiniteGridScroll> worldListScroll;
    Handle<InfiniteGridScroll> itemListScroll;
    FIELDS(dialog, decisionButton, campaignTitleText, worldListScroll, itemListScroll)

    Ref<ServerListModel> selectedModel;
    // Made along with the layer, so there is a result to hand over even when the view closes
    // without a decision.
    Ref<PopSerialPresentProperties> popProperties = New<PopSerialPresentProperties>();
};

void TitleSerialPresentDialogLayer::PushConfirmDialog(std::string message, std::function<void()> decided)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("dialog_title_confirm"));
    box->SetMessage(std::move(message));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_decision"));
    box->SetIsMountDialog(true);
    // Any answer but Back counts as a yes. Back leaves the link, the selection and the dialog
    // beneath as they were.
    const auto answered = [this, decided = std::move(decided)](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Back)
            return;
        // Runs first, while the link is still held and before closing hands over `popProperties`:
        // the decision stores its cache and sets its flag in here.
        decided();
        DynamicLinkManager::Instance()->ClearUrl();
        dialog->Close();
    };
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, answered);
}

void TitleSerialPresentDialogLayer::InitializeOnce()
{
    // Back must not close the dialog by itself, since OnClickButton asks for confirmation first.
    dialog->IsClickBackButtonAutoClose = false;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });

    // The second callback goes to OnClose directly, because the dialog is opened only in
    // OnResponseSerialList and so has no closing to wait for.
    DynamicLinkManager::Instance()->RequestSerialList(
        this, [this](const auto& response) { OnResponseSerialList(*response); }, [this] { OnClose(); });
}

void TitleSerialPresentDialogLayer::OnResponseSerialList(const PlayerUnsignedSerialListResponse& response)
{
    ServerListModels worlds;
    for (const Ref<SerialUrlSchemeInfo>& info : response.SerialInfos) {
        // An empty player name is what marks a world without an account.
        const bool hasAccount = !info->world_info->player_name.empty();
        worlds.push_back(New<ServerListModel>(info->world_info, hasAccount, false, info->is_received));
    }
    const auto lastLoginAt = [](const Ref<ServerListModel>& model) { return model->World->LastLoginAt; };

    dialog->Open();
    decisionButton->SetColor(false);
    ShowCampaign(DynamicLinkManager::Instance()->CampaignId());
    ServerListCell::ShowAll(*worldListScroll, this, OrderByDescending(worlds, lastLoginAt),
                            [this](const Ref<ServerListModel>& world) { Pick(world); });
}

void TitleSerialPresentDialogLayer::ShowCampaign(int campaignId)
{
    // When the campaign is not found, the title text stays as it was and the rewards are still
    // looked up by the id.
    if (const auto campaign = Table<UrlSchemeCampaignData>().FirstOrDefaultWithErrorLog(campaignId))
        campaignTitleText->SetText(campaign->Title);

    const auto rewards =
        Table<UrlSchemeCampaignRewardData>().Where(&UrlSchemeCampaignRewardData::CampaignId, campaignId);
    itemListScroll->Initialize();
    // `rewards` is captured by value because it is a local, and a cell may be bound after this
    // method has returned.
    itemListScroll->BindCells(Count(rewards), [rewards](InfiniteGridCell& cell) {
        const UrlSchemeCampaignRewardData& reward = *At(rewards, cell.Index());
        cell.GetComponent<CommonItemListCell>()->Setup({reward.ItemType, reward.ItemId, reward.ItemQuantity});
    });
}

// A world whose gift was already received is ignored, and the earlier pick stays. Otherwise one
// model at a time is marked: picking A and then B clears A's flag and sets B's. Picking A twice
// clears and sets the same flag, so A stays selected.
void TitleSerialPresentDialogLayer::Pick(const Ref<ServerListModel>& world)
{
    if (world->IsReceived)
        return;
    if (selectedModel)
        selectedModel->IsSelected = false;
    selectedModel = world;
    selectedModel->IsSelected = true;
    decisionButton->SetColor(true);
    // Comes last, so that the cells are redrawn from the flags as they now stand.
    worldListScroll->Refresh();
}

void TitleSerialPresentDialogLayer::OnClickButton(ButtonType type)
{
    if (type == ButtonType::Normal1)
        OnClickDecision();
    else if (type == ButtonType::Back)
        PushConfirmDialog(LocalizationText::Get("SerialPresent-CancelConfirm-Message"), [] {});
}

// Can be reached with nothing picked, which ends in a toast. The question depends on whether the
// tutorial has ended in the picked world, not in the current one.
void TitleSerialPresentDialogLayer::OnClickDecision()
{
    if (!selectedModel)
        return ShowLocalizedToast(this, "TitleSerialPresentDialogLayer-Toast-Unselected");

    const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(selectedModel->World->world_id);
    const char* question = TutorialManager::Instance()->IsTutorialEnd(world->Id)
                               ? "SerialPresent-WorldSelectConfirm-Message"
                               : "SerialPresent-WorldSelectConfirmBeforeTutorial-Message";
    // Runs only after a yes, and reads `selectedModel` at that moment rather than keeping a copy
    // from when the question was asked.
    PushConfirmDialog(LocalizationText::Format(question, world->Name), [this] {
        selectedModel->MakeCurrent();
        DynamicLinkManager::Instance()->CreateCache(selectedModel->World->world_id);
        popProperties->SetIsDecision(true);
    });
}

REGISTER_COMPONENT(TitleSerialPresentDialogLayer);

} // namespace
} // namespace Orvel
