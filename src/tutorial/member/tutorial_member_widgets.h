#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "town/member/status/member_status_messages.h"
#include "tutorial/member/tutorial_member_top_model.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarRarityBase;
class AvatarThumbnail;
class CommonPushButton;
class CommonPushButtonGroup;
class Graphic;
class MemberEquipments;
class MemberTopSkillSetIcon;
class Text;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;
class UnitRarityIcon;
class UnitTypeIcon;

/// A unit of the tutorial's member list, which reports its tap on its own stream.
class TutorialMemberTopAvatarIcon final : public Component {
public:
    void Setup(const Ref<TutorialMemberTopAvatarIconModel>& model);
    void SetSelected(bool isSelected);
    Stream<> OnTapped() const { return tapped; }

    void OnWake() override;

private:
    Handle<AvatarThumbnail> thumbnail;
    Handle<AvatarRarityBase> rarity;
    Handle<CommonPushButton> button;
    Handle<EngineObject> blankObject;
    std::vector<Handle<EngineObject>> selectedAnimations;
    Handle<EngineObject> badge;
    FIELDS(thumbnail, rarity, button, blankObject, selectedAnimations, badge)

    Ref<TutorialMemberTopAvatarIconModel> model;
    Subject<> tapped;
};

/// One page of the member list. A tap on its icon of a place reports that place's action to the list (`IconAction`),
/// with the page's index.
class TutorialMemberTopAvatarListCell final : public InfiniteGridCell {
public:
    /// The action of the icon at that place of a page.
    static std::string IconAction(int place) { return "icon" + std::to_string(place); }

    int IconCount() const { return static_cast<int>(icons.size()); }
    void Setup(const TutorialMemberTopAvatarIconModels& models);

    void OnWake() override;

private:
    std::vector<Handle<TutorialMemberTopAvatarIcon>> icons;
    FIELDS(icons)
};

/// The skills of the selected unit: the trait of the centre's type, or a member's active and passive skills.
class TutorialMemberTopSkillSetIconGroup final : public Component {
public:
    void SetupMainUnit(const Deck& deck);
    void SetupSubUnit(int avatarId);

private:
    std::vector<Handle<MemberTopSkillSetIcon>> skillIcons;
    FIELDS(skillIcons)
};

/// The numbers of the selected unit.
class TutorialMemberStatusInformation final : public Component {
public:
    void Setup(const IPlayerUnit& unit, const TutorialMemberTopAvatarIconModel& model);
    /// The maximum comes from the rarity's settings.
    void SetBreakthrough(int count, AvatarRarity rarity);
    /// Each of the unit's equipment slots that is tapped.
    Stream<EquipmentSlotTap> OnEquipmentTapped() const;

private:
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> appearlText;
    Handle<MemberEquipments> equipments;
    Handle<UILocalizationText> mainUnitHpText;
    std::vector<Handle<EngineObject>> mainUnitObjects;
    Handle<UnitRarityIcon> rarityIcon;
    Handle<Text> titleText;
    Handle<UILocalizationText> subUnitHpText;
    std::vector<Handle<EngineObject>> subUnitObjects;
    std::vector<Handle<Graphic>> breakthroughImages;
    Color breakthroughColor = Color::White();
    Color notBreakthroughColor = Color::Gray();
    FIELDS(unitTypeIcon, totalPowerText, appearlText, equipments, mainUnitHpText, mainUnitObjects, rarityIcon,
           titleText, subUnitHpText, subUnitObjects, breakthroughImages, breakthroughColor, notBreakthroughColor)

    friend class TutorialMemberTopStatusInformation;
};

/// The panel beside the picture: the name, the type, the status, the equipment and the skills.
class TutorialMemberTopStatusInformation final : public Component {
public:
    NESTED_ENUM(AnimationType, In, Out, Select);

    void Setup(const Ref<TutorialMemberTopAvatarIconModel>& model, const Deck& deck);
    void PlayAnimation(AnimationType type);
    /// Brings the panel back from its exit, unplayed.
    void ResetAnimation();
    int TabType() const { return tabType; }
    /// Each of the unit's equipment slots that is tapped.
    Stream<EquipmentSlotTap> OnEquipmentTapped() const { return statusInformation->OnEquipmentTapped(); }

    void OnWake() override;

private:
    void ShowTab(int index);

    Handle<Text> unitTypeText;
    Handle<UITextureLoader> nameTexture;
    Handle<UILocalizationText> generationText;
    Handle<TutorialMemberStatusInformation> statusInformation;
    Handle<CommonPushButtonGroup> buttonGroup;
    std::vector<Handle<EngineObject>> tabContents;
    std::vector<Handle<TweenAnimation>> inAnimations;
    std::vector<Handle<TweenAnimation>> outAnimations;
    std::vector<Handle<TweenAnimation>> selectAnimations;
    Handle<TutorialMemberTopSkillSetIconGroup> mainUnitSkillGroup;
    Handle<TutorialMemberTopSkillSetIconGroup> subUnitSkillGroup;
    Handle<CommonPushButton> missionButton;
    FIELDS(unitTypeText, nameTexture, generationText, statusInformation, buttonGroup, tabContents, inAnimations,
           outAnimations, selectAnimations, mainUnitSkillGroup, subUnitSkillGroup, missionButton)

    Row<IAvatar> avatar;
    int shownUnitId = 0;
    int tabType = 0;
};

} // namespace Orvel
