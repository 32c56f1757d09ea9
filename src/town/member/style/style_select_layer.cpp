/*
 * Runs the screen on which one member tries on costumes and hair. Setup finds the member, builds
 * theme and hair models, and keeps two theme vectors: the full one and the filtered one on
 * display. A tap moves the IsSelect flag to another model, and the Update methods then derive
 * buttons, wallet bar, bonus panel and 3D preview from the current selection. The selection stays
 * null while the worn style is not among the models, which those methods allow for. New badges are
 * reported when a theme is left or the screen closes, and zooming runs as a routine guarded by
 * flags.
 */
#include "town/member/style/style_select_layer.h"
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/items/item_dialog_properties.h"
#include "common/menu/menu_constants.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/events/costume_bonus.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/units/style.h"
#include "messages/back_button_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/player/appearance.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "sound/se_playback.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/member/badges/style_badge_manager.h"
#include "town/member/detail/avatar_3d_viewer.h"
#include "town/member/style/style_lists.h"
#include "town/member/style/style_properties.h"
#include "town/member/style/style_select_rules.h"
#include "town/member/style_select_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/marquee_text.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::StyleSelect {

void TownMemberStyleSelectLayer::InitializeOnce()
{
    renderingUnitImage->KeepStateOnDisable = true;
    costumeAlert->SetActive(false);
    costumeThemeAlert->SetActive(false);
    // The result is dropped; the call is made for its side effect of saving a default entry when
    // no filter is stored yet.
    StoredFilter();
    // Subscribed ahead of the member lookup, so the back key can still close the screen when that
    // lookup fails. The handler acts only while this view is on top, which leaves the key to
    // whatever has been pushed above it.
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy() && GetView() == Director().TopView())
            OnBackKey();
    });
    // Taken before UpdatePurchaseButton can tint the price, because that method goes back to this
    // colour once the item is affordable.
    defaultPriceTextColor = priceText->Graphic()->GetColor();
    // Without a member unitCharacter is null, and the models, the set button and the preview all
    // read it, so setup ends here.
    if (!FindMember())
        return;
    BuildModels();

    tabButtonGroup->OnUpdateSelectButton().Subscribe(this,
                                                     [this](Handle<CommonPushButton> button) { OnTabChanged(button); });
    closeButton->OnClickUp().Subscribe(this, [this] { Close(); });
    setButton->OnClickUp().Subscribe(this, [this] { OnClickSet(); });
    costumeListBackButton->OnClickUp().Subscribe(this, [this] { BackToThemes(); });
    purchaseButton->OnClickUp().Subscribe(this, [this] { OnClickPurchase(); });
    zoomInButton->OnClickUp().Subscribe(this, [this] { ChangeZoom(true); });
    // Rotation and zoom are reset first, while the viewer still holds the image; PlayZoom clears
    // the viewer and sets it up again later.
    zoomOutButton->OnClickUp().Subscribe(this, [this] {
        ResetViewer();
        ChangeZoom(false);
    });
    // The index counts the rows that the list itself holds, so it is resolved through the list's
    // own models. With a filter on, the same index in themeModels could be another theme.
    costumeThemeList->OnCellTapped().Subscribe(
        this, [this](int index) { OnThemeClicked(At(costumeThemeList->Models(), index)); });
    costumeList->OnCellTapped().Subscribe(this,
                                          [this](int index) { OnCostumeClicked(At(costumeList->Models(), index)); });
    hairList->OnCellTapped().Subscribe(this, [this](int index) { OnHairClicked(At(hairList->Models(), index)); });
    exchangeItemButton->OnClickUp().Subscribe(this, [] {
        const auto arguments = New<CommonExchangeItemsProperties>();
        arguments->CategoryType = MedalCategoryType::style_exchange_ticket;
        Director().Push(ViewNames::CommonExchangeItems, arguments);
    });
    filterButton->OnClickUp().Subscribe(this, [this] {
        Director()
            .Push(ViewNames::TownMemberStyleSelectFilterDialog)
            .OnResult(this, [this](const PopTownMemberStyleSelectFilterDialogProperties& answer) {
                // A tap flips the button's look; a dialog left without a new filter leaves the lists as they were.
                if (!answer.IsChanged())
                    return ShowFilter();
                costumeThemeList->Clear();
                costumeList->Clear();
                // This replaces filteredThemeModels, so the theme list needs a new Setup
                // afterwards, and the count text, which sums over the same vector, has to be
                // refreshed too.
                Refilter();
                costumeThemeList->Setup(filteredThemeModels);
                costumeThemeList->PlayInAnimation(true);
                costumeList->PlayOutAnimation(true);
                UpdateCountText();
            });
    });

    costumeThemeList->PlayInAnimation(true);
    costumeList->PlayOutAnimation(true);

    // Dragging starts out disabled. OnUpdate switches it back on when it sees loading and the
    // bust-up movement come to an end.
    viewer->IsDragDisable = true;
    zoomUpItemButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-14");
    zoomOutItemButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-16");
    SetDefaultViewerMode();

    // These read the selection left by BuildModels, so they have to come after it.
    UpdateSetButton();
    UpdatePreview();
    UpdateBonusPanel();
}

