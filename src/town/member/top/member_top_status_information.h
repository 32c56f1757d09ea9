#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"

namespace Orvel {

class CommonBadge;
class CommonPushButton;
class CommonPushButtonGroup;
class Deck;
class EquipmentSlotTap;
class IAvatarThumbnailCell;
class MemberTopAvatarIconModel;
class MemberStatusInformation;
class MemberTopSkillSetIconGroup;
class MemoriaAwakening;
class MemoriaSlotThumbnail;
class SubUnitMemoriaRarityIcon;
class Text;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;
enum class MemberStatusTabType : int32_t;
enum class MemoriaSlotType : int32_t;
struct DeckPlayerDeckMemoria;
struct MemoriaThumbnailTap;

/// One memoria slot of the deck, with the level and the awakening of the card in it.
class MemberTopMemoriaSlot final : public Component {
public:
    MemoriaSlotType SlotType() const;
    void Setup(const DeckPlayerDeckMemoria& deckMemoria);
    /// The slot itself, whose taps the panel hands on.
    const Handle<MemoriaSlotThumbnail>& Thumbnail() const { return thumbnail; }

private:
    std::string emptyLevelLocalization;
    std::string levelLocalization;
    std::string emptyAwakeningLocalization;
    std::string awakeningLocalization;
    Handle<MemoriaSlotThumbnail> thumbnail;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> awakeningText;
    FIELDS(emptyLevelLocalization, levelLocalization, emptyAwakeningLocalization, awakeningLocalization, thumbnail,
           levelText, awakeningText)
};

/// The sub-unit memoria that a member wears, with the buttons that change it and that recommend one to her.
class MemberTopSubUnitMemoria final : public Component {
public:
    void Setup(const Ref<MemberTopAvatarIconModel>& shown);
    void OnClickChange();
    /// Says why when there is nothing to recommend.
    void OnClickRecommend();
    /// The member whose card is to be changed, or given the recommended one.
    Stream<Ref<MemberTopAvatarIconModel>> OnChangeTapped() const { return changeTapped; }
    Stream<Ref<MemberTopAvatarIconModel>> OnRecommendTapped() const { return recommendTapped; }

    void OnWake() override;

private:
    Handle<EngineObject> goStill;
    Handle<UITextureLoader> stillMiddle;
    Handle<CommonPushButton> changeButton;
    Handle<SubUnitMemoriaRarityIcon> rarityIcon;
    Handle<MemoriaAwakening> awakiningCount;
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> goBadge;
    Handle<EngineObject> goActivatedSkillEffect;
    Handle<CommonPushButton> recommendButton;
    std::string levelLocalization;
    std::string levelEmptyLocalization;
    std::string notHaveUnequippedToastLocalization;
    std::string alreadyEquippedToastLocalization;
    FIELDS(goStill, stillMiddle, changeButton, rarityIcon, awakiningCount, levelText, goBadge, goActivatedSkillEffect,
           recommendButton, levelLocalization, levelEmptyLocalization, notHaveUnequippedToastLocalization,
           alreadyEquippedToastLocalization)

    Subject<Ref<MemberTopAvatarIconModel>> changeTapped;
    Subject<Ref<MemberTopAvatarIconModel>> recommendTapped;

    Ref<MemberTopAvatarIconModel> model;
};

/// The member top's panel on the member on show: her name, her status and equipment or her memorias by tab, her skills,
/// and the buttons to her detail, her missions and the memoria recommendation. The screen opens what it asks for, but
/// for her missions, which it opens itself.
class MemberTopStatusInformation final : public Component {
public:
    NESTED_ENUM(AnimationType, In, Out, Select);

    void Setup(const Ref<MemberTopAvatarIconModel>& model, const Deck& deck,
               const std::vector<Ref<DeckPlayerDeckMemoria>>& memorias);
    /// Loads her name only when another member comes on show.
    void SetCharacter(const MemberTopAvatarIconModel& model);
    void SetupSkillIcons(const MemberTopAvatarIconModel& model, const Deck& deck);

