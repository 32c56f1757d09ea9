/*
 * Declares the view layer that shows one member by avatar, with one set of tabs for the detail
 * pages and another for the rarities. Setup and refresh methods take plain ids or table rows, and
 * the click handlers answer the buttons held below. The tab pages and other views can read the
 * current avatar, tab and flags through the public getters but cannot change them. Widget handles
 * and tab lists are named in FIELDS, while the running state declared after it is kept out of that
 * list.
 */
#pragma once

#include "common/arguments/member_detail_properties.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"
#include "view/view_layer.h"

#include <map>

namespace Orvel {

// These types are used here just as template arguments and reference parameters, so their names
// are enough. A source file that calls into them must include their headers.
class AvatarLargeMask;
class Avatar3DViewer;
class ColorAmount;
class CommonBadge;
class CommonPushButton;
class CommonPushButtonGroup;
class RenderingUnitImage;
class SubUnitDetailListTabBase;
class Text;
class TweenAnimation;
class UILocalizationText;
class UnitTypeIcon;
struct ArcanumConditionTap;
struct SubUnitAvatarData;

/// The member detail, "TownMemberSubUnitDetail": one member through one of her avatars, large in 2D or turned about
/// in 3D, with her skills and the arcana that she takes part in, and the ways to her ranking, her personal piece and
/// her missions. Rarity tabs switch between her avatars. Another player's and an encore rival's members are shown
/// read-only.
class TownMemberSubUnitDetailLayer final : public ViewLayerOf<TownMemberSubUnitDetailProperties> {
public:
    using TabType = TownMemberSubUnitDetailProperties::TabType;

    // Ties one kind of detail tab to its button, the object that holds its page and the list tab
    // on that page. The type is spelt out from Orvel because the field has the same name as the
    // TabType alias, and an unqualified use would clash with it.
    struct TabParameter {
        Orvel::TownMemberSubUnitDetailProperties::TabType TabType{};
        Handle<CommonPushButton> Button;
        Handle<EngineObject> TabObject;
        Handle<SubUnitDetailListTabBase> SubUnitDetailListTab;
        FIELDS(TabType, Button, TabObject, SubUnitDetailListTab)
    };

    // Ties one rarity to the button that selects it. The qualified type name is needed for the
    // same reason as in TabParameter.
    struct RarityTabParameter {
        Orvel::AvatarRarity AvatarRarity{};
        Handle<CommonPushButton> TabButton;
        FIELDS(AvatarRarity, TabButton)
    };

    // Hands out a reference to the layer's own row, so a caller that keeps the reference sees
    // another avatar after a switch. Copy the Row to hold on to one avatar.
    const Row<SubUnitAvatarData>& CurrentAvatar() const { return currentSubUnitAvatarData; }
    TabType CurrentTab() const;
    bool IsUnlock() const { return isUnlock; }
    bool IsZoomMode() const { return isZoomMode; }
    bool IsFromOtherPlayerView() const { return isFromOtherPlayerView; }

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void UpdateAll();
    void Setup();
    void InitializeSideButtons();
    void InitializeTabButton(TabType tabType);
    void InitializeRarityButton(const SubUnitAvatarData& avatar);
    void OnTabChanged(int index);
    void OnRarityTab(AvatarRarity rarity);
    void UpdateDisplay(int avatarId);
    // Costume and hair come as ids of their own, so the picture is not tied to one look per
    // avatar.
    void UpdateUnitImage(int avatarId, int costumeId, int hairId);
    void InitializeAnimation();
    void UpdateMissionButton();
    Rows<SubUnitAvatarData> MemberAvatars() const;

