#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct RaidCostumeBonusGroupData;

struct CostumeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume.xlsx#コスチューム";
    int Id = 0;
    int ThemeId = 0;
    std::string Name;
    std::string Description;
    int ExchangeItemQuantity = 0;
    int Priority = 0;
    DateTime StartAt;
    FIELDS(Id, ThemeId, Name, Description, ExchangeItemQuantity, Priority, StartAt)

    bool IsValid() const;
};

/// A line of costumes, and the item they are exchanged for.
struct CostumeThemeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume.xlsx#テーマ";
    int Id = 0;
    std::string Name;
    std::string Description;
    ItemType ExchangeItemType{};
    int ExchangeItemId = 0;
    int ThumbnailId = 0;
    int Priority = 0;
    bool IsNoExchange = false;
    FIELDS(Id, Name, Description, ExchangeItemType, ExchangeItemId, ThumbnailId, Priority, IsNoExchange)

    /// Those that have been released.
    Rows<CostumeData> Costumes() const;
    bool AnyCostumes() const;

    /// The bonuses that this theme earns in the events now running, one for each event.
    Rows<RaidCostumeBonusGroupData> GetOpenRaidBonusGroups() const;

private:
    /// Released or not: a costume's release is asked again each time.
    CachedRows<CostumeData> costumes;
};

/// The item that one costume is exchanged for in place of its theme's.
struct CostumePartExchangeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///costume/*costume.xlsx#個別コスチューム交換";
    int Id = 0;
    int CostumeId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    FIELDS(Id, CostumeId, ItemType, ItemId)
};

struct HairData : MasterRow {
    static constexpr std::string_view TableName = "xls:///hair/*hair.xlsx#ヘアスタイル";
    int Id = 0;
    int CharacterId = 0;
    std::string Name;
    std::string Description;
    ItemType ExchangeItemType{};
    int ExchangeItemId = 0;
    int ExchangeItemQuantity = 0;
    int Priority = 0;
    int HairResourceId = 0;
    bool IsNoExchange = false;
    DateTime StartAt;
    FIELDS(Id, CharacterId, Name, Description, ExchangeItemType, ExchangeItemId, ExchangeItemQuantity, Priority,
           HairResourceId, IsNoExchange, StartAt)

    bool IsValid() const;
};

} // namespace Orvel
