#pragma once

#include "base/time/date_time.h"
#include "masterdata/produce/produce_drop.h"

namespace Orvel {

struct MissionRewardData;
struct ProduceNpcData;

NAMED_ENUM(ProducePerformanceType, excellent = 1, great, good, bad);

/// How far the player has come in the produce, as the server last said. Unknown before it has said.
struct ProduceProgress {
    std::optional<int> ClearedMaxStageNumber;
    std::optional<int> ClearedMaxLessonStageNumber;
    std::optional<int> PlayerRank;
};

/// What normal stages and lesson stages have in common: a place in a progression, an opponent and a drop.
class ProduceStageBase : public MasterRow {
public:
    static constexpr int EmptyStageId = 0;
    static constexpr int EmptyDropId = 0;

    /// An item that can drop, as it is listed.
    struct ItemInfo {
        Orvel::ItemType ItemType{};
        int ItemId = 0;
        ProduceDropRarityType RarityType{};

        bool operator==(const ItemInfo&) const = default;
    };

    virtual ~ProduceStageBase() = default;

    virtual bool IsCleared(const ProduceProgress&) const { return true; }
    /// Its date has come.
    virtual bool IsStarted() const { return true; }
    /// The player has come far enough.
    virtual bool IsUnlocked(const ProduceProgress&) const { return true; }
    bool IsOpened(const ProduceProgress& progress) const { return IsStarted() && IsUnlocked(progress); }

    virtual int StageNumber() const { return 0; }
    virtual int LoadNpcDeckId() const { return 0; }
    virtual int LoadEquipmentThumbnailSettingId() const { return 0; }
    virtual int LoadDropId() const { return 0; }

    /// The leader of the opposing deck.
    Row<ProduceNpcData> TopNpcData() const;
    Row<ProduceEquipmentThumbnailSettingData> EquipmentThumbnailSettingData() const;

    const std::vector<int>& DropSettingGroupIds() const { return ClearDrop().settingGroupIds; }
    const std::vector<ItemInfo>& DropItems() const { return ClearDrop().items; }
    bool IsClearRewardEquipment() const { return ShowsEquipment(ClearDrop()); }

protected:
    struct DropContents {
        std::vector<int> settingGroupIds;
        /// In display order, each once.
        std::vector<ItemInfo> items;
    };

    static DropContents ReadDrop(int dropId);
    bool ShowsEquipment(const DropContents& drop) const;

private:
    const DropContents& ClearDrop() const;

    CachedRow<ProduceNpcData> topNpcData;
    CachedRow<ProduceEquipmentThumbnailSettingData> equipmentThumbnailSettingData;
    // The drops are read on first use, which few of a table's stages see: a pointer holds them, so that the stages
    // that never show theirs keep no room for them.
    mutable std::unique_ptr<const DropContents> clearDrop;
};

struct ProduceBossSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ボス設定";
    int Id = 0;
    int NpcDeckId = 0;
    int DropId = 0;
    int FirstClearRewardSettingGroupId = 0;
    FIELDS(Id, NpcDeckId, DropId, FirstClearRewardSettingGroupId)
};

/// A normal stage: battle after battle for its own drop, and a boss to clear it. The base describes the boss.
struct ProduceStageData : ProduceStageBase {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ステージ";
    int Id = 0;
    int Number = 0;
    std::string Name;
    int Order = 0;
    int StageResourceId = 0;
    int BossSettingId = 0;
    int MinBattleSeconds = 0;
    int MaxExp = 0;
    int MinExp = 0;
    int MaxMoney = 0;
    int MinMoney = 0;
    int MaxTurn = 0;
    int EquipmentThumbnailSettingId = 0;
    int MinRequiredEvolutionCount = 0;
    DateTime StartAt;
    int DropId = 0;
    int PerformanceGroupId = 0;
    int MissionRewardId = 0;
    FIELDS(Id, Number, Name, Order, StageResourceId, BossSettingId, MinBattleSeconds, MaxExp, MinExp, MaxMoney,
           MinMoney, MaxTurn, EquipmentThumbnailSettingId, MinRequiredEvolutionCount, StartAt, DropId,
           PerformanceGroupId, MissionRewardId)

    bool IsCleared(const ProduceProgress& progress) const override;
    bool IsStarted() const override;
    bool IsUnlocked(const ProduceProgress& progress) const override;
    int StageNumber() const override { return Number; }
    int LoadNpcDeckId() const override;
    int LoadEquipmentThumbnailSettingId() const override { return EquipmentThumbnailSettingId; }
    int LoadDropId() const override;

    int AverageExp() const { return (MaxExp + MinExp) / 2; }
    int AverageMoney() const { return (MaxMoney + MinMoney) / 2; }

    /// The shortest time from one battle's start to the next's.
    int TargetBattleSeconds() const;

    Row<ProduceBossSettingData> BossSettingData() const;
    Row<MissionRewardData> MissionReward() const;

    const std::vector<int>& NormalDropSettingGroupIds() const { return NormalDrop().settingGroupIds; }
    const std::vector<ItemInfo>& NormalDropItems() const { return NormalDrop().items; }
    bool IsNormalClearRewardEquipment() const { return ShowsEquipment(NormalDrop()); }

    /// How many pieces of equipment a battle leaves the player with on average, after those of these grades that
    /// are sold automatically.
    float CalcEquipmentDropExpectedValue(const std::vector<EquipmentGradeType>& autoSoldGrades) const;

private:
    const DropContents& NormalDrop() const;

    CachedRow<ProduceBossSettingData> bossSettingData;
    CachedRow<MissionRewardData> missionReward;
    mutable std::unique_ptr<const DropContents> normalDrop;
};

/// One step of a stage's rating.
struct ProducePerformanceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#パフォーマンス";
    int Id = 0;
    int GroupId = 0;
    ProducePerformanceType PerformanceType{};
    /// Earned by winning in less than this percentage of the stage's `TargetBattleSeconds`.
    int Ratio = 0;
    FIELDS(Id, GroupId, PerformanceType, Ratio)
};

} // namespace Orvel
