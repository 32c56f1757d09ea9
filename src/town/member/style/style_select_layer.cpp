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
#include "messages/town_broker.h"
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

namespace Orvel {
namespace {

/// Dresses one member: a costume by its theme and a hair style, seen on her model, exchanged for items when she lacks
/// them, and put on through the server.
class TownMemberStyleSelectLayer final : public ViewLayerOf<StyleSelectProperties> {
public:
    NESTED_ENUM(TabType, Costume = 0, Hair = 1);
    /// Models loaded between two releases of what nothing uses any longer.
    static constexpr int UnitUnloadCount = 7;

private:
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerPause() override { HideWalletBar(); }
    void OnLayerExit() override { HideWalletBar(); }
    void OnUpdate() override;

    bool FindMember();
    void BuildModels();
    void Refilter();
    void OnTabChanged(const Handle<CommonPushButton>& button);
    void OnThemeClicked(const Ref<StyleSelect::CostumeThemeModel>& theme);
    void OnCostumeClicked(const Ref<StyleSelect::CostumeModel>& costume);
    void OnHairClicked(const Ref<StyleSelect::HairModel>& hair);
    void FillCostumeTexts();
    StyleSelect::IStylePurchaseModel* PurchaseModel() const;
    void UpdatePurchaseButton();
    void UpdateSetButton();
    void UpdateWalletBar(const StyleSelect::CostumeThemeModel* theme = nullptr);
    void ShowWalletBar(ItemType type, int id);
    static void HideWalletBar();
    void UpdateCountText();
    void UpdateBonusPanel();
    void OnClickSet();
    void OnClickPurchase();
    void ExchangeHair();
    void ExchangeCostume();
    void OpenPurchasedDialog();
    void ChangeStyle();
    void BackToThemes();
    void MarkThemeSeen();
    void Close();
    void OnBackKey();
    void UpdatePreview();
    void OnLoadComplete();
    void SetDefaultViewerMode();
    void ResetViewer();
    void ChangeZoom(bool isZoomIn);
    Routine PlayZoom(bool isZoomIn);

    Handle<EngineObject> costumeAlert;
    Handle<EngineObject> costumeThemeAlert;
    Handle<CommonPushButton> closeButton;
    Handle<Text> costumeThemeNameText;
    Handle<Text> costumeNameText;
    Handle<UILocalizationText> possessionText;
    Handle<EngineObject> filterRoot;
    Handle<CommonPushButton> filterButton;
    Handle<Text> filterText;
    Handle<CommonPushButton> setButton;
    Handle<CommonPushButtonGroup> tabButtonGroup;
    Handle<CommonPushButton> costumeTabButton;
    Handle<StyleSelect::CostumeThemeList> costumeThemeList;
    Handle<StyleSelect::CostumeList> costumeList;
    Handle<StyleSelect::HairList> hairList;
    Handle<CommonPushButton> costumeListBackButton;
    Handle<CommonPushButton> exchangeItemButton;
    Handle<CommonPushButton> purchaseButton;
    Handle<UITextureLoader> priceIcon;
    Handle<UILocalizationText> priceText;
    Handle<MarqueeText> priceItemNameText;
    Color shortageColor{0.94f, 0.35f, 0.37f};
    Handle<RenderingUnitImage> renderingUnitImage;
    Handle<Avatar3DViewer> viewer;
    Handle<RectTransform> goStyleBonus;
    Handle<StyleSelect::MemberStyleEventBonusCell> bonusCellTemplate;
    float bonusEffectHeightSingle = 130;
    float bonusEffectHeightMulti = 203;
    Handle<UILocalizationText> costumeListTitleText;
    Handle<Text> costumeListDescriptionText;
    Handle<CommonPushButton> zoomInButton;
    Handle<CommonPushButton> zoomOutButton;
    Handle<TweenAnimation> buttonsAnimation;
    Handle<UILocalizationText> zoomUpItemButtonText;
    Handle<UILocalizationText> zoomOutItemButtonText;
    FIELDS(costumeAlert, costumeThemeAlert, closeButton, costumeThemeNameText, costumeNameText, possessionText,
           filterRoot, filterButton, filterText, setButton, tabButtonGroup, costumeTabButton, costumeThemeList,
           costumeList, hairList, costumeListBackButton, exchangeItemButton, purchaseButton, priceIcon, priceText,
           priceItemNameText, shortageColor, renderingUnitImage, viewer, goStyleBonus, bonusCellTemplate,
           bonusEffectHeightSingle, bonusEffectHeightMulti, costumeListTitleText, costumeListDescriptionText,
           zoomInButton, zoomOutButton, buttonsAnimation, zoomUpItemButtonText, zoomOutItemButtonText)

