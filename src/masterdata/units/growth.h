#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(LessonSuccessType, success = 1, great_success, ultra_great_success);

/// A rank of training, from 1 (C) to 4 (S), and its price.
struct UnitTrainingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*training.xlsx#トレーニング";
    int Id = 0;
    std::string Name;
    /// Paid first, while the player has any.
    ItemType PriorityItemType{};
    int PriorityItemId = 0;
    int PriorityItemQuantity = 0;
    ItemType UseItemType{};
    int UseItemId = 0;
    /// Money at rank 1 is multiplied by the player's rank.
    int UseItemQuantity = 0;
    /// The VIP bonus type that unlocks this rank; below 1 for none.
    int VipCondition = 0;
    FIELDS(Id, Name, PriorityItemType, PriorityItemId, PriorityItemQuantity, UseItemType, UseItemId, UseItemQuantity,
           VipCondition)
};

/// An item that pays for one member's training, ahead of the rank's own items.
struct UnitTrainingItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*training.xlsx#キャラクタ育成丹";
    int Id = 0;
    int TrainingId = 0;
    int CharacterId = 0;
    int ConsumableItemId = 0;
    FIELDS(Id, TrainingId, CharacterId, ConsumableItemId)
};

/// The outcomes that a training draws from, by how near the parameter is to its maximum.
struct UnitTrainingEffectGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*training.xlsx#トレーニング効果グループ";
    int Id = 0;
    int TrainingId = 0;
    int GrowGroupId = 0;
    /// The share of the maximum from which this group applies. Between equals, the larger id wins.
    float GrowRate = 0;
    FIELDS(Id, TrainingId, GrowGroupId, GrowRate)
};

/// One outcome of a training: a gain drawn between two bounds.
struct UnitTrainingEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/*training.xlsx#トレーニング効果";
    int Id = 0;
    int GrowGroupId = 0;
    int Weight = 0;
    int MinInt = 0;
    int MaxInt = 0;
    FIELDS(Id, GrowGroupId, Weight, MinInt, MaxInt)
};

/// One star level within one breakthrough.
struct LessonData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/lesson.xlsx#レッスン";
    int Id = 0;
    int LessonGroupId = 0;
    int Breakthrough = 0;
    int StarLevel = 0;
    /// From the star level before.
    int DiffLessonPoint = 0;
    int TotalLessonPoint = 0;
    float MaxHpRate = 0;
    float MaxSpRate = 0;
    float AttackRate = 0;
    float DefenseRate = 0;
    float PhysicalDefenseRate = 0;
    float SpiritDefenseRate = 0;
    float AccuracyRate = 0;
    float CriticalRate = 0;
    FIELDS(Id, LessonGroupId, Breakthrough, StarLevel, DiffLessonPoint, TotalLessonPoint, MaxHpRate, MaxSpRate,
           AttackRate, DefenseRate, PhysicalDefenseRate, SpiritDefenseRate, AccuracyRate, CriticalRate)
};

struct LessonItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/lesson.xlsx#レッスンアイテム";
    int Id = 0;
    int LessonConsumableItemId = 0;
    /// The lesson points of one use.
    int EffectValue = 0;
    FIELDS(Id, LessonConsumableItemId, EffectValue)
};

/// One outcome of a lesson.
struct LessonSuccessData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/lesson.xlsx#レッスン成功タイプ";
    int Id = 0;
    LessonSuccessType SuccessType{};
    int Weight = 0;
    /// Multiplies the item's lesson points.
    int UpRate = 0;
    FIELDS(Id, SuccessType, Weight, UpRate)
};

/// One of the items that a breakthrough costs.
struct BreakthroughResourceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///unit/lesson.xlsx#覚醒リソース";
    int Id = 0;
    int ResourceGroupId = 0;
    /// The count being reached.
    int Breakthrough = 0;
    ItemType ResourceItemType{};
    int ResourceItemId = 0;
    int ResourceItemQuantity = 0;
    FIELDS(Id, ResourceGroupId, Breakthrough, ResourceItemType, ResourceItemId, ResourceItemQuantity)
};

} // namespace Orvel
