#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct CharacterData;

NAMED_ENUM(GuildTourMessageType, site_occupation_info = 1);
NAMED_ENUM(GuildHuntRarity, n = 1, r, sr, ssr, ur, none = 99);

/// One item of a gift.
struct GuildGiftItemData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild/*guild.xlsx#グループギフトアイテム";
    int Id = 0;
    int GuildGiftId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, GuildGiftId, ItemType, ItemId, ItemQuantity)

    std::optional<std::string> Name() const;
};

/// What a guild's members send each other during a period. `RowInForce` picks the one on offer.
struct GuildGiftData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild/*guild.xlsx#グループギフト";
    int Id = 0;
    int Priority = 0;
    DateTime StartAt;
    DateTime EndAt;
    int ThumbnailId = 0;
    /// False for a campaign.
    bool IsDefault = false;
    FIELDS(Id, Priority, StartAt, EndAt, ThumbnailId, IsDefault)

    bool HasEndAt() const;
    bool IsWithinPeriod() const;
    Rows<GuildGiftItemData> Items() const;
};

/// A picture that a guild can go by.
struct GuildIconData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild/*guild.xlsx#アイコン";
    int Id = 0;
    DateTime RegistrationDate;
    std::string Name;
    std::string Phonetic;
    /// Every guild has it from the start.
    bool IsGivingFromFirst = false;
    int ResourceId = 0;
    int CharacterId = 0;
    std::string Tooltip;
    FIELDS(Id, RegistrationDate, Name, Phonetic, IsGivingFromFirst, ResourceId, CharacterId, Tooltip)

    Row<CharacterData> Character() const;

private:
    CachedRow<CharacterData> character;
};

/// What it takes a guild to reach a level, and how many members it may then have.
struct GuildLevelData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild/*guild.xlsx#グループレベル";
    int Id = 0;
    int Level = 0;
    int ExpNeededFromPrevLevel = 0;
    int MaxMemberNumber = 0;
    FIELDS(Id, Level, ExpNeededFromPrevLevel, MaxMemberNumber)

    /// From the guild's founding to this level.
    int TotalNeededExp() const;
};

/// A kind of guild war notice that a guild can switch on or off.
struct GuildTourMessageData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild/*gvg_notification.xlsx#ツアーメッセージ通知種別";
    int Id = 0;
    Orvel::GuildTourMessageType GuildTourMessageType{};
    std::string Name;
    std::string Message;
    FIELDS(Id, GuildTourMessageType, Name, Message)
};

/// The n-th row holds the damage at which a guild raid battle earns its n-th box.
struct GuildHuntDamageData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_hunt.xlsx#報酬獲得PV値";
    int Id = 0;
    int TotalDamage = 0;
    FIELDS(Id, TotalDamage)
};

/// Something that a box of one rarity may hold.
struct GuildHuntRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_hunt.xlsx#増加PV報酬";
    int Id = 0;
    GuildHuntRarity Rarity{};
    ItemType RewardType{};
    int RewardItemId = 0;
    int RewardQuantity = 0;
    FIELDS(Id, Rarity, RewardType, RewardItemId, RewardQuantity)
};

/// The consumable item that is the box of one rarity.
struct GuildHuntTreasureBoxData : MasterRow {
    static constexpr std::string_view TableName = "xls:///guild_raid/*guild_hunt.xlsx#宝箱種別";
    int Id = 0;
    GuildHuntRarity Rarity{};
    int ItemId = 0;
    FIELDS(Id, Rarity, ItemId)
};

} // namespace Orvel
