/*
 * Shows a unit's computed parameters, resistances and skills in a tabbed dialog. The properties
 * decide the source: another player's records, the player's own sub unit, the main unit of a deck,
 * or a bare list of centre skills. Setup makes that choice at every appearance, and the Show
 * methods fill the figures while the SetupForSkill overloads fill the skill rows. The deck and
 * slots kept on the way are what OpenCenterSkill later hands to the centre skill editor.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/decimal.h"
#include "common/arguments/member_skill_properties.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/status/member_skill.h"
#include "common/status/parameters.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/units/deck_elements.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team_unit.h"
#include "town/member/badges/center_skill_badge_manager.h"
#include "town/member/resistance/resistance_icons.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::StatusDetail {
namespace {

using SkillLevels = std::vector<Ref<BattleSkillLevelInfo>>;

/// How centre skills are listed here: at their level, with no condition and no tooltip.
MemberSkillCellModel CenterSkillModel(const Ref<BattleSkillLevelInfo>& record)
{
    return MemberSkillCellModel(record, false, true, false);
}

/// A card's active skills go in the order of the member's skills that they extend, those that fire before first.
std::pair<int, int> ActiveOrder(const SubUnitMemoriaSkillDetailModel& model)
{
    // Pairs compare by target index first and by activation type second, so (1, 2) comes before
    // (2, 0). A skill without an additional row gets (0, 0).
    const Row<AdditionalSkillData> additional = model.Skill->AdditionalSkill();
    return additional ? std::pair{additional->TargetIndex, static_cast<int>(additional->ActivateType)}
                      : std::pair{0, 0};
}

/// Everything that the server has worked out for one unit: her parameters, her resistances and her skills. It shows the
/// player's own unit, another player's, or only a set of centre skills.
class TownMemberStatusDetailLayer final : public ViewLayerOf<TownMemberStatusDetailProperties> {
private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    // Setup runs at every appearance, unlike the two Once hooks, so whatever it calls must bear
    // being repeated. The sub unit's skill rows are guarded by isSetOnceSubUnitSkill for this
    // reason.
    void OnLayerAppear() override { Setup(); }

    void Setup();
    void ShowMainUnit(const UnitPlayerMainUnit& unit);
    void ShowSubUnit(const Ref<UnitPlayerSubUnit>& unit);
    void ShowStatus(const IPlayerUnit& unit);
    void SetupForSkill(const std::optional<SkillLevels>& records);
    // The overloads are told apart by argument type alone: skill records of another player or of a
    // bare list, the slots of the player's own deck, or a whole sub unit.
    void SetupForSkill(const DeckSkillList& slots);
    void SetupForSkill(const Ref<UnitPlayerSubUnit>& unit);
    void SetupSubUnitMemoriaSkills(const Ref<UnitPlayerSubUnit>& unit, bool hasPassiveSkill);
    void OpenCenterSkill() const;

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonStatus> strengthParameter;
    Handle<CommonStatus> agilityParameter;
    Handle<CommonStatus> intelligenceParameter;
    Handle<CommonStatus> vitalityParameter;
    Handle<CommonBattleParameter> maxHp, maxSp, minAttack, maxAttack;
    Handle<CommonBattleParameter> defense, physicalDefense, spiritualDefense;
    Handle<CommonBattleParameter> defensePenetration, physicalDefensePenetration, spiritualDefensePenetration;
    Handle<CommonBattleParameter> accuracy, evasion, critical, patience;
    Handle<CommonParameter> reflectionRate, criticalDamageRate, debuffResistancePenetration, hpRecoveryRate,
        absorptionHpRate, reflectionResistanceRate, criticalResistanceRate, downEffectResistancePenetration,
        spRecoveryRate;
    // Stands in for the breakthrough and training figures when a main unit is shown.
    std::string emptyLocalizationKey;
    Handle<UILocalizationText> maxBreakthroughText;
    Handle<UILocalizationText> maxTrainingText;
    std::vector<Handle<ResistanceListItem>> resistanceItems;
    Handle<EngineObject> mainUnitSkillRoot;
    std::vector<Handle<MemberSkillCell>> centerSkillCells;
    Handle<CommonPushButton> settingButton;
    Handle<EngineObject> centerSkillBadge;
    Handle<EngineObject> goComment;
    Handle<EngineObject> subUnitSkillRoot;
    std::vector<Handle<MemberSkillCell>> activeSkills;
    std::vector<Handle<MemberSkillCell>> passiveSkills;
    Handle<EngineObject> passiveSkillRoot;
    // This row and the passive one below serve as hidden templates. They are cloned for each card
    // skill and are not filled themselves.
    Handle<SubUnitMemoriaSkillDetail> subUnitMemoriaActiveSkill;
    Handle<SubUnitMemoriaSkillDetail> subUnitMemoriaPassiveSkill;
    FIELDS(dialog, strengthParameter, agilityParameter, intelligenceParameter, vitalityParameter, maxHp, maxSp,
           minAttack, maxAttack, defense, physicalDefense, spiritualDefense, defensePenetration,
           physicalDefensePenetration, spiritualDefensePenetration, accuracy, evasion, critical, patience,
           reflectionRate, criticalDamageRate, debuffResistancePenetration, hpRecoveryRate, absorptionHpRate,
           reflectionResistanceRate, criticalResistanceRate, downEffectResistancePenetration, spRecoveryRate,
           emptyLocalizationKey, maxBreakthroughText, maxTrainingText, resistanceItems, mainUnitSkillRoot,
           centerSkillCells, settingButton, centerSkillBadge, goComment, subUnitSkillRoot, activeSkills, passiveSkills,
           passiveSkillRoot, subUnitMemoriaActiveSkill, subUnitMemoriaPassiveSkill)

    /// The deck of the player's own main unit, and its skill slots.
    Ref<BaseDeck> deck;
    // A copy of the slots last shown, kept so that the editor can be opened with the same skill
    // ids.
    DeckSkillList skills;
    /// The sub unit's skills, with the clones of the card's rows, are made once.
    bool isSetOnceSubUnitSkill = false;
};

void TownMemberStatusDetailLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // The test is whether the optional holds a list at all, so even an empty list of another
    // player's skills disables the button.
    settingButton->SetInteractable(!arguments->OtherPlayerSkills);
    settingButton->OnClickUp().Subscribe(this, [this] { OpenCenterSkill(); });
    // Exactly one of the two skill roots is visible. Since this is settled once, the properties
    // must not change between main and sub unit while the layer lives.
    mainUnitSkillRoot->SetActive(arguments->IsMainUnit());
    subUnitSkillRoot->SetActive(!arguments->IsMainUnit());
    // Both templates are hidden before the first Setup; only the copies made from them are
    // switched on.
    subUnitMemoriaActiveSkill->SetActive(false);
    subUnitMemoriaPassiveSkill->SetActive(false);
}

void TownMemberStatusDetailLayer::OnLayerAppearOnce()
{
    // The start tab has to be in the dialog's parameters before Open is called.
    dialog->CurrentParameters().startTabIndex = static_cast<int>(GetProperties()->TabType());
    dialog->Open();
}

void TownMemberStatusDetailLayer::Setup()
{
    const auto arguments = GetProperties();
    // Another player's records come in the properties themselves, so this branch reads no entity
    // and leaves deck null. OpenCenterSkill then does nothing.
    if (arguments->IsOtherPlayer()) {
        if (arguments->OtherPlayerMainUnit) {
            ShowMainUnit(*arguments->OtherPlayerMainUnit);
            // Another player's centre skills arrive as finished level records, so no slot lookup
            // is needed as it is for the player's own deck.
            SetupForSkill(arguments->OtherPlayerSkills);
        } else {
            ShowSubUnit(arguments->OtherPlayerSubUnit);
        }
        return;
    }

    if (!arguments->IsSkillsOnly()) {
        if (!arguments->IsMainUnit())
            return ShowSubUnit(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(arguments->UnitId()));
        // The deck is stored in the member before it is tested, because OpenCenterSkill relies on
        // the same pointer. An unknown deck number ends the setup with the fields as they were.
        deck = EntityRepository::Get<DeckEntity>()->GetDeck(arguments->DeckNumber());
        if (!deck)
            return;
        const Ref<TeamUnit>& team = deck->MainUnit();
        // The team or its main unit may be absent. That is logged and the status figures are
        // skipped, but the skill slots below are still filled, as they belong to the deck and not
        // to the unit.
        const Ref<UnitPlayerMainUnit> mainUnit = team ? team->MainPlayerUnit() : nullptr;
        if (mainUnit)
            ShowMainUnit(*mainUnit);
        else
            LogError("null is not allowed");
        SetupForSkill(deck->BasePlayerDeck()->Skills());
        return;
    }

    // Reached only when the properties carry skills alone. There is no unit to take figures from,
    // so the tabs and the setting button go and only the centre skill cells are filled.
    dialog->HideTabGroup();
    settingButton->SetActive(false);
    goComment->SetActive(true);
    SetupForSkill(arguments->OtherPlayerSkills);
}

void TownMemberStatusDetailLayer::ShowMainUnit(const UnitPlayerMainUnit& unit)
{
    ShowStatus(unit);
    // Breakthrough and training limits are read from sub unit avatar data, which a main unit does
    // not have, so both texts get the empty key.
    maxBreakthroughText->SetLocalizationKey(emptyLocalizationKey);
    maxTrainingText->SetLocalizationKey(emptyLocalizationKey);
}

void TownMemberStatusDetailLayer::ShowSubUnit(const Ref<UnitPlayerSubUnit>& unit)
{
    // The test comes before everything else because ShowStatus takes a reference and SetupForSkill
    // reads the unit's breakthrough at once.
    if (!unit)
        return LogError("null is not allowed");
    ShowStatus(*unit);
    SetupForSkill(unit);
    // Status and skills are already on screen by now; a missing avatar row leaves just the two
    // limit texts unset.
    const Row<SubUnitAvatarData> avatar = unit->SubUnitAvatar();
    if (!avatar)
        return;
    const Row<AvatarRaritySettingData> rarity = avatar->RaritySetting();
    // A rarity without a settings row shows 0 as its breakthrough limit.
    maxBreakthroughText->Set(rarity ? rarity->MaxBreakthroughCount : 0);
    // The rate is multiplied as a Decimal, so the product does not pick up binary rounding digits
    // in the text. A growth rate of 1.25 gives 125.
    maxTrainingText->Set((Decimal(avatar->GrowthRate) * 100).ToString());
}

void TownMemberStatusDetailLayer::ShowStatus(const IPlayerUnit& unit)
{
    const UnitType unitType = unit.Character()->GetUnitType();
    const UnitBaseParameter& base = unit.BaseParameter();
    const UnitBaseBattleParameter& baseBattle = unit.BaseBattleParameter();
    // The base battle values are handed over as floats. Brace initialisation does not allow an
    // implicit conversion from int to float here, hence the casts.
    const auto values = [](int first, int second) {
        return std::vector<float>{static_cast<float>(first), static_cast<float>(second)};
    };
    // Each base parameter is given the two battle values listed with it: strength goes with
    // physical defence and accuracy, agility with critical and evasion, intelligence with
    // spiritual defence and SP recovery, vitality with maximum HP and patience. The order within a
    // pair matters, as the values carry no names.
    strengthParameter->Setup(unitType, baseBattle, base.strength,
                             values(baseBattle.physical_defense, baseBattle.accuracy));
    agilityParameter->Setup(unitType, baseBattle, base.agility, values(baseBattle.critical, baseBattle.evasion));
    intelligenceParameter->Setup(unitType, baseBattle, base.intelligence,
                                 values(baseBattle.spiritual_defense, baseBattle.sp_recovery));
    vitalityParameter->Setup(unitType, baseBattle, base.vitality, values(baseBattle.max_hp, baseBattle.patience));

    // Three parallel records describe the same parameters: the value, its up rate and its
    // percentage. Each Setup below must take the same field from each record it reads, since the
    // compiler cannot notice a mixed pair.
    const UnitBattleParameter& value = unit.BattleParameter();
    const UnitBattleParameterUpRate& up = unit.BattleParameterUpRate();
    const UnitBattleParameterPercentage& percent = unit.BattleParameterPercentage();
    // HP, SP and attack pass 0 and false in place of a percentage; the parameters from defence
    // onwards pass their percentage with true.
    maxHp->Setup(value.max_hp, up.max_hp, 0, false);
    maxSp->Setup(value.max_sp, up.max_sp, 0, false);
    minAttack->Setup(value.min_attack, up.min_attack, 0, false);
    maxAttack->Setup(value.max_attack, up.max_attack, 0, false);
    defense->Setup(value.defense, up.defense, percent.defense, true);
    physicalDefense->Setup(value.physical_defense, up.physical_defense, percent.physical_defense, true);
    spiritualDefense->Setup(value.spiritual_defense, up.spiritual_defense, percent.spiritual_defense, true);
    defensePenetration->Setup(value.penetration_defense, up.penetration_defense, percent.penetration_defense, true);
    physicalDefensePenetration->Setup(value.penetration_physical_defense, up.penetration_physical_defense,
                                      percent.penetration_physical_defense, true);
    spiritualDefensePenetration->Setup(value.penetration_spiritual_defense, up.penetration_spiritual_defense,
                                       percent.penetration_spiritual_defense, true);
    accuracy->Setup(value.accuracy, up.accuracy, percent.accuracy, true);
    evasion->Setup(value.evasion, up.evasion, percent.evasion, true);
    critical->Setup(value.critical, up.critical, percent.critical, true);
    patience->Setup(value.patience, up.patience, percent.patience, true);

    const UnitSpecialParameter& special = unit.SpecialParameter();
    reflectionRate->Setup(special.reflection_percentage);
    criticalDamageRate->Setup(special.critical_damage_percentage);
    // Debuff and down effect penetration come from one nested record, here its debuff field and
    // further below its down_effect field.
    debuffResistancePenetration->Setup(special.state_resistance_penetration_percentage.debuff);
    hpRecoveryRate->Setup(special.hp_recovery_percentage);
    absorptionHpRate->Setup(special.absorption_hp_percentage);
    reflectionResistanceRate->Setup(special.reflection_resistance_percentage);
    criticalResistanceRate->Setup(special.critical_damage_resistance_percentage);
    downEffectResistancePenetration->Setup(special.state_resistance_penetration_percentage.down_effect);
    spRecoveryRate->Setup(static_cast<float>(special.sp_recovery));

    // Every item receives the whole resistance record, not a single value, so the order of the
    // items in the list does not matter here.
    for (const Handle<ResistanceListItem>& item : resistanceItems)
        item->Setup(special.state_resistance_percentage);
}

void TownMemberStatusDetailLayer::SetupForSkill(const std::optional<SkillLevels>& records)
{
    if (!records)
        return LogError("null is not allowed");
    // The loop runs over the cells, not the records. With three cells and two records the third
    // cell is still set up, from the default that AtOrDefault gives, and records beyond the last
    // cell are not shown.
    for (int i = 0; i < Count(centerSkillCells); ++i)
        centerSkillCells[i]->Setup(CenterSkillModel(AtOrDefault(*records, i)));
    // The badge concerns the player's own centre skills, so it is switched off for a plain list of
    // records.
    centerSkillBadge->SetActive(false);
}

void TownMemberStatusDetailLayer::SetupForSkill(const DeckSkillList& slots)
{
    // Stored first, because the loop reads from the member and OpenCenterSkill later takes its ids
    // from there.
    skills = slots;
    const Ref<SkillEntity> skillEntity = EntityRepository::Get<SkillEntity>();
    for (int i = 0; i < Count(centerSkillCells); ++i) {
        // Slot positions count from 1 and cells from 0, so cell 0 shows position 1. The lookup
        // goes by position and not by index, so a gap in the slots leaves its own cell empty and
        // does not shift the others.
        const Ref<IDeckSkill> slot = GetByPosition(skills, i + 1);
        const bool isFilled = slot && !slot->IsEmpty();
        centerSkillCells[i]->Setup(
            CenterSkillModel(isFilled ? skillEntity->GetCenterSkill(slot->BattleSkillId()) : nullptr));
    }
    centerSkillBadge->SetActive(ComponentLocator::Get<CenterSkillBadgeManager>()->AnyBadge());
}

void TownMemberStatusDetailLayer::SetupForSkill(const Ref<UnitPlayerSubUnit>& unit)
{
    // Later appearances stop here. Without the guard each one would clone the card's skill rows
    // again and the lists would grow.
    if (isSetOnceSubUnitSkill)
        return;
    const int breakthrough = unit->Breakthrough();
    const bool isOpenedOnly = GetProperties()->IsShowOpenedSkillOnly;

    std::vector<MemberSkillCellModel> actives;
    // With IsShowOpenedSkillOnly, a skill is listed once the unit's breakthrough reaches its
    // requirement. At breakthrough 2, skills that need 0, 2 and 4 give two rows. The number passed
    // is the count so far plus one, so the listed skills are numbered 1, 2 and on without gaps.
    for (const Row<SubUnitSkillData>& skill : unit->ActiveSkills())
        if (!isOpenedOnly || breakthrough >= skill->BreakthroughCount)
            actives.emplace_back(*skill, breakthrough, Count(actives) + 1);
    // Cells beyond the list are hidden, and skills beyond the last cell are not shown.
    for (int i = 0; i < Count(activeSkills); ++i) {
        activeSkills[i]->SetActive(i < Count(actives));
        if (i < Count(actives))
            activeSkills[i]->Setup(actives[i]);
    }

    std::vector<MemberSkillCellModel> passives;
    // The same filter as for active skills, but passive skills carry no number.
    for (const Row<PassiveSkillAvatarData>& skill : unit->PassiveSkillAvatars())
        if (!isOpenedOnly || breakthrough >= skill->Breakthrough)
            passives.emplace_back(skill, breakthrough);
    for (int i = 0; i < Count(passiveSkills); ++i) {
        passiveSkills[i]->SetActive(i < Count(passives));
        if (i < Count(passives))
            passiveSkills[i]->Setup(passives[i]);
    }

    // An id of 0 means that no card is set. The passive heading then depends on the unit's own
    // passive skills alone, and the work counts as done.
    if (GetProperties()->SubUnitMemoriaId() == 0) {
        passiveSkillRoot->SetActive(!passives.empty());
        isSetOnceSubUnitSkill = true;
        return;
    }
    // The flag is left to the callee, which sets it only after the card's rows have been made.
    SetupSubUnitMemoriaSkills(unit, !passives.empty());
}

void TownMemberStatusDetailLayer::SetupSubUnitMemoriaSkills(const Ref<UnitPlayerSubUnit>& unit, bool hasPassiveSkill)
{
    const auto arguments = GetProperties();
    const Row<SubUnitMemoriaData> memoria =
        Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(arguments->SubUnitMemoriaId());
    // Returns with the flag still false, so the next appearance tries again. The unit's own cells
    // are then simply filled a second time, which adds no rows.
    if (!memoria)
        return;

    const int awakening = arguments->SubUnitMemoriaAwakeningCount();
    std::vector<SubUnitMemoriaSkillDetailModel> actives;
    std::vector<SubUnitMemoriaSkillDetailModel> passives;
    for (const auto& [group, skill] : memoria->GetSkills(awakening)) {
        // Any type other than active counts as passive here.
        auto& models = skill->SkillType == SubUnitMemoriaSkillType::active ? actives : passives;
        models.emplace_back(skill, group, awakening, unit);
    }
    // Sorting has to come before the rows are made, because the copies are created in list order.
    actives = OrderBy(actives, ActiveOrder);

    const bool anyPassive = Any(passives, [](const auto& model) { return model.IsActivatedSkillEffect(); });
    // The passive section is shown if either source has something for it: the unit's own skills,
    // or a card passive whose effect is activated.
    passiveSkillRoot->SetActive(anyPassive || hasPassiveSkill);
    const auto addRow = [&unit](const Handle<SubUnitMemoriaSkillDetail>& row,
                                const SubUnitMemoriaSkillDetailModel& model) {
        // The copy is placed under the template's own parent. It starts from a hidden template, so
        // it must be switched on itself.
        const auto copy = Instantiate(row, row->GetTransform()->Parent());
        copy->SetActive(true);
        copy->Setup(model, unit);
    };
    // An active card skill needs both its effect activated and its additional skill activated for
    // this unit. The passive loop below asks for the effect alone.
    for (const SubUnitMemoriaSkillDetailModel& model : actives)
        if (model.IsActivatedSkillEffect() && model.IsActivatedAddtionalSkill(unit))
            addRow(subUnitMemoriaActiveSkill, model);
    for (const SubUnitMemoriaSkillDetailModel& model : passives)
        if (model.IsActivatedSkillEffect())
            addRow(subUnitMemoriaPassiveSkill, model);
    // Set last, after every clone exists, so that only a completed pass blocks the next one.
    isSetOnceSubUnitSkill = true;
}

void TownMemberStatusDetailLayer::OpenCenterSkill() const
{
    // The deck is set only on the path for the player's own main unit. On the others there is
    // nothing to edit, and a click ends here.
    if (!deck)
        return;
    const auto editor = New<TownMemberCenterSkillProperties>();
    editor->SetIsUpdate(true);
    editor->SetDeck(deck);
    // The ids are those of the slots last shown, so the editor starts from what this layer
    // displays.
    editor->SetSkillIds(ToIds(skills));
    Director().Push(ViewNames::TownMemberCenterSkill, editor);
}

} // namespace

// The class sits in an unnamed namespace, so no other source file can name it; it has to be
// registered from this one.
REGISTER_COMPONENT(TownMemberStatusDetailLayer);

} // namespace Orvel::StatusDetail
