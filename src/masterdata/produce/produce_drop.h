/*
 * Defines the rows that say what a stage can drop and what its first clear gives. Rows hold no
 * pointers to each other: a child names its parent by id, and readers walk down by filtering the
 * child table on that id. A drop leads through setting groups and settings to items or to graded
 * equipment, while first-clear rewards follow a similar chain without weights.
 */
#pragma once

#include "masterdata/cards/equipment_types.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

// Numbering starts at 1, so a field left at its `{}` default holds 0 and matches none of these.
NAMED_ENUM(ProduceDropType, blank = 1, equipment, item);

/// How prominently a drop is shown.
NAMED_ENUM(ProduceDropRarityType, normal = 1, middle, high);

/// What a win can give. A drop has groups, a group has weighted settings, and a setting has items or equipment.
struct ProduceDropData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ドロップ";
    int Id = 0;
    FIELDS(Id)
};

struct ProduceDropSettingGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ドロップ設定グループ";
    int Id = 0;
    int DropId = 0;
    // The expected equipment count is multiplied by this, so 0 here makes that count 0.
    int MaxDropQuantity = 0;
    FIELDS(Id, DropId, MaxDropQuantity)
};

struct ProduceDropSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ドロップ設定";
    int Id = 0;
    int DropSettingGroupId = 0;
    ProduceDropType DropType{};
    // Relative to the sum of the weights in the same group: with settings of 50, 30 and 20, the
    // last one has a share of 0.2.
    int Weight = 0;
    FIELDS(Id, DropSettingGroupId, DropType, Weight)
};

struct ProduceDropItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ドロップアイテム";
    int Id = 0;
    int DropSettingId = 0;
    // The type is qualified because the field has the same name and would otherwise hide it inside
    // the struct.
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Order = 0;
    bool IsRare = false;
    // Part of what makes a listed item distinct: the same item with two rarities is listed twice.
    ProduceDropRarityType RarityType{};
    FIELDS(Id, DropSettingId, ItemType, ItemId, Order, IsRare, RarityType)
};

struct ProduceDropEquipmentData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ドロップ装備";
    int Id = 0;
    int DropSettingId = 0;
    // Matches the field of the same name in the grade rows, so several settings can share one set
    // of grades.
    int DropEquipmentGroupId = 0;
    /// Multiplies the weights of the group's grades.
    int WeightCoefficient = 0;
    FIELDS(Id, DropSettingId, DropEquipmentGroupId, WeightCoefficient)
};

struct ProduceDropEquipmentGroupDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#ドロップ装備グループ詳細";
    int Id = 0;
    int DropEquipmentGroupId = 0;
    EquipmentGradeType Grade{};
    // Counts only in proportion to the other grades, after multiplication by the equipment row's
    // `WeightCoefficient`.
    int Weight = 0;
    FIELDS(Id, DropEquipmentGroupId, Grade, Weight)
};

struct ProduceFirstClearRewardSettingGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#初回クリア報酬設定グループ";
    int Id = 0;
    FIELDS(Id)
};

struct ProduceFirstClearRewardSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#初回クリア報酬設定";
    int Id = 0;
    // Boss settings and lesson stages name the same group id, which is how a stage reaches these
    // rows.
    int FirstClearRewardSettingGroupId = 0;
    ProduceDropType DropType{};
    FIELDS(Id, FirstClearRewardSettingGroupId, DropType)
};

struct ProduceFirstClearRewardItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#初回クリア報酬アイテム";
    int Id = 0;
    int FirstClearRewardSettingId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Order = 0;
    bool IsRare = false;
    ProduceDropRarityType RarityType{};
    FIELDS(Id, FirstClearRewardSettingId, ItemType, ItemId, Order, IsRare, RarityType)
};

/// The tooltip of the symbol that stands for equipment in a list of drops.
struct ProduceEquipmentThumbnailSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///produce/*produce.xlsx#装備サムネイル設定";
    int Id = 0;
    std::string Name;
    std::string Description;
    FIELDS(Id, Name, Description)
};

} // namespace Orvel
