/*
 * Registers the deck endpoints and carries the contents of their responses into the cached
 * entities. The list handlers refresh or replace an entity, and the edit handlers pass on achieved
 * missions. DeckEditResponse also keeps what has changed, which ShowParameterBox needs later.
 */
#include "network/apis/units/deck.h"

#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"
#include "network/endpoint.h"
#include "network/entities/units/deck_assignment_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/unit_update_difference.h"

namespace Orvel {

REGISTER_ENDPOINT(DeckListRequest);
REGISTER_ENDPOINT(DeckEditRequest);
REGISTER_ENDPOINT(DeckAllUnitDeckEditRequest);
REGISTER_ENDPOINT(DeckAllUnitDeckDefaultUnitsRequest);
REGISTER_ENDPOINT(DeckAssignmentListRequest);
REGISTER_ENDPOINT(DeckAssignmentEditRequest);
REGISTER_ENDPOINT(DeckTotalBattlePointRequest);

void DeckListResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerUnitEntity>()->UpdateDefaultSubUnits(default_sub_units);
    EntityRepository::Get<DeckEntity>()->Update(*this);
}

void DeckEditResponse::OnAfterDeserialize()
{
    subUnitDiffs = EntityRepository::Get<DeckEntity>()->Update(updated_deck_sub_units);
    // Where main units of several decks come back, the difference with the lowest deck number is
    // kept: of decks 3 and 1, that of deck 1.
    mainUnitDiff =
        MinBy(ToUpdateEntity(updated_main_units), [](const auto& diff) { return diff->AfterMain->deck_number; });
    // Comes after both updates, so that a receiver reading the deck entity finds the edit already
    // applied.
    Broker::Publish(UpdatedUnitMessage{});
    ToInstantMissionEntity(achieved_missions);
}

void DeckEditResponse::ShowParameterBox(bool isMainUnit, int unitId) const
{
    const auto isOfUnit = [&](const Ref<UnitUpdateDifference>& diff) { return diff->AfterSub->UnitId() == unitId; };
    // For the main unit, unitId is not consulted, since only one difference is kept. A sub unit
    // without a difference shows nothing.
    if (const Ref<UnitUpdateDifference> diff = isMainUnit ? mainUnitDiff : FirstOrDefault(subUnitDiffs, isOfUnit))
        diff->ShowParameterBox();
}

void DeckAllUnitDeckEditResponse::OnAfterDeserialize()
{
    ToInstantMissionEntity(achieved_missions);
}

void DeckAllUnitDeckDefaultUnitsResponse::OnAfterDeserialize()
{
    EntityRepository::Get<PlayerUnitEntity>()->Update(*this);
}

void DeckAssignmentListResponse::OnAfterDeserialize()
{
    EntityRepository::Set(New<DeckAssignmentEntity>(assignment_decks));
}

} // namespace Orvel
