#pragma once

#include "base/ref.h"
#include "masterdata/events/quest_setting.h"
#include "masterdata/table.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvel {

struct GameEventQuest;
struct GameEventGuildEventQuest;
struct RaidQuestData;

/// One row of an event's quest list: a raid quest, a tower stage or an area quest.
class IQuestListCellModel {
public:
    virtual ~IQuestListCellModel() = default;

    virtual int Id() const = 0;
    virtual std::string Name() const = 0;
    virtual int RecommendedBattlePoint() const = 0;
    virtual std::string QuestBannerAssetsPath() const = 0;
    /// A picture of the event's own, shown in place of the avatar's; empty when the quest has none.
    virtual std::string OverrideQuestBannerRawAssetsPath() const = 0;
    virtual int RaidId() const = 0;
    virtual int ChallengeLevel() const = 0;
    virtual bool IsClear() const = 0;
    /// The quest's level correction group, 0 when it is unknown.
    virtual int CorrectionGroupId() const = 0;
    /// The first-clear reward the cell shows, or none.
    virtual Row<IGameEventReward> FeatureReward() const = 0;
    virtual bool HasScoreSettings() const = 0;
    /// A `RaidBattleScore`.
    virtual int Score() const = 0;
};

/// What the rows of raid quests work out alike from the quest's master record.
class RaidQuestCellModelBase : public IQuestListCellModel {
public:
    int RaidId() const override { return raidId; }
    std::string Name() const override;
    int ChallengeLevel() const override;
    std::string QuestBannerAssetsPath() const override;
    std::string OverrideQuestBannerRawAssetsPath() const override;
    int CorrectionGroupId() const override;
    Row<IGameEventReward> FeatureReward() const override;

protected:
    RaidQuestCellModelBase(Row<RaidQuestData> questData, int raidId) : questData(std::move(questData)), raidId(raidId)
    {
    }

    const Row<RaidQuestData>& QuestData() const { return questData; }

private:
    Row<RaidQuestData> questData;
    int raidId = 0;
    mutable std::optional<std::string> bannerPath;
    mutable std::optional<std::string> overrideBannerPath;
    mutable std::optional<Row<IGameEventReward>> featureReward;
};

/// A quest of a regular raid, an event raid or a ranking event.
class QuestListCellModel : public RaidQuestCellModelBase {
public:
    QuestListCellModel(Ref<GameEventQuest> quest, int raidId);

    int Id() const override;
    int RecommendedBattlePoint() const override;
    bool IsClear() const override;
    bool HasScoreSettings() const override;
    int Score() const override;

private:
    Ref<GameEventQuest> quest;
};

/// A quest of a guild event.
class RaidGuildEventQuestListCellModel : public RaidQuestCellModelBase {
public:
    RaidGuildEventQuestListCellModel(Ref<GameEventGuildEventQuest> quest, int raidId, bool isOverkillable);

    int Id() const override;
    int RecommendedBattlePoint() const override;
    bool IsClear() const override;
    bool HasScoreSettings() const override { return false; }
    int Score() const override { return 0; }

    const GameEventGuildEventQuest& Quest() const { return *quest; }
    /// Damage past the boss's maximum counts on this quest.
    bool IsOverkillable() const { return isOverkillable; }

private:
    Ref<GameEventGuildEventQuest> quest;
    bool isOverkillable = false;
};

namespace QuestListCellModels {

/// The rows of a raid's quests, hardest first; quests of one level keep the server's order.
std::vector<Ref<IQuestListCellModel>> FromQuests(const std::vector<Ref<GameEventQuest>>& quests, int raidId);
/// The same for a guild event, whose quest `overkillableQuestId` takes damage past the boss's maximum.
std::vector<Ref<IQuestListCellModel>> FromGuildEventQuests(const std::vector<Ref<GameEventGuildEventQuest>>& quests,
                                                           int raidId, int overkillableQuestId);

} // namespace QuestListCellModels

} // namespace Orvel
