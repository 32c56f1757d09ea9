/*
 * Answers what a card's skill does, which units it favours and whether it is in date. A mapping
 * row ties a skill to a card and a period, and the skill in turn finds its effect and the rows of
 * its scope. A unit is tested against those rows group by group, while an effect's text parameters
 * are parsed on first request and kept in the row. The compounding of bonus rates builds on those
 * parsed parameters, so it filters by effect type before asking for them.
 */
#include "masterdata/cards/memoria_skill.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "masterdata/events/game_event.h"
#include "masterdata/item_type.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"

namespace Orvel {

MASTER_TABLE(CharacterGroupMember, "memoria_skill");
MASTER_TABLE(AvatarGroupMember, "memoria_skill");
MASTER_TABLE(MemoriaUnitScopeDetailSetting, "memoria_skill");
MASTER_TABLE(MemoriaSkillEffect, "memoria_skill");
MASTER_TABLE(MemoriaSkill, "memoria_skill");
MASTER_TABLE(MemoriaSkillMapping, "memoria_skill");
MASTER_TABLE(MemoriaEventSetting, "memoria_skill");
MASTER_TABLE(MemoriaModeSetting, "memoria_skill");
MASTER_TABLE(MemoriaSkillTag, "memoria_skill_tag");
MASTER_TABLE(EventBonusDescription, "memoria_skill");
MASTER_TABLE(AvatarBonusSchedule);
MASTER_TABLE(AvatarBonus);

namespace {

template <class E>
E EnumOrZero(std::string_view text)
{
    // Text that names no value of the enum becomes its zero value, whether or not the enum has a
    // name for zero.
    return ParseEnum<E>(text).value_or(E{});
}

/// Logs when the effect is of another type than the one that has that property.
bool CheckEffectType(const MemoriaSkillEffectData& effect, std::string_view property, MemoriaEffectType type)
{
    if (effect.EffectType != type)
        LogError("{0} does not support EffectType ({1})", property, effect.EffectType);
    return effect.EffectType == type;
}

} // namespace

bool MemoriaUnitScopeDetailSettingData::IsBonus(const ScopedUnit& unit) const
{
    using enum MemoriaAvatarIdentificationType;
    switch (AvatarIdentificationType) {
    case main_unit: return unit.isMainUnit;
    // EmptyUnitId serves as a wildcard here: a row with that value accepts the main unit whatever
    // its unit id. The sub unit's counterpart below has no such wildcard.
    case main_unit_unit: return unit.isMainUnit && (Value == UnitAvatar::EmptyUnitId || Value == unit.unitId);
    case main_unit_avatar: return unit.isMainUnit && Value == unit.avatarId;
    case sub_unit: return !unit.isMainUnit;
    case sub_unit_unit: return !unit.isMainUnit && Value == unit.unitId;
    case sub_unit_avatar: return !unit.isMainUnit && Value == unit.avatarId;
    case character: return Value == unit.characterId;
    case unit_type: return Value == ToInt(unit.unitType);
    // The main unit fails a rarity test even when its rarity equals the value.
    case rarity_type: return !unit.isMainUnit && Value == ToInt(unit.rarity);
    case character_group:
        return AnyEquals(CharacterGroupMembers(), &CharacterGroupMemberData::CharacterId, unit.characterId);
    case avatar_group: return AnyEquals(AvatarGroupMembers(), &AvatarGroupMemberData::AvatarId, unit.avatarId);
    case everyone: return false;
    }
    // Each named type returns from the switch, so this is reached only by a number outside the
    // enum, such as the 0 of a row whose type was left unset.
    LogError("MemoriaAvatarIdentificationType ({0}) is not implemented", AvatarIdentificationType);
    return false;
}

Rows<CharacterGroupMemberData> MemoriaUnitScopeDetailSettingData::CharacterGroupMembers() const
{
    // Value is a group id only for this type. For another type it may be a unit or character id,
    // which could match the number of an unrelated group.
    if (AvatarIdentificationType != MemoriaAvatarIdentificationType::character_group)
        return {};
    return characterGroupMembers.Where(&CharacterGroupMemberData::GroupId, Value);
}

Rows<AvatarGroupMemberData> MemoriaUnitScopeDetailSettingData::AvatarGroupMembers() const
{
    if (AvatarIdentificationType != MemoriaAvatarIdentificationType::avatar_group)
        return {};
    return avatarGroupMembers.Where(&AvatarGroupMemberData::GroupId, Value);
}

int MemoriaSkillEffectData::SetId() const
{
    // The result is kept even when the type is wrong or the text is no number, so the check runs
    // once per row. Unlike ParameterUp(), a wrong type still gets the parsed number, or 0.
    if (!setId) {
        CheckEffectType(*this, "SetId", MemoriaEffectType::set_count_correction);
        setId = TryParseInt(Param1).value_or(0);
    }
    return *setId;
}

int MemoriaSkillEffectData::SetCount() const
{
    if (!setCount) {
        CheckEffectType(*this, "SetCount", MemoriaEffectType::set_count_correction);
        setCount = TryParseInt(Param2).value_or(0);
    }
    return *setCount;
}

Ref<MemoriaSkillEffectParameterUp> MemoriaSkillEffectData::ParameterUp() const
{
    // The kept object is tested first, so a matching effect is checked and parsed once. A wrong
    // type leaves the pointer null, and each further call logs again.
    if (!parameterUp && CheckEffectType(*this, "ParameterUp", MemoriaEffectType::parameter_up)) {
        parameterUp = New<MemoriaSkillEffectParameterUp>();
        parameterUp->UnitParameterType = EnumOrZero<UnitParameterType>(Param1);
        parameterUp->AddType = EnumOrZero<AddType>(Param2);
        parameterUp->Value = TryParseUtils::TryParseToFloat(Param3).value_or(0);
    }
    return parameterUp;
}

Ref<MemoriaSkillEffectEventGainBonus> MemoriaSkillEffectData::EventGainBonus() const
{
    if (!eventGainBonus && CheckEffectType(*this, "EventGainBonus", MemoriaEffectType::event_gain_bonus)) {
        eventGainBonus = New<MemoriaSkillEffectEventGainBonus>();
        eventGainBonus->ItemType = EnumOrZero<ItemType>(Param1);
        eventGainBonus->ItemId = TryParseInt(Param2).value_or(0);
        eventGainBonus->AddType = EnumOrZero<AddType>(Param3);
        eventGainBonus->Value = TryParseUtils::TryParseToFloat(Param4).value_or(0);
    }
    return eventGainBonus;
}

float MemoriaBonusRateSum(const Rows<MemoriaSkillEffectData>& skillEffects, MemoriaEffectType effectType,
                          ItemType targetItemType, int targetItemId, float presentBonusRate)
{
    float product = 1;
    for (const auto& effect : skillEffects) {
        // This must come before the parameters are read, because ParameterUp() and
        // EventGainBonus() answer null for an effect of another type.
        if (effect->EffectType != effectType)
            continue;
        if (effectType == MemoriaEffectType::parameter_up) {
            product *= 1 + effect->ParameterUp()->Value;
        } else if (effectType == MemoriaEffectType::event_gain_bonus) {
            const auto bonus = effect->EventGainBonus();
            if (bonus->ItemType == targetItemType && bonus->ItemId == targetItemId)
                product *= 1 + bonus->Value;
        }
    }
    // The present rate is compounded like one more effect: 0.5 with effects of 0.1 and 0.2 gives
    // 1.5 * 1.1 * 1.2 - 1 = 0.98. If no effect counted, the product is still 1, and the result is
    // the present rate, or 0 when that is not positive.
    return presentBonusRate > 0 ? (presentBonusRate + 1) * product - 1 : product - 1;
}

Row<MemoriaSkillEffectData> MemoriaSkillData::SkillEffect() const
{
    using Effect = MemoriaSkillEffectData;
    return skillEffect.Get([&] { return Table<Effect>().FirstWhere(&Effect::MemoriaSkillId, Id); });
}

Row<MemoriaSkillMappingData> MemoriaSkillData::SkillMapping() const
{
    using Mapping = MemoriaSkillMappingData;
    return skillMapping.Get([&] { return Table<Mapping>().FirstWhere(&Mapping::MemoriaSkillId, Id); });
}

Row<MemoriaSkillData> MemoriaSkillData::MostAwakened(const Rows<MemoriaSkillData>& skills)
{
    Row<MemoriaSkillData> most;
    // The >= lets a later skill replace an equal one: of counts 0, 3 and 3, the second 3 is
    // chosen.
    for (const auto& skill : skills)
        if (!most || skill->SkillMapping()->AwakeningCount >= most->SkillMapping()->AwakeningCount)
            most = skill;
    return most;
}

std::vector<Rows<MemoriaUnitScopeDetailSettingData>> MemoriaSkillData::ScopeSettings() const
{
    using Scope = MemoriaUnitScopeDetailSettingData;
    const auto groups = GroupBy(scopeSettings.Where(&Scope::TargetGroupId, TargetGroupId), &Scope::GroupNumber);
    // GroupBy yields pairs of number and rows. The numbers only keep the groups apart, so they are
    // dropped here.
    return Select(groups, [](const auto& group) { return group.second; });
}

bool MemoriaSkillData::IsBonusUnit(const ScopedUnit& unit) const
{
    const auto accepts = [&](const auto& test) { return test->IsBonus(unit); };
    // Tests within a group are joined by "and", groups by "or". With main_unit and character 5 in
    // group 1 and sub_unit in group 2, a main unit of character 7 fails both, while any sub unit
    // passes by group 2. A skill without scope rows favours nobody.
    return Any(ScopeSettings(), [&](const auto& group) { return All(group, accepts); });
}

Row<MemoriaSkillData> MemoriaSkillMappingData::Skill() const
{
    return skill.Lookup(MemoriaSkillId);
}

bool MemoriaSkillMappingData::IsOutOfDate() const
{
    // A skill that has not started yet counts as out of date too, not just one that has ended.
    if (!ServerDateTime::IsValidStartAt(StartAt))
        return true;
    // A default EndAt means that there is no end, so it has to be ruled out before it is compared
    // with the present time.
    return IsLimited() && ServerDateTime::MoveToServerTimeZone(EndAt) <= ServerDateTime::Now();
}

bool MemoriaSkillMappingData::IsLimited() const
{
    return !DateTimeUtils::IsDefault(EndAt);
}

bool MemoriaSkillMappingData::IsBonusUnit(const ScopedUnit& unit) const
{
    // A skill without an end date answers false here even if its scope accepts the unit. Ask the
    // skill itself for the scope alone.
    if (!IsLimitedBadge())
        return false;
    const auto mapped = Skill();
    return mapped && mapped->IsBonusUnit(unit);
}

Row<IGameEvent> MemoriaEventSettingData::Raid() const
{
    return raid.Get([&] { return ToGameEvent(RaidType, RaidId); });
}

Rows<MemoriaEventSettingData> MemoriaModeSettingData::EventSettings() const
{
    // Value names a group of events only for raids. In another mode the same number would pick out
    // unrelated events.
    if (GameMode != GameMode::raid)
        return {};
    return eventSettings.Where(&MemoriaEventSettingData::GroupId, Value);
}

bool AvatarBonusScheduleData::IsOutOfDate() const
{
    return !ServerDateTime::IsValidWith(StartAt, EndAt);
}

} // namespace Orvel
