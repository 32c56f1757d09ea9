#pragma once

#include "masterdata/events/game_event_time_zone.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"

namespace Orvel {

enum class ItemType : int32_t;
struct AreaEventData;
struct MemoriaSkillEffectData;
struct RaidEncoreEventData;
struct RaidEventData;
struct RaidGuildEventData;
struct RaidRankingEventData;
struct RaidRegularData;
struct TowerData;

/// An event of any kind.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;

    /// The raid id.
    virtual int GetId() const = 0;
    /// May hold line breaks.
    virtual std::string GetName() const = 0;
    virtual RaidType GetRaidType() const = 0;
    virtual bool IsWithinPeriod() const = 0;
    virtual int GetDisplayOrder() const = 0;
    virtual std::optional<DateTime> GetStartAt() const = 0;
    virtual std::optional<DateTime> GetEndAt() const = 0;
    /// `isProhibitedPeriod` says that the daily hours in which the server closes solo play are in force.
    virtual GameEventTimeZone OfCurrentZone(bool isProhibitedPeriod, RaidMode raidMode) const = 0;
    virtual bool PresentChanceApplicable() const = 0;

    std::string NameOneliner() const;
};

/// The links from an event's top screen to other screens.
class IGameEventExternalLink {
public:
    static constexpr int InvalidId = 0;

    virtual ~IGameEventExternalLink() = default;

    virtual int GetShopMenuId() const = 0;
    virtual int GetGachaMenuId() const = 0;
    virtual std::string GetEventDescInformationId() const = 0;
    virtual std::string GetRewardInformationId() const = 0;
    virtual int GetLimitedGachaId() const = 0;

    bool HasShopMenuId() const { return GetShopMenuId() != InvalidId; }
    bool HasGachaMenuId() const { return GetGachaMenuId() != InvalidId; }
    bool HasLimitedGachaId() const { return GetLimitedGachaId() != InvalidId; }
    bool HasEventDescInformationId() const { return !GetEventDescInformationId().empty(); }
    bool HasRewardInformationId() const { return !GetRewardInformationId().empty(); }
};

class IRankingEventExternalLink : public IGameEventExternalLink {
public:
    virtual int GetRankingShopMenuId() const = 0;
};

/// An event whose daily challenge count can be raised, with an item or with coins.
class IGameEventChallengeCountAddable {
public:
    static constexpr int InvalidAddCountItemId = 0;

    virtual ~IGameEventChallengeCountAddable() = default;

    virtual ItemType GetChallengeCountAdditionalItemType() const = 0;
    virtual int GetChallengeCountAdditionalItemId() const = 0;
    virtual bool GetEnableChallengeCountByCoin() const = 0;

    bool EnableChallengeCountAddableByItem() const;
    bool IsChallengeCountAddable() const;
};

/// The event's own links, or those of a ranking event's current term. A regular raid has none.
Row<IGameEventExternalLink> GetExternalLink(const Row<IGameEvent>& event);

/// Each of these is empty for an event of another kind, and for none.
Row<RaidRegularData> AsRaidRegular(const Row<IGameEvent>& event);
Row<RaidEventData> AsRaidEvent(const Row<IGameEvent>& event);
Row<RaidRankingEventData> AsRankingEvent(const Row<IGameEvent>& event);
Row<TowerData> AsTower(const Row<IGameEvent>& event);
Row<RaidGuildEventData> AsRaidGuildEvent(const Row<IGameEvent>& event);
Row<RaidEncoreEventData> AsRaidEncoreEvent(const Row<IGameEvent>& event);
Row<AreaEventData> AsAreaEvent(const Row<IGameEvent>& event);

/// A miss is logged.
Row<IGameEvent> ToGameEvent(RaidType type, int raidId);

/// Where the event's extra challenges are set: in its own row, or in a ranking event's running term.
Row<IGameEventChallengeCountAddable> GetChallengeCountAddable(RaidType type, int raidId);

/// The game mode groups in which a memoria skill applies to the event. An id may repeat.
std::vector<int> ToMemoriaGameModeGroupIds(RaidType type, int id);

/// The effects of the memoria skills that give a bonus in the event now.
Rows<MemoriaSkillEffectData> MemoriaBonusSkillEffects(RaidType raidType, int raidId);

/// A ranking event's pictures change with its term, and are empty when that cannot be told.
std::string GetBannerRawAssetsPath(RaidType type, int raidId);
std::string GetBackgroundImageRawAssetsPath(RaidType type, int raidId);

} // namespace Orvel
