#pragma once

#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

/// The names go into the keys of the benefits' texts.
NAMED_ENUM(VipBonusType, produce_bulk_battle_purchase_limit = 1, produce_boss_challenge_purchase_limit = 2,
           produce_lesson_purchase_limit = 3, produce_bulk_battle_exp_up = 4, produce_bulk_battle_money_up = 5,
           produce_boss_closing_unlock = 8, produce_lesson_closing_unlock = 9, training_unlock_1 = 11,
           training_unlock_2 = 12, absorption_aura_equipment = 13, unlock_bulk_auto_training = 14,
           unlock_skip_auto_training = 15, shop_add_article_slot_count = 16, monthly_login_bonus_compensated_limit = 17,
           max_deck_number = 18, produce_skip_limited_battle_unlock = 19, unlock_bulk_battle_auto_disposal = 20);

struct VipLevelData : MasterRow {
    static constexpr std::string_view TableName = "xls:///vip.xlsx#VIPレベル";
    int Id = 0;
    int Level = 0;
    int PointNeededFromPrevLevel = 0;
    std::string LoginBonusFrameName;
    FIELDS(Id, Level, PointNeededFromPrevLevel, LoginBonusFrameName)
};

/// What one level adds to a benefit.
struct VipBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///vip.xlsx#VIPボーナス";
    int Id = 0;
    int VipLevel = 0;
    Orvel::VipBonusType VipBonusType{};
    int Value = 0;
    FIELDS(Id, VipLevel, VipBonusType, Value)
};

/// An item given once, on reaching a level.
struct VipLevelRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///vip.xlsx#VIPレベル達成報酬";
    int Id = 0;
    int VipLevel = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, VipLevel, ItemType, ItemId, Quantity)
};

/// An item given every day at a level.
struct VipLoginBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///vip.xlsx#VIPログインボーナス";
    int Id = 0;
    int VipLevel = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, VipLevel, ItemType, ItemId, ItemQuantity)
};

/// The sum of what the levels up to that one add.
int TotalBonusValue(VipBonusType type, int vipLevel);
/// The level at which the benefit reaches `value`. 0, after an error in the log, when it never does.
int RequireVipLevel(VipBonusType type, int value);

} // namespace Orvel
