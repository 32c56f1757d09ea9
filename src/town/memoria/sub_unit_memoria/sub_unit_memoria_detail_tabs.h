#pragma once

#include "base/colour.h"
#include "core/objects/component_pool.h"
#include "engine/reactive/event.h"
#include "engine/scene/component.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_strengthen_model.h"

namespace Orvel {

class CommonPushButton;
class CommonSlider;
class StrengthenItem;
class StrengthenParameter;
class SubUnitMemoriaSkillDetail;
class Text;
class UILocalizationText;

namespace Memoria {
class MemoriaAwakeningItem;
}

namespace SubUnitMemoria {

/// A tab of the member card's details.
class BaseTab : public Component {
public:
    /// Shows or hides the tab.
    virtual void SetActive(bool isActive) { Component::SetActive(isActive); }
};

/// A card's battle parameter, its four statuses and its open skills, now and as planned.
class StrengthenScroll final : public Component {
public:
    void Setup(const StrengthenModel& model);

private:
    Handle<StrengthenParameter> baseParamater;
    Handle<StrengthenParameter> strength;
    Handle<StrengthenParameter> agility;
    Handle<StrengthenParameter> intelligence;
    Handle<StrengthenParameter> vitality;
    Handle<SubUnitMemoriaSkillDetail> skillTemplate;
    FIELDS(baseParamater, strength, agility, intelligence, vitality, skillTemplate)

    std::optional<ComponentPool> skillDetailPool;
};

/// A card's battle parameter, statuses and skills as they are.
class SubUnitMemoriaDetailScroll final : public Component {
public:
    /// With `isAvailableOnly`, only the skills that work for `unit`.
    void Setup(const SubUnitMemoriaDetailModel& model, bool isAvailableOnly, const Ref<IUnitPlayerSubUnit>& unit);

private:
    Handle<EngineObject> goMaxDisplay;
    Handle<StrengthenParameter> baseParameterSet;
    std::vector<Handle<StrengthenParameter>> additionalStatus;
    Handle<SubUnitMemoriaSkillDetail> skillDetailFirst;
    FIELDS(goMaxDisplay, baseParameterSet, additionalStatus, skillDetailFirst)

    std::optional<ComponentPool> skillDetailPool;
};

/// Levels a card up for items and money, as far as the slider says.
class StrengthenTab final : public BaseTab {
public:
    void Setup(const Ref<StrengthenModel>& newModel);
    void SetActive(bool isActive) override;
    bool IsActiveAddBonus() const;
    float LevelUpBonusValue() const;
    /// After every move of the slider.
    Event<>& OnChange() { return onChange; }
    /// The player confirmed a level-up that may be sent.
    Event<>& OnStrengthen() { return onStrengthen; }

    void OnWake() override;

private:
    void InitializeSlider();
    void OnChangeSliderValue();
    void OnClickStrengthen();
    void UpdateAddBonus();
    bool IsAtCap() const;

    Handle<EngineObject> goStrengthen;
    Handle<EngineObject> goMaxMessage;
    Handle<StrengthenItem> strengthenItem;
    Handle<StrengthenItem> highStrengthenItem;
    Handle<CommonSlider> slider;
    Handle<UILocalizationText> moneyText;
    Handle<CommonPushButton> strengthenButton;
    Handle<UILocalizationText> strengthenCountText;
    std::string cautionLocalization;
    std::string shortageItemToastLocalization;
    std::string shortageMoneyToastLocalization;
    Handle<StrengthenParameter> levelParameter;
    std::string levelLocalization;
    Handle<StrengthenScroll> strengthenScroll;
    Color defaultTextColor;
    Color shortenTextColor;
    Handle<EngineObject> goAddBonus;
    Handle<UILocalizationText> addBonusValueText;
    FIELDS(goStrengthen, goMaxMessage, strengthenItem, highStrengthenItem, slider, moneyText, strengthenButton,
           strengthenCountText, cautionLocalization, shortageItemToastLocalization, shortageMoneyToastLocalization,
           levelParameter, levelLocalization, strengthenScroll, defaultTextColor, shortenTextColor, goAddBonus,
           addBonusValueText)

    Ref<StrengthenModel> model;
    bool isActive = false;
    /// Empty when the level-up may be sent.
    std::string toastMessage;
    Event<> onChange;
    Event<> onStrengthen;
};

/// Previews the next awakening and what it costs. The awakening dialog checks the costs again.
class AwakeningTab final : public BaseTab {
public:
    /// Plans the next awakening on the model.
    void Setup(const Ref<StrengthenModel>& newModel);
    void SetActive(bool isActive) override;
    void SetBadgeActive(bool isActive);
    /// The player pressed the awakening button, whatever it costs.
    Event<>& OnAwaken() { return onAwaken; }

    void OnWake() override;

private:
    void UpdateAddLevel();

    Handle<EngineObject> goAwakening;
    Handle<EngineObject> goMaxMessage;
    Handle<Memoria::MemoriaAwakeningItem> awakeningItem;
    Handle<UILocalizationText> moneyText;
    Handle<CommonPushButton> awakeningButton;
    Handle<EngineObject> awakeningBadge;
    Handle<StrengthenParameter> awakeningCountParameter;
    std::string awakeningCountLocalization;
    Handle<StrengthenScroll> strengthenScroll;
    std::string sufficientFragmentLocalization;
    std::string insufficientFragmentLocalization;
    Handle<UILocalizationText> remainingFragmentText;
    Color defaultTextColor;
    Color shortenTextColor;
    Handle<EngineObject> goAddLevel;
    Handle<UILocalizationText> addLevelText;
    FIELDS(goAwakening, goMaxMessage, awakeningItem, moneyText, awakeningButton, awakeningBadge,
           awakeningCountParameter, awakeningCountLocalization, strengthenScroll, sufficientFragmentLocalization,
           insufficientFragmentLocalization, remainingFragmentText, defaultTextColor, shortenTextColor, goAddLevel,
           addLevelText)

    Ref<StrengthenModel> model;
    bool isActive = false;
    Event<> onAwaken;
};

/// The card's name, parameters and skills.
class InformationTab final : public BaseTab {
public:
    void Setup(const SubUnitMemoriaDetailModel& model, const Ref<IUnitPlayerSubUnit>& unit);

private:
    Handle<UILocalizationText> nameText;
    Handle<SubUnitMemoriaDetailScroll> detailScroll;
    FIELDS(nameText, detailScroll)
};

/// One threshold of the level-up bonus table.
class LevelUpBonusInformation final : public Component {
public:
    void Setup(int level, float bonusValue);

private:
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> valueText;
    FIELDS(levelText, valueText)
};

/// Every level-up bonus of one type, and the most that they add up to.
class LevelUpBonusCategory final : public Component {
public:
    /// Once: a second call would add the rows again.
    void Setup(SubUnitMemoriaLevelUpBonusEffectType bonusType);

private:
    Handle<UILocalizationText> titleText;
    Handle<LevelUpBonusInformation> templateInformation;
    Handle<UILocalizationText> cautionText;
    FIELDS(titleText, templateInformation, cautionText)
};

} // namespace SubUnitMemoria
} // namespace Orvel
