/*
 * Works out what a sub unit's memoria offers at a given level and awakening count: its skills,
 * level cap, parameters, level-up bonus and the items that awaken it. The memoria row gathers its
 * related rows by group id and keeps several of these lists sorted by the count, number or level
 * at which they begin. The lookups rely on that order, since they take the last entry already
 * reached or the last entry as the highest. Missing rows mostly turn into 0, null or an empty
 * list.
 */
#include "masterdata/cards/sub_unit_memoria.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel {

MASTER_TABLE(SubUnitMemoriaAwakeningSetting);
MASTER_TABLE(SubUnitMemoriaPhotoGroup);
MASTER_TABLE(SubUnitMemoriaSkill);
MASTER_TABLE(SubUnitMemoriaSkillGroup);
MASTER_TABLE(SubUnitMemoriaLevelUpItemSetting);
MASTER_TABLE(SubUnitMemoria);

namespace {

using AwakeningSetting = SubUnitMemoriaAwakeningSettingData;

std::string LogUnsupported(SubUnitMemoriaSkillType type)
{
    LogError("Unsupported SubUnitMemoriaSkillType : {0}", type);
    return {};
}

template <class Skill>
std::optional<std::string> TextOf(const Row<Skill>& skill, std::string Skill::* column)
{
    // The column is a pointer to member, which lets both kinds of skill share this. No skill gives
    // nullopt, not an empty text.
    return skill ? std::optional((*skill).*column) : std::nullopt;
}

} // namespace

std::string ToName(SubUnitMemoriaSkillType type)
{
    switch (type) {
    case SubUnitMemoriaSkillType::active: return LocalizationText::Get("SubUnitMemoriaSkillType-01");
    case SubUnitMemoriaSkillType::passive: return LocalizationText::Get("SubUnitMemoriaSkillType-02");
    }
    return LogUnsupported(type);
}

Row<PhotoData> SubUnitMemoriaPhotoGroupData::Photo() const
{
    // Nothing is kept here, so each call repeats the lookup.
    return Table<PhotoData>().FirstOrDefaultWithErrorLog(PhotoId);
}

Row<AdditionalSkillData> SubUnitMemoriaSkillData::AdditionalSkill() const
{
    return additionalSkill.Lookup(SkillId);
}

Row<PassiveSkillData> SubUnitMemoriaSkillData::PassiveSkill() const
{
    return passiveSkill.Lookup(SkillId);
}

std::optional<std::string> SubUnitMemoriaSkillData::Name() const
{
    switch (SkillType) {
    case SubUnitMemoriaSkillType::active: return TextOf(AdditionalSkill(), &AdditionalSkillData::Name);
    case SubUnitMemoriaSkillType::passive: return TextOf(PassiveSkill(), &PassiveSkillData::Name);
    }
    // The empty string is wrapped in the optional. An unsupported type therefore has a value,
    // unlike a skill that was not found, which gives nullopt.
    return LogUnsupported(SkillType);
}

std::optional<std::string> SubUnitMemoriaSkillData::Description() const
{
    switch (SkillType) {
    case SubUnitMemoriaSkillType::active: return TextOf(AdditionalSkill(), &AdditionalSkillData::Description);
    case SubUnitMemoriaSkillType::passive: return TextOf(PassiveSkill(), &PassiveSkillData::Text);
    }
    return LogUnsupported(SkillType);
}

Rows<SubUnitMemoriaSkillData> SubUnitMemoriaSkillGroupData::Skills() const
{
    using Skill = SubUnitMemoriaSkillData;
    // GetSkill() depends on this order, both for the last stage reached and for the first one.
    return skills.Get(
        [&] { return OrderBy(Table<Skill>().Where(&Skill::SkillGroupId, Id), &Skill::StartAwakeningCount); });
}

Row<CharacterData> SubUnitMemoriaSkillGroupData::Character() const
{
    return IsExclusiveSkill() ? character.Lookup(CharacterId) : nullptr;
}

Row<SubUnitMemoriaSkillData> SubUnitMemoriaSkillGroupData::GetSkill(int awakeningCount) const
{
    const auto stages = Skills();
    const auto reached =
        LastOrDefault(stages, [&](const auto& stage) { return stage->StartAwakeningCount <= awakeningCount; });
    // With stages starting at 2 and 4, a count of 3 gives the stage of 2. A count of 1 reaches
    // neither and falls back to the first stage, so the answer is null only for a group without
    // skills.
    return reached ? reached : FirstOrDefault(stages);
}

bool SubUnitMemoriaData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

Rows<SubUnitMemoriaPhotoGroupData> SubUnitMemoriaData::PhotoGroups() const
{
    return photoGroups.Where(&SubUnitMemoriaPhotoGroupData::PhotoGroupId, PhotoGroupId);
}

Rows<AwakeningSetting> SubUnitMemoriaData::AwakeningSettings() const
{
    return awakeningSettings.Get([&] {
        const auto group =
            Table<AwakeningSetting>().Where(&AwakeningSetting::AwakeningSettingGroupId, AwakeningSettingGroupId);
        // MaxAwakeningCount() takes the last row for the highest count, so the rows must be
        // ascending.
        return OrderBy(group, &AwakeningSetting::AwakeningCount);
    });
}