// A main unit is looked up by the produce deck number, any other by the UnitId in the properties.
// Both lookups may find nothing; unitCharacter then stays null and the caller gets false.
bool TownMemberStyleSelectLayer::FindMember()
{
    const auto arguments = GetProperties();
    const auto units = EntityRepository::Get<PlayerUnitEntity>();
    if (arguments->IsMainUnit()) {
        if (const auto unit = units->GetMainUnitOrNull(DeckConstants::ProduceDeckNumber))
            unitCharacter = unit->character;
    } else if (const auto unit = units->GetSubUnitOrNull(arguments->UnitId())) {
        unitCharacter = unit->character;
    }
    if (!unitCharacter) {
        LogError("No member with UnitId[{0}]", arguments->UnitId());
        return false;
    }
    characterId = unitCharacter->character_id;
    return true;
}

void TownMemberStyleSelectLayer::BuildModels()
{
    // The worn costume id goes in so that its model comes back already flagged with IsSelect,
    // which the loop below picks up.
    themeModels = BuildThemeModels(characterId, unitCharacter->costume_id, WardrobeOf(characterId));
    // If the worn costume is listed under two themes, both models carry the flag and the later one
    // in theme order becomes the selection.
    for (const auto& theme : themeModels)
        for (const auto& costume : theme->CostumeModels)
            if (costume->IsSelect)
                selectCostumeModel = costume;
    // FillCostumeTexts dereferences the selection without a test, so a null one must be kept out
    // here.
    if (selectCostumeModel)
        FillCostumeTexts();
    Refilter();
    if (!selectCostumeModel)
        LogError("CostumeId[{1}] of UnitId[{0}] is not valid", GetProperties()->UnitId(), unitCharacter->costume_id);

    hairModels = BuildHairModels(characterId, unitCharacter->hair_id);
    // Stays null when the worn hair is not among the models. That is logged but setup goes on, and
    // the preview falls back to the worn id.
    selectHairModel = FirstOrDefault(hairModels, [](const auto& hair) { return hair->IsSelect; });
    if (!selectHairModel)
        LogError("HairId[{1}] of UnitId[{0}] is not valid", GetProperties()->UnitId(), unitCharacter->hair_id);
}

void TownMemberStyleSelectLayer::Refilter()
{
    // The filter is read from the store again on each call, so a choice saved there takes effect
    // without being passed in. The filtered vector shares its theme objects with themeModels, so
    // flags changed through one are seen through the other.
    const FilteredThemes filtered = ApplyFilter(themeModels, *StoredFilter());
    filteredThemeModels = filtered.themes;
    shownFilterType = filtered.type;
    ShowFilter();
    costumeThemeAlert->SetActive(filteredThemeModels.empty());
}

// Also called when the filter dialog is left without a change, to put the button back to the state
// that matches shownFilterType.
void TownMemberStyleSelectLayer::ShowFilter()
{
    filterButton->SetStateOn(shownFilterType != StyleSelectFilterType::All, true);
    filterText->SetText(StyleSelectFilterTypeExtension::ToName(shownFilterType));
}

