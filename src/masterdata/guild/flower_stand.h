#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

NAMED_ENUM(FlowerStandUnlockEffectType, unlock_flower_stand = 1, backstage_add_slot_count,
           guild_member_add_passive_skill, guild_exp, backstage_parameter_up_percentage, guild_login_bonus);

/// A stand of flowers that a guild's members grow together.
struct FlowerStandData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#フラワースタンド";
    int Id = 0;
    std::string Name;
    FIELDS(Id, Name)
};

/// One level of a stand. A stand's levels are listed from the lowest up.
struct FlowerStandLevelData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#フラワースタンドレベル";
    int Id = 0;
    int FlowerStandId = 0;
    int Level = 0;
    int RequiredTotalExp = 0;
    int ThumbnailId = 0;
    FIELDS(Id, FlowerStandId, Level, RequiredTotalExp, ThumbnailId)

    std::string ThumbnailPath() const;
};

/// An offering that can be made to a stand, and what it earns.
struct FlowerStandEnhanceItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#強化素材";
    int Id = 0;
    int FlowerStandId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    int FlowerStandExp = 0;
    int GuildMedalQuantity = 0;
    FIELDS(Id, FlowerStandId, ItemType, ItemId, ItemQuantity, FlowerStandExp, GuildMedalQuantity)
};

/// Something that a level of a stand unlocks.
struct FlowerStandUnlockEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#レベルごとの解放効果";
    int Id = 0;
    int FlowerStandLevelId = 0;
    FlowerStandUnlockEffectType UnlockEffectType{};
    /// By the type: a stand, a passive skill, a reward group or an amount.
    int Value = 0;
    FIELDS(Id, FlowerStandLevelId, UnlockEffectType, Value)

    Row<FlowerStandLevelData> FlowerStandLevel() const;
    /// Both are 0 when the level row is missing.
    int FlowerStandId() const;
    int Level() const;

private:
    CachedRow<FlowerStandLevelData> flowerStandLevel;
};

/// What a type of effect is called.
struct FlowerStandUnlockEffectTypeNameData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#解放効果タイプ";
    int Id = 0;
    FlowerStandUnlockEffectType UnlockEffectType{};
    std::string Name;
    FIELDS(Id, UnlockEffectType, Name)
};

/// A guild login bonus.
struct FlowerStandBonusRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#ログボ報酬グループ";
    int Id = 0;
    FIELDS(Id)
};

/// One item that a guild login bonus gives each player.
struct FlowerStandBonusPlayerRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///flower_stand/*flower_stand.xlsx#ログボプレイヤー報酬";
    int Id = 0;
    int RewardGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, RewardGroupId, ItemType, ItemId, ItemQuantity)
};

/// One line of a list of a stand's effects.
struct UnlockEffectStatusCellModel {
    UnlockEffectStatusCellModel(FlowerStandUnlockEffectType type, int flowerStandLevelId, int value,
                                int itemQuantity = 0, std::string itemName = {});

    /// The line that tells of the backstage being opened.
    static Ref<UnlockEffectStatusCellModel> BackstageRelease();

    FlowerStandUnlockEffectType UnlockEffectType;
    int FlowerStandLevelId;
    /// The effect's value, or for a login bonus the id of the reward row.
    int Value;
    /// Starts at `Value`. Lists that merge lines add to it.
    int DisplayValue;
    int ItemQuantity;
    std::string ItemName;
    std::string FlowerStandName;
    std::string PassiveSkillText;
    bool IsBackstageRelease = false;
};

/// The lines of one effect.
struct UnlockEffectStatusModel {
    std::vector<Ref<UnlockEffectStatusCellModel>> Models;
    int FlowerStandLevelId = 0;
};

/// Logs a type that has no name, and answers nothing.
std::string ToName(FlowerStandUnlockEffectType type);

/// A line for each item of a login bonus, and one line for any other effect.
UnlockEffectStatusModel ToUnlockEffectStatusModel(FlowerStandUnlockEffectType type, int levelId, int value);

} // namespace Orvel
