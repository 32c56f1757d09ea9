/*
 * Defines lesson areas, their stages and the costumes worn there. A stage has no date or rank of
 * its own: it names an area by `AreaId` and asks that row. Through its overrides it hands its
 * number, deck, drop and thumbnail ids to `ProduceStageBase`, which does the lookups and keeps the
 * results.
 */
#pragma once

#include "masterdata/produce/produce_stage.h"

namespace Orvel {

/// A run of lesson stages that opens by date and by player rank.
struct ProduceLessonAreaData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#エリア";
    int Id = 0;
    int Number = 0;
    int Order = 0;
    int MinRequiredRank = 0;
    DateTime StartAt;
    FIELDS(Id, Number, Order, MinRequiredRank, StartAt)

    bool IsStarted() const;
    bool IsUnlocked(const ProduceProgress& progress) const;
};

struct ProduceLessonStageData : ProduceStageBase {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#レッスンステージ";
    int Id = 0;
    int Number = 0;
    std::string Name;
    int Order = 0;
    int AreaId = 0;
    int NpcDeckId = 0;
    int DropId = 0;
    int FirstClearRewardSettingGroupId = 0;
    int EquipmentThumbnailSettingId = 0;
    int StageResourceId = 0;
    // Matches `CostumeRelationId` in the costume rows, where one value can cover several
    // characters.
    int CostumeRelationId = 0;
    FIELDS(Id, Number, Name, Order, AreaId, NpcDeckId, DropId, FirstClearRewardSettingGroupId,
           EquipmentThumbnailSettingId, StageResourceId, CostumeRelationId)

    Row<ProduceLessonAreaData> LessonArea() const;

    bool IsCleared(const ProduceProgress& progress) const override
    {
        // Unknown progress counts as 0, so a stage numbered 1 or more is then not cleared.
        return progress.ClearedMaxLessonStageNumber.value_or(0) >= Number;
    }
    bool IsStarted() const override;
    bool IsUnlocked(const ProduceProgress& progress) const override;
    int StageNumber() const override { return Number; }
    int LoadNpcDeckId() const override { return NpcDeckId; }
    int LoadEquipmentThumbnailSettingId() const override { return EquipmentThumbnailSettingId; }
    // Unlike a normal stage, which goes through its boss row, a lesson stage names its clear drop
    // directly.
    int LoadDropId() const override { return DropId; }

private:
    CachedRow<ProduceLessonAreaData> lessonArea;
};

/// What one member wears in the lesson stages that name this set.
struct ProduceLessonStageCostumeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#レッスン衣装設定";
    // Not unique by itself: rows of one set share it and differ by `CharacterId`.
    int CostumeRelationId = 0;
    int CharacterId = 0;
    int CostumeId = 0;
    FIELDS(CostumeRelationId, CharacterId, CostumeId)
};

} // namespace Orvel
