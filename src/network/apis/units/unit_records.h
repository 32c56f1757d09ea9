#pragma once

#include "base/time/date_time.h"
#include "masterdata/units/unit_interfaces.h"
#include "network/apis/units/constants.h"
#include "network/apis/units/unit_parameters.h"

namespace Orvel {

class UnitUpdateDifference;
struct MainUnitAvatarData;
struct MainUnitData;
struct PassiveSkillAvatarData;
struct SubUnitAvatarData;
struct SubUnitData;
struct SubUnitSkillData;

/// Who a unit is, what she wears and how far she has grown.
struct UnitCharacter : IAvatarThumbnail {
    int avatar_id = 0;
    int breakthrough = 0;
    int character_id = 0;
    int costume_id = 0;
    int hair_id = 0;
    std::string inserted_at;
    bool is_main_unit = false;
    /// Within the current star level.
    int lesson_point = 0;
    int star_level = 0;
    int total_battle_point = 0;
    int total_lesson_point = 0;
    int unit_id = 0;
    int unit_level = 0;
    int unit_type = 0;
    FIELDS(avatar_id, breakthrough, character_id, costume_id, hair_id, inserted_at, is_main_unit, lesson_point,
           star_level, total_battle_point, total_lesson_point, unit_id, unit_level, unit_type)

    void OnAfterDeserialize();

    /// When she was obtained. Unlike other dates, it is not moved to the server's zone.
    DateTime InsertedAt() const { return insertedAt; }

    bool GetIsMainUnit() const override { return is_main_unit; }
    int GetAvatarId() const override { return avatar_id; }
    UnitType GetUnitType() const override { return static_cast<UnitType>(unit_type); }

private:
    DateTime insertedAt;
};

/// A main unit or a sub unit, with the parameters that the server has worked out for her.
class IPlayerUnit {
public:
    virtual ~IPlayerUnit() = default;
    virtual const UnitBaseBattleParameter& BaseBattleParameter() const = 0;
    virtual const UnitBaseParameter& BaseParameter() const = 0;
    virtual const UnitBattleParameter& BattleParameter() const = 0;
    virtual const UnitBattleParameterPercentage& BattleParameterPercentage() const = 0;
    virtual const UnitBattleParameterUpRate& BattleParameterUpRate() const = 0;
    virtual const UnitSpecialParameter& SpecialParameter() const = 0;
    virtual Ref<UnitCharacter> Character() const = 0;
    virtual Row<IAvatar> Avatar() const = 0;
    virtual int CostumeId() const = 0;
    virtual int UnitId() const = 0;

    /// Forgets the master rows that were looked up.
    virtual void NotifyUpdate() = 0;
};

/// What lists of members sort and filter by.
class IUnitPlayerSubUnit {
public:
    virtual ~IUnitPlayerSubUnit() = default;
    virtual int UnitId() const = 0;
    virtual int CharacterId() const = 0;
    virtual int Breakthrough() const = 0;
    virtual int TotalBattlePoint() const = 0;
    virtual DateTime InsertedAt() const = 0;
    virtual Rows<SubUnitSkillData> SubUnitActiveSkills() const = 0;
};

/// What the detail view of a centre shows.
class IMainUnitForDetail {
public:
    virtual ~IMainUnitForDetail() = default;
    virtual int AvatarId() const = 0;
    virtual int CharacterId() const = 0;
    virtual Orvel::UnitType UnitType() const = 0;
};

/// The fields that both kinds of unit have.
struct PlayerUnitRecord : Shared, IPlayerUnit {
    UnitBaseBattleParameter base_battle_parameter;
    UnitBaseParameter base_parameter;
    UnitBattleParameter battle_parameter;
    UnitBattleParameterPercentage battle_parameter_percentage;
    UnitBattleParameterUpRate battle_parameter_up_rate;
    Ref<UnitCharacter> character = New<UnitCharacter>();
    UnitSpecialParameter special_parameter;

