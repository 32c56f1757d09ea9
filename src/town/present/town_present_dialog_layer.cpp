/*
 * Loads the first page of both present tabs before the dialog is shown, then lets the player
 * receive presents singly or in bulk. The lists live in the shared PresentsEntity: the layer keeps
 * only the current tab and reads the list again for each action, and its callbacks take the counts
 * from that entity, not from a list answer. Further pages are asked for by offset, which is the
 * number of presents already loaded. A receive shows its rewards first, then redraws the tab or
 * fetches the next page.
 */
#include "base/containers/collections.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/notices/open_unit_avatar.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/common_setting.h"
#include "masterdata/text_utility.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/present.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/present_entities.h"
#include "town/present/present_cell.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Present {
namespace {

/// The presents that wait for the player, in two tabs loaded a page at a time as the grid reaches its end.
class TownPresentDialogLayer final : public ViewLayer {
public:
    static constexpr int TextDisplayLimitOfPresentCount = 99999;
    /// After a receive, fewer loaded presents than this fetch the next page first.
    static constexpr int RequestPresentListBorder = 10;

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void RequestPresentList(PresentTabType type, int offset, std::function<void()> onFinished);
    void RequestPresentReceive(std::vector<int> presentIds);
    void Open();
    void Refresh();
    /// A page appended at the grid's end leaves the grid where it stands, so that the player scrolls on into it.
    void RefreshScroll(bool isScrollToTop = true);
    void UpdateBadge(PresentTabType type);
    void OnClickDialogButton(ButtonType type);
    void OnScrollToEndPosition();
    void OnPresentReceiveResponse(const PresentReceiveResponse& response);
    void OnTabChanged(int index);

    Ref<PresentsEntity> Entity() const { return EntityRepository::Get<PresentsEntity>(); }
    Ref<PresentsEntity::PresentListEntity> CurrentPresentList() const { return Entity()->GetTabList(tabType); }
    bool IsSelectNoDeadline() const { return tabType == PresentTabType::NoDeadline; }
    Handle<CommonDialogButton> BulkReceiveButton() const { return dialog->GetCommonDialogButton(ButtonType::Normal2); }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> goEmptyMessage;
    Handle<UILocalizationText> totalCountText;
    Handle<EngineObject> noDeadlineBadge;
    Handle<EngineObject> hasDeadlineBadge;
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    std::string receivedExpiredLocalizationKey = "TownPresentDialogLayer-Expired";
    std::string receivedDialogTitleLocalizationKey = "TownPresentAllReceivedDialogLayer-Title";
    std::string receivedDialogBodyLocalizationKey = "TownPresentAllReceivedDialogLayer-01";
    std::string receivedDialogBodyWithExpiredLocalizationKey = "TownPresentAllReceivedDialogLayer-02";
    FIELDS(dialog, gridScroll, goEmptyMessage, totalCountText, noDeadlineBadge, hasDeadlineBadge)

    PresentTabType tabType = PresentTabType::NoDeadline;
    ClaimSender claims;
};

// Leaves the dialog inactive until Open. RequestPresentList relies on this: it takes an inactive
// dialog to mean that the box has not opened yet.
void TownPresentDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickDialogButton(type); });
    // The box may close while a claim is out, and that claim's answer then shows what came over it.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // Only the tab that becomes selected counts; the report for a tab that loses the selection is
    // ignored.
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
        if (isSelected)
            OnTabChanged(index);
    });
    dialog->SetActive(false);

    gridScroll->Initialize();
    gridScroll->Settings().OnScrollToEndPosition().Subscribe(this, [this] { OnScrollToEndPosition(); });
    // The cell reports just its index, so the present is looked up in the list as it stands now.
    // With 5 presents loaded, indices 0 to 4 are accepted; an index outside them, or a null entry,
    // sends nothing.
    gridScroll->OnCellAction(ReceiveAction).Subscribe(this, [this](int index) {
        const auto list = CurrentPresentList();
        if (list && index >= 0 && index < Count(list->Presents) && list->Presents[static_cast<size_t>(index)])
            RequestPresentReceive({list->Presents[static_cast<size_t>(index)]->id});
    });
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
}