    std::vector<Ref<StyleSelect::CostumeThemeModel>> themeModels;
    std::vector<Ref<StyleSelect::CostumeThemeModel>> filteredThemeModels;
    std::vector<Ref<StyleSelect::HairModel>> hairModels;
    Ref<UnitCharacter> unitCharacter;
    int characterId = 0;
    Ref<StyleSelect::CostumeModel> selectCostumeModel;
    Ref<StyleSelect::HairModel> selectHairModel;
    TabType selectTabType = TabType::Costume;
    int selectCostumeThemeId = 0;
    bool isShowTheme = true;
    bool isShowHair = false;
    Color defaultPriceTextColor;
    bool isSetupViewer = false;
    int unitLoadCounter = 0;
    bool isZoomMode = false;
    bool isPlayingZoom = false;
    std::vector<Handle<StyleSelect::MemberStyleEventBonusCell>> bonusCells;
    bool wasBustupMoving = false;
    bool wasLoading = false;
};

void TownMemberStyleSelectLayer::InitializeOnce()
{
    renderingUnitImage->KeepStateOnDisable = true;
    costumeAlert->SetActive(false);
    costumeThemeAlert->SetActive(false);
    StyleSelect::StoredFilter();
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (IsActiveInHierarchy() && GetView() == Director().TopView())
            OnBackKey();
    });
    defaultPriceTextColor = priceText->Graphic()->GetColor();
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
    zoomOutButton->OnClickUp().Subscribe(this, [this] {
        ResetViewer();
        ChangeZoom(false);
    });
    TownBroker* broker = TownBroker::Current();
    broker->Receive<StyleSelect::ClickCostumeThemeMessage>().Subscribe(
        this, [this](const StyleSelect::ClickCostumeThemeMessage& message) { OnThemeClicked(message.Model); });
    broker->Receive<StyleSelect::ClickCostumeMessage>().Subscribe(
        this, [this](const StyleSelect::ClickCostumeMessage& message) { OnCostumeClicked(message.Model); });
    broker->Receive<StyleSelect::ClickHairMessage>().Subscribe(
        this, [this](const StyleSelect::ClickHairMessage& message) { OnHairClicked(message.Model); });
    exchangeItemButton->OnClickUp().Subscribe(this, [] {
        const auto arguments = New<CommonExchangeItemsProperties>();
        arguments->CategoryType = MedalCategoryType::style_exchange_ticket;
        Director().Push(ViewNames::CommonExchangeItems, arguments);
    });
    filterButton->OnClickUp().Subscribe(this, [this] {
        Director()
            .Push(ViewNames::TownMemberStyleSelectFilterDialog)
            .OnResult(this, [this](const PopTownMemberStyleSelectFilterDialogProperties& answer) {
                if (!answer.IsChanged())
                    return;
                costumeThemeList->Clear();
                costumeList->Clear();
                Refilter();
                costumeThemeList->Setup(filteredThemeModels);
                costumeThemeList->PlayInAnimation(true);
                costumeList->PlayOutAnimation(true);
                UpdateCountText();
            });
    });

    costumeThemeList->PlayInAnimation(true);
    costumeList->PlayOutAnimation(true);

    viewer->IsDragDisable = true;
    zoomUpItemButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-14");
    zoomOutItemButtonText->SetLocalizationKey("TownMemberSubUnitDetailLayer-16");
    SetDefaultViewerMode();

