/*
 * Fetches the lineups of one box lottery when the view opens and shows one of them at a time,
 * chosen by tab. The response handler stores the lineups, trims them to the tabs the layout has
 * and opens the current one. From then on a tab press leads through OnChangedButtonGroup to
 * UpdateLineup, which refills the pickup block, the scrolling list and the reset text. The tab
 * index, the lineup list and the per-tab widget lists share one numbering, so they have to stay
 * aligned.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/lottery/limited_gacha.h"
#include "town/lottery/box/limited_gacha_properties.h"
#include "town/lottery/box/limited_gacha_widgets.h"
#include "town/lottery/box/models/limited_gacha_detail_model.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::LimitedGacha {
namespace {

/// Every box of one lottery under its tab: its prizes, the copies left in the current one, and when it is replaced.
class TownLimitedGachaLineupDetailLayer final : public ViewLayerOf<TownLimitedGachaLineupDetailProperties> {
    void InitializeOnce() override;
    // Gives back the global menu that InitializeOnce switched off.
    void OnLayerExit() override { Broker::Publish(GlobalMenuActiveMessage{true}); }

    void RequestLimitedGachaLineup();
    void OnResponseLimitedGachaLineup(const LimitedGachaLineupResponse& response);
    void OnChangedButtonGroup(const Handle<CommonPushButton>& button);
    void UpdateLineup(const LimitedGachaLineup& lineup);
    void SetTabLabels();
    void SetPickupItem(const std::vector<Ref<LimitedGachaLotItem>>& items, bool isCurrent);
    void SetNormalItem(const std::vector<Ref<LimitedGachaLotItem>>& items, bool isCurrent);
    void OnClickCautionButton();
    void OnErrorResponse(const Row<ErrorData>& error);
    /// The lineups that the tabs can show.
    int TabCount() const;

    Handle<EngineObject> root;
    Handle<EngineObject> pickupItemRoot;
    Handle<LimitedGachaPickupInformation> pickupInformation;
    Handle<EngineObject> resetConditionTextRoot;
    Handle<UILocalizationText> resetConditionText;
    Handle<UILocalizationText> pickupItemTitleAndLeftNum;
    Handle<UILocalizationText> normalItemTitleAndLeftNum;
    Handle<EngineObject> pickupItemTitleOnlyObject;
    Handle<EngineObject> normalItemTitleOnlyObject;
    Handle<InfiniteGridScroll> scroll;
    Handle<CommonPushButton> cautionButton;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButtonGroup> lineupButtonGroup;
    // This list and the two label lists below are indexed by tab, in step with the buttons of the
    // group.
    std::vector<Handle<EngineObject>> currentLineupIcons;
    std::vector<Handle<UILocalizationText>> onLabels;
    std::vector<Handle<UILocalizationText>> offLables;
    std::string lineupTabLocalizationKey;
    std::string infinityLineupTabLocalizationKey;
    std::string limitedGachaResetConditionPickupLocalizationKey;
    std::string limitedGachaResetConditionAllLocalizationKey;
    std::string limitedGachaCautionTitleLocalizationKey;
    std::string limitedGachaCautionTextLocalizationKey;
    FIELDS(root, pickupItemRoot, pickupInformation, resetConditionTextRoot, resetConditionText,
           pickupItemTitleAndLeftNum, normalItemTitleAndLeftNum, pickupItemTitleOnlyObject, normalItemTitleOnlyObject,
           scroll, cautionButton, closeButton, lineupButtonGroup, currentLineupIcons, onLabels, offLables,
           lineupTabLocalizationKey, infinityLineupTabLocalizationKey, limitedGachaResetConditionPickupLocalizationKey,
           limitedGachaResetConditionAllLocalizationKey, limitedGachaCautionTitleLocalizationKey,
           limitedGachaCautionTextLocalizationKey)

    std::vector<Ref<LimitedGachaLineup>> lineups;
    // The prizes the scroll is bound to, replaced on each change of tab.
    std::vector<Ref<LimitedGachaLotItem>> normalItems;
    // The tab on show, or -1 until the first lineup has been shown; a button with this index is
    // ignored when selected again.
    int tabIndex = -1;
    // Read by the cell callback in SetNormalItem whenever it runs, so it must describe the lineup
    // on show.
    bool isCurrentPickup = false;
};

void TownLimitedGachaLineupDetailLayer::InitializeOnce()
{
    scroll->Initialize();
    lineupButtonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        if (button->Index != tabIndex)
            OnChangedButtonGroup(button);
    });
    Broker::Publish(GlobalMenuActiveMessage{false});
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
    cautionButton->OnClickUp().Subscribe(this, [this] { OnClickCautionButton(); });
    // Stays hidden until the response arrives, so the layout is not seen without data.
    root->SetActive(false);
    RequestLimitedGachaLineup();
}

void TownLimitedGachaLineupDetailLayer::RequestLimitedGachaLineup()
{
    LimitedGachaLineupRequest request;
    request.limited_gacha_id = GetProperties()->LimitedGachaId();
    QueueRequest(
        std::move(request), this,
        [this](const Ref<LimitedGachaLineupResponse>& response) { OnResponseLimitedGachaLineup(*response); },
        [this](const Row<ErrorData>& error) { OnErrorResponse(error); });
}

int TownLimitedGachaLineupDetailLayer::TabCount() const
{
    // A tab needs a lineup, a button, both labels and an icon, so the shortest list decides: 6
    // lineups with 5 buttons, 5 labels of each kind and 4 icons make 4 tabs.
    return std::min({Count(lineups), Count(lineupButtonGroup->Buttons()), Count(onLabels), Count(offLables),
                     Count(currentLineupIcons)});
}

void TownLimitedGachaLineupDetailLayer::OnResponseLimitedGachaLineup(const LimitedGachaLineupResponse& response)
{
    root->SetActive(true);
    // Must be stored before TabCount() is called, because the lineups are one of the lists it
    // measures.
    lineups = response.lineups;
    if (lineups.empty())
        return;
    if (TabCount() < Count(lineups)) {
        // The layout has so many tabs; the later boxes are not shown.
        LogError("The box lottery {} lists {} lineups for {} tabs", GetProperties()->LimitedGachaId(), Count(lineups),
                 TabCount());
        lineups.resize(static_cast<size_t>(TabCount()));
    }
    // Opens on the first lineup that is current or infinite. When none is, the last one that has a
    // tab is used.
    int first = FindIndex(lineups, [](const auto& lineup) { return lineup->is_current || lineup->is_infinity; });
    if (first < 0)
        first = Count(lineups) - 1;
    lineupButtonGroup->SelectedIndex(first);
    const auto& buttons = lineupButtonGroup->Buttons();
    // Hides the buttons without a lineup: with 5 buttons and 3 lineups, buttons 3 and 4 go dark.
    // The icon is lit on the opening tab alone and does not move when the player changes tabs.
    for (int index = 0; index < Count(buttons); ++index) {
        buttons[static_cast<size_t>(index)]->SetActive(index < Count(lineups));
        if (index < Count(currentLineupIcons))
            currentLineupIcons[static_cast<size_t>(index)]->SetActive(index == first);
    }
    SetTabLabels();
    UpdateLineup(*lineups[static_cast<size_t>(first)]);
    tabIndex = first;
}

void TownLimitedGachaLineupDetailLayer::SetTabLabels()
{
    // The indexes fit both label lists because the response handler has trimmed the lineups to
    // TabCount().
    for (int index = 0; index < Count(lineups); ++index) {
        const LimitedGachaLineup& lineup = *lineups[static_cast<size_t>(index)];
        const std::string label = LocalizationText::Format(
            lineup.is_infinity ? infinityLineupTabLocalizationKey : lineupTabLocalizationKey, lineup.count);
        onLabels[static_cast<size_t>(index)]->SetDirectText(label);
        offLables[static_cast<size_t>(index)]->SetDirectText(label);
    }
}

void TownLimitedGachaLineupDetailLayer::OnChangedButtonGroup(const Handle<CommonPushButton>& button)
{
    // The index comes from the button, so it is checked before it is used on the lineups.
    if (button->Index < 0 || button->Index >= Count(lineups))
        return;
    UpdateLineup(*lineups[static_cast<size_t>(button->Index)]);
    tabIndex = button->Index;
}

void TownLimitedGachaLineupDetailLayer::UpdateLineup(const LimitedGachaLineup& lineup)
{
    // Set before SetNormalItem binds the cells, since their callback reads it; later, the cells
    // would be set up with the previous tab's state.
    isCurrentPickup = lineup.is_current;
    SetPickupItem(lineup.pickup_items, lineup.is_current);
    SetNormalItem(lineup.normal_items, lineup.is_current);
    // The last lineup has no successor, so it gets no reset text unless it is infinite. With
    // counts 1, 2 and 3, the first two show the text, and the third does so only as an infinite
    // box.
    const bool isReplaced = lineup.count != lineups.back()->count || lineup.is_infinity;
    resetConditionTextRoot->SetActive(isReplaced);
    // A box without pickups is replaced under the condition for all prizes, one with pickups under
    // the condition for the pickups.
    if (isReplaced)
        resetConditionText->SetLocalizationKey(lineup.pickup_items.empty()
                                                   ? limitedGachaResetConditionAllLocalizationKey
                                                   : limitedGachaResetConditionPickupLocalizationKey);
}

namespace {

// Adds up the copies left and the copies of a full box over all prizes. Prizes with 2 of 5 and 1
// of 3 left give {3, 8}; an empty list gives {0, 0}.
std::pair<int, int> LeftAndAppear(const std::vector<Ref<LimitedGachaLotItem>>& items)
{
    int left = 0;
    int appear = 0;
    for (const Ref<LimitedGachaLotItem>& item : items) {
        left += item->left_count;
        appear += item->appear_count;
    }
    return {left, appear};
}

} // namespace

void TownLimitedGachaLineupDetailLayer::SetPickupItem(const std::vector<Ref<LimitedGachaLotItem>>& items,
                                                      bool isCurrent)
{
    // Without pickups the whole block is hidden and the rest of its widgets keep their old
    // content.
    pickupItemRoot->SetActive(!items.empty());
    if (items.empty())
        return;
    const auto [left, appear] = LeftAndAppear(items);
    // Copies left are shown for the current box alone; the others get the plain title.
    pickupItemTitleAndLeftNum->SetActive(isCurrent);
    pickupItemTitleOnlyObject->SetActive(!isCurrent);
    if (isCurrent)
        pickupItemTitleAndLeftNum->Format(left, appear);
    // The pickup widget takes a shared list of models, so the raw items are converted first.
    const auto pickups = New<std::vector<Ref<PickupModel>>>(
        Select(items, [](const Ref<LimitedGachaLotItem>& item) { return New<PickupModel>(*item); }));
    pickupInformation->Setup(pickups, !isCurrent);
}

void TownLimitedGachaLineupDetailLayer::SetNormalItem(const std::vector<Ref<LimitedGachaLotItem>>& items,
                                                      bool isCurrent)
{
    // An empty list does not end the method early, unlike in SetPickupItem: the scroll still has
    // to be cleared of the previous tab's prizes.
    const auto [left, appear] = LeftAndAppear(items);
    normalItemTitleAndLeftNum->SetActive(isCurrent);
    normalItemTitleOnlyObject->SetActive(!isCurrent);
    if (isCurrent)
        normalItemTitleAndLeftNum->Format(left, appear);
    normalItems = items;
    scroll->Clear();
    scroll->Bind<LimitedGachaLineupItemCell>(
        normalItems, [this](LimitedGachaLineupItemCell& cell, const Ref<LimitedGachaLotItem>& item) {
            cell.Setup(*item, !isCurrentPickup);
        });
    // Otherwise the new tab could open at the position the previous one was scrolled to.
    scroll->ScrollToTop();
}

void TownLimitedGachaLineupDetailLayer::OnClickCautionButton()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get(limitedGachaCautionTitleLocalizationKey));
    box->SetMessage(LocalizationText::Get(limitedGachaCautionTextLocalizationKey));
    box->SetMessageAlignment(TextAnchor::MiddleLeft);
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_close"));
    Director().Push(ViewNames::CommonDialog, box);
}

void TownLimitedGachaLineupDetailLayer::OnErrorResponse(const Row<ErrorData>& error)
{
    // Only the end of the lottery's term closes this view. A null row or another error does
    // nothing here.
    if (!error || error->NameType != ErrorNameType::OrvelLimitedGachaOutOfTermError)
        return;
    // The error travels in the pop result, so whoever receives that result can react to it.
    const auto result = New<PopTownLimitedGachaLineupDetailProperties>();
    result->SetErrorData(error);
    PopOwnView(result);
}

REGISTER_COMPONENT(TownLimitedGachaLineupDetailLayer);

} // namespace
} // namespace Orvel::LimitedGacha
