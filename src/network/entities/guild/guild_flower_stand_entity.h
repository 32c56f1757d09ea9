#pragma once

#include "base/time/date_time.h"
#include "network/apis/guild/flower_stand_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct FlowerStandEnhanceResponse;
struct FlowerStandOverviewResponse;
struct GuildInfoResponse;

/// The guild's flower stands, and how many more offerings the player may make today.
class GuildFlowerStandEntity : public Entity<GuildFlowerStandEntity> {
public:
    /// Until the stands are fetched, all that is known is whether any offering remains.
    explicit GuildFlowerStandEntity(bool hasRemainingEnhance) : hasRemainingEnhance(hasRemainingEnhance) {}
    explicit GuildFlowerStandEntity(const FlowerStandOverviewResponse& response);

    /// In the order first received.
    const std::vector<Ref<FlowerStandEntity>>& FlowerStands() const { return flowerStands; }
    Ref<FlowerStandEntity> GetFlowerStandOrNull(int flowerStandId) const;
    /// Logs an id that it does not know.
    Ref<FlowerStandEntity> GetFlowerStand(int flowerStandId) const;
    std::vector<int> GetIds() const;

    bool IsLevelUp() const;
    bool CanEnhance() const { return RemainingEnhanceCount > 0; }
    bool IsBadge() const;

    void Update(const FlowerStandEnhanceResponse& response);
    void Update(const GuildInfoResponse& response);
    void FinishLevelUp();
    /// Takes the place of the stand with the same id, if there is one.
    void AddFlowerStand(const Ref<FlowerStandEntity>& flowerStand, bool isNotifyMessage);

    int RemainingEnhanceCount = 0;
    DateTimeOffset ResetEnhanceCountAt;

private:
    std::vector<Ref<FlowerStandEntity>> flowerStands;
    bool hasRemainingEnhance = false;
};

} // namespace Orvel