    UpdateSetButton();
    UpdatePreview();
    UpdateBonusPanel();
}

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
    themeModels = BuildThemeModels(characterId, unitCharacter->costume_id, StyleSelect::WardrobeOf(characterId));
    for (const auto& theme : themeModels)
        for (const auto& costume : theme->CostumeModels)
            if (costume->IsSelect)
                selectCostumeModel = costume;
    if (selectCostumeModel)
        FillCostumeTexts();
    Refilter();
    if (!selectCostumeModel)
        LogError("CostumeId[{1}] of UnitId[{0}] is not valid", GetProperties()->UnitId(), unitCharacter->costume_id);

    hairModels = StyleSelect::BuildHairModels(characterId, unitCharacter->hair_id);
    selectHairModel = FirstOrDefault(hairModels, [](const auto& hair) { return hair->IsSelect; });
    if (!selectHairModel)
        LogError("HairId[{1}] of UnitId[{0}] is not valid", GetProperties()->UnitId(), unitCharacter->hair_id);
}

void TownMemberStyleSelectLayer::Refilter()
{
    const StyleSelect::FilteredThemes filtered = ApplyFilter(themeModels, *StyleSelect::StoredFilter());
    filteredThemeModels = filtered.themes;
    filterButton->SetStateOn(filtered.type != StyleSelect::StyleSelectFilterType::All, true);
    filterText->SetText(StyleSelect::StyleSelectFilterTypeExtension::ToName(filtered.type));
    costumeThemeAlert->SetActive(filteredThemeModels.empty());
}

void TownMemberStyleSelectLayer::OnTabChanged(const Handle<CommonPushButton>& button)
{
    selectTabType = button == costumeTabButton ? TabType::Costume : TabType::Hair;
    const bool isHair = selectTabType == TabType::Hair;
    hairList->SetActive(isHair);
    costumeThemeList->SetActive(!isHair);
    costumeList->SetActive(!isHair);
    filterRoot->SetActive(!isHair);
    if (isHair) {
        isShowHair = true;
        hairList->Setup(hairModels);
        renderingUnitImage->ShowBustupShot();
    } else {
        costumeThemeList->Setup(filteredThemeModels);
        renderingUnitImage->HideBustupShot();
    }
    UpdatePurchaseButton();
    UpdateWalletBar();
    UpdateCountText();
}

void TownMemberStyleSelectLayer::OnThemeClicked(const Ref<StyleSelect::CostumeThemeModel>& theme)
{
    isShowTheme = false;
    selectCostumeThemeId = theme->Theme->Id;
    costumeList->In();
    costumeThemeList->Out();
    costumeList->Setup(theme);
    costumeAlert->SetActive(theme->FilteredCostumeModels.empty());
    UpdateWalletBar(theme.Get());
}

void TownMemberStyleSelectLayer::OnCostumeClicked(const Ref<StyleSelect::CostumeModel>& costume)
{
    if (selectCostumeModel)
        selectCostumeModel->IsSelect = false;
    selectCostumeModel = costume;
    costume->IsSelect = true;
    costumeThemeList->Refresh();
    costumeList->Refresh();
    UpdatePurchaseButton();
    UpdateSetButton();
    UpdateWalletBar();
    UpdatePreview();
    UpdateBonusPanel();
    FillCostumeTexts();
}

