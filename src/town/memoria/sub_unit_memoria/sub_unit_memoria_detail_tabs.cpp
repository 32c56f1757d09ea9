/*
 * Fills the strengthening, awakening and information views of a memoria card from its models. The
 * strengthening and awakening tabs work in one direction: a planned level or awakening count is
 * written into the StrengthenModel, then the widgets are redrawn from the model's After values, so
 * the write has to come before the redraw. Setup supplies the model, and SetActive may run earlier
 * because the bonus and added-level updates accept a missing model. Neither tab performs the
 * growth itself; a click ends in a toast or in an event for outside handlers.
 */
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_detail_tabs.h"

#include "base/containers/collections.h"
#include "common/enhance/equipment_strengthen.h"
#include "common/enhance/strengthen_item.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/unit_types.h"
#include "network/entities/player/item_possession.h"
#include "network/models/memoria_awakening_items_model.h"
#include "town/memoria/awakening/memoria_awakening_widgets.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::SubUnitMemoria {
namespace {

// The order is a contract: the value, after-value and widget lists below are matched to this array
// by index, so a reordering here must be made in all of them.
constexpr UnitParameterType StatusTypes[] = {UnitParameterType::strength, UnitParameterType::agility,
                                             UnitParameterType::intelligence, UnitParameterType::vitality};

bool IsMain(UnitParameterType type, int unitId)
{
    // Vitality is ruled out before the unit is consulted, so it is never marked as main for any
    // unit.
    return type != UnitParameterType::vitality && IsMainStatus(type, unitId);
}

/// Fills the pool's rows with the skills, one each, in order.
void FillSkills(std::optional<ComponentPool>& pool, const Handle<SubUnitMemoriaSkillDetail>& prototype,
                const std::vector<const SubUnitMemoriaSkillDetailModel*>& skills, const Ref<IUnitPlayerSubUnit>& unit)
{
    // The pool is built on first use and kept, so the prototype passed on later calls has no
    // effect.
    if (!pool)
        pool.emplace(prototype);
    // Rows from the previous call go back first; otherwise a shorter list would leave old skills
    // on display.
    pool->ReturnAll();
    for (const SubUnitMemoriaSkillDetailModel* skill : skills)
        pool->Get<SubUnitMemoriaSkillDetail>()->Setup(*skill, unit);
}

// Totals start at zero, so a level with no cost rows comes out as free.
struct Costs {
    int64_t enhance = 0;
    int64_t highEnhance = 0;
    int64_t money = 0;
};

// Sums the rows the model returns for the target level, giving the price of the whole jump and not
// of the last step. Rows asking 100, 200 and 300 money give 600.
Costs CostsUpTo(const StrengthenModel& model, int level)
{
    Costs costs;
    for (const auto& row : model.CostRows(level)) {
        costs.enhance += row->EnhanceItemQuantity;
        costs.highEnhance += row->HighEnhanceItemQuantity;
        costs.money += row->MoneyQuantity;
    }
    return costs;
}

} // namespace

void StrengthenScroll::Setup(const StrengthenModel& model)
{
    const SubUnitMemoriaDetailModel& now = *model.DetailModel;
    // Both the level and the awakening count must match, since either tab can change one while the
    // other stays put. Only then is the single-value layout used instead of before and after.
    const bool isUnchanged = model.AfterLevel == now.Level && model.AfterAwakeningCount == now.AwakeningCount;
    const float values[] = {now.Strength, now.Agility, now.Intelligence, now.Vitality};
    const float afters[] = {model.AfterStrength, model.AfterAgility, model.AfterIntelligence, model.AfterVitality};
    const Handle<StrengthenParameter> lines[] = {strength, agility, intelligence, vitality};
    if (isUnchanged)
        baseParamater->Setup(now.BaseParameterTitle, now.BaseParameterText);
    else
        baseParamater->Setup(now.BaseParameterTitle, now.BaseParameterText, model.AfterBaseParameterText,
                             model.BaseParameterLocalization);
    for (int i = 0; i < 4; ++i) {
        const bool isMain = IsMain(StatusTypes[i], model.EquipmentTargetUnitId);
        if (isUnchanged)
            lines[i]->Setup(ToName(StatusTypes[i]), values[i], isMain);
        else
            lines[i]->Setup(ToName(StatusTypes[i]), values[i], afters[i], isMain);
        // A status that the card does not raise at all says nothing.
        lines[i]->SetActive(values[i] != 0 || afters[i] != 0);
    }
    // The list holds pointers into model.AfterSkills, which is fine because the rows are filled
    // before this call returns. Taking the After list means a skill opened by the planned growth
    // already appears.
    std::vector<const SubUnitMemoriaSkillDetailModel*> open;
    for (const auto& skill : model.AfterSkills) {
        if (skill.IsOpen)
            open.push_back(&skill);
    }
    FillSkills(skillDetailPool, skillTemplate, open, {});
}

