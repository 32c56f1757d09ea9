/*
 * Holds what a lottery draw costs and gives back, and lets the result screens read rewards of
 * different lotteries through one interface. A GachaExecuteResultInfo carries a list of rewards
 * and, next to it, the bonus for the draw as a whole. The structs keep the server's field names
 * and plain numbers, listed in FIELDS; getters turn those numbers into enums and wrap items in
 * GachaRewardItem. The time of a history entry arrives as text and has a typed date beside it.
 */
#pragma once

#include "base/time/date_time.h"
#include "network/apis/lottery/gacha_types.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

/// What a draw costs.
struct GachaPaymentItemInfo {
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    FIELDS(item_id, item_quantity, item_type)
};

/// A reward as the result screens read it.
class GachaRewardItem {
public:
    // The item must not be null, because the getters below dereference it without a check.
    explicit GachaRewardItem(Ref<ItemEntity> item) : item(std::move(item)) {}

    ItemType Type() const { return item->ItemType(); }
    int Id() const { return item->id; }
    int64_t Quantity() const { return item->quantity; }

private:
    Ref<ItemEntity> item;
};

/// The boost that a reward was drawn under.
class IGachaLuckyBuff {
public:
    virtual ~IGachaLuckyBuff() = default;
    virtual bool IsLucky() const = 0;
    virtual int Magnification() const = 0;
};

/// One drawn reward, of any kind of lottery.
class IGachaExecuteReward {
public:
    virtual ~IGachaExecuteReward() = default;
    virtual GachaAppealEffectType EffectType() const = 0;
    virtual Ref<GachaRewardItem> Item() const = 0;
    /// Its quantity is 0 when the reward was not converted.
    virtual Ref<GachaRewardItem> ConversionItem() const = 0;
    virtual bool IsSpecial() const = 0;
    virtual int TreasureChestPoint() const = 0;
    virtual int FragmentRewardPoint() const = 0;
    // May be null: GachaExecuteRewardInfo hands out its lucky_buff_info as it stands, so check the
    // result before asking IsLucky().
    virtual Ref<IGachaLuckyBuff> LuckyBuff() const = 0;
};

struct GachaExecuteLuckyBuffInfo : IGachaLuckyBuff {
    bool is_active = false;
    int magnification = 0;
    FIELDS(is_active, magnification)

    bool IsLucky() const override { return is_active; }
    int Magnification() const override { return magnification; }
};

struct GachaExecuteRewardInfo : IGachaExecuteReward {
    // The server's number, cast without a range check by EffectType(). A 2 becomes rare; the
    // default 0 lies below normal = 1 and matches no named effect.
    int appeal_effect_type = 0;
    Ref<ItemEntity> conversion_item;
    int gain_fragment_reward_point = 0;
    Ref<ItemEntity> gain_item;
    int gain_treasure_chest_point = 0;
    bool is_special = false;
    Ref<GachaExecuteLuckyBuffInfo> lucky_buff_info;
    FIELDS(appeal_effect_type, conversion_item, gain_fragment_reward_point, gain_item, gain_treasure_chest_point,
           is_special, lucky_buff_info)

    GachaAppealEffectType EffectType() const override { return static_cast<GachaAppealEffectType>(appeal_effect_type); }
    Ref<GachaRewardItem> Item() const override;
    Ref<GachaRewardItem> ConversionItem() const override;
    bool IsSpecial() const override { return is_special; }
    int TreasureChestPoint() const override { return gain_treasure_chest_point; }
    int FragmentRewardPoint() const override { return gain_fragment_reward_point; }
    Ref<IGachaLuckyBuff> LuckyBuff() const override { return lucky_buff_info; }

private:
    // Mutable so that the const getters Item() and ConversionItem() can keep a wrapper here.
    mutable Ref<GachaRewardItem> item;
    mutable Ref<GachaRewardItem> conversionItem;
};

struct GachaExecuteFragmentRewardInfo {
    int item_id = 0;
    // ItemType() casts this and must write Orvel::ItemType for the type, since inside the struct
    // its own name hides it.
    int item_type = 0;
    int total_fragment_reward_point = 0;
    FIELDS(item_id, item_type, total_fragment_reward_point)

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
};

/// What a draw gives besides its rewards.
struct GachaExecuteBonusInfo {
    std::vector<Ref<ItemConvertedItem>> converted_items;
    Ref<GachaExecuteFragmentRewardInfo> fragment_reward_info;
    std::vector<Ref<ItemEntity>> gain_items;
    FIELDS(converted_items, fragment_reward_info, gain_items)
};

struct GachaExecuteResultInfo {
    Ref<GachaExecuteBonusInfo> bonus_info;
    std::vector<Ref<GachaExecuteRewardInfo>> reward_info_list;
    FIELDS(bonus_info, reward_info_list)
};

struct GachaHistory {
    int appearance_source_type = 0;
    std::string gacha_name;
    std::string inserted_at;
    Ref<ItemEntity> item_entity;
    FIELDS(appearance_source_type, gacha_name, inserted_at, item_entity)

    DateTimeOffset InsertedAt;

    // InsertedAt is not in FIELDS, so reading the JSON leaves it at its default until this has
    // run.
    void OnAfterDeserialize();

    GachaAppearanceSourceType AppearanceSourceType() const
    {
        return static_cast<GachaAppearanceSourceType>(appearance_source_type);
    }
};

} // namespace Orvel