void TownMemberStyleSelectLayer::OnHairClicked(const Ref<StyleSelect::HairModel>& hair)
{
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

void TownMemberStyleSelectLayer::FillCostumeTexts()
{
    const auto& theme = *selectCostumeModel->Theme;
    const auto& costume = *selectCostumeModel->Costume;
    costumeThemeNameText->SetText(theme.Name);
    costumeNameText->SetText(costume.Name);
    costumeListTitleText->Format(theme.Name, costume.Name);
    costumeListDescriptionText->SetText(costume.Description);
}

StyleSelect::IStylePurchaseModel* TownMemberStyleSelectLayer::PurchaseModel() const
{
    if (selectTabType == TabType::Costume)
        return selectCostumeModel.Get();
    return selectHairModel.Get();
}

void TownMemberStyleSelectLayer::UpdatePurchaseButton()
{
    // Until the player picks, a member whose worn style is not offered has nothing to exchange.
    const StyleSelect::IStylePurchaseModel* model = PurchaseModel();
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
    const bool isHeld =
        selectCostumeModel && selectHairModel && selectCostumeModel->IsPossession() && selectHairModel->IsPossession();
    const bool isDifferent = isHeld && (selectCostumeModel->Costume->Id != unitCharacter->costume_id ||
                                        selectHairModel->Hair->Id != unitCharacter->hair_id);
    setButton->SetColor(isDifferent);
}

void TownMemberStyleSelectLayer::UpdateWalletBar(const StyleSelect::CostumeThemeModel* theme)
{
    if (theme && !theme->Theme->IsNoExchange) {
        if (!theme->IsPartExchange())
            return ShowWalletBar(theme->Theme->ExchangeItemType, theme->Theme->ExchangeItemId);
        if (selectTabType == TabType::Costume &&
            (!selectCostumeModel || selectCostumeModel->Theme->Id != theme->Theme->Id))
            return HideWalletBar();
    }
    const StyleSelect::IStylePurchaseModel* model = PurchaseModel();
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
    panel->SetSizeDelta({panel->SizeDelta().x, groups.size() == 1 ? bonusEffectHeightSingle : bonusEffectHeightMulti});
    bonusCellTemplate->SetActive(true);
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

void TownMemberStyleSelectLayer::OnClickSet()
{
    // Nothing is picked yet when the worn style is not among those offered.
    if (!selectCostumeModel || !selectHairModel)
        return;
    if (!selectCostumeModel->IsPossession())
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-CostumeNotPossessed");
    if (!selectHairModel->IsPossession())
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-HairNotPossessed");
    if (selectCostumeModel->Costume->Id == unitCharacter->costume_id &&
        selectHairModel->Hair->Id == unitCharacter->hair_id)
        return ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-AlreadySet");
    ChangeStyle();
}

void TownMemberStyleSelectLayer::ChangeStyle()
{
    UnitStyleChangeRequest request;
    request.unit_id = GetProperties()->UnitId();
    request.is_main_unit = GetProperties()->IsMainUnit();
    request.costume_id = selectCostumeModel->Costume->Id;
    request.hair_id = selectHairModel->Hair->Id;
    QueueRequest(request, this, [this](const Ref<UnitStyleChangeResponse>&) {
        ShowLocalizedToast(this, "TownMemberStyleSelectLayer-Toast-StyleChange");
        for (const auto& theme : themeModels)
            for (const auto& costume : theme->CostumeModels)
                costume->IsEquipped = costume->Costume->Id == unitCharacter->costume_id;
        for (const auto& hair : hairModels)
            hair->IsEquipped = hair->Hair->Id == unitCharacter->hair_id;
        costumeThemeList->Refresh();
        costumeList->Refresh();
        hairList->Refresh();
        UpdateSetButton();
    });
}

void TownMemberStyleSelectLayer::OnClickPurchase()
{
    const StyleSelect::IStylePurchaseModel* model = PurchaseModel();
    if (!model)
        return;
    if (!model->CanPurchase())
        return ShowLocalizationFormatToast(this, "TownMemberStyleSelectLayer-Toast-Shortage",
                                           ToName(model->ExchangeItemType(), model->ExchangeItemId()).value_or(""));
    const auto arguments = New<StylePurchaseConfirmProperties>();
    arguments->SetIsCostume(selectTabType == TabType::Costume);
    arguments->SetMasterId(selectTabType == TabType::Costume ? selectCostumeModel->Costume->Id
                                                             : selectHairModel->Hair->Id);
    Director()
        .Push(ViewNames::TownMemberStylePurchaseConfirmDialog, arguments)
        .OnResult(this, [this, isCostume = arguments->IsCostume()](const PopStylePurchaseConfirmProperties& answer) {
            if (!answer.IsSelectPurchase())
                return;
            if (isCostume)
                ExchangeCostume();
            else
                ExchangeHair();
        });
}

void TownMemberStyleSelectLayer::ExchangeHair()
{
    HairExchangeRequest request;
    request.hair_id = selectHairModel->Hair->Id;
    QueueRequest(request, this, [this](const Ref<HairExchangeResponse>& response) {
        if (const auto hair = FirstOrDefault(
                hairModels, [&](const auto& model) { return model->Hair->Id == response->opaned_hair_id; }))
            hair->isPossession = true;
        for (const auto& theme : themeModels)
            theme->Update();
        for (const auto& hair : hairModels)
            hair->Update();
        SortHairModels(hairModels);
        costumeList->Refresh();
        costumeThemeList->Refresh();
        hairList->Refresh();
        UpdatePurchaseButton();
        UpdateSetButton();
        OpenPurchasedDialog();
        UpdateCountText();
    });
}

void TownMemberStyleSelectLayer::ExchangeCostume()
{
    CostumeExchangeRequest request;
    request.character_id = characterId;
    request.costume_id = selectCostumeModel->Costume->Id;
    QueueRequest(request, this, [this](const Ref<CostumeExchangeResponse>& response) {
        Ref<StyleSelect::CostumeThemeModel> owner;
        for (const auto& theme : themeModels) {
            for (const auto& costume : theme->CostumeModels) {
                if (response->player_costume && costume->Costume->Id == response->player_costume->costume_id) {
                    costume->isPossession = true;
                    owner = theme;
                }
            }
        }
        if (owner)
            owner->Sort();
        for (const auto& theme : themeModels)
            theme->Update();
        Refilter();
        costumeThemeList->Setup(filteredThemeModels);
        if (owner) {
            costumeList->Setup(owner);
            costumeAlert->SetActive(owner->FilteredCostumeModels.empty());
        }
        costumeList->Refresh();
        costumeThemeList->Refresh();
        hairList->Refresh();
        UpdatePurchaseButton();
        UpdateSetButton();
        OpenPurchasedDialog();
        UpdateCountText();
    });
}

void TownMemberStyleSelectLayer::OpenPurchasedDialog()
{
    const auto arguments = New<StylePurchasedProperties>();
    arguments->SetIsCostume(selectTabType == TabType::Costume);
    arguments->SetMasterId(selectTabType == TabType::Costume ? selectCostumeModel->Costume->Id
                                                             : selectHairModel->Hair->Id);
    arguments->SetIsPossessionCostume(selectCostumeModel && selectCostumeModel->IsPossession());
    arguments->SetIsPossessionHair(selectHairModel && selectHairModel->IsPossession());
    Director()
        .Push(ViewNames::TownMemberStylePurchasedDialog, arguments)
        .OnResult(this, [this](const PopStylePurchasedProperties& answer) {
            if (answer.IsSelectSet())
                ChangeStyle();
        });
}

void TownMemberStyleSelectLayer::OnLayerResumeFrom(const std::string&, const Ref<Properties>&)
{
    UpdateWalletBar();
}

void TownMemberStyleSelectLayer::BackToThemes()
{
    isShowTheme = true;
    costumeThemeList->In();
    costumeList->Out();
    MarkThemeSeen();
    costumeThemeList->Refresh();
    UpdateWalletBar();
}

void TownMemberStyleSelectLayer::MarkThemeSeen()
{
    const auto badges = ComponentLocator::Get<StyleBadgeManager>();
    for (const auto& theme : themeModels) {
        if (theme->Theme->Id != selectCostumeThemeId)
            continue;
        for (const auto& costume : theme->CostumeModels) {
            if (costume->IsNew) {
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
    if (!isShowTheme)
        MarkThemeSeen();
    badges->ShownIsNewExchangeItemFlag(characterId, isShowHair);
    renderingUnitImage->SetActive(false);
    renderingUnitImage->Clear();
    PopView();
}

void TownMemberStyleSelectLayer::OnBackKey()
{
    if (isZoomMode) {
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
    if (isSetupViewer) {
        ResetViewer();
    } else {
        viewer->Setup(renderingUnitImage);
        isSetupViewer = true;
    }
}

void TownMemberStyleSelectLayer::OnLoadComplete()
{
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
    if (isPlayingZoom)
        return;
    isPlayingZoom = true;
    RunRoutine(this, PlayZoom(isZoomIn));
}

Routine TownMemberStyleSelectLayer::PlayZoom(bool isZoomIn)
{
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
        viewer->Clear();
        viewer->Setup(renderingUnitImage);
        SetDefaultViewerMode();
        isZoomMode = false;
        if (selectTabType == TabType::Hair)
            renderingUnitImage->ShowBustupShot();
    }
    isPlayingZoom = false;
}

} // namespace

REGISTER_COMPONENT(TownMemberStyleSelectLayer);

} // namespace Orvel