    const UnitBaseBattleParameter& BaseBattleParameter() const override { return base_battle_parameter; }
    const UnitBaseParameter& BaseParameter() const override { return base_parameter; }
    const UnitBattleParameter& BattleParameter() const override { return battle_parameter; }
    const UnitBattleParameterPercentage& BattleParameterPercentage() const override
    {
        return battle_parameter_percentage;
    }
    const UnitBattleParameterUpRate& BattleParameterUpRate() const override { return battle_parameter_up_rate; }
    const UnitSpecialParameter& SpecialParameter() const override { return special_parameter; }
    Ref<UnitCharacter> Character() const override { return character; }
    int CostumeId() const override { return character->costume_id; }
    int UnitId() const override { return character->unit_id; }
};

/// The centre of one deck. Her parameters depend on the deck, so each deck has its own record.
struct UnitPlayerMainUnit : PlayerUnitRecord, IMainUnitForDetail {
    int deck_number = 0;
    FIELDS(base_battle_parameter, base_parameter, battle_parameter, battle_parameter_percentage,
           battle_parameter_up_rate, character, deck_number, special_parameter)

    Row<MainUnitData> Unit() const;
    Row<MainUnitAvatarData> AvatarData() const;
    Row<IAvatar> Avatar() const override;
    int AvatarId() const override;
    int CharacterId() const override { return character->character_id; }
    Orvel::UnitType UnitType() const override { return character->GetUnitType(); }
    void NotifyUpdate() override;

    /// Stores this record. The answer is empty unless it replaces one.
    Ref<UnitUpdateDifference> ToUpdateEntity();

private:
    CachedRow<MainUnitData> unit;
    CachedRow<MainUnitAvatarData> avatar;
};

/// A member.
struct UnitPlayerSubUnit : PlayerUnitRecord, IUnitPlayerSubUnit {
    FIELDS(base_battle_parameter, base_parameter, battle_parameter, battle_parameter_percentage,
           battle_parameter_up_rate, character, special_parameter)

    int UnitId() const override { return character->unit_id; }
    int CharacterId() const override { return character->character_id; }
    int Breakthrough() const override { return character->breakthrough; }
    int TotalBattlePoint() const override { return character->total_battle_point; }
    DateTime InsertedAt() const override { return character->InsertedAt(); }

    Row<SubUnitData> Unit() const;
    Row<SubUnitAvatarData> SubUnitAvatar() const;
    Row<IAvatar> Avatar() const override;

    /// All of her avatar's, unlocked or not, in the order in which breakthroughs unlock them.
    Rows<SubUnitSkillData> ActiveSkills() const;
    Rows<PassiveSkillAvatarData> PassiveSkillAvatars() const;
    Rows<SubUnitSkillData> SubUnitActiveSkills() const override { return ActiveSkills(); }

    int MaxStarLevel() const;
    int GetMaxStarLevel(int breakthrough) const;
    bool IsMaxStarLevel() const { return character->star_level >= MaxStarLevel(); }
    bool IsMaxBreakthrough() const;
    void NotifyUpdate() override;

    /// Stores this record. The answer is empty unless it replaces one.
    Ref<UnitUpdateDifference> ToUpdateEntity();

private:
    CachedRow<SubUnitData> unit;
    CachedRow<SubUnitAvatarData> avatar;
    CachedRows<SubUnitSkillData> activeSkills;
    CachedRows<PassiveSkillAvatarData> passiveSkillAvatars;
    mutable std::optional<int> maxStarLevel;
};

/// A sub-unit avatar that the player has, or is collecting fragments of.
struct UnitPlayerAvatar : Shared {
    int avatar_id = 0;
    int fragment = 0;
    bool is_open = false;
    FIELDS(avatar_id, fragment, is_open)

    void ToUpdateEntity();
};

struct UnitUnitForOtherPlayer {
    int breakthrough_count = 0;
    int unit_id = 0;
    FIELDS(breakthrough_count, unit_id)
};

using UnitUpdateDifferences = std::vector<Ref<UnitUpdateDifference>>;

/// Stores the units, and answers the differences of those that replace one.
UnitUpdateDifferences ToUpdateEntity(const std::vector<Ref<UnitPlayerMainUnit>>& units, int openedAvatarId = 0);

/// Stores the units, and shows what has changed in the one of the lowest deck number.
void UpdateWithParameterBox(const std::vector<Ref<UnitPlayerMainUnit>>& units);

UnitUpdateDifferences ToUpdateEntity(const std::vector<Ref<UnitPlayerSubUnit>>& units);
void UpdateWithParameterBox(const Ref<UnitPlayerSubUnit>& unit);

} // namespace Orvel
