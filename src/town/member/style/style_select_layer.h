/*
 * Declares the style screen's layer, with the widgets it drives and the state it keeps between
 * taps. The state falls into three groups: the models and current selection, flags for which list
 * or tab the player has seen, and flags for the viewer and its zoom. The overrides tie it to the
 * view's life: setup once, a check per update, and the wallet bar hidden on pause and exit. Most
 * private methods either change the selection or redraw one part of the screen from it, so a new
 * kind of change should be followed by the matching Update calls.
 */
#pragma once

#include "base/colour.h"
#include "engine/routine/routine.h"
#include "masterdata/item_type.h"
#include "town/member/style/style_models.h"
#include "town/member/style_select_properties.h"
#include "view/view_layer.h"

namespace Orvel {
class Avatar3DViewer;
class CommonPushButton;
class CommonPushButtonGroup;
class EngineObject;
class MarqueeText;
class RectTransform;
class RenderingUnitImage;
class Text;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;
struct UnitCharacter;
} // namespace Orvel

namespace Orvel::StyleSelect {

class CostumeList;
class CostumeThemeList;
class HairList;
class MemberStyleEventBonusCell;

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
    // The wallet bar is controlled by published messages and lies outside this layer, so it has to
    // be switched off explicitly both here and on exit.
    void OnLayerPause() override { HideWalletBar(); }
    void OnLayerExit() override { HideWalletBar(); }
    void OnUpdate() override;

    // False means that unitCharacter is null and setup must not go on.
    bool FindMember();
    void BuildModels();
    // Works from themeModels, so BuildModels has to fill that first.
    void Refilter();
    /// The filter button lit, and its caption, for the filter that the lists show.
    void ShowFilter();
    void OnTabChanged(const Handle<CommonPushButton>& button);
    void OnThemeClicked(const Ref<CostumeThemeModel>& theme);
    void OnCostumeClicked(const Ref<CostumeModel>& costume);
    void OnHairClicked(const Ref<HairModel>& hair);
    void FillCostumeTexts();
    // The selected costume or hair, depending on the tab; null if nothing is selected there.
    IStylePurchaseModel* PurchaseModel() const;
    void UpdatePurchaseButton();
    void UpdateSetButton();
    // A theme is passed when it has just been opened; without one the selected style decides.
    void UpdateWalletBar(const CostumeThemeModel* theme = nullptr);
    void ShowWalletBar(ItemType type, int id);
    static void HideWalletBar();
    void UpdateCountText();
    void UpdateBonusPanel();
    void OnClickSet();
    void OnClickPurchase();
    void ExchangeHair();
    void ExchangeCostume();
    /// The lists and buttons after an exchange, and the news of it.
    void ShowExchanged();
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
    // Does nothing while an earlier zoom is still playing.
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
    Handle<CostumeThemeList> costumeThemeList;
    Handle<CostumeList> costumeList;
    Handle<HairList> hairList;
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
    Handle<MemberStyleEventBonusCell> bonusCellTemplate;
    // Panel height for exactly one bonus group; two or more use the larger value below, whatever
    // their number.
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

    std::vector<Ref<CostumeThemeModel>> themeModels;
    // The themes on display. They are the same objects as in themeModels, so a selection or new
    // flag needs setting only once.
    std::vector<Ref<CostumeThemeModel>> filteredThemeModels;
    StyleSelectFilterType shownFilterType = StyleSelectFilterType::All;
    std::vector<Ref<HairModel>> hairModels;
    // Null until FindMember succeeds. Its costume_id and hair_id are what the selection is
    // compared with.
    Ref<UnitCharacter> unitCharacter;
    int characterId = 0;
    // Null until a tap if the worn costume is not among the models; the same holds for the hair
    // below.
    Ref<CostumeModel> selectCostumeModel;
    Ref<HairModel> selectHairModel;
    TabType selectTabType = TabType::Costume;
    // The theme opened last, or 0 before the first tap. It keeps its value after the return to the
    // themes.
    int selectCostumeThemeId = 0;
    // False while a theme's costumes are open; tells the back key and Close which list the player
    // is in.
    bool isShowTheme = true;
    // Set on the first visit to the hair tab and not cleared again.
    bool isShowHair = false;
    Color defaultPriceTextColor;
    // True while the viewer is attached to the image; OnUpdate does nothing without it.
    bool isSetupViewer = false;
    // Counts from 0 up to UnitUnloadCount and then starts over.
    int unitLoadCounter = 0;
    // Changes only after the button animation has ended, so during the animation it still gives
    // the old mode.
    bool isZoomMode = false;
    bool isPlayingZoom = false;
    // Grows to the largest number of groups shown so far; surplus cells are switched off, not
    // destroyed.
    std::vector<Handle<MemberStyleEventBonusCell>> bonusCells;
    // The states seen in the last update, kept so that OnUpdate can act on changes alone.
    bool wasBustupMoving = false;
    bool wasLoading = false;
};

} // namespace Orvel::StyleSelect