void SubUnitMemoriaDetailScroll::Setup(const SubUnitMemoriaDetailModel& model, bool isAvailableOnly,
                                       const Ref<IUnitPlayerSubUnit>& unit)
{
    goMaxDisplay->SetActive(model.IsMaxDisplay);
    std::vector<const SubUnitMemoriaSkillDetailModel*> skills;
    for (const auto& skill : model.Skills) {
        // A closed skill never counts as available. An open one without an exclusive character
        // needs its additional condition met for the unit; one with an exclusive character passes
        // only through its activated exclusive effect.
        const bool isAvailable =
            skill.IsOpen && ((!skill.ExclusiveCharacter && skill.IsActivatedAddtionalSkill(unit)) ||
                             skill.IsActivatedExclusiveSkillEffect);
        if (!isAvailableOnly || isAvailable)
            skills.push_back(&skill);
    }
    FillSkills(skillDetailPool, skillDetailFirst, skills, unit);
    baseParameterSet->Setup(model.BaseParameterTitle, model.BaseParameterText);
    const float values[] = {model.Strength, model.Agility, model.Intelligence, model.Vitality};
    // Bounded by both the widget count and the four statuses, so a layout with fewer widgets shows
    // just the first ones.
    for (int i = 0; i < Count(additionalStatus) && i < 4; ++i) {
        additionalStatus[i]->Setup(ToName(StatusTypes[i]), values[i],
                                   IsMain(StatusTypes[i], model.EquipmentTargetUnitId()));
        additionalStatus[i]->SetActive(values[i] != 0);
    }
}

void StrengthenTab::OnWake()
{
    strengthenButton->OnClickUp().Subscribe(this, [this] { OnClickStrengthen(); });
}

void StrengthenTab::SetActive(bool value)
{
    // The flag must be set before UpdateAddBonus, which reads it to decide on visibility.
    isActive = value;
    BaseTab::SetActive(value);
    UpdateAddBonus();
}

// Looks at the card's present level, not the planned one, and needs a model to be set.
bool StrengthenTab::IsAtCap() const
{
    return model->DetailModel->IsMaxLevel();
}

// Three outcomes: a fully grown card shows only the max message, a card below its level cap gets a
// working slider, and a card at the cap with awakenings left gets a slider fixed at 0 and a
// caution toast.
void StrengthenTab::Setup(const Ref<StrengthenModel>& newModel)
{
    model = newModel;
    const SubUnitMemoriaDetailModel& card = *model->DetailModel;
    const bool isFullyGrown = card.IsMaxAwakening() && card.IsMaxLevel();
    goStrengthen->SetActive(!isFullyGrown);
    goMaxMessage->SetActive(isFullyGrown);
    // Needed for the fully grown card, which returns before OnChangeSliderValue could refresh the
    // bonus.
    UpdateAddBonus();
    if (isFullyGrown)
        return;
    if (!IsAtCap()) {
        InitializeSlider();
        return;
    }
    slider->Initialize(0, 0, 0);
    OnChangeSliderValue();
    // The refresh above sets the toast and button colour from the costs, so these two overrides
    // must follow it or they would be lost.
    toastMessage = LocalizationText::Get(cautionLocalization);
    strengthenButton->SetColor(false);
}

void StrengthenTab::InitializeSlider()
{
    const SubUnitMemoriaDetailModel& card = *model->DetailModel;
    const int64_t heldEnhance = ToPossession(ItemType::consumable_item, StrengthenModel::StrengthenItemId());
    const int64_t heldHigh = ToPossession(ItemType::consumable_item, StrengthenModel::HighStrengthenItemId());
    const int64_t heldMoney = ToPossession(ItemType::money, 0);
    // Adds up costs level by level and stops at the first row the player cannot cover, which
    // relies on rows being in level order. With 250 enhance items, rows of 100 each and plenty of
    // the rest, the totals run 100, 200, 300, so affordable ends at 2.
    Costs running;
    int affordable = 0;
    for (const auto& row : model->CostRows(card.MaxLevel())) {
        running.enhance += row->EnhanceItemQuantity;
        if (heldEnhance < running.enhance)
            break;
        running.highEnhance += row->HighEnhanceItemQuantity;
        if (heldHigh < running.highEnhance)
            break;
        running.money += row->MoneyQuantity;
        if (heldMoney < running.money)
            break;
        ++affordable;
    }
    // The upper end is at least 1, so a player who can afford nothing still sees the price of the
    // next level, with the shortage toast set by the refresh.
    slider->Initialize(1, std::max(affordable, 1), 1, [this] { OnChangeSliderValue(); });
    OnChangeSliderValue();
}

