#pragma once

#include "base/time/date_time.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/cards/sub_unit_memoria_parameters.h"

namespace Orvel {

enum class ItemType : int32_t;
struct AdditionalSkillData;
struct CharacterData;
struct PassiveSkillData;
struct PhotoData;

NAMED_ENUM(SubUnitMemoriaSkillType, active = 1, passive);

std::string ToName(SubUnitMemoriaSkillType type);

/// The level cap at one awakening count, and the cost of getting there. The cost of count 0 is that of opening the
/// card.
struct SubUnitMemoriaAwakeningSettingData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリア開花設定";
    int Id = 0;
    int AwakeningSettingGroupId = 0;
    int AwakeningCount = 0;
    int MaxLevel = 0;
    int FragmentQuantity = 0;
    int MoneyQuantity = 0;
    FIELDS(Id, AwakeningSettingGroupId, AwakeningCount, MaxLevel, FragmentQuantity, MoneyQuantity)
};

/// One photo that a card carries.
struct SubUnitMemoriaPhotoGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#紐付けスチルグループ";
    int Id = 0;
    int PhotoGroupId = 0;
    int PhotoId = 0;
    FIELDS(Id, PhotoGroupId, PhotoId)

    Row<PhotoData> Photo() const;
};

/// The skill that a slot holds from an awakening on.
struct SubUnitMemoriaSkillData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリアスキル";
    int Id = 0;
    int SkillGroupId = 0;
    int StartAwakeningCount = 0;
    SubUnitMemoriaSkillType SkillType{};
    /// An additional skill or a passive one, by the type.
    int64_t SkillId = 0;
    FIELDS(Id, SkillGroupId, StartAwakeningCount, SkillType, SkillId)

    Row<AdditionalSkillData> AdditionalSkill() const;
    Row<PassiveSkillData> PassiveSkill() const;

    /// Absent when the skill is missing.
    std::optional<std::string> Name() const;
    std::optional<std::string> Description() const;

private:
    CachedRow<AdditionalSkillData> additionalSkill;
    CachedRow<PassiveSkillData> passiveSkill;
};

/// One skill slot of a card.
struct SubUnitMemoriaSkillGroupData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリアスキルグループ";
    int Id = 0;
    int SubUnitMemoriaId = 0;
    int Number = 0;
    /// The only member it works for, or 0.
    int CharacterId = 0;
    FIELDS(Id, SubUnitMemoriaId, Number, CharacterId)

    /// Ordered by awakening.
    Rows<SubUnitMemoriaSkillData> Skills() const;
    bool IsExclusiveSkill() const { return CharacterId != 0; }
    Row<CharacterData> Character() const;

    /// The latest skill that has been reached, or else the first that is to come.
    Row<SubUnitMemoriaSkillData> GetSkill(int awakeningCount) const;

private:
    CachedRows<SubUnitMemoriaSkillData> skills;
    CachedRow<CharacterData> character;
};

/// What a level-up to `Level` from the one below costs.
struct SubUnitMemoriaLevelUpItemSettingData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///sub_unit_memoria/*sub_unit_memoria_setting.xlsx#メンバーメモリア強化素材設定";
    int Id = 0;
    int Level = 0;
    int MoneyQuantity = 0;
    int EnhanceItemQuantity = 0;
    int HighEnhanceItemQuantity = 0;
    FIELDS(Id, Level, MoneyQuantity, EnhanceItemQuantity, HighEnhanceItemQuantity)
};

/// An item that can pay for an awakening, and how many of it the player holds.
struct SubUnitMemoriaAwakeningItem {
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int64_t Quantity = 0;
};

/// The card that a sub unit carries. Its id is also that of its fragments.
struct SubUnitMemoriaData : MasterRow {
    static constexpr std::string_view TableName = "xls:///sub_unit_memoria/*sub_unit_memoria.xlsx#メンバーメモリア";
    int Id = 0;
    std::string Name;
    SubUnitMemoriaRarity RarityType{};
    int LevelUpBonusGroupId = 0;
    int AwakeningSettingGroupId = 0;
    int ThumbnailId = 0;
    int PhotoGroupId = 0;
    int BattleParameterId = 0;
    int BaseParameterGroupId = 0;
    DateTime StartAt;
    FIELDS(Id, Name, RarityType, LevelUpBonusGroupId, AwakeningSettingGroupId, ThumbnailId, PhotoGroupId,
           BattleParameterId, BaseParameterGroupId, StartAt)

    using SlotSkill = std::pair<Row<SubUnitMemoriaSkillGroupData>, Row<SubUnitMemoriaSkillData>>;

    bool IsValid() const;
    Rows<SubUnitMemoriaPhotoGroupData> PhotoGroups() const;

    /// Ordered by count.
    Rows<SubUnitMemoriaAwakeningSettingData> AwakeningSettings() const;
    Row<SubUnitMemoriaAwakeningSettingData> GetAwakeningSetting(int awakeningCount) const;
    int MaxAwakeningCount() const;
    /// 0 for a count that has no setting.
    int GetMaxLevel(int awakeningCount) const;
    int GetMaxLevel() const { return GetMaxLevel(MaxAwakeningCount()); }
    int RequiredFragmentCountToOpen() const;

    /// The card's own fragments, the rainbow fragments of its rarity, and those for any rarity. Every caller gets the
    /// same three entries; `HeldAwakeningItems` brings their quantities up to date.
    const std::vector<Ref<SubUnitMemoriaAwakeningItem>>& AwakeningItems() const;

    /// Ordered by number.
    Rows<SubUnitMemoriaSkillGroupData> SkillGroups() const;
    /// Each slot that has skills, with the one that it shows at that awakening.
    std::vector<SlotSkill> GetSkills(int awakeningCount) const;

    Rows<SubUnitMemoriaBaseParameterData> BaseParameters() const;
    Row<SubUnitMemoriaBattleParameterData> BattleParameter() const;
    /// Rounded down; 0 for a parameter that the card does not raise.
    float GetBaseParameterValue(UnitParameterType type, int level, int awakeningCount) const;

    /// Ordered by level.
    Rows<SubUnitMemoriaLevelUpBonusData> LevelUpBonuses() const;
    SubUnitMemoriaLevelUpBonusEffectType GetLevelUpBonusType() const;
    std::string GetLevelUpBonusName() const { return ToName(GetLevelUpBonusType()); }
    /// In percent.
    float GetLevelUpBonusValue(int level) const;

private:
    CachedRows<SubUnitMemoriaPhotoGroupData> photoGroups;
    CachedRows<SubUnitMemoriaAwakeningSettingData> awakeningSettings;
    CachedRows<SubUnitMemoriaSkillGroupData> skillGroups;
    CachedRows<SubUnitMemoriaBaseParameterData> baseParameters;
    CachedRows<SubUnitMemoriaLevelUpBonusData> levelUpBonuses;
    mutable std::vector<Ref<SubUnitMemoriaAwakeningItem>> awakeningItems;
};

} // namespace Orvel
