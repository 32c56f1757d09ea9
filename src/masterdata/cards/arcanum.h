#pragma once

#include "base/time/date_time.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

struct PassiveSkillEffectData;

NAMED_ENUM(ArcanumConditionType, avatar = 1, memoria, jewel);

/// The passive skill that an arcanum grants.
struct ArcanumPassiveSkillData : MasterRow {
    static constexpr std::string_view TableName = "xls:///arcanum/*arcanum.xlsx#奥義とパッシブスキル";
    int Id = 0;
    int ArcanumId = 0;
    int PassiveSkillId = 0;
    FIELDS(Id, ArcanumId, PassiveSkillId)

    Rows<PassiveSkillEffectData> PassiveSkillEffects() const;
};

/// One thing that must be collected to unlock an arcanum.
struct ArcanumResonanceItemSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///arcanum/*arcanum.xlsx#奥義解放条件";
    int Id = 0;
    int ArcanumId = 0;
    Orvel::ArcanumConditionType ArcanumConditionType{};
    /// The avatar or the card.
    int ConditionId = 0;
    int ConditionValue = 0;
    FIELDS(Id, ArcanumId, ArcanumConditionType, ConditionId, ConditionValue)
};

/// A passive bonus that the player unlocks, or resonates, by collecting particular avatars and cards.
struct ArcanumData : MasterRow {
    static constexpr std::string_view TableName = "xls:///arcanum/*arcanum.xlsx#奥義";
    int Id = 0;
    std::string Name;
    DateTime StartAt;
    FIELDS(Id, Name, StartAt)

    /// The conditions, ordered by id.
    Rows<ArcanumResonanceItemSettingData> ResonanceItemSettings() const;
    int ConditionCount() const;
    /// Whether that avatar or card is among the conditions.
    bool IsMeetResonanceItemSettingCondition(ArcanumConditionType conditionType, int conditionId) const;

    Row<ArcanumPassiveSkillData> PassiveSkill() const;
    /// Empty when the arcanum grants no skill, and absent when the skill that it names is missing.
    std::optional<std::string> Description() const;
    bool IsValid() const;

private:
    CachedRows<ArcanumResonanceItemSettingData> resonanceItemSettings;
    CachedRow<ArcanumPassiveSkillData> passiveSkill;
    mutable std::string description;
};

/// How many of an item stand in for a missing avatar of one rarity.
struct ArcanumItemAvatarData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///arcanum/*arcanum_item.xlsx#シンクロ解放アイテムメンバー必要数";
    int Id = 0;
    int ConsumableItemId = 0;
    AvatarRarity Rarity{};
    int Quantity = 0;
    FIELDS(Id, ConsumableItemId, Rarity, Quantity)
};

/// How many of an item stand in for a missing card of one rarity.
struct ArcanumItemMemoriaData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///arcanum/*arcanum_item.xlsx#シンクロ解放アイテムメモリア必要数";
    int Id = 0;
    int ConsumableItemId = 0;
    MemoriaRarity Rarity{};
    int Quantity = 0;
    FIELDS(Id, ConsumableItemId, Rarity, Quantity)
};

} // namespace Orvel
