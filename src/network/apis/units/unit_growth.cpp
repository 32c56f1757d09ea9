/*
 * Registers the requests that develop units, skills and arcana as endpoints, and carries their
 * results into the client's entities. Each handler runs once a response has been deserialized and
 * passes its lists on, so no state stays here. Where units are stored, UpdatedUnitMessage follows
 * the store, so a listener that reads them back finds the new records; achieved missions come last
 * throughout.
 */
#include "network/apis/units/unit_growth.h"

#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"
#include "network/endpoint.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/units/skill_entity.h"

namespace Orvel {

REGISTER_ENDPOINT(UnitTrainingStatusRequest);
REGISTER_ENDPOINT(UnitTrainingPassingRequest);
REGISTER_ENDPOINT(UnitTrainingSubmitRequest);
REGISTER_ENDPOINT(UnitTrainingSkipRequest);
REGISTER_ENDPOINT(UnitLessonTopRequest);
REGISTER_ENDPOINT(UnitLessonExecutionRequest);
REGISTER_ENDPOINT(UnitBreakthroughRequest);
REGISTER_ENDPOINT(SkillLevelUpRequest);
REGISTER_ENDPOINT(ArcanumOpenRequest);
REGISTER_ENDPOINT(SubUnitMissionReceiveRequest);

void UnitTrainingPassingResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void UnitTrainingSubmitResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(updated_units);
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void UnitLessonExecutionResponse::OnAfterDeserialize()
{
    // updated_unit is not stored at this point, so no UpdatedUnitMessage goes out either.
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void UnitBreakthroughResponse::OnAfterDeserialize()
{
    // openedAvatarId keeps its default of 0, so this call reports no avatar as opened.
    ToUpdateEntity(updated_main_units);
    ToItemsUpdateEntity(updated_items);
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void SkillLevelUpResponse::OnAfterDeserialize()
{
    EntityRepository::Get<SkillEntity>()->Update(all_battle_skill_in_main_unit, added_skill_level_count);
    ToItemsUpdateEntity(updated_items);
    ToInstantMissionEntity(achieved_missions);
}

void ArcanumOpenResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    const Ref<ArcanumEntity> arcana = EntityRepository::Get<ArcanumEntity>();
    arcana->OpenedArcanum(opened_arcanum_id);
    arcana->OpenedByItemArcanum(used_item_open_arcanum_condition_ids);
    ToInstantMissionEntity(achieved_missions);
}

void SubUnitMissionReceiveResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    // Stores the unit and shows what changed. A unit with EmptyUnitId is passed over, yet the
    // message below is still published.
    UpdateWithParameterBox(updated_unit);
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