Row<AwakeningSetting> SubUnitMemoriaData::GetAwakeningSetting(int awakeningCount) const
{
    // The count must match exactly. A count without a row of its own gives null rather than the
    // nearest lower row, and the callers below turn that into 0.
    return FindEquals(AwakeningSettings(), &AwakeningSetting::AwakeningCount, awakeningCount);
}

int SubUnitMemoriaData::MaxAwakeningCount() const
{
    const auto highest = LastOrDefault(AwakeningSettings());
    return highest ? highest->AwakeningCount : 0;
}

int SubUnitMemoriaData::GetMaxLevel(int awakeningCount) const
{
    const auto setting = GetAwakeningSetting(awakeningCount);
    return setting ? setting->MaxLevel : 0;
}

int SubUnitMemoriaData::RequiredFragmentCountToOpen() const
{
    // The row for count 0 holds the price of opening the memoria, not of an awakening.
    const auto setting = GetAwakeningSetting(0);
    return setting ? setting->FragmentQuantity : 0;
}

const std::vector<Ref<SubUnitMemoriaAwakeningItem>>& SubUnitMemoriaData::AwakeningItems() const
{
    // The list is filled on the first call and is not empty afterwards, so the rarity and item
    // lookups run once. Callers get a reference into this row and must not outlive it.
    if (awakeningItems.empty()) {
        const auto entry = [](ItemType type, int id) { return New<SubUnitMemoriaAwakeningItem>(type, id); };
        awakeningItems = {
            entry(ItemType::sub_unit_memoria_fragment, Id),
            entry(ItemType::consumable_item, ToItemId(ToRainbowFragmentRarity(RarityType))),
            entry(ItemType::consumable_item, ToItemId(TargetRarity::sub_unit_memoria_all)),
        };
    }
    return awakeningItems;
}

Rows<SubUnitMemoriaSkillGroupData> SubUnitMemoriaData::SkillGroups() const
{
    using Group = SubUnitMemoriaSkillGroupData;
    return skillGroups.Get([&] { return OrderBy(Table<Group>().Where(&Group::SubUnitMemoriaId, Id), &Group::Number); });
}

std::vector<SubUnitMemoriaData::SlotSkill> SubUnitMemoriaData::GetSkills(int awakeningCount) const
{
    std::vector<SlotSkill> slots;
    for (const auto& group : SkillGroups()) {
        // A group without skills is left out, so a position in the result need not match the
        // position of the slot. Each entry carries its group for that reason.
        if (const auto skill = group->GetSkill(awakeningCount))
            slots.emplace_back(group, skill);
    }
    return slots;
}

Rows<SubUnitMemoriaBaseParameterData> SubUnitMemoriaData::BaseParameters() const
{
    return baseParameters.Where(&SubUnitMemoriaBaseParameterData::BaseParameterGroupId, BaseParameterGroupId);
}

Row<SubUnitMemoriaBattleParameterData> SubUnitMemoriaData::BattleParameter() const
{
    return Table<SubUnitMemoriaBattleParameterData>().FirstOrDefaultWithErrorLog(BattleParameterId);
}

float SubUnitMemoriaData::GetBaseParameterValue(UnitParameterType type, int level, int awakeningCount) const
{
    const auto parameter = FindEquals(BaseParameters(), &SubUnitMemoriaBaseParameterData::ParameterType, type);
    // The value is rounded down to a whole number, so 12.9 counts as 12. A parameter that the
    // memoria does not have is 0.
    return parameter ? std::floor(parameter->GetValue(level, awakeningCount)) : 0;
}

Rows<SubUnitMemoriaLevelUpBonusData> SubUnitMemoriaData::LevelUpBonuses() const
{
    using Bonus = SubUnitMemoriaLevelUpBonusData;
    return levelUpBonuses.Get([&] {
        // GetLevelUpBonusValue() looks for the last stage reached, which needs ascending start
        // levels.
        return OrderBy(Table<Bonus>().Where(&Bonus::LevelUpBonusGroupId, LevelUpBonusGroupId), &Bonus::StartLevel);
    });
}

SubUnitMemoriaLevelUpBonusEffectType SubUnitMemoriaData::GetLevelUpBonusType() const
{
    // The type is read from the first stage whatever the level, so it is known even before a bonus
    // is reached. Without a stage or an effect it is the zero value.
    const auto bonus = FirstOrDefault(LevelUpBonuses());
    const auto effect = bonus ? bonus->Effect() : nullptr;
    return effect ? effect->EffectType : SubUnitMemoriaLevelUpBonusEffectType{};
}

float SubUnitMemoriaData::GetLevelUpBonusValue(int level) const
{
    // Stages replace one another and are not added up. With starts at 10 and 20, level 15 uses the
    // stage of 10 alone. Level 5 reaches none and gets 0, as there is no fallback to the first
    // stage like that of GetSkill().
    const auto bonus = LastOrDefault(LevelUpBonuses(), [&](const auto& stage) { return stage->StartLevel <= level; });
    const auto effect = bonus ? bonus->Effect() : nullptr;
    return effect ? effect->BonusValue() : 0;
}

} // namespace Orvel
