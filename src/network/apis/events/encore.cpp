/*
 * Registers the encore event requests and carries their answers into the client's entities once
 * they are deserialised. The event's own answer creates the shared `EncoreEventModel` in
 * `GameEventEntity` when there is none yet. The unit list and battle answers write to that same
 * model without creating it, so it must exist before either of them arrives. A unit resolves its
 * master row from its ids in `Update`, while its avatar and skills go through cached lookups.
 */
#include "network/apis/events/encore.h"

#include "base/containers/collections.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/apis/units/constants.h"
#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/encore_event_model.h"

namespace Orvel {

REGISTER_ENDPOINT(GameEventEncoreEventRequest);
REGISTER_ENDPOINT(GameEventEncoreEventSelectDifficultyRequest);
REGISTER_ENDPOINT(GameEventEncoreEventUnitListRequest);
REGISTER_ENDPOINT(GameEventEncoreEventEnemyDetailRequest);
REGISTER_ENDPOINT(GameEventEncoreEventBattleRequest);
REGISTER_ENDPOINT(GameEventEncoreEventResetRequest);

// The player's own copy of the unit is consulted only for the date it was gained; health and skill
// points stay as the server sent them. A main unit keeps the initial `rarity`, since only the sub
// unit branch reads an avatar row.
void GameEventEncoreEventUnit::Update()
{
    const Ref<PlayerUnitEntity> playerUnits = EntityRepository::Get<PlayerUnitEntity>();
    Ref<IPlayerUnit> own;
    if (is_main_unit) {
        unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(unit_id);
        // Found by deck number, so `unit_id` plays no part in this lookup.
        own = playerUnits->GetMainUnit(DeckConstants::ProduceDeckNumber);
    } else {
        unit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(unit_id);
        if (const Row<SubUnitAvatarData> row = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar_id))
            rarity = row->Rarity;
        own = playerUnits->GetSubUnit(unit_id);
    }
    // Without a match in the roster, `insertedAt` is left as it was.
    if (own)
        insertedAt = own->Character()->InsertedAt();
}

Row<IAvatar> GameEventEncoreEventUnit::Avatar() const
{
    // The lambda spells out its return type because its two branches yield rows of different
    // types, which both have to convert to `Row<IAvatar>`.
    return avatar.Get([&]() -> Row<IAvatar> {
        if (is_main_unit)
            return Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar_id);
        return Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatar_id);
    });
}

int GameEventEncoreEventUnit::CharacterId() const
{
    return unit->GetCharacter()->Id;
}

std::string GameEventEncoreEventUnit::GetName() const
{
    return unit->GetCharacter()->Name;
}

Rows<SubUnitSkillData> GameEventEncoreEventUnit::SubUnitActiveSkills() const
{
    // Checked ahead of the cache, so a main unit's `avatar_id` is never looked up among sub unit
    // skills.
    if (is_main_unit)
        return {};
    return activeSkills.Get([&] {
        const auto skills = Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, avatar_id);
        return OrderBy(skills, &SubUnitSkillData::BreakthroughCount);
    });
}

void GameEventEncoreEventResponse::OnAfterDeserialize()
{
    const Ref<GameEventEntity> events = EntityRepository::Get<GameEventEntity>();
    // Created once and then updated in place, so whoever holds a `Ref` to the model sees later
    // answers too.
    if (!events->EncoreEvent)
        events->EncoreEvent = New<EncoreEventModel>();
    EncoreEventModel& encore = *events->EncoreEvent;

    encore.UpdateClearedQuests(cleared_quest_ids);
    // There are three outcomes: an empty string clears the flag, a readable date sets both flag
    // and date, and a string that can't be parsed leaves both as they were.
    if (resetable_at.empty()) {
        encore.HasResettableAt = false;
    } else if (const std::optional<DateTimeOffset> date = TryParseServerDate(resetable_at)) {
        encore.HasResettableAt = true;
        encore.UpdateResettableAt(*date);
    }
    encore.UpdateDifficulty(static_cast<RaidEncoreEventDifficulty>(difficulty));
    encore.UpdateTotalPoint(total_point);
}

void GameEventEncoreEventUnitListResponse::OnAfterDeserialize()
{
    const Ref<EncoreEventModel> encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
    encore->UpdateUnits(units, main_unit_battle_skills, main_unit_type_skill_level);
    encore->UpdateMemorias(memorias, sub_unit_memorias);
}

void GameEventEncoreEventBattleResponse::OnAfterDeserialize()
{
    const Ref<EncoreEventModel> encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
    // The answer holds just the units that fought, so these are updated one by one and the rest of
    // the roster isn't touched here.
    encore->UpdateBattleResponse(RefTo(this));
    for (const Ref<GameEventEncoreEventUnit>& unit : units)
        encore->UpdateUnit(unit);

    ApplyRankExp();
    // `battle_result` must be present, since its drop items are read unconditionally.
    ToItemsUpdateEntity(battle_result->drop_items);
    ToItemsUpdateEntity(total_point_rewards);
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