// The requests run one after the other, and the dialog opens only when both have succeeded,
// because Open compares the two lists to choose its first tab. If either fails, the layer is
// popped instead.
void TownPresentDialogLayer::OnLayerAppearOnce()
{
    RequestPresentList(PresentTabType::NoDeadline, 0,
                       [this] { RequestPresentList(PresentTabType::HasDeadline, 0, [this] { Open(); }); });
}

// Sets the pause again on return, so that it holds even if the view on top has lifted it.
void TownPresentDialogLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
}

// An offset of 0 asks for the first page. `onFinished` may be empty; it runs only on success,
// after the badge is up to date. If a later page fails while the box is open, the box stays with
// what it has loaded.
void TownPresentDialogLayer::RequestPresentList(PresentTabType type, int offset, std::function<void()> onFinished)
{
    PresentListRequest request;
    request.offset = offset;
    request.type = ToInt(type);
    QueueRequest(
        request, this,
        [this, type, onFinished = std::move(onFinished)](const auto&) {
            UpdateBadge(type);
            if (onFinished)
                onFinished();
        },
        // A box that never opened would stand unseen over the town: it goes with the error's own notice.
        [this](const auto&) {
            if (!dialog->IsActiveSelf())
                PopView();
        });
}

void TownPresentDialogLayer::Open()
{
    const auto entity = Entity();
    // The deadline tab wins when it has presents, and also when both tabs are empty. With none
    // there and 3 in the other, the dialog starts on NoDeadline; with none in either, on
    // HasDeadline.
    const bool startWithDeadline =
        !entity->HasDeadlinePresentList->Presents.empty() || entity->NoDeadlinePresentList->Presents.empty();
    dialog->CurrentParameters().startTabIndex =
        ToInt(startWithDeadline ? PresentTabType::HasDeadline : PresentTabType::NoDeadline);
    dialog->SetActive(true);
    dialog->Open();
    dialog->PinToTab(ToInt(PresentTabType::NoDeadline), noDeadlineBadge->GetTransform());
    dialog->PinToTab(ToInt(PresentTabType::HasDeadline), hasDeadlineBadge->GetTransform());
}

// Tab indices and PresentTabType values are the same numbers: Open passes the enum as an index and
// this casts it back, so the order of the tabs and the enum must change together.
void TownPresentDialogLayer::OnTabChanged(int index)
{
    tabType = static_cast<PresentTabType>(index);
    Refresh();
}

void TownPresentDialogLayer::Refresh()
{
    // Emptiness goes by the tab's TotalCount, not by how many presents are loaded. An empty tab
    // hides the grid without binding it again.
    const bool isEmpty = CurrentPresentList()->TotalCount < 1;
    gridScroll->GetObject()->SetActive(!isEmpty);
    goEmptyMessage->SetActive(isEmpty);
    BulkReceiveButton()->SetInteractable(!isEmpty);
    if (isEmpty)
        totalCountText->Format(0);
    else
        RefreshScroll();
}

void TownPresentDialogLayer::RefreshScroll(bool isScrollToTop)
{
    const auto list = CurrentPresentList();
    // Only the text is capped: a total of 120000 reads 99999, while paging goes on comparing the
    // real total.
    totalCountText->Format(std::min(list->TotalCount, TextDisplayLimitOfPresentCount));
    const PresentCellType cellType = IsSelectNoDeadline() ? PresentCellType::NoDeadline : PresentCellType::HasDeadline;
    // The cell type is captured by value, so the callback can still set up cells after this method
    // has returned.
    gridScroll->Bind<PresentCell>(list->Presents, [cellType](PresentCell& cell, const Ref<PresentPresent>& present) {
        cell.Setup(present, cellType);
    });
    if (isScrollToTop)
        gridScroll->ScrollToTop();
}