void TownMemberStyleSelectLayer::OnTabChanged(const Handle<CommonPushButton>& button)
{
    // Any button other than costumeTabButton counts as the hair tab, so a third tab would need its
    // own case here.
    selectTabType = button == costumeTabButton ? TabType::Costume : TabType::Hair;
    const bool isHair = selectTabType == TabType::Hair;
    hairList->SetActive(isHair);
    costumeThemeList->SetActive(!isHair);
    costumeList->SetActive(!isHair);
    filterRoot->SetActive(!isHair);
    if (isHair) {
        // Stays set after a return to the costume tab, so Close still knows that the hair list was
        // shown and clears its new marks.
        isShowHair = true;
        hairList->Setup(hairModels);
        renderingUnitImage->ShowBustupShot();
    } else {
        costumeThemeList->Setup(filteredThemeModels);
        renderingUnitImage->HideBustupShot();
    }
    // Both updates go through PurchaseModel, which depends on selectTabType, so they must follow
    // its change.
    UpdatePurchaseButton();
    UpdateWalletBar();
    UpdateCountText();
}

void TownMemberStyleSelectLayer::OnThemeClicked(const Ref<CostumeThemeModel>& theme)
{
    isShowTheme = false;
    // Kept after the tap because MarkThemeSeen later uses it to find the theme whose costumes were
    // on view.
    selectCostumeThemeId = theme->Theme->Id;
    costumeList->In();
    costumeThemeList->Out();
    costumeList->Setup(theme);
    // The alert depends on the filtered costumes of this theme, not on all of them.
    costumeAlert->SetActive(theme->FilteredCostumeModels.empty());
    // The theme is passed on because the selected costume may belong to another theme and be
    // exchanged for a different item.
    UpdateWalletBar(theme.Get());
}

void TownMemberStyleSelectLayer::OnCostumeClicked(const Ref<CostumeModel>& costume)
{
    // The old flag is cleared before the new one is set. In the reverse order, a tap on the
    // costume already selected would leave it unselected.
    if (selectCostumeModel)
        selectCostumeModel->IsSelect = false;
    selectCostumeModel = costume;
    costume->IsSelect = true;
    // Both lists are refreshed since the selection may have moved from one theme to another.
    costumeThemeList->Refresh();
    costumeList->Refresh();
    UpdatePurchaseButton();
    UpdateSetButton();
    UpdateWalletBar();
    UpdatePreview();
    UpdateBonusPanel();
    FillCostumeTexts();
}

void TownMemberStyleSelectLayer::OnHairClicked(const Ref<HairModel>& hair)
{
    // As with costumes, clearing comes first so that tapping the selected hair again keeps it
    // selected.
    if (selectHairModel)
        selectHairModel->IsSelect = false;
    selectHairModel = hair;
    hair->IsSelect = true;
    hairList->Refresh();
    UpdatePurchaseButton();
    UpdateSetButton();
    UpdateWalletBar();
    UpdatePreview();
}

// Needs a selected costume; both callers make sure of one before calling.
void TownMemberStyleSelectLayer::FillCostumeTexts()
{
    const auto& theme = *selectCostumeModel->Theme;
    const auto& costume = *selectCostumeModel->Costume;
    costumeThemeNameText->SetText(theme.Name);
    costumeNameText->SetText(costume.Name);
    costumeListTitleText->Format(theme.Name, costume.Name);
    costumeListDescriptionText->SetText(costume.Description);
}

// The raw pointer is owned by the selection's Ref, so it is good for use at once but not for
// keeping across another tap. It is null when the current tab has no selection.
IStylePurchaseModel* TownMemberStyleSelectLayer::PurchaseModel() const
{
    if (selectTabType == TabType::Costume)
        return selectCostumeModel.Get();
    return selectHairModel.Get();
}

