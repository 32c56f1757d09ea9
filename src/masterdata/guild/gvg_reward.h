#pragma once

#include "masterdata/guild/gvg.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

/// One item that is paid for certain.
struct GvgFixedRewardDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#確定報酬詳細";
    int Id = 0;
    int RewardDetailGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, RewardDetailGroupId, ItemType, ItemId, Quantity)
};

/// The item that one outcome of a lottery pays.
struct GvgLotRewardDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#抽選報酬詳細";
    int Id = 0;
    int LotRewardSettingId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int Quantity = 0;
    FIELDS(Id, LotRewardSettingId, ItemType, ItemId, Quantity)
};

/// One outcome of a lottery. The server draws; the client only lists.
struct GvgLotRewardSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#抽選報酬設定";
    int Id = 0;
    int RewardDetailGroupId = 0;
    bool IsEmpty = false;
    int Weight = 0;
    FIELDS(Id, RewardDetailGroupId, IsEmpty, Weight)

    /// None for an outcome that pays nothing.
    Row<GvgLotRewardDetailData> RewardDetail() const;

private:
    CachedRow<GvgLotRewardDetailData> rewardDetail;
};

/// One entry of a reward group: either a list of items or a lottery.
struct GvgRewardGroupData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#報酬グループ";
    int Id = 0;
    int RewardGroupId = 0;
    bool IsFixedReward = false;
    int RewardDetailGroupId = 0;
    FIELDS(Id, RewardGroupId, IsFixedReward, RewardDetailGroupId)

    Rows<GvgFixedRewardDetailData> FixedRewards() const;
    /// One item for each outcome that pays.
    Rows<GvgLotRewardDetailData> LotRewards() const;

private:
    CachedRows<GvgFixedRewardDetailData> fixedRewards;
    CachedRows<GvgLotRewardDetailData> lotRewards;
};

/// What holding a site pays, from a season on.
struct GvgSiteRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#サイト報酬";
    int Id = 0;
    int SiteId = 0;
    int RewardGroupId = 0;
    int StartSeasonId = 0;
    FIELDS(Id, SiteId, RewardGroupId, StartSeasonId)

    Rows<GvgRewardGroupData> RewardGroups() const;
    Rows<GvgFixedRewardDetailData> FixedRewards() const;
    Rows<GvgLotRewardDetailData> LotRewards() const;

private:
    CachedRows<GvgRewardGroupData> rewardGroups;
    CachedRows<GvgFixedRewardDetailData> fixedRewards;
    CachedRows<GvgLotRewardDetailData> lotRewards;
};

/// What a player earns at so many tour points, from a season on.
struct GvgAchievementRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#達成報酬";
    int Id = 0;
    int StartSeasonId = 0;
    int AchievementPoint = 0;
    int RewardGroupId = 0;
    FIELDS(Id, StartSeasonId, AchievementPoint, RewardGroupId)
};

/// The set of weekly rewards that holds from a season on.
struct GvgWeeklyRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#ウィークリー報酬";
    int Id = 0;
    int StartSeasonId = 0;
    FIELDS(Id, StartSeasonId)
};

/// What one place in one class earns in a week.
struct GvgWeeklyRewardDetailData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#ウィークリー報酬詳細";
    int Id = 0;
    int WeeklyRewardId = 0;
    GvgClassType GuildClassType{};
    int Rank = 0;
    int RewardGroupId = 0;
    /// Of the week's favourite-member item, paid on top.
    int CharacterBonusRewardQuantity = 0;
    FIELDS(Id, WeeklyRewardId, GuildClassType, Rank, RewardGroupId, CharacterBonusRewardQuantity)
};

/// The favourite-member item of one week.
struct GvgWeeklyCharacterBonusRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#ウィークリー推しメン報酬";
    int Id = 0;
    int SeasonId = 0;
    int WeekNumber = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    FIELDS(Id, SeasonId, WeekNumber, ItemType, ItemId)
};

/// A favourite member of one week.
struct GvgCharacterBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#推しメン";
    int Id = 0;
    int SeasonId = 0;
    int WeekNumber = 0;
    int CharacterId = 0;
    int CharacterBonusGroupId = 0;
    FIELDS(Id, SeasonId, WeekNumber, CharacterId, CharacterBonusGroupId)
};

/// One parameter that a favourite member's units have raised.
struct GvgCharacterBonusEffectData : MasterRow {
    static constexpr std::string_view TableName = "xls:///gvg/*tour.xlsx#推しメン効果";
    int Id = 0;
    int CharacterBonusGroupId = 0;
    UnitParameterType ParameterType{};
    Orvel::AddType AddType{};
    float Value = 0;
    FIELDS(Id, CharacterBonusGroupId, ParameterType, AddType, Value)
};

} // namespace Orvel