void TownPresentDialogLayer::OnScrollToEndPosition()
{
    const auto list = CurrentPresentList();
    // With 20 of 45 presents loaded, the next request starts at offset 20; with all 45 loaded
    // nothing is sent and paging ends.
    const int offset = Count(list->Presents);
    if (offset < list->TotalCount)
        RequestPresentList(tabType, offset, [this] { RefreshScroll(false); });
}

void TownPresentDialogLayer::OnClickDialogButton(ButtonType type)
{
    if (type == ButtonType::Normal1) {
        Director().Push(ViewNames::TownPresentHistoryDialog);
        return;
    }
    if (type != ButtonType::Normal2)
        return;
    const auto& presents = CurrentPresentList()->Presents;
    // Bulk receive takes the first of the loaded presents and fetches no further page for it: a
    // limit of 50 with 20 loaded asks for 20. The max turns a negative setting into 0, which sends
    // nothing.
    const auto asked = Take(presents, std::max(0, ToValue(CommonSettingType::max_receive_present)));
    if (!asked.empty())
        RequestPresentReceive(Select(asked, &PresentPresent::id));
}

// Single and bulk receives both end here. The type sent is that of the current tab, so the ids
// must come from that tab's list, as they do in both callers.
void TownPresentDialogLayer::RequestPresentReceive(std::vector<int> presentIds)
{
    PresentReceiveRequest request;
    request.present_ids = std::move(presentIds);
    request.type = ToInt(tabType);
    claims.Send(std::move(request), &PresentReceiveRequest::present_ids, this,
                [this](const Ref<PresentReceiveResponse>& response) { OnPresentReceiveResponse(*response); });
}

void TownPresentDialogLayer::OnPresentReceiveResponse(const PresentReceiveResponse& response)
{
    UpdateBadge(tabType);
    if (!response.updated_items.empty()) {
        ItemDialogUtility::StartGetFlow(response.updated_items, receivedDialogTitleLocalizationKey,
                                        response.has_expired ? receivedDialogBodyWithExpiredLocalizationKey
                                                             : receivedDialogBodyLocalizationKey,
                                        response.converted_items, convertDialogTitleLocalizationKey,
                                        convertDialogBodyLocalizationKey, response.opened_sub_unit_memorias);
    } else if (!response.opened_sub_unit_memorias.empty()) {
        // A memoria alone has no item list to show: only its own view.
        ItemDialogUtility::StartGetFlow(nullptr, response.updated_items, response.converted_items,
                                        convertDialogTitleLocalizationKey, convertDialogBodyLocalizationKey,
                                        response.opened_sub_unit_memorias);
    } else {
        // With neither items nor memorias in the answer, the player is told that the presents have
        // expired.
        ShowLocalizedToast(this, receivedExpiredLocalizationKey);
    }

    const auto list = CurrentPresentList();
    const int loaded = Count(list->Presents);
    // With 12 of 30 left loaded the tab is redrawn at once; with 4 of 30 the next page is fetched
    // from offset 4 first; with 4 of 4 there is nothing to fetch.
    if (loaded >= RequestPresentListBorder || loaded >= list->TotalCount)
        Refresh();
    else
        RequestPresentList(tabType, loaded, [this] { Refresh(); });
}

void TownPresentDialogLayer::UpdateBadge(PresentTabType type)
{
    const auto entity = Entity();
    if (type == PresentTabType::HasDeadline)
        hasDeadlineBadge->SetActive(entity->HasDeadlinePresentList->TotalCount > 0);
    else if (type == PresentTabType::NoDeadline)
        noDeadlineBadge->SetActive(entity->NoDeadlinePresentList->TotalCount > 0);
    // The home badge is lit when either tab's badge is, and is read from the badges themselves, so
    // it has to follow the update above. HomeEntity may be absent.
    if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
        home->CachedOverrideBadgeForPresent(noDeadlineBadge->IsActiveSelf() || hasDeadlineBadge->IsActiveSelf());
}

} // namespace

REGISTER_COMPONENT(TownPresentDialogLayer);

} // namespace Orvel::Present