void TownMemberStyleSelectLayer::UpdatePurchaseButton()
{
    // Until the player picks, a member whose worn style is not offered has nothing to exchange.
    const IStylePurchaseModel* model = PurchaseModel();
    // Held styles and those marked as not exchangeable hide the button. One that merely costs too
    // much keeps it, with the price in shortageColor.
    const bool isVisible = model && !model->IsPossession() && !model->IsNoExchange();
    purchaseButton->SetActive(isVisible);
    if (!isVisible)
        return;
    purchaseButton->SetColor(model->CanPurchase());
    priceIcon->LoadAssetBundle(MiniThumbnailPath(model->ExchangeItemType(), model->ExchangeItemId()), false, true);
    priceText->Set(model->ExchangeItemQuantity());
    priceText->SetColor(model->CanPurchase() ? defaultPriceTextColor : shortageColor);
    priceItemNameText->Set(ToName(model->ExchangeItemType(), model->ExchangeItemId()).value_or(""));
    priceItemNameText->Play();
}

void TownMemberStyleSelectLayer::UpdateSetButton()
{
    // Both halves must be held, since costume and hair are worn together. Testing them for null
    // here is also what lets the next expression dereference them.
    const bool isHeld =
        selectCostumeModel && selectHairModel && selectCostumeModel->IsPossession() && selectHairModel->IsPossession();
    // One changed half is enough. With costume 10 and hair 3 worn, choosing costume 10 and hair 4
    // gives true if both are held; choosing 10 and 3 again gives false.
    const bool isDifferent = isHeld && (selectCostumeModel->Costume->Id != unitCharacter->costume_id ||
                                        selectHairModel->Hair->Id != unitCharacter->hair_id);
    setButton->SetColor(isDifferent);
}

// The bar shows the currency that matters at the moment. A theme just opened with a single price
// decides it by itself; otherwise the selected style on the current tab does, and the bar is
// hidden when neither has an item to show.
void TownMemberStyleSelectLayer::UpdateWalletBar(const CostumeThemeModel* theme)
{
    if (theme && !theme->Theme->IsNoExchange) {
        if (!theme->IsPartExchange())
            return ShowWalletBar(theme->Theme->ExchangeItemType, theme->Theme->ExchangeItemId);
        // In a partly exchangeable theme the item depends on the costume. While the selection lies
        // in another theme, its item would mislead here, so the bar is hidden.
        if (selectTabType == TabType::Costume &&
            (!selectCostumeModel || selectCostumeModel->Theme->Id != theme->Theme->Id))
            return HideWalletBar();
    }
    // On the costume tab a non-null model is selectCostumeModel itself, so the later dereferences
    // are covered by this test. A held costume hides the bar only if it has a PartExchange; other
    // held costumes keep it.
    const IStylePurchaseModel* model = PurchaseModel();
    if (model && !model->IsNoExchange() &&
        (selectTabType == TabType::Hair || !selectCostumeModel->PartExchange || !selectCostumeModel->IsPossession()))
        return ShowWalletBar(model->ExchangeItemType(), model->ExchangeItemId());
    HideWalletBar();
}

void TownMemberStyleSelectLayer::ShowWalletBar(ItemType type, int id)
{
    Broker::Publish(ActiveWalletBar{.IsActive = true,
                                    .WalletItems = {WalletItem{type, id}},
                                    .IsEnabledBgImage = false,
                                    .IsInteractableChargeButton = true});
}

void TownMemberStyleSelectLayer::HideWalletBar()
{
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true, .IsInteractableChargeButton = true});
}

// Costumes are counted over whole themes that pass the filter, including costumes in them that do
// not match it. Two such themes with 3 and 4 costumes, of which 1 and 2 are held, give 3 of 7.
// Hair ignores the filter.
void TownMemberStyleSelectLayer::UpdateCountText()
{
    int held = 0;
    int total = 0;
    const auto count = [&](const auto& model) {
        ++total;
        held += model->IsPossession() ? 1 : 0;
    };
    if (selectTabType == TabType::Hair) {
        std::ranges::for_each(hairModels, count);
    } else {
        for (const auto& theme : filteredThemeModels)
            std::ranges::for_each(theme->CostumeModels, count);
    }
    possessionText->Format(held, total);
}

