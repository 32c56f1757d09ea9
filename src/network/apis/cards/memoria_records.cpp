/*
 * Works out what a memoria card gives at its level and awakening: parameters, score, skills, event
 * bonuses and badges. A master data curve gives the figure for the level, and the setting for the
 * awakening count raises it by a percentage. Results are kept after the first read, so the level
 * and awakening count are changed through their setters, which call OnValueUpdated. Event bonuses,
 * favourites and equipped state are asked of the shared stores by id, not of the object at hand.
 */
#include "network/apis/cards/memoria_records.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/cards/memoria_mission.h"
#include "masterdata/cards/memoria_parameters.h"
#include "masterdata/cards/memoria_skill.h"
#include "network/api.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/rewards/mission_states.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/memoria_awakening_items_model.h"
#include "network/models/memoria_limited_bonus_utility.h"

namespace Orvel {
namespace {

// Runs compute on the first read and returns the kept result after that. A fallback such as 0 or
// an empty string is kept too, so a failed lookup is not logged again on each read. Whoever
// changes an input has to reset the optional.
template <class T, class Compute>
T Kept(std::optional<T>& cache, Compute compute)
{
    if (!cache)
        cache = compute();
    return *cache;
}

/// Raises a value by the percentage of an awakening's setting, if there is one.
template <class Setting>
float Awakened(float value, const Row<Setting>& setting)
{
    // With value 200 and MultipleValue 15 this gives 200 + 30 = 230. A null setting means no
    // raise.
    return setting ? value + value * setting->MultipleValue / 100 : value;
}

void LogNoBaseParameter(int memoriaId)
{
    LogError(
        "Neither memoria.xls「メモリア戦闘ステータス詳細」 nor 「メモリア耐性ステータス詳細」 has memoria_id ({0})",
        memoriaId);
}

/// The effect of the owned card's first skill of that type that is in force. With no groups, any game mode counts.
Row<MemoriaSkillEffectData> FindEventEffect(int memoriaId, MemoriaEffectType effectType,
                                            const std::optional<std::vector<int>>& gameModeGroupIds, LimitedType wanted,
                                            std::optional<LimitedType> known = std::nullopt)
{
    // A card that is good for both matches either kind: wanted GuildRaid accepts GuildRaid and
    // Both, and turns away None and GameEvent.
    const auto isWanted = [wanted](LimitedType limitedType) {
        return limitedType == wanted || limitedType == LimitedType::Both;
    };
    // A ranking asks of every card, most of which give no bonus: what is known is answered before any lookup.
    if (known && !isWanted(*known))
        return nullptr;
    // The stored card decides, not the object that the caller holds. A clone with a higher
    // awakening count still gets the bonus of the stored one, and a card that is not owned gets
    // none.
    const auto owned = EntityRepository::Get<MemoriaEntity>()->GetMemoria(memoriaId);
    if (!owned || !isWanted(known ? *known : MemoriaLimitedBonusUtility::GetLimitedType(memoriaId)))
        return nullptr;

    for (const auto& mapping : owned->SkillMappings()) {
        // Only mappings for the exact awakening count pass, so a skill from a lower count does not
        // add to the current one.
        if (mapping->IsOutOfDate() || mapping->AwakeningCount != owned->awakening_count)
            continue;
        const auto skill = mapping->Skill();
        const auto effect = skill ? skill->SkillEffect() : nullptr;
        if (!effect || effect->EffectType != effectType)
            continue;
        // A list restricts the match to its ids, and an empty list matches nothing. Without a list
        // any group id above 0 will do, so a skill with group 0 is passed over.
        if (gameModeGroupIds ? Contains(*gameModeGroupIds, skill->GameModeGroupId) : skill->GameModeGroupId > 0)
            return effect;
    }
    return nullptr;
}

float ParameterUpOf(const Row<MemoriaSkillEffectData>& effect)
{
    return effect ? effect->ParameterUp()->Value : 0;
}

float GainBonusOf(const Row<MemoriaSkillEffectData>& effect)
{
    return effect ? effect->EventGainBonus()->Value : 0;
}

} // namespace

MemoriaMemoria::MemoriaMemoria(int id) : id(id)
{
    // SetLevel reads the card's row for the highest level, so the id has to be in place by now.
    SetLevel(1);
}

void MemoriaMemoria::OnAfterDeserialize()
{
    if (IsOpen())
        OpenAt = ServerDateOrDefault(open_at);
}

Ref<MemoriaMemoria> MemoriaMemoria::Clone() const
{
    const auto copy = Orvel::Clone(*this);
    copy->OpenAt = OpenAt;
    return copy;
}

void MemoriaMemoria::SetId(int value)
{
    if (value == id)
        return;
    id = value;
    memoria = {};
}

void MemoriaMemoria::SetLevel(int value)
{
    // Compares the value asked for, before it is clamped. At level 80 of 80, a request for 90
    // still counts as an update although the level stays 80.
    if (value != level)
        OnValueUpdated();
    level = Clamp(value, 1, Memoria()->MaxLevel());
}

void MemoriaMemoria::SetAwakeningCount(int value)
{
    if (value != awakening_count)
        OnValueUpdated();
    awakening_count = Clamp(value, 0, Memoria()->MaxAwakening());
}

// Goes further than the setters for level and awakening count. The battle row, the resistance row
// and the title depend on the card alone, so those setters can leave them in place.
void MemoriaMemoria::NotifyUpdate()
{
    OnValueUpdated();
    battleParameter.Clear();
    resistanceParameter.Clear();
    baseParameterTitle.reset();
}

Row<MemoriaData> MemoriaMemoria::Memoria() const
{
    // Null if the id has no row. The setters, SkillMappings and Score use the result unchecked, so
    // they need an id that exists.
    return memoria.Get([&] { return Table<MemoriaData>().FirstOrDefault(id); });
}

Rows<MemoriaSkillMappingData> MemoriaMemoria::SkillMappings() const
{
    return values.skillMappings.Get([&] { return Memoria()->GetSkillMappings(awakening_count); });
}

bool MemoriaMemoria::HasBonus() const
{
    return Any(SkillMappings(), &MemoriaSkillMappingData::IsLimitedBadge);
}

Row<MemoriaBattleParameterDetailData> MemoriaMemoria::BattleParameter() const
{
    return battleParameter.Get(
        [&] { return Table<MemoriaBattleParameterDetailData>().FirstWhere(&MemoriaParameterCurve::MemoriaId, id); });
}

Row<MemoriaResistanceParameterDetailData> MemoriaMemoria::ResistanceParameter() const
{
    return resistanceParameter.Get([&] { return Table<MemoriaResistanceParameterDetailData>().FirstOrDefault(id); });
}

std::string MemoriaMemoria::BaseParameterTitle() const
{
    return Kept(baseParameterTitle, [&] {
        // A card with both rows takes its title from the battle row. BaseParameterValue and
        // AddType use the same order, so that title, value and unit belong together.
        if (const auto battle = BattleParameter())
            return battle->Title();
        if (const auto resistance = ResistanceParameter())
            return resistance->Title();
        LogNoBaseParameter(id);
        return std::string();
    });
}

float MemoriaMemoria::BaseParameterValue() const
{
    return Kept(values.baseParameterValue, [&] {
        if (const auto battle = BattleParameter())
            return Awakened(battle->GetValue(level), GetAwakeningEffect(battle->ParameterType));
        if (const auto resistance = ResistanceParameter())
            return Awakened(resistance->GetValue(level), GetAwakeningStateEffect(resistance->ResistanceStateGroupId));
        LogNoBaseParameter(id);
        return 0.0f;
    });
}

std::string MemoriaMemoria::BaseParameterText() const
{
    return Kept(values.baseParameterText, [&] { return GetParameterText(AddType(), BaseParameterValue()); });
}

AddType MemoriaMemoria::AddType() const
{
    if (const auto battle = BattleParameter())
        return battle->AddType;
    // The method hides the type of the same name inside the class, hence the Orvel:: prefix. With
    // neither row the zero value is returned.
    return ResistanceParameter() ? Orvel::AddType::ratio : Orvel::AddType{};
}

std::string MemoriaMemoria::GetAddTypeLocalization(float value) const
{
    return Orvel::GetAddTypeLocalization(AddType(), value);
}

float MemoriaMemoria::Strength() const
{
    return Kept(values.strength, [&] { return GetParameterValue(UnitParameterType::strength); });
}

float MemoriaMemoria::Agility() const
{
    return Kept(values.agility, [&] { return GetParameterValue(UnitParameterType::agility); });
}

float MemoriaMemoria::Intelligence() const
{
    return Kept(values.intelligence, [&] { return GetParameterValue(UnitParameterType::intelligence); });
}

float MemoriaMemoria::Vitality() const
{
    return Kept(values.vitality, [&] { return GetParameterValue(UnitParameterType::vitality); });
}

// A parameter without a row counts as 0. GetParameterDetail has logged it by then.
float MemoriaMemoria::GetParameterValue(UnitParameterType parameterType) const
{
    const auto detail = GetParameterDetail(parameterType);
    return detail ? Awakened(detail->GetValue(level), GetAwakeningEffect(parameterType)) : 0;
}

Row<MemoriaBaseParameterDetailData> MemoriaMemoria::GetParameterDetail(UnitParameterType parameterType) const
{
    const auto detail = Table<MemoriaBaseParameterDetailData>().FirstWhere(
        [&](const auto& row) { return row.MemoriaId == id && row.ParameterType == parameterType; });
    if (!detail)
        LogError("memoria.xlsx「メモリアパラメータ詳細」 has no memoria_id ({1}) for parameter_type ({0})",
                 parameterType, id);
    return detail;
}

Row<MemoriaAwakeningEffectSettingData> MemoriaMemoria::GetAwakeningEffect(UnitParameterType parameterType) const
{
    // A card that was never awakened gets no raise, so this returns before the search and logs
    // nothing. From 1 on, a missing row is logged, and the value then stays unraised.
    if (awakening_count == 0)
        return nullptr;
    // The row for the exact count holds the whole raise: at count 3 only the row for 3 is used,
    // and those for 1 and 2 are not added.
    const auto effect = Table<MemoriaAwakeningEffectSettingData>().FirstWhere(
        [&](const auto& row) { return row.ParameterType == parameterType && row.AwakeningNumber == awakening_count; });
    if (!effect) {
        LogError("memoria.xlsx「開花パラメータ乗算値設定」 has no parameter_type ({0}) with awakening_number ({1})",
                 parameterType, awakening_count);
    }
    return effect;
}

Row<MemoriaAwakeningStateEffectSettingData> MemoriaMemoria::GetAwakeningStateEffect(int resistanceStateGroupId) const
{
    if (awakening_count == 0)
        return nullptr;
    const auto effect = Table<MemoriaAwakeningStateEffectSettingData>().FirstWhere([&](const auto& row) {
        return row.ResistanceStateGroupId == resistanceStateGroupId && row.AwakeningNumber == awakening_count;
    });
    if (!effect) {
        LogError("memoria.xlsx「開花耐性パラメータ乗算値設定」 has no resistance_state_group_id ({0}) with "
                 "awakening_number ({1})",
                 resistanceStateGroupId, awakening_count);
    }
    return effect;
}

// With a curve value of 500 and a MultipleValue of 20, an awakened card scores 600. A card without
// a curve scores 0 and nothing is logged; a missing setting is logged and leaves 500.
float MemoriaMemoria::Score() const
{
    return Kept(values.score, [&] {
        const auto curve = Memoria()->GetScore();
        if (!curve)
            return 0.0f;
        if (awakening_count == 0)
            return curve->GetValue(level);

        using Setting = MemoriaAwakeningScoreSettingData;
        const auto setting = Table<Setting>().FirstWhere(&Setting::AwakeningNumber, awakening_count);
        if (!setting)
            LogError("memoria.xlsx「開花メモリア評価値設定」 has no awakening_number ({0})", awakening_count);
        return Awakened(curve->GetValue(level), setting);
    });
}

Rows<MemoriaMissionData> MemoriaMemoria::Missions() const
{
    return missions.Where(&MemoriaMissionData::MemoriaId, id);
}

bool MemoriaMemoria::IsBadge() const
{
    const auto isWaiting = [&](const auto& mission) { return MemoriaMissionData::IsBadge(StateOf(*mission, *this)); };
    // The missions are tried first; the item check for the awakening runs only if none of them is
    // waiting.
    return Any(Missions(), isWaiting) || IsBadgeForAwakening();
}

bool MemoriaMemoria::IsBadgeForAwakening() const
{
    // An id in this list keeps the badge off even when the items suffice. MemoriaAwakenResponse
    // takes the id out again.
    if (Contains(EntityRepository::Get<MemoriaEntity>()->OpenedMemoriaAwakeningIds(), id))
        return false;
    return MemoriaAwakeningItemsModel(RefTo(this)).IsSufficientForBadge();
}

bool MemoriaMemoria::IsEquipped() const
{
    return EntityRepository::Get<DeckEntity>()->IsMemoriaEquipped(id);
}

bool MemoriaMemoria::IsFavorite() const
{
    return EntityRepository::Get<MemoriaEntity>()->IsFavorite(id);
}

// Has to find the card's limited type on each call. For many cards, the overload that takes
// `current` can refuse a card without any lookup.
float MemoriaMemoria::GetEventParameterUpBonus(const std::vector<int>& gameModeGroupIds, LimitedType limitedType) const
{
    return ParameterUpOf(FindEventEffect(id, MemoriaEffectType::parameter_up, gameModeGroupIds, limitedType));
}

float MemoriaMemoria::GetEventParameterUpBonus(LimitedType limitedType) const
{
    return ParameterUpOf(FindEventEffect(id, MemoriaEffectType::parameter_up, std::nullopt, limitedType));
}

float MemoriaMemoria::GetEventGainBonus(const std::vector<int>& gameModeGroupIds, LimitedType limitedType) const
{
    return GainBonusOf(FindEventEffect(id, MemoriaEffectType::event_gain_bonus, gameModeGroupIds, limitedType));
}

float MemoriaMemoria::GetEventGainBonus(LimitedType limitedType) const
{
    return GainBonusOf(FindEventEffect(id, MemoriaEffectType::event_gain_bonus, std::nullopt, limitedType));
}

// `current` has to be this card's own limited type, since it replaces the lookup: a wrong None
// gives 0 for a card that has a bonus.
float MemoriaMemoria::GetEventParameterUpBonus(const std::optional<std::vector<int>>& gameModeGroupIds,
                                               LimitedType limitedType, LimitedType current) const
{
    return ParameterUpOf(FindEventEffect(id, MemoriaEffectType::parameter_up, gameModeGroupIds, limitedType, current));
}

float MemoriaMemoria::GetEventGainBonus(const std::optional<std::vector<int>>& gameModeGroupIds,
                                        LimitedType limitedType, LimitedType current) const
{
    return GainBonusOf(
        FindEventEffect(id, MemoriaEffectType::event_gain_bonus, gameModeGroupIds, limitedType, current));
}

void MemoriaMemoria::ToUpdateEntity()
{
    EntityRepository::Get<MemoriaEntity>()->Update(RefTo(this), true);
}

Row<MemoriaFragmentData> MemoriaMemoriaFragment::Fragment() const
{
    return fragment.Get([&] { return Table<MemoriaFragmentData>().FirstOrDefault(id); });
}

bool MemoriaMemoriaFragment::IsOpen() const
{
    // Only the card that these pieces name can be made from them, if they are its pieces at all.
    const auto pieces = Fragment();
    const auto owned =
        pieces ? EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(pieces->TargetMemoriaId) : nullptr;
    const auto madeFrom = owned ? owned->Memoria()->FragmentData() : nullptr;
    // Owning the card is not enough: if fragment 7 names card 10 but card 10 is made from fragment
    // 8, fragment 7 is not open.
    return madeFrom && madeFrom->Id == id;
}

bool MemoriaMemoriaFragment::IsOpenable() const
{
    // Exactly the required number is enough: with 50 needed, 50 passes and 49 does not.
    return quantity >= Fragment()->Memoria()->RequiredFragment() && !IsOpen();
}

Row<MemoriaSkillEffectData> MemoriaSkillEffectiveMemoriaSkill::MemoriaSkillEffectData() const
{
    return skillEffect.Lookup(id);
}

Row<MemoriaSkillData> MemoriaSkillEffectiveMemoriaSkill::MemoriaSkillData() const
{
    // The id of this record is that of an effect row, so the skill is reached through the effect.
    return skill.Lookup(MemoriaSkillEffectData()->MemoriaSkillId);
}

Row<MemoriaData> MemoriaSkillEffectiveMemoriaSkill::MemoriaData() const
{
    return memoria.Lookup(memoria_id);
}

MemoriaStageGainRateUpType MemoriaSkillEffectiveMemoriaSkill::RateUpType() const
{
    return Kept(rateUpType, [&] {
        // Param1 holds the enum value by name. An unknown name is logged and the zero value is
        // kept in its place.
        const std::string name = MemoriaSkillEffectData()->Param1;
        const auto type = ParseEnum<MemoriaStageGainRateUpType>(name);
        if (!type)
            LogError("{} is not a MemoriaStageGainRateUpType", name);
        return type.value_or(MemoriaStageGainRateUpType{});
    });
}

float MemoriaSkillEffectiveMemoriaSkill::Percentage() const
{
    // Param2 is a fraction: "0.15" becomes 15. Text that is not a number becomes 0, with no log.
    return Kept(percentage,
                [&] { return TryParseUtils::TryParseToFloat(MemoriaSkillEffectData()->Param2).value_or(0) * 100; });
}

int GetEquipmentSetCount(const std::vector<Ref<MemoriaMemoria>>& memorias, bool isMainUnit, int setId)
{
    if (!isMainUnit)
        return 0;

    const auto countOf = [&](const Row<MemoriaSkillMappingData>& mapping) {
        const auto skill = mapping->Skill();
        const auto effect = skill ? skill->SkillEffect() : nullptr;
        const bool isCorrection = effect && effect->EffectType == MemoriaEffectType::set_count_correction;
        return isCorrection && effect->SetId() == setId ? effect->SetCount() : 0;
    };
    // Null entries add nothing. Corrections add up over the cards: counts of 1 and 2 for the same
    // set give 3, and one for another set adds 0.
    return Sum(memorias, [&](const auto& memoria) { return memoria ? Sum(memoria->SkillMappings(), countOf) : 0; });
}

} // namespace Orvel
