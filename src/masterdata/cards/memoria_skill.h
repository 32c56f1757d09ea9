#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

enum class ItemType : int32_t;
class IGameEvent;
struct MemoriaSkillMappingData;

NAMED_ENUM(MemoriaEffectType, parameter_up = 1, state_resistance_up, stage_gain_rate_up, event_gain_bonus,
           set_count_correction, state_resistance_penetration_up);

/// What one row of a skill's scope tests.
NAMED_ENUM(MemoriaAvatarIdentificationType, main_unit = 1, main_unit_unit, main_unit_avatar, sub_unit, sub_unit_unit,
           sub_unit_avatar, character, unit_type, rarity_type, character_group, avatar_group, everyone);

/// All that a skill's scope can ask about a unit.
struct ScopedUnit {
    bool isMainUnit = false;
    int unitId = 0;
    int characterId = 0;
    UnitType unitType{};
    int avatarId = 0;
    AvatarRarity rarity{};
};

/// One member of a group that a scope can name.
struct CharacterGroupMemberData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#キャラクターグループメンバー";
    int Id = 0;
    int GroupId = 0;
    int CharacterId = 0;
    FIELDS(Id, GroupId, CharacterId)
};

/// One avatar of a group that a scope can name.
struct AvatarGroupMemberData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#アバターグループメンバー";
    int Id = 0;
    int GroupId = 0;
    bool IsMainUnit = false;
    int AvatarId = 0;
    FIELDS(Id, GroupId, IsMainUnit, AvatarId)
};

/// One test of a skill's scope. A unit is favoured when it passes every test of some `GroupNumber`.
struct MemoriaUnitScopeDetailSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#ユニットスコープ詳細設定";
    int Id = 0;
    int TargetGroupId = 0;
    int GroupNumber = 0;
    MemoriaAvatarIdentificationType AvatarIdentificationType{};
    int Value = 0;
    FIELDS(Id, TargetGroupId, GroupNumber, AvatarIdentificationType, Value)

    /// No unit passes an `everyone` row: such a skill singles nobody out.
    bool IsBonus(const ScopedUnit& unit) const;

    /// Each is empty unless the row tests for such a group.
    Rows<CharacterGroupMemberData> CharacterGroupMembers() const;
    Rows<AvatarGroupMemberData> AvatarGroupMembers() const;

private:
    CachedRows<CharacterGroupMemberData> characterGroupMembers;
    CachedRows<AvatarGroupMemberData> avatarGroupMembers;
};

/// The parameters of a `parameter_up` effect. Those that do not parse are 0.
struct MemoriaSkillEffectParameterUp {
    Orvel::UnitParameterType UnitParameterType{};
    Orvel::AddType AddType{};
    float Value = 0;
};

/// The parameters of an `event_gain_bonus` effect. Those that do not parse are 0.
struct MemoriaSkillEffectEventGainBonus {
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    Orvel::AddType AddType{};
    /// A fraction.
    float Value = 0;
};

/// What a skill does. The meaning of the parameters depends on the type.
struct MemoriaSkillEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#メモリアスキル効果";
    int Id = 0;
    int MemoriaSkillId = 0;
    MemoriaEffectType EffectType{};
    std::string Param1;
    std::string Param2;
    std::string Param3;
    std::string Param4;
    std::string Param5;
    FIELDS(Id, MemoriaSkillId, EffectType, Param1, Param2, Param3, Param4, Param5)

    /// Of a `set_count_correction`. Asking another type is logged the first time.
    int SetId() const;
    int SetCount() const;

    /// Asking an effect of another type is logged, and answers none.
    Ref<MemoriaSkillEffectParameterUp> ParameterUp() const;
    Ref<MemoriaSkillEffectEventGainBonus> EventGainBonus() const;

private:
    mutable std::optional<int> setId;
    mutable std::optional<int> setCount;
    mutable Ref<MemoriaSkillEffectParameterUp> parameterUp;
    mutable Ref<MemoriaSkillEffectEventGainBonus> eventGainBonus;
};

/// Compounds the effects of one type into a rate: +10 % and +20 % make 0.32. Gain bonuses count only for the target
/// item.
float MemoriaBonusRateSum(const Rows<MemoriaSkillEffectData>& skillEffects, MemoriaEffectType effectType,
                          ItemType targetItemType, int targetItemId, float presentBonusRate = 0);

