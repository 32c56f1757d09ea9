#pragma once

#include "network/apis/lottery/limited_gacha_records.h"
#include "network/entity_repository.h"

namespace Orvel {

/// What the device remembers of one box lottery.
struct LimitedGachaResetConfirmInfo {
    int limitedGachaId = 0;
    bool canOpenAutomaticallyResetConfirm = true;
    FIELDS(limitedGachaId, canOpenAutomaticallyResetConfirm)
};

/// The box lotteries that are running, for the buttons that lead to them.
class LimitedGachaEntity : public Entity<LimitedGachaEntity> {
public:
    explicit LimitedGachaEntity(std::vector<Ref<LimitedGachaBadgeInfo>> infos);

    /// Within its period, both ends included, and not under maintenance.
    bool IsOpenLimitedGacha(const LimitedGachaBadgeInfo& info) const;
    bool IsOpenLimitedGacha(int limitedGachaId) const;
    bool HasLimitedGacha() const;
    /// Whether the player can pay for a draw from one that is open and not used up.
    bool HasBadge() const;
    /// The open one that ends first, if any.
    Ref<LimitedGachaBadgeInfo> GetNearLimitedGachaBadgeInfo() const;

    /// These say which are under maintenance.
    void UpdateDisableLimitedGachaIds(std::vector<int> ids);
    void UpdateDisableLimitedGachaId(int id);
    void UpdateCompleted(int id);

    /// Whether the offer to reset the box may open by itself.
    bool CanOpenAutomaticallyResetConfirm(int limitedGachaId) const;
    void UpdateOpenAutomaticallyResetConfirmFlag(int limitedGachaId, bool flag);
    /// Makes the stored flags those of the lotteries that are running.
    void UpdateResetConfirmInfo();

private:
    Ref<LimitedGachaBadgeInfo> FindInfo(int limitedGachaId) const;
    std::vector<Ref<LimitedGachaBadgeInfo>> OpenInfos() const;

    std::vector<Ref<LimitedGachaBadgeInfo>> limitedGachaBadgeInfo;
    std::vector<int> disableLimitedGachaIds;
};

} // namespace Orvel