    void OnClickClose();
    void OnClickRanking();
    void OnClickPersonalItem();
    void OnClickMission();
    void OnClickZoomIn();
    void OnClickZoomOut();
    void OnClickUnitImage();
    void OnConditionIcon(const ArcanumConditionTap& message);
    // The zooms are routines and can stretch over several frames, which is why isPlayingZoom is
    // kept apart from isZoomMode.
    Routine ZoomIn();
    Routine ZoomOut();
    /// Shows or hides one part of the screen, which takes taps only while it is in.
    void Play(const Handle<TweenAnimation>& animation, const std::string& id) const;

    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<CommonPushButtonGroup> tabGroup;
    std::vector<TabParameter> tabParameters;
    Handle<CommonPushButtonGroup> rarityTabGroup;
    std::vector<RarityTabParameter> rarityTabParameters;
    Handle<AvatarLargeMask> avatarLargeMask;
    Handle<ColorAmount> avatarLargeColorAmount;
    Handle<RenderingUnitImage> unitImage;
    Handle<CommonPushButton> unitImageButton;
    Handle<ColorAmount> unitImageColorAmount;
    Handle<Avatar3DViewer> avatar3DViewer;
    Handle<Text> titleText;
    Handle<Text> nameText;
    Handle<EngineObject> notOwnedMessage;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> zoomUpButton;
    Handle<CommonPushButton> zoomOutButton;
    Handle<CommonPushButton> personalItemButton;
    Handle<CommonPushButton> rankingButton;
    Handle<CommonPushButton> missionButton;
    Handle<UILocalizationText> personalItemButtonText;
    Handle<UILocalizationText> zoomUpButtonText;
    Handle<UILocalizationText> rankingButtonText;
    Handle<UILocalizationText> zoomOutButtonText;
    Handle<CommonBadge> missionBadge;
    Handle<TweenAnimation> buttonsAnimation;
    Handle<TweenAnimation> backgroundViewAnimation;
    Handle<TweenAnimation> modelViewButtonsAnimation;
    Handle<TweenAnimation> operationHintsAnimation;
    Handle<TweenAnimation> memberNameAnimation;
    Handle<TweenAnimation> informationAnimation;
    Handle<TweenAnimation> texture3DAnimation;
    // Both parameter lists and each widget handle above are named here, and the state below is
    // not. A new widget handle belongs in the declaration and in this list.
    FIELDS(unitTypeIcon, tabGroup, tabParameters, rarityTabGroup, rarityTabParameters, avatarLargeMask,
           avatarLargeColorAmount, unitImage, unitImageButton, unitImageColorAmount, avatar3DViewer, titleText,
           nameText, notOwnedMessage, closeButton, zoomUpButton, zoomOutButton, personalItemButton, rankingButton,
           missionButton, personalItemButtonText, zoomUpButtonText, rankingButtonText, zoomOutButtonText, missionBadge,
           buttonsAnimation, backgroundViewAnimation, modelViewButtonsAnimation, operationHintsAnimation,
           memberNameAnimation, informationAnimation, texture3DAnimation)

    /// Every avatar of the shown member, in table order.
    Rows<SubUnitAvatarData> subUnitAvatarsData;
    /// Blank until the first setup.
    Row<SubUnitAvatarData> currentSubUnitAvatarData;
    AvatarRarity subUnitAvatarRarity{};
    // A position, like the one that OnTabChanged() receives. CurrentTab() gives a TabType instead,
    // so the two should not be mixed.
    int currentTabIndex = 0;
    int personalEquipmentId = 0;
    int otherUnitBreakthrough = 0;
    // The flags from here on start as false, so IsUnlock(), IsZoomMode() and
    // IsFromOtherPlayerView() answer false until the layer sets them.
    bool isUnlock = false;
    bool isPlayingZoom = false;
    bool isActiveItemButton = false;
    bool isZoomMode = false;
    bool isFromOtherPlayerView = false;
    // Records that the tab group already has its subscription. A second one would run the handler
    // twice for each change.
    bool isTabGroupSubscribed = false;
    // The two ids are in the form that Play() takes as its `id`.
    std::string inAnimationId = "in";
    std::string outAnimationId = "out";
};

} // namespace Orvel