/// A skill that a card carries.
struct MemoriaSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#メモリアスキル";
    int Id = 0;
    std::string Name;
    /// The scope: which units it favours.
    int TargetGroupId = 0;
    /// Where it acts.
    int GameModeGroupId = 0;
    std::string DescriptionLong;
    int EventBonusDescriptionId = 0;
    FIELDS(Id, Name, TargetGroupId, GameModeGroupId, DescriptionLong, EventBonusDescriptionId)

    Row<MemoriaSkillEffectData> SkillEffect() const;
    Row<MemoriaSkillMappingData> SkillMapping() const;

    /// The skill of the most awakenings, the last of those that tie; none of none.
    static Row<MemoriaSkillData> MostAwakened(const Rows<MemoriaSkillData>& skills);

    /// The tests of the scope, group by group.
    std::vector<Rows<MemoriaUnitScopeDetailSettingData>> ScopeSettings() const;
    bool IsBonusUnit(const ScopedUnit& unit) const;

private:
    CachedOrMissing<const MemoriaSkillEffectData> skillEffect;
    CachedOrMissing<const MemoriaSkillMappingData> skillMapping;
    CachedRows<MemoriaUnitScopeDetailSettingData> scopeSettings;
};

/// The skill that a card has in one slot, from an awakening on and within a period.
struct MemoriaSkillMappingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#メモリアスキルマッピング";
    int Id = 0;
    int MemoriaId = 0;
    int AwakeningCount = 0;
    int SkillNumberMajor = 0;
    int SkillNumberMinor = 0;
    int MemoriaSkillId = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, MemoriaId, AwakeningCount, SkillNumberMajor, SkillNumberMinor, MemoriaSkillId, StartAt, EndAt)

    Row<MemoriaSkillData> Skill() const;
    std::pair<DateTime, DateTime> DateTimes() const { return {StartAt, EndAt}; }

    /// Unlike most periods, this one is already over at the instant of `EndAt`.
    bool IsOutOfDate() const;
    bool IsLimited() const;
    bool IsLimitedBadge() const { return IsLimited() && !IsOutOfDate(); }
    bool IsOpen(int awakeningCount) const { return awakeningCount >= AwakeningCount; }

    /// Only a limited skill that is in date marks a unit.
    bool IsBonusUnit(const ScopedUnit& unit) const;

private:
    CachedRow<MemoriaSkillData> skill;
};

/// One event of a group that skills act in.
struct MemoriaEventSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#発動イベント設定";
    int Id = 0;
    int GroupId = 0;
    Orvel::RaidType RaidType{};
    int RaidId = 0;
    FIELDS(Id, GroupId, RaidType, RaidId)

    /// A miss is logged once, and remembered.
    Row<IGameEvent> Raid() const;

private:
    CachedOrMissing<const IGameEvent> raid;
};

/// One game mode of a group that skills act in.
struct MemoriaModeSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#発動ゲームモード設定";
    int Id = 0;
    int GameModeGroupId = 0;
    Orvel::GameMode GameMode{};
    /// For `raid`, a group of events; for `guild_raid`, a tag.
    int Value = 0;
    FIELDS(Id, GameModeGroupId, GameMode, Value)

    /// Empty for any mode but `raid`.
    Rows<MemoriaEventSettingData> EventSettings() const;

private:
    CachedRows<MemoriaEventSettingData> eventSettings;
};

/// A heading that the guild raid's bonus screens group skills under.
struct MemoriaSkillTagData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#メモリアスキルタグ";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)
};

/// The text that tells of a skill's event bonus.
struct EventBonusDescriptionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///memoria/*memoria_skill.xlsx#イベント用ボーナス説明";
    int Id = 0;
    std::string Description;
    FIELDS(Id, Description)
};

/// The period of some avatar bonuses.
struct AvatarBonusScheduleData : MasterRow {
    static constexpr std::string_view TableName = "xls:///avatar_bonus/*avatar_bonus.xlsx#スケジュール";
    int Id = 0;
    DateTime StartAt;
    DateTime EndAt;
    FIELDS(Id, StartAt, EndAt)

    bool IsOutOfDate() const;
};

/// A skill that a sub unit's avatar has for a limited time.
struct AvatarBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///avatar_bonus/*avatar_bonus.xlsx#期間限定アバターボーナス";
    int Id = 0;
    int ScheduleId = 0;
    int SubUnitAvatarId = 0;
    int MemoriaSkillId = 0;
    FIELDS(Id, ScheduleId, SubUnitAvatarId, MemoriaSkillId)
};

} // namespace Orvel