void TownMemberStyleSelectLayer::UpdateBonusPanel()
{
    const Rows<RaidCostumeBonusGroupData> groups =
        selectCostumeModel ? selectCostumeModel->BonusGroups : Rows<RaidCostumeBonusGroupData>{};
    goStyleBonus->SetActive(!groups.empty());
    if (groups.empty())
        return;
    const auto& panel = goStyleBonus;
    // Only the height depends on the number of groups; the width is written back unchanged.
    panel->SetSizeDelta({panel->SizeDelta().x, groups.size() == 1 ? bonusEffectHeightSingle : bonusEffectHeightMulti});
    // The template is active while it is copied and hidden again at the end, so that it does not
    // show up as an extra cell.
    bonusCellTemplate->SetActive(true);
    // Cells are reused between costumes. Going from three groups to one switches all three off and
    // then the first back on; going from one to three creates two more.
    for (const auto& cell : bonusCells)
        cell->SetActive(false);
    for (size_t index = 0; index < groups.size(); ++index) {
        if (index >= bonusCells.size())
            bonusCells.push_back(Instantiate(bonusCellTemplate, bonusCellTemplate->GetTransform()->Parent()));
        bonusCells[index]->SetActive(true);
        bonusCells[index]->Setup(*groups[index]);
    }
    bonusCellTemplate->SetActive(false);
}

void TownMemberStyleSelectLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    // OnLayerPause hid the bar, so it is brought back here according to the selected style.
    UpdateWalletBar();
}

void TownMemberStyleSelectLayer::BackToThemes()
{
    isShowTheme = true;
    costumeThemeList->In();
    costumeList->Out();
    // The new marks are cleared before the refresh, so the theme list redraws from the updated
    // flags.
    MarkThemeSeen();
    costumeThemeList->Refresh();
    UpdateWalletBar();
}

void TownMemberStyleSelectLayer::MarkThemeSeen()
{
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    // Searches the full list rather than the filtered one, so the theme is found even if a filter
    // has dropped it. All its costumes are marked, including those that the filter hides.
    for (const auto& theme : themeModels) {
        if (theme->Theme->Id != selectCostumeThemeId)
            continue;
        for (const auto& costume : theme->CostumeModels) {
            if (costume->IsNew) {
                // Clearing the flag keeps a later visit from adding the same id again.
                costume->IsNew = false;
                badges->AddCostumeId(costume->Costume->Id);
            }
        }
    }
}

void TownMemberStyleSelectLayer::Close()
{
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    if (selectTabType == TabType::Hair || isShowHair) {
        for (const auto& hair : hairModels) {
            if (hair->IsNew) {
                hair->IsNew = false;
                badges->AddHairId(hair->Hair->Id);
            }
        }
    }
    // Still inside a theme, so BackToThemes has not marked its costumes yet; on the theme list
    // that has already happened.
    if (!isShowTheme)
        MarkThemeSeen();
    badges->ShownIsNewExchangeItemFlag(characterId, isShowHair);
    // Her model goes with the image; the viewer lets go of it first, for the frames that the screen still has.
    viewer->Clear();
    // From here OnUpdate returns early and leaves the cleared viewer and image alone.
    isSetupViewer = false;
    renderingUnitImage->SetActive(false);
    renderingUnitImage->Clear();
    PopView();
}

// The key undoes one level at a time: zoom first, then an open costume list, then the screen
// itself. On the hair tab it closes the screen even if a theme is still open on the other tab.
void TownMemberStyleSelectLayer::OnBackKey()
{
    if (isZoomMode) {
        // The key bypasses the button, so the button's sound is played by hand.
        zoomOutButton->PlaySe();
        ResetViewer();
        return ChangeZoom(false);
    }
    if (selectTabType == TabType::Hair || isShowTheme) {
        PlaySe(GlobalMenuConstants::HomeButtonSeType);
        return Close();
    }
    costumeListBackButton->PlaySe();
    BackToThemes();
}

