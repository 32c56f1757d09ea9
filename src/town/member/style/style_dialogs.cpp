/*
 * Runs three dialogs around member styles: confirming an exchange, reporting the new style with an
 * offer to wear it, and choosing the filter of the style lists. Each one fills its widgets,
 * subscribes to its buttons and then opens. The answer travels in a popProperties object that is
 * marked before the dialog closes and handed back by the OnClosed handler, so closing without the
 * confirming button returns it unmarked. The filter dialog also edits stored filter data, which it
 * either commits and saves or rolls back.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/member_style_thumbnail.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/style.h"
#include "messages/wallet_messages.h"
#include "town/member/style/style_lists.h"
#include "town/member/style/style_properties.h"
#include "town/member/style/style_select_rules.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using StyleSelect::BonusPercentText;

/// The item that a costume is exchanged for: its own part exchange's, else its theme's.
std::pair<ItemType, int> ExchangeItemOf(const CostumeData& costume, const CostumeThemeData& theme)
{
    // Only the item is chosen here. The quantity is the costume's own in both cases and is read by
    // the caller.
    if (const auto part = Table<CostumePartExchangeData>().FirstWhere(&CostumePartExchangeData::CostumeId, costume.Id))
        return {part->ItemType, part->ItemId};
    return {theme.ExchangeItemType, theme.ExchangeItemId};
}

void ShowWallet(ItemType type, int id)
{
    // Shows the wallet bar with the single item that the price is in, so the player can compare it
    // with what she holds.
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {WalletItem{type, id}},
                                    .IsEnabledBgImage = false,
                                    .IsInteractableChargeButton = true});
}

/// Asks whether a costume or a hair style is to be exchanged for its price.
class TownMemberStylePurchaseConfirmDialogLayer final : public ViewLayerOf<StylePurchaseConfirmProperties> {
    void OnLayerAppearOnce() override;
    void SetupCostume(int costumeId);
    void SetupHair(int hairId);
    void ShowPrice(ItemType type, int id, int quantity);
    void OnClickPurchase();

    Handle<CommonUniqueDialog> dialog;
    Handle<MemberStyleThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> categoryText;
    Handle<UITextureLoader> priceIcon;
    Handle<UILocalizationText> priceText;
    Handle<Text> bonusText;
    std::string costumeCategoryLocalization;
    std::string hairCategoryLocalization;
    Handle<EngineObject> bonus;
    FIELDS(dialog, thumbnail, nameText, descriptionText, categoryText, priceIcon, priceText, bonusText,
           costumeCategoryLocalization, hairCategoryLocalization, bonus)

    Ref<PopStylePurchaseConfirmProperties> popProperties = New<PopStylePurchaseConfirmProperties>();
};

void TownMemberStylePurchaseConfirmDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    if (arguments->IsCostume())
        SetupCostume(arguments->MasterId());
    else
        SetupHair(arguments->MasterId());
    // Only Normal1 is handled. Any other button leaves the result unmarked.
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            OnClickPurchase();
    });
    // The result is sent from OnClosed and not from the click, so one path serves both the
    // purchase and a plain close.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    dialog->Open();
}

void TownMemberStylePurchaseConfirmDialogLayer::SetupCostume(int costumeId)
{
    const auto costume = Table<CostumeData>().FirstOrDefaultWithErrorLog(costumeId);
    // A missing costume makes the theme null as well, so the one test below covers both lookups.
    const auto theme = costume ? Table<CostumeThemeData>().FirstOrDefaultWithErrorLog(costume->ThemeId) : nullptr;
    if (!theme)
        return;
    thumbnail->SetupTheme(*theme);
    nameText->SetText(costume->Name);
    descriptionText->SetText(costume->Description);
    const auto [type, id] = ExchangeItemOf(*costume, *theme);
    ShowPrice(type, id, costume->ExchangeItemQuantity);
    const Rows<RaidCostumeBonusGroupData> groups = theme->GetOpenRaidBonusGroups();
    // The bonus block is visible only if the theme has at least one open raid bonus group.
    bonus->SetActive(!groups.empty());
    std::string lines;
    // The line break goes in before each line except the first. Two groups give two lines with no
    // empty one at the end, and no group gives an empty text.
    for (const auto& group : groups) {
        if (!lines.empty())
            lines += '\n';
        lines += LocalizationText::Format("TownMemberStylePurchaseConfirmDialogLayer-EffectMessage",
                                          group->GetRaidName(), BonusPercentText(group->BonusRate));
    }
    bonusText->SetText(lines);
    categoryText->SetLocalizationKey(costumeCategoryLocalization);
}

void TownMemberStylePurchaseConfirmDialogLayer::SetupHair(int hairId)
{
    const auto hair = Table<HairData>().FirstOrDefaultWithErrorLog(hairId);
    if (!hair)
        return;
    // A hair style has no theme, so the thumbnail takes no data. Its exchange item comes from its
    // own row.
    thumbnail->SetupHair();
    nameText->SetText(hair->Name);
    descriptionText->SetText(hair->Description);
    ShowPrice(hair->ExchangeItemType, hair->ExchangeItemId, hair->ExchangeItemQuantity);
    // Only the costume path builds raid bonus lines, so for hair both the text and its block are
    // switched off.
    bonusText->SetActive(false);
    bonus->SetActive(false);
    categoryText->SetLocalizationKey(hairCategoryLocalization);
}

void TownMemberStylePurchaseConfirmDialogLayer::ShowPrice(ItemType type, int id, int quantity)
{
    // The icon and the wallet bar take the same type and id, which keeps the price and the balance
    // shown on one item.
    priceIcon->LoadAssetBundle(MiniThumbnailPath(type, id));
    priceText->Format(quantity);
    ShowWallet(type, id);
}

void TownMemberStylePurchaseConfirmDialogLayer::OnClickPurchase()
{
    // Must come before Close, since the OnClosed handler hands popProperties back.
    popProperties->SetIsSelectPurchase(true);
    dialog->Close();
}

/// Tells that the style is the member's now, and offers to put it on.
class TownMemberStylePurchasedDialogLayer final : public ViewLayerOf<StylePurchasedProperties> {
    void OnLayerAppearOnce() override;
    void OnClickSet();

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> messageText;
    Handle<UILocalizationText> thumbnailText;
    Handle<UILocalizationText> confirmText;
    Handle<MemberStyleThumbnail> thumbnail;
    std::string costumeMessageLocalization;
    std::string costumeThumbnailLocalization;
    std::string costumeConfirmLocalization;
    std::string hairMessageLocalization;
    std::string hairThumbnailLocalization;
    std::string hairConfirmLocalization;
    FIELDS(dialog, messageText, thumbnailText, confirmText, thumbnail, costumeMessageLocalization,
           costumeThumbnailLocalization, costumeConfirmLocalization, hairMessageLocalization, hairThumbnailLocalization,
           hairConfirmLocalization)

    Ref<PopStylePurchasedProperties> popProperties = New<PopStylePurchasedProperties>();
};

void TownMemberStylePurchasedDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    if (arguments->IsCostume()) {
        const auto costume = Table<CostumeData>().FirstOrDefaultWithErrorLog(arguments->MasterId());
        const auto theme = costume ? Table<CostumeThemeData>().FirstOrDefaultWithErrorLog(costume->ThemeId) : nullptr;
        if (theme) {
            thumbnail->SetupTheme(*theme);
            messageText->SetLocalizationKey(costumeMessageLocalization);
            thumbnailText->SetLocalizationKey(costumeThumbnailLocalization);
            // The costume text is given two values, the theme name and then the costume name,
            // while the hair text gets one. The localised strings have to match that count and
            // order.
            thumbnailText->Format(theme->Name, costume->Name);
            confirmText->SetLocalizationKey(costumeConfirmLocalization);
        }
    } else if (const auto hair = Table<HairData>().FirstOrDefaultWithErrorLog(arguments->MasterId())) {
        thumbnail->SetupHair();
        messageText->SetLocalizationKey(hairMessageLocalization);
        thumbnailText->SetLocalizationKey(hairThumbnailLocalization);
        thumbnailText->Format(hair->Name);
        confirmText->SetLocalizationKey(hairConfirmLocalization);
    }
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        // OnClickSet decides whether the dialog closes; the click itself does not mark the result.
        if (type == ButtonType::Normal1)
            OnClickSet();
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    dialog->Open();
    // The button is coloured only if the member has both the costume and the hair. OnClickSet
    // tests the same two conditions for itself and does not depend on the colour.
    if (const auto set = dialog->GetCommonDialogButton(ButtonType::Normal1))
        set->GetButton()->SetColor(arguments->IsPossessionCostume() && arguments->IsPossessionHair());
}

void TownMemberStylePurchasedDialogLayer::OnClickSet()
{
    const auto arguments = GetProperties();
    // The costume is tested first, so if both are missing only the costume toast appears. Either
    // toast leaves the dialog open and the result unmarked.
    if (!arguments->IsPossessionCostume())
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-CostumeNotPossessed");
    if (!arguments->IsPossessionHair())
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-HairNotPossessed");
    popProperties->SetIsSelectSet(true);
    dialog->Close();
}

/// Picks the one filter of the style select's costume lists, and keeps it for next time.
class TownMemberStyleSelectFilterDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override;
    void InitializeFilter();
    void OnClickSelect(const Handle<CommonPushButton>& button);
    void OnClickApply();
    void OnClickCancel();
    void ChangeFilter(bool isChanged);

    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<CommonUniqueDialog> dialog;
    FIELDS(buttonGroup, dialog)

    Ref<FilterData> filterData;
    // Stays null if the dialog has no Normal1 button, which is why ChangeFilter tests it.
    Handle<CommonPushButton> pushFilterButton;
    bool isChangedFilter = false;
    // The choice at opening. Changes are measured against it, while selectIndex follows the latest
    // pick.
    int startIndex = 0;
    int selectIndex = 0;
    Ref<PopTownMemberStyleSelectFilterDialogProperties> popProperties =
        New<PopTownMemberStyleSelectFilterDialogProperties>();
};

void TownMemberStyleSelectFilterDialogLayer::OnLayerAppearOnce()
{
    // Comes first because the handlers below need filterData and startIndex. It also selects the
    // stored button before the subscription is made.
    InitializeFilter();
    buttonGroup->OnUpdateSelectButton().Subscribe(this,
                                                  [this](Handle<CommonPushButton> button) { OnClickSelect(button); });
    // With automatic closing off, the back button reaches OnClickCancel, which rolls the filter
    // data back and then closes the dialog itself.
    dialog->IsClickBackButtonAutoClose = false;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        // Applying is ignored while the selection equals the one at opening, so an unchanged
        // filter is neither saved nor reported as changed.
        if (type == ButtonType::Normal1 && isChangedFilter)
            OnClickApply();
        else if (type == ButtonType::Back)
            OnClickCancel();
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(popProperties); });
    if (const auto apply = dialog->GetCommonDialogButton(ButtonType::Normal1))
        pushFilterButton = apply->GetButton();
    // Called after the button has been fetched, so that it starts in the unchanged colour.
    ChangeFilter(false);
    dialog->Open();
}

void TownMemberStyleSelectFilterDialogLayer::InitializeFilter()
{
    filterData =
        ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(std::string(StyleSelect::FilterViewName));
    const auto& buttons = buttonGroup->Buttons();
    const std::vector<int> indexes = Select(buttons, [](const auto& button) { return button->Index; });
    // An empty list gets one entry with category 0. The front() calls below and in OnClickApply
    // need at least one.
    if (filterData->Infos().empty())
        filterData->Infos().push_back(New<FilterInfo>(0, std::nullopt));
    const Ref<FilterInfo> info = filterData->Infos().front();
    info->SetEnableFilters(indexes);
    // A stored choice that no button stands for (from a build with more filters) falls back to the first.
    const int stored = info->CategoryIndex();
    // With four buttons a stored 2 is kept, while a stored 6 or -1 is not known and position 0 is
    // selected.
    const bool isKnown = stored >= 0 && stored < static_cast<int>(buttons.size());
    buttonGroup->SelectedIndex(isKnown ? stored : 0);
    // Both indexes start out equal, so nothing counts as changed until another button is picked.
    // Without any buttons they are 0.
    startIndex = selectIndex = isKnown ? stored : buttons.empty() ? 0 : buttons.front()->Index;
    // Opens an edit on each entry. OnClickApply ends it with EndWork and OnClickCancel with
    // CancelWork, so each way out must go through one of them.
    for (const auto& each : filterData->Infos())
        each->BeginWork();
}

void TownMemberStyleSelectFilterDialogLayer::OnClickSelect(const Handle<CommonPushButton>& button)
{
    // Compared with the choice at opening and not with the last pick. Starting at 1, picking 3
    // counts as a change, and going back to 1 takes it away again.
    ChangeFilter(button->Index != startIndex);
    selectIndex = button->Index;
}

void TownMemberStyleSelectFilterDialogLayer::ChangeFilter(bool isChanged)
{
    isChangedFilter = isChanged;
    if (pushFilterButton)
        pushFilterButton->SetColor(isChanged);
}

void TownMemberStyleSelectFilterDialogLayer::OnClickApply()
{
    // The new choice is written first, then the edits are ended, and only then is the data saved.
    // Saving earlier would store it in the middle of an edit.
    filterData->Infos().front()->SetCategoryIndex(selectIndex);
    for (const auto& info : filterData->Infos())
        info->EndWork();
    ComponentLocator::Get<SortFilterDataManager>()->SaveFilterData(filterData);
    // Tells the opener that the filter differs now; it has to be set before Close hands the result
    // back.
    popProperties->SetIsChanged(true);
    dialog->Close();
}

void TownMemberStyleSelectFilterDialogLayer::OnClickCancel()
{
    // The rollback covers every entry that InitializeFilter began. The result stays unmarked, so
    // the opener learns of no change.
    for (const auto& info : filterData->Infos())
        info->CancelWork();
    dialog->Close();
}

} // namespace

// All three classes live in the unnamed namespace and cannot be named from another source file, so
// they are registered here.
REGISTER_COMPONENT(TownMemberStylePurchaseConfirmDialogLayer);
REGISTER_COMPONENT(TownMemberStylePurchasedDialogLayer);
REGISTER_COMPONENT(TownMemberStyleSelectFilterDialogLayer);

} // namespace Orvel
