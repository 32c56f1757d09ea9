#pragma once

#include "engine/scene/lifetime.h"
#include "masterdata/produce/pvp.h"
#include "view/view_director.h"

namespace Orvel {

struct PvpPvpPlayer;

/// As a band's last ranking: it has no end.
constexpr int InfiniteRankingRange = 0;

/// The bonus for a run of wins of such a length.
struct WinCountParameter {
    int FromWinCount = 0;
    /// 0 for the last.
    int ToWinCount = 0;
    int BonusPoint = 0;

    bool operator==(const WinCountParameter&) const = default;
};

namespace PvpUtility {

/// Asks whether to register the edited decks. The caller hears the answer, a `PopCommonDialogProperties` with
/// `viewName`, on the push, and then calls `SyncRequest`.
PushedView ShowSyncDialog(std::string viewName, std::string_view messageLocalizationKey);
/// `onGivenUp` runs instead of `onResponse` when the copy fails, after its own error handling.
void SyncRequest(Owner owner, std::function<void()> onResponse, std::function<void()> onGivenUp = {});

/// The bands of the schedule in force. None when there is no such schedule.
Rows<IPvpRewardGroup> RankingRewardGroups();
/// The band that the player is in.
std::optional<int> GetRewardScrollIndex(const Rows<IPvpRewardGroup>& groups, const PvpPvpPlayer& player);

struct ExRewardGroups {
    Rows<IPvpRewardGroup> daily;
    Rows<IPvpRewardGroup> weekly;
};
ExRewardGroups CurrentExRewardGroups();

/// Starts with the runs that are too short for any bonus.
std::vector<WinCountParameter> ToWinCountsParameters(const Rows<PvpExComboBonusData>& bonuses);

} // namespace PvpUtility
} // namespace Orvel