void TownMemberStyleSelectLayer::UpdatePreview()
{
    // A worn style that is not offered is shown as she wears it until the player picks.
    const int costumeId = selectCostumeModel ? selectCostumeModel->Costume->Id : unitCharacter->costume_id;
    const int hairId = selectHairModel ? selectHairModel->Hair->Id : unitCharacter->hair_id;
    renderingUnitImage->Setup(New<RenderingUnitInfo>(unitCharacter->avatar_id, costumeId, hairId, true,
                                                     ResourcePaths::Get(PathType::ConnectMotionTimelineName), true),
                              [this] { OnLoadComplete(); });
    // The viewer is attached to the image once; later style changes load into the same image and
    // just return the view to its start.
    if (isSetupViewer) {
        ResetViewer();
    } else {
        viewer->Setup(renderingUnitImage);
        isSetupViewer = true;
    }
}

void TownMemberStyleSelectLayer::OnLoadComplete()
{
    // The first six loads return here; the seventh resets the counter and releases unused assets,
    // so that cost is not paid on each tap.
    if (++unitLoadCounter < UnitUnloadCount)
        return;
    unitLoadCounter = 0;
    AssetBundleSpawner::UnloadUnusedAssets();
}

void TownMemberStyleSelectLayer::OnUpdate()
{
    ViewLayerOf::OnUpdate();
    if (!isSetupViewer)
        return;
    const bool isBustupMoving = renderingUnitImage->IsBustupMoving();
    const bool isLoading = renderingUnitImage->IsLoading();
    // Work is done only when one of the two states changes. Resetting in each frame would undo the
    // player's own rotation and zoom.
    if (isBustupMoving == wasBustupMoving && isLoading == wasLoading)
        return;
    wasBustupMoving = isBustupMoving;
    wasLoading = isLoading;
    ResetViewer();
    viewer->IsDragDisable = isBustupMoving || isLoading;
}

void TownMemberStyleSelectLayer::SetDefaultViewerMode()
{
    viewer->SetIsMoveVertical(false);
    viewer->SetIsMoveHorizontal(true);
    viewer->SetIsPinchZoom(false);
}

void TownMemberStyleSelectLayer::ResetViewer()
{
    viewer->ResetRotation(0.4f);
    viewer->ResetZoom(0.4f);
}

void TownMemberStyleSelectLayer::ChangeZoom(bool isZoomIn)
{
    // A tap during a running zoom is dropped, so two routines do not drive the same animation and
    // viewer.
    if (isPlayingZoom)
        return;
    isPlayingZoom = true;
    RunRoutine(this, PlayZoom(isZoomIn));
}

Routine TownMemberStyleSelectLayer::PlayZoom(bool isZoomIn)
{
    // The direction comes from the present mode, not from the argument: zoomed in plays backwards,
    // otherwise the animation restarts. isZoomMode therefore must not change before this point.
    if (isZoomMode)
        buttonsAnimation->PlayBackwards();
    else
        buttonsAnimation->Restart();
    co_await WaitWhile([this] { return buttonsAnimation->IsPlaying(); });
    if (isZoomIn) {
        HideWalletBar();
        viewer->SetIsMoveVertical(true);
        viewer->SetIsMoveHorizontal(true);
        viewer->SetIsPinchZoom(true);
        isZoomMode = true;
        if (selectTabType == TabType::Hair)
            renderingUnitImage->HideBustupShot();
    } else {
        UpdateWalletBar();
        // Clearing and setting up again gives the viewer a fresh start before the default movement
        // limits are applied.
        viewer->Clear();
        viewer->Setup(renderingUnitImage);
        SetDefaultViewerMode();
        isZoomMode = false;
        // The bust-up shot belongs to the hair tab and was hidden while zoomed in, so it is
        // restored on that tab alone.
        if (selectTabType == TabType::Hair)
            renderingUnitImage->ShowBustupShot();
    }
    // Has to be reached on each path; leaving the routine earlier would make ChangeZoom ignore all
    // later taps.
    isPlayingZoom = false;
}

REGISTER_COMPONENT(TownMemberStyleSelectLayer);

} // namespace Orvel::StyleSelect