void StrengthenTab::OnChangeSliderValue()
{
    const SubUnitMemoriaDetailModel& card = *model->DetailModel;
    const int plannedLevel = card.Level + slider->Value();
    // Must precede the scroll's Setup and the cost display, which show the plan. At level 10 with
    // the slider on 3, the plan is level 13.
    model->UpdateAfterLevel(plannedLevel);
    strengthenScroll->Setup(*model);

    const std::string title = LocalizationText::Get(levelLocalization);
    if (plannedLevel == card.Level)
        levelParameter->Setup(title, static_cast<float>(card.Level), false);
    else
        levelParameter->Setup(title, static_cast<float>(card.Level), static_cast<float>(plannedLevel), false);
    strengthenCountText->Set(slider->Value());

    const Costs costs = CostsUpTo(*model, plannedLevel);
    const StrengthenItem::Parameters enhance(ItemType::consumable_item, StrengthenModel::StrengthenItemId(),
                                             costs.enhance);
    const StrengthenItem::Parameters high(ItemType::consumable_item, StrengthenModel::HighStrengthenItemId(),
                                          costs.highEnhance);
    strengthenItem->Setup(enhance);
    highStrengthenItem->Setup(high);
    const bool isMoneyShort = ToPossession(ItemType::money, 0) < costs.money;
    moneyText->Set(costs.money);
    moneyText->SetColor(isMoneyShort ? shortenTextColor : defaultTextColor);
    const bool isItemsEnough = enhance.SatisfyValue() && high.SatisfyValue();
    strengthenButton->SetColor(!isMoneyShort && isItemsEnough);
    // Money is tested first, so when both money and items are short the money toast wins. An empty
    // message is what lets the click through.
    if (isMoneyShort)
        toastMessage = LocalizationText::Get(shortageMoneyToastLocalization);
    else if (isItemsEnough)
        toastMessage.clear();
    else
        toastMessage = LocalizationText::Get(shortageItemToastLocalization);
    UpdateAddBonus();
    // Raised after the bonus update, so a handler that asks IsActiveAddBonus gets the new state.
    onChange.Invoke();
}

void StrengthenTab::OnClickStrengthen()
{
    // The message doubles as the gate: any text blocks the event and is shown instead, whatever
    // the button's colour.
    if (!toastMessage.empty()) {
        ShowToast(this, toastMessage);
        return;
    }
    onStrengthen.Invoke();
}

// The widget itself holds this state, so the answer is as of the last UpdateAddBonus.
bool StrengthenTab::IsActiveAddBonus() const
{
    return goAddBonus->IsActiveSelf();
}

float StrengthenTab::LevelUpBonusValue() const
{
    return model ? model->GetLevelUpBonusValue() : 0;
}

void StrengthenTab::UpdateAddBonus()
{
    // The null check has to stay ahead of IsAtCap, which dereferences the model.
    if (!model || !isActive || IsAtCap()) {
        goAddBonus->SetActive(false);
        return;
    }
    const float difference = model->GetLevelUpBonusDifference();
    // For float, min() is the smallest positive normal value, not the most negative, so this
    // amounts to "greater than zero": 0.5 is shown, while 0 or a loss hides the bonus.
    goAddBonus->SetActive(difference >= std::numeric_limits<float>::min());
    if (difference >= std::numeric_limits<float>::min())
        addBonusValueText->Format(difference);
}

void AwakeningTab::OnWake()
{
    // Each click raises the event with no check of money or fragments at this point, so a handler
    // cannot take it as proof that the cost is covered.
    awakeningButton->OnClickUp().Subscribe(this, [this] { onAwaken.Invoke(); });
}

void AwakeningTab::SetActive(bool value)
{
    isActive = value;
    BaseTab::SetActive(value);
    UpdateAddLevel();
}

// Holds only until the next Setup, which decides the badge again from the possessions.
void AwakeningTab::SetBadgeActive(bool value)
{
    awakeningBadge->SetActive(value);
}

