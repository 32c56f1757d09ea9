/*
 * Keeps the backstage's gauge, slots, box lunches and risen members in step with several kinds of
 * answer, and derives the badge and the status rate from them. The `Update` overloads all lead to
 * the one that takes a gauge alone, which stores it and publishes the message. The overload with
 * four parameters fills in the other fields before that step, so receivers find them renewed.
 */
#include "network/entities/units/backstage_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/archive_messages.h"
#include "network/apis/guild/guild.h"
#include "network/apis/units/backstage.h"
#include "network/entities/guild/guild_entity.h"

namespace Orvel {

BackstageEntity::BackstageEntity(Ref<BackstageGauge> gauge, int slotUnitCount)
    : gauge(std::move(gauge)), slotUnitCount(slotUnitCount)
{
    PublishMessage();
}

Ref<BackstageSlot> BackstageEntity::GetSlot(int subUnitId) const
{
    // The id that stands for no member is refused before the search, so it can never be matched to
    // a slot.
    if (subUnitId == UnitConstants::EmptyUnitId) {
        LogError("subUnitId ({0}) is not allowed", subUnitId);
        return nullptr;
    }
    Ref<BackstageSlot> slot = slots ? FindEquals(*slots, &BackstageSlot::sub_unit_id, subUnitId) : nullptr;
    if (!slot)
        LogError("No such subUnitId ({0})", subUnitId);
    return slot;
}

Ref<BackstageBoxLunch> BackstageEntity::GetBoxLunchOrNull(int boxLunchId) const
{
    return FindEquals(boxLunches, &BackstageBoxLunch::box_lunch_id, boxLunchId);
}

bool BackstageEntity::IsSlotAssigned() const
{
    return slots && Any(*slots, &BackstageSlot::IsAssigned);
}

bool BackstageEntity::IsPaused() const
{
    // Before the slots are loaded, only the number of assigned ones is known: 0 means paused, and
    // 2 means not paused, even if both might be at their maximum.
    if (!slots)
        return slotUnitCount == 0;
    // A single assigned slot below its maximum is enough to make this false.
    return All(*slots, [](const Ref<BackstageSlot>& slot) { return !slot->IsAssigned() || slot->IsMax(); });
}

bool BackstageEntity::IsBadge() const
{
    // The gauge is tested first because it may be empty and the last condition calls into it.
    return gauge && EntityRepository::Get<GuildEntity>()->IsGuildJoined() && gauge->IsOutOfTime(IsPaused());
}

float BackstageEntity::GetStatusUpRate() const
{
    const bool isPaused = IsPaused();
    if (gauge->IsOutOfTime(isPaused))
        return 0;
    // Box lunches are judged at the gauge's time, not at the current time, and with the same
    // `isPaused` as the check above.
    const DateTimeOffset gaugeAt = gauge->GetGaugeAt(isPaused);
    float rate = 1;
    for (const Ref<BackstageBoxLunch>& boxLunch : boxLunches) {
        // Rates are added, not multiplied: lunches of 0.5 and 0.25 that are still running give
        // 1.75, and one that has run out adds nothing.
        if (!boxLunch->IsOutOfTime(gaugeAt))
            rate += boxLunch->StatusUpRate();
    }
    return rate;
}

void BackstageEntity::Update(Ref<BackstageGauge> newGauge)
{
    gauge = std::move(newGauge);
    PublishMessage();
}

void BackstageEntity::Update(Ref<BackstageGauge> newGauge, std::vector<Ref<BackstageBoxLunch>> newBoxLunches,
                             std::vector<Ref<BackstageUpdatedSubUnit>> risenUnits, std::optional<SlotList> newSlots)
{
    // Without new slots, the held ones and their count stay as they are.
    if (newSlots) {
        slots = std::move(newSlots);
        slotUnitCount = Count(*slots, &BackstageSlot::IsAssigned);
    }
    updatedUnits = std::move(risenUnits);
    for (const Ref<BackstageUpdatedSubUnit>& unit : updatedUnits)
        unit->updated_player_sub_unit->ToUpdateEntity();
    // New rises have to be shown again, even if the player has reviewed the earlier ones.
    if (!updatedUnits.empty())
        isUpdatedUnitsReviewed = false;
    boxLunches = std::move(newBoxLunches);
    Update(std::move(newGauge));
}

void BackstageEntity::Update(const BackstageResponse& response)
{
    flowerStandStatusUpRate = response.parameter_up_rate_by_flower_stand;
    Update(response.gauge, response.box_lunches, response.updated_sub_units, response.slots);
}

void BackstageEntity::Update(const IBackstageBoxLunchUseResponse& response)
{
    // This answer carries no slots, so the held ones are raised below by what each member gained:
    // 120 with a gain of 15 becomes 135.
    Update(response.Gauge(), response.BoxLunches(), response.UpdatedSubUnits(), std::nullopt);
    for (const Ref<BackstageUpdatedSubUnit>& unit : response.UpdatedSubUnits()) {
        if (const Ref<BackstageSlot> slot = GetSlot(unit->sub_unit_id))
            slot->parameter_value += unit->upped_parameter_value;
    }
}

void BackstageEntity::Update(const GuildInfoResponse& response)
{
    // Set before the call that publishes. Once slots are loaded, `IsPaused` goes by them and no
    // longer by this count.
    slotUnitCount = response.backstage_slot_unit_count;
    Update(response.backstage_gauge);
}

void BackstageEntity::PublishMessage() const
{
    Broker::Publish(UpdateBackstageEntityMessage{});
}

} // namespace Orvel
