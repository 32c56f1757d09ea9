#pragma once

#include "masterdata/cards/memoria.h"
#include "network/apis/cards/constants.h"
#include "network/apis/cards/limited_type.h"

namespace Orvel {

enum class MemoriaEffectType : int32_t;
struct MemoriaBaseParameterDetailData;
struct MemoriaBattleParameterDetailData;
struct MemoriaMissionData;
struct MemoriaResistanceParameterDetailData;
struct MemoriaSkillData;
struct MemoriaSkillEffectData;

NAMED_ENUM(MemoriaStageGainRateUpType, exp_up_rate = 1, money_up_rate, drop_up_rate);

/// One card that the player owns, or a preview of one. The cache keeps the first record of a card and changes it in
/// place.
struct MemoriaMemoria : Shared {
    int awakening_count = 0;
    int id = 0;
    /// 0 for a card that is not owned.
    int level = 0;
    std::string open_at;
    FIELDS(awakening_count, id, level, open_at)

    DateTimeOffset OpenAt;

    MemoriaMemoria() = default;
    /// The card at level 1.
    explicit MemoriaMemoria(int id);
    void OnAfterDeserialize();

    /// A copy that a screen may level or awaken without touching the cache.
    Ref<MemoriaMemoria> Clone() const;

    int Id() const { return id; }
    void SetId(int value);
    int Level() const { return level; }
    int AwakeningCount() const { return awakening_count; }
    /// These two keep the value within what the card's rarity allows.
    void SetLevel(int value);
    void SetAwakeningCount(int value);

    bool IsOpen() const { return level > 0; }
    Row<MemoriaData> Memoria() const;
    bool IsMaxAwakening() const { return awakening_count >= Memoria()->MaxAwakening(); }
    Rows<MemoriaSkillMappingData> SkillMappings() const;
    /// Whether a limited-time skill is in date.
    bool HasBonus() const;

    /// A card raises either one battle parameter or one resistance, which is its "base parameter".
    Row<MemoriaBattleParameterDetailData> BattleParameter() const;
    Row<MemoriaResistanceParameterDetailData> ResistanceParameter() const;
    std::string BaseParameterTitle() const;
    float BaseParameterValue() const;
    std::string BaseParameterText() const;
    Orvel::AddType AddType() const;
    std::string GetAddTypeLocalization(float value) const;

    float Strength() const;
    float Agility() const;
    float Intelligence() const;
    float Vitality() const;
    float GetParameterValue(UnitParameterType parameterType) const;
    Row<MemoriaBaseParameterDetailData> GetParameterDetail(UnitParameterType parameterType) const;
    /// Each is none before the first awakening.
    Row<MemoriaAwakeningEffectSettingData> GetAwakeningEffect(UnitParameterType parameterType) const;
    Row<MemoriaAwakeningStateEffectSettingData> GetAwakeningStateEffect(int resistanceStateGroupId) const;
    float Score() const;

    Rows<MemoriaMissionData> Missions() const;
    /// Whether a mission's reward waits, or an awakening that the player has not looked at yet.
    bool IsBadge() const;
    bool IsBadgeForAwakening() const;
    bool IsEquipped() const;
    bool IsFavorite() const;

    /// The limited-time bonuses of the player's own copy of this card, or 0. With no groups, any game mode counts.
    float GetEventParameterUpBonus(const std::vector<int>& gameModeGroupIds, LimitedType limitedType) const;
    float GetEventParameterUpBonus(LimitedType limitedType) const;
    float GetEventGainBonus(const std::vector<int>& gameModeGroupIds, LimitedType limitedType) const;
    float GetEventGainBonus(LimitedType limitedType) const;
    /// The same, for a caller that has worked out the card's limited type now (`current`) once for many cards. With
    /// no groups, any game mode counts.
    float GetEventParameterUpBonus(const std::optional<std::vector<int>>& gameModeGroupIds, LimitedType limitedType,
                                   LimitedType current) const;
    float GetEventGainBonus(const std::optional<std::vector<int>>& gameModeGroupIds, LimitedType limitedType,
                            LimitedType current) const;

    void ToUpdateEntity();

    /// Forgets what follows from the level and the awakening.
    void OnValueUpdated() { values = {}; }
    /// Forgets what follows from the id as well.
    void NotifyUpdate();

private:
    struct ValueCache {
        CachedRows<MemoriaSkillMappingData> skillMappings;
        std::optional<float> baseParameterValue;
        std::optional<std::string> baseParameterText;
        std::optional<float> strength;
        std::optional<float> agility;
        std::optional<float> intelligence;
        std::optional<float> vitality;
        std::optional<float> score;
    };

    CachedRow<MemoriaData> memoria;
    CachedOrMissing<const MemoriaBattleParameterDetailData> battleParameter;
    CachedOrMissing<const MemoriaResistanceParameterDetailData> resistanceParameter;
    CachedRows<MemoriaMissionData> missions;
    mutable std::optional<std::string> baseParameterTitle;
    mutable ValueCache values;
};

/// The player's stock of one card's fragments.
struct MemoriaMemoriaFragment {
    int id = 0;
    int quantity = 0;
    FIELDS(id, quantity)

    Row<MemoriaFragmentData> Fragment() const;
    /// Whether the player has the card that these make.
    bool IsOpen() const;
    bool IsOpenable() const;
    bool IsBadge() const { return IsOpenable(); }

private:
    CachedRow<MemoriaFragmentData> fragment;
};

/// A card's skill that raises what a produce stage yields.
struct MemoriaSkillEffectiveMemoriaSkill {
    /// Of the skill's effect.
    int id = 0;
    int memoria_awakening_count = 0;
    int memoria_id = 0;
    FIELDS(id, memoria_awakening_count, memoria_id)

    Row<Orvel::MemoriaSkillEffectData> MemoriaSkillEffectData() const;
    Row<Orvel::MemoriaSkillData> MemoriaSkillData() const;
    Row<Orvel::MemoriaData> MemoriaData() const;
    /// 0, logged once, when the effect names no such type.
    MemoriaStageGainRateUpType RateUpType() const;
    float Percentage() const;

private:
    CachedRow<Orvel::MemoriaSkillEffectData> skillEffect;
    CachedRow<Orvel::MemoriaSkillData> skill;
    CachedRow<Orvel::MemoriaData> memoria;
    mutable std::optional<MemoriaStageGainRateUpType> rateUpType;
    mutable std::optional<float> percentage;
};

/// How many pieces these cards add to the count of a set that a main unit wears. Empty slots are passed over.
int GetEquipmentSetCount(const std::vector<Ref<MemoriaMemoria>>& memorias, bool isMainUnit, int setId);

} // namespace Orvel
