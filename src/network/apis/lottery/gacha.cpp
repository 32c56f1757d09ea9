/*
 * Registers the lottery requests as endpoints and applies some of their answers to the entities
 * shared through `EntityRepository`. The four draws follow one pattern: pass on the updated items,
 * forget the stored history, then hand over the achieved missions. The history and stepup bonus
 * answers only make sure that an entity exists and leave one that is already there as it is.
 */
#include "network/apis/lottery/gacha.h"

#include "network/endpoint.h"
#include "network/entities/lottery/gacha_caches.h"

namespace Orvel {
namespace {

// Clears the stored history, which a new draw has just made out of date. Does nothing if no
// history entity exists yet.
void ForgetHistory()
{
    if (const auto history = EntityRepository::GetOrNull<GachaHistoryEntity>())
        history->Clear();
}

} // namespace

REGISTER_ENDPOINT(GachaListRequest);
REGISTER_ENDPOINT(GachaHistoryRequest);
REGISTER_ENDPOINT(GachaSwitchingGachaDetailRequest);
REGISTER_ENDPOINT(GachaSwitchingGachaExecuteRequest);
REGISTER_ENDPOINT(GachaSwitchingGachaRateRequest);
REGISTER_ENDPOINT(GachaStepupGachaDetailRequest);
REGISTER_ENDPOINT(GachaStepupGachaExecuteRequest);
REGISTER_ENDPOINT(GachaStepupGachaRateRequest);
REGISTER_ENDPOINT(GachaStepupGachaBonusRequest);
REGISTER_ENDPOINT(GachaRankupGachaDetailRequest);
REGISTER_ENDPOINT(GachaRankupGachaExecuteRequest);
REGISTER_ENDPOINT(GachaRankupGachaRateRequest);
REGISTER_ENDPOINT(GachaRankupGachaChangeLineupGroupRequest);
REGISTER_ENDPOINT(GachaDuplicationGachaDetailRequest);
REGISTER_ENDPOINT(GachaDuplicationGachaExecuteRequest);
REGISTER_ENDPOINT(GachaDuplicationGachaRateRequest);

void GachaHistoryResponse::OnAfterDeserialize()
{
    // `histories` is used only when there is no entity yet.
    if (!EntityRepository::GetOrNull<GachaHistoryEntity>())
        EntityRepository::Set(New<GachaHistoryEntity>(histories));
}

void GachaSwitchingGachaExecuteResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(opened_sub_unit_memorias);
    ForgetHistory();
    ToInstantMissionEntity(achieved_missions);
}

void GachaStepupGachaExecuteResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ToUpdateEntity(opened_sub_unit_memorias);
    ForgetHistory();
    ToInstantMissionEntity(achieved_missions);
}

void GachaStepupGachaBonusResponse::OnAfterDeserialize()
{
    // Gives the caller an entity to file the answer in, without replacing one that may hold
    // earlier answers.
    if (!EntityRepository::GetOrNull<StepupGachaEntity>())
        EntityRepository::Set(New<StepupGachaEntity>());
}

void GachaRankupGachaExecuteResponse::OnAfterDeserialize()
{
    // This answer has no `opened_sub_unit_memorias`, so the draw skips the step that the switching
    // and stepup draws have here.
    ToItemsUpdateEntity(updated_items);
    ForgetHistory();
    ToInstantMissionEntity(achieved_missions);
}

void GachaDuplicationGachaExecuteResponse::OnAfterDeserialize()
{
    ToItemsUpdateEntity(updated_items);
    ForgetHistory();
    ToInstantMissionEntity(achieved_missions);
}

} // namespace Orvel