void AwakeningTab::Setup(const Ref<StrengthenModel>& newModel)
{
    model = newModel;
    const SubUnitMemoriaDetailModel& card = *model->DetailModel;
    // A fully awakened card has no next step, so it leaves before anything asks for the setting of
    // the next count.
    if (card.IsMaxAwakening()) {
        goMaxMessage->SetActive(true);
        goAwakening->SetActive(false);
        goAddLevel->SetActive(false);
        awakeningBadge->SetActive(false);
        return;
    }
    goAwakening->SetActive(true);
    goMaxMessage->SetActive(false);
    // The scroll, the awakening setting and the added-level display below all depend on this
    // planned count.
    model->UpdateAfterAwakeningCount(card.AwakeningCount + 1);
    strengthenScroll->Setup(*model);
    awakeningCountParameter->Setup(LocalizationText::Get(awakeningCountLocalization),
                                   static_cast<float>(card.AwakeningCount),
                                   static_cast<float>(model->AfterAwakeningCount), false);

    const SubUnitMemoriaAwakeningSettingData& setting = *model->AfterAwakeningSetting();
    const int64_t heldMoney = ToPossession(ItemType::money, 0);
    moneyText->Set(setting.MoneyQuantity);
    moneyText->SetColor(heldMoney < setting.MoneyQuantity ? shortenTextColor : defaultTextColor);
    UpdateAddLevel();

    const auto& items = HeldAwakeningItems(*card.SubUnitMemoria);
    // The first entry is taken as the card's own fragments and the others as substitutes, so the
    // list must not be empty and its order matters.
    const int64_t own = items.front()->Quantity;
    int64_t total = 0;
    for (const auto& item : items)
        total += item->Quantity;
    // Substitutes count towards the total here. With 10 fragments needed, 4 own and 8 others, the
    // total of 12 is enough given the money; the own item is still greyed out.
    const bool isAwakable = heldMoney >= setting.MoneyQuantity && total >= setting.FragmentQuantity;
    awakeningButton->SetColor(isAwakable);
    MemoriaAwakeningItemModel ownItem(ItemType::sub_unit_memoria_fragment, card.SubUnitMemoria->Id,
                                      setting.FragmentQuantity, isAwakable && own < setting.FragmentQuantity);
    ownItem.IsGrayout = own < setting.FragmentQuantity;
    awakeningItem->Setup(ownItem);
    // Stricter than the button: own fragments alone must cover the cost, so the example of 4 own
    // and 8 others lights the button but not the badge.
    awakeningBadge->SetActive(heldMoney >= setting.MoneyQuantity && own >= setting.FragmentQuantity);

    // Compares all held fragments with what the model says is still required. 30 required and 12
    // held leaves 18 to display; zero or less switches to the sufficient text.
    const int64_t remaining = model->RemainingFragmentQuantity() - total;
    if (remaining < 1)
        remainingFragmentText->SetLocalizationKey(sufficientFragmentLocalization);
    else
        remainingFragmentText->SetFormat(LocalizationText::Get(insufficientFragmentLocalization), remaining);
}

void AwakeningTab::UpdateAddLevel()
{
    // Besides a missing model or hidden tab, an awakening that leaves the maximum level as it was
    // also hides the label, so "0" is never shown.
    if (!model || !isActive || model->DetailModel->IsMaxAwakening() || model->DiffAfterMaxLevel() == 0) {
        goAddLevel->SetActive(false);
        return;
    }
    goAddLevel->SetActive(true);
    addLevelText->Set(model->DiffAfterMaxLevel());
}

void InformationTab::Setup(const SubUnitMemoriaDetailModel& model, const Ref<IUnitPlayerSubUnit>& unit)
{
    const int id = model.SubUnitMemoria->Id;
    // Fragments share the card's id but take their name from the item type; if none is found, the
    // title is blank.
    nameText->SetDirectText(model.IsFragment
                                ? ItemTypeExtensions::ToName(ItemType::sub_unit_memoria_fragment, id).value_or("")
                                : model.SubUnitMemoria->Name);
    // Passing false lists every skill, including those closed or inactive for this unit.
    detailScroll->Setup(model, false, unit);
}

void LevelUpBonusInformation::Setup(int level, float bonusValue)
{
    levelText->Set(level);
    valueText->Set(bonusValue);
}

void LevelUpBonusCategory::Setup(SubUnitMemoriaLevelUpBonusEffectType bonusType)
{
    titleText->SetDirectText(ToName(bonusType));
    int index = 0;
    for (const auto& row : Table<SubUnitMemoriaLevelUpBonusData>().All()) {
        const auto effect = row->Effect();
        if (!effect || effect->EffectType != bonusType)
            continue;
        // The template serves as the first row and later matches are clones beside it, so three
        // matches make two clones. Clones are not tracked or removed, so this is meant to run once
        // per instance.
        const auto information = index++ == 0
                                     ? templateInformation
                                     : Instantiate(templateInformation, templateInformation->GetTransform()->Parent());
        information->Setup(row->StartLevel, effect->BonusValue());
    }
    cautionText->Set(ToLimitValue(bonusType));
}

REGISTER_COMPONENT(StrengthenScroll);
REGISTER_COMPONENT(SubUnitMemoriaDetailScroll);
REGISTER_COMPONENT(StrengthenTab);
REGISTER_COMPONENT(AwakeningTab);
REGISTER_COMPONENT(InformationTab);
REGISTER_COMPONENT(LevelUpBonusInformation);
REGISTER_COMPONENT(LevelUpBonusCategory);

} // namespace Orvel::SubUnitMemoria