    void PlayAnimation(AnimationType type);
    const Handle<MemberTopSubUnitMemoria>& SubUnitMemoria() const { return subUnitMemoria; }
    /// The card of each of her memoria slots that is tapped.
    Stream<MemoriaThumbnailTap> OnMemoriaTapped() const;
    /// The type of each of her empty memoria slots that is tapped.
    Stream<MemoriaSlotType> OnEmptyMemoriaSlotTapped() const;
    /// Each of her equipment slots that is tapped.
    Stream<EquipmentSlotTap> OnEquipmentTapped() const;
    /// Its button to the automatic pick of her memorias.
    Stream<> OnRecommendationTapped() const { return recommendationTapped; }
    /// Its buttons to her status detail, on the tab that each opens.
    Stream<MemberStatusTabType> OnStatusDetailTapped() const;
    /// Its button to her detail.
    Stream<> OnUnitDetailTapped() const { return unitDetailTapped; }
    /// As `MemberEquipments::OnAutoSetTapped`.
    Stream<bool> OnAutoSetTapped() const;
    static void DORestart(const std::vector<Handle<TweenAnimation>>& animations);
    static void DORewind(const std::vector<Handle<TweenAnimation>>& animations);
    /// Brings the panel back from its exit, unplayed.
    void ResetAnimation() { DORewind(outAnimations); }

    void OnClickUnitDetail();
    /// Remembers the tab for the next time and shows its content.
    void OnUpdateButtonSelect(const Handle<CommonPushButton>& button);
    void OnClickMission();
    void OnClickSkill();

    void OnWake() override;

private:
    void SelectTab(const MemberTopAvatarIconModel& model);

    std::vector<Handle<MemberTopMemoriaSlot>> memoriaSlots;
    Handle<CommonPushButton> recommendationButton;
    Handle<CommonBadge> memoriaTabBadge;
    Handle<CommonBadge> equipmentTabBadge;
    std::vector<Handle<EngineObject>> mainUnitObjects;
    std::vector<Handle<EngineObject>> subUnitObjects;
    Handle<CommonPushButton> missionButton;
    Handle<CommonBadge> missionBadge;
    Handle<MemberTopSubUnitMemoria> subUnitMemoria;
    Handle<Text> unitTypeText;
    Handle<CommonPushButton> unitDetailButton;
    Handle<UITextureLoader> nameTexture;
    Handle<Text> generationText;
    Handle<MemberStatusInformation> statusInformation;
    Handle<CommonPushButtonGroup> buttonGroup;
    Handle<EngineObject> goTab;
    std::vector<Handle<EngineObject>> tabContents;
    std::vector<Handle<TweenAnimation>> inAnimations;
    std::vector<Handle<TweenAnimation>> outAnimations;
    std::vector<Handle<TweenAnimation>> selectAnimations;
    Handle<CommonPushButton> skillButton;
    Handle<CommonBadge> skillBadge;
    Handle<MemberTopSkillSetIconGroup> mainUnitSkillGroup;
    Handle<MemberTopSkillSetIconGroup> subUnitSkillGroup;
    FIELDS(memoriaSlots, recommendationButton, memoriaTabBadge, equipmentTabBadge, mainUnitObjects, subUnitObjects,
           missionButton, missionBadge, subUnitMemoria, unitTypeText, unitDetailButton, nameTexture, generationText,
           statusInformation, buttonGroup, goTab, tabContents, inAnimations, outAnimations, selectAnimations,
           skillButton, skillBadge, mainUnitSkillGroup, subUnitSkillGroup)

    Row<IAvatarThumbnailCell> avatar;
    /// The first setup for a centre is still to come, which alone may follow her badges to a tab.
    bool isSetupOnce = true;
    Subject<> recommendationTapped;
    Subject<> unitDetailTapped;
    Subject<> skillTapped;
};

} // namespace Orvel
