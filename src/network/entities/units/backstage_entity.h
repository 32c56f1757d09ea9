#pragma once

#include "network/apis/units/backstage_records.h"
#include "network/entity_repository.h"

namespace Orvel {

class IBackstageBoxLunchUseResponse;
struct BackstageResponse;
struct GuildInfoResponse;

/// The guild's backstage, where members raise a parameter for as long as the food lasts.
class BackstageEntity : public Entity<BackstageEntity> {
public:
    using SlotList = std::vector<Ref<BackstageSlot>>;

    BackstageEntity(Ref<BackstageGauge> gauge, int slotUnitCount);

    const Ref<BackstageGauge>& Gauge() const { return gauge; }
    /// Absent until the backstage has been visited.
    const std::optional<SlotList>& Slots() const { return slots; }
    const std::vector<Ref<BackstageBoxLunch>>& BoxLunches() const { return boxLunches; }
    const std::vector<Ref<BackstageUpdatedSubUnit>>& UpdatedUnits() const { return updatedUnits; }
    float FlowerStandStatusUpRate() const { return flowerStandStatusUpRate; }

    /// Logs a member who is in no slot.
    Ref<BackstageSlot> GetSlot(int subUnitId) const;
    Ref<BackstageBoxLunch> GetBoxLunchOrNull(int boxLunchId) const;
    bool IsSlotAssigned() const;
    /// No slot is gaining.
    bool IsPaused() const;
    /// The player is in a guild, and the food has run out.
    bool IsBadge() const;
    /// 1 with no box lunch, and 0 with no food.
    float GetStatusUpRate() const;

    /// Some members have risen, and the player has yet to be shown.
    bool IsUpdatedUnits() const { return !updatedUnits.empty() && !isUpdatedUnitsReviewed; }
    void ReviewUpdatedUnits() { isUpdatedUnitsReviewed = true; }

    void Update(Ref<BackstageGauge> newGauge);
    void Update(Ref<BackstageGauge> newGauge, std::vector<Ref<BackstageBoxLunch>> newBoxLunches,
                std::vector<Ref<BackstageUpdatedSubUnit>> risenUnits, std::optional<SlotList> newSlots);
    void Update(const BackstageResponse& response);
    void Update(const IBackstageBoxLunchUseResponse& response);
    void Update(const GuildInfoResponse& response);
    void PublishMessage() const;

private:
    Ref<BackstageGauge> gauge;
    std::optional<SlotList> slots;
    std::vector<Ref<BackstageBoxLunch>> boxLunches;
    std::vector<Ref<BackstageUpdatedSubUnit>> updatedUnits;
    float flowerStandStatusUpRate = 0;
    int slotUnitCount;
    bool isUpdatedUnitsReviewed = false;
};

} // namespace Orvel
