#pragma once

#include "engine/scene/component.h"
#include "network/apis/events/raid_info.h"

namespace Orvel {

struct GameEventIndexResponse;

/// When the player last looked at something, and whether its badge is due.
class GameEventBadgeOpenTime {
public:
    bool IsShowBadge() const { return isShowBadge; }
    /// The minimum date for never.
    DateTimeOffset LastUpdateAt() const { return lastUpdateAt; }
    bool HasLastUpdateAt() const { return !lastUpdatedAt.empty(); }
    void SetLastUpdateAt(DateTimeOffset date);
    void RecordNow();

    /// Shows the badge again for a show that has not been seen, or once solo play has reopened.
    void Refresh(const GameEventProhibitedPeriod& prohibitedPeriod, int raidId, RaidMode mode, RaidType raidType);
    /// Records a visit, and answers whether that hid the badge.
    bool MarkAsUnviewed();
    /// Answers whether the badge was hidden.
    bool Reset();

    /// The first of those dates that has passed since the last visit.
    std::optional<DateTimeOffset> FirstUnseenReset(const std::vector<DateTimeOffset>& resetDates) const;
    bool IsResetForResetDates(const std::vector<DateTimeOffset>& resetDates) const
    {
        return FirstUnseenReset(resetDates).has_value();
    }

    void OnBeforeSerialize();
    void OnAfterDeserialize();

private:
    bool isShowBadge = true;
    std::string lastUpdatedAt;
    FIELDS(isShowBadge, lastUpdatedAt)

    DateTimeOffset lastUpdateAt;
};

/// The badge of one event in one mode.
struct GameEventBadgeInfo {
    int raidId = 0;
    RaidMode raidMode{};
    RaidType raidType{};
    /// Only one of these two is used.
    GameEventBadgeOpenTime singleModeOpenTime;
    GameEventBadgeOpenTime multiModeOpenTime;
    FIELDS(raidId, raidMode, raidType, singleModeOpenTime, multiModeOpenTime)

    bool IsMatch(int id, RaidMode mode, RaidType type) const
    {
        return raidId == id && raidMode == mode && raidType == type;
    }
    /// The event is open all day, rather than during shows.
    bool IsSingle() const { return !IsLimitedOpenTime(raidType, raidMode); }
    GameEventBadgeOpenTime& OpenTime() { return IsSingle() ? singleModeOpenTime : multiModeOpenTime; }
};

/// The badges of the live menu and of the events that the index last listed.
class GameEventBadge {
public:
    GameEventBadgeOpenTime& LiveBadge() { return liveBadge; }

    /// Drops the events that are gone and adds the new ones. Answers whether there were any of either.
    bool Merge(const GameEventIndexResponse& response);
    void AddBadgeInfo(const GameEventRaidInfo& raid);
    Ref<GameEventBadgeInfo> FindBadgeInfo(int raidId, RaidType raidType, RaidMode raidMode) const;
    /// Null for an event that is not listed.
    GameEventBadgeOpenTime* GetOpenTime(int raidId, RaidMode raidMode, RaidType raidType) const;

private:
    GameEventBadgeOpenTime liveBadge;
    std::vector<Ref<GameEventBadgeInfo>> infos;
    FIELDS(liveBadge, infos)
};

/// Keeps the events' badges on the device, where all worlds share them.
class GameEventBadgeManager : public Component {
public:
    void OnWake() override { Load(); }

    GameEventBadge& Badge() { return *badge; }

    void Load();
    void Save();
    /// Goes back to what is stored, brings that up to the index, and saves any change.
    void Refresh(const GameEventIndexResponse& response);
    /// Shows an event's badge again when one of today's reset hours has passed unseen. Answers whether it changed.
    bool Reset(int raidId, RaidMode raidMode, RaidType raidType, const std::vector<int>& resetHours);
    void SetLiveBadgeResetDate(DateTimeOffset resetDate);

    void DeleteBadgeInfos();
    /// Writes what is stored to the log.
    void ToJsonBadgeInfos() const;

private:
    Ref<GameEventBadge> badge;
};

} // namespace Orvel
