/*
 * Defines the rows of the login bonus tables. Beginner, campaign, comeback and lottery bonuses
 * implement one interface and their items another, so that screens need not know the kind; the
 * monthly bonus stands apart with plain rows. A reward row names its owner by id, and the owner
 * finds its rewards by that id through a cached lookup. Lottery prizes hang one level deeper, from
 * bonus to reward group to reward. FIELDS lists a row's columns, and the lookup caches are left
 * out of it.
 */
#pragma once

#include "base/time/date_time.h"
#include "masterdata/events/reward.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

// A declaration is enough for a return type here. Code that calls or defines ToItemListContent
// needs the full type from masterdata/common_item_list_content.h.
struct CommonItemListContent;

/// How a login bonus is presented.
NAMED_ENUM(CampaignLoginBonusType, normal = 1, still = 2);

/// One item of a beginner, campaign, comeback or lottery bonus.
class ICampaignLoginBonusReward {
public:
    virtual ~ICampaignLoginBonusReward() = default;

    // The id within the reward's own table. Each kind of bonus has a separate table, so an id
    // names a reward only together with its kind.
    virtual int GetId() const = 0;
    // With the item id and the quantity, this forms the triple that ToItemListContent passes on.
    virtual ItemType GetItemType() const = 0;
    virtual int GetItemId() const = 0;
    virtual int GetItemQuantity() const = 0;
    /// The login day, from 1, on which it is given. 0 for a prize that is drawn.
    virtual int GetDay() const = 0;
    /// When it is first shown. Unset for always.
    virtual DateTime GetStartAt() const { return {}; }
};

/// A beginner, campaign, comeback or lottery bonus, so that one set of screens shows them all.
class ICampaignLoginBonus {
public:
    virtual ~ICampaignLoginBonus() = default;

    // The key that reward rows or, for a lottery, reward groups refer to. It is unique at most
    // within one kind of bonus.
    virtual int GetId() const = 0;
    // Unset, like the end, for a beginner bonus, whose table has no period. Callers must not take
    // an unset date for a real one.
    virtual DateTime GetStartAt() const = 0;
    virtual DateTime GetEndAt() const = 0;
    /// The background picture.
    virtual int GetResourceId() const = 0;
    virtual int GetThumbnailId() const = 0;
    /// None for a lottery, whose prizes belong to its reward groups.
    virtual std::optional<Rows<ICampaignLoginBonusReward>> GetRewards() const = 0;
    virtual std::string GetName() const = 0;
    // Only the campaign table has a column for this. The other three kinds keep this default.
    virtual CampaignLoginBonusType GetLoginBonusType() const { return CampaignLoginBonusType::normal; }
    /// 0 for no voice.
    virtual int GetVoiceLoginId() const = 0;

    /// Nothing is given after the first day. Never true of a lottery.
    bool IsOneDay() const;
};

// One item of a beginner bonus. The table has no start column, so GetStartAt keeps the interface's
// unset default.
struct BeginnerLoginBonusRewardData : MasterRow, ICampaignLoginBonusReward {
    static constexpr std::string_view TableName = "xls:///login_bonus/*beginner.xlsx#初心者ログインボーナス報酬";
    int Id = 0;
    int BeginnerLoginBonusId = 0;
    int Day = 0;
    // The qualifier is needed because the member has the same name as its type. Unqualified, the
    // name would change its meaning within the struct, which the language does not allow.
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, BeginnerLoginBonusId, Day, ItemType, ItemId, ItemQuantity)

    int GetId() const override { return Id; }
    // Qualified here too, since plain ItemType names the field inside this struct.
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
    int GetDay() const override { return Day; }
};

// A bonus without a period: nothing in the row says when it runs, and both date getters return an
// unset value.
struct BeginnerLoginBonusData : MasterRow, ICampaignLoginBonus {
    static constexpr std::string_view TableName = "xls:///login_bonus/*beginner.xlsx#初心者ログインボーナス";
    int Id = 0;
    std::string Name;
    /// Among the bonuses of one kind, the higher is shown first.
    int Priority = 0;
    int ResourceId = 0;
    int ThumbnailId = 0;
    FIELDS(Id, Name, Priority, ResourceId, ThumbnailId)

    int GetId() const override { return Id; }
    DateTime GetStartAt() const override { return {}; }
    DateTime GetEndAt() const override { return {}; }
    int GetResourceId() const override { return ResourceId; }
    int GetThumbnailId() const override { return ThumbnailId; }
    std::string GetName() const override { return Name; }
    // The table has no voice column, so this is fixed at the interface's value for no voice.
    int GetVoiceLoginId() const override { return 0; }
    std::optional<Rows<ICampaignLoginBonusReward>> GetRewards() const override;

private:
    // Holds the concrete rows. GetRewards makes a new list of interface rows from them on each
    // call, so a caller that loops should keep the result.
    CachedRows<BeginnerLoginBonusRewardData> rewards;
};

// The one kind of reward here with a start of its own. Day says on which login it is given, while
// StartAt says from when it is shown, so the two are independent.
struct CampaignLoginBonusRewardData : MasterRow, ICampaignLoginBonusReward {
    static constexpr std::string_view TableName =
        "xls:///login_bonus/*login_bonus.xlsx#キャンペーンログインボーナス報酬";
    int Id = 0;
    int CampaignLoginBonusId = 0;
    int Day = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    DateTime StartAt;
    FIELDS(Id, CampaignLoginBonusId, Day, ItemType, ItemId, ItemQuantity, StartAt)

    int GetId() const override { return Id; }
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
    int GetDay() const override { return Day; }
    DateTime GetStartAt() const override { return StartAt; }
};

// A bonus that runs for a set period and is the only kind to choose its presentation row by row.
struct CampaignLoginBonusData : MasterRow, ICampaignLoginBonus {
    static constexpr std::string_view TableName = "xls:///login_bonus/*login_bonus.xlsx#キャンペーンログインボーナス";
    int Id = 0;
    std::string Name;
    DateTime StartAt;
    DateTime EndAt;
    // Compared with other campaign bonuses only, as in the beginner table.
    int Priority = 0;
    int ResourceId = 0;
    // Starts as 0, which is neither normal (1) nor still (2), so a meaningful value has to come
    // from the table. The interface's default of normal does not apply, as the getter is
    // overridden.
    CampaignLoginBonusType LoginBonusType{};
    int ThumbnailId = 0;
    int VoiceLoginId = 0;
    FIELDS(Id, Name, StartAt, EndAt, Priority, ResourceId, LoginBonusType, ThumbnailId, VoiceLoginId)

    int GetId() const override { return Id; }
    DateTime GetStartAt() const override { return StartAt; }
    DateTime GetEndAt() const override { return EndAt; }
    int GetResourceId() const override { return ResourceId; }
    int GetThumbnailId() const override { return ThumbnailId; }
    std::string GetName() const override { return Name; }
    CampaignLoginBonusType GetLoginBonusType() const override { return LoginBonusType; }
    int GetVoiceLoginId() const override { return VoiceLoginId; }
    std::optional<Rows<ICampaignLoginBonusReward>> GetRewards() const override;

    // Not part of the interface, since not every kind has a period. A caller needs the concrete
    // row to ask, and the check depends on the server's time, so the answer can change while a
    // screen is open.
    bool IsWithinPeriod() const;

private:
    CachedRows<CampaignLoginBonusRewardData> rewards;
};

// One item of a comeback bonus, with the same columns as a beginner reward apart from the id of
// its owner.
struct ComebackLoginBonusRewardData : MasterRow, ICampaignLoginBonusReward {
    static constexpr std::string_view TableName = "xls:///login_bonus/*login_bonus.xlsx#カムバックログインボーナス報酬";
    int Id = 0;
    int ComebackLoginBonusId = 0;
    int Day = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, ComebackLoginBonusId, Day, ItemType, ItemId, ItemQuantity)

    int GetId() const override { return Id; }
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
    int GetDay() const override { return Day; }
};

// Has a start and an end but no check of its own, unlike the campaign and lottery bonuses. Code
// that needs the period reads it through GetStartAt and GetEndAt.
struct ComebackLoginBonusData : MasterRow, ICampaignLoginBonus {
    static constexpr std::string_view TableName = "xls:///login_bonus/*login_bonus.xlsx#カムバックログインボーナス";
    int Id = 0;
    std::string Name;
    DateTime StartAt;
    DateTime EndAt;
    int Priority = 0;
    int ResourceId = 0;
    int ThumbnailId = 0;
    int VoiceLoginId = 0;
    FIELDS(Id, Name, StartAt, EndAt, Priority, ResourceId, ThumbnailId, VoiceLoginId)

    int GetId() const override { return Id; }
    DateTime GetStartAt() const override { return StartAt; }
    DateTime GetEndAt() const override { return EndAt; }
    int GetResourceId() const override { return ResourceId; }
    int GetThumbnailId() const override { return ThumbnailId; }
    std::string GetName() const override { return Name; }
    int GetVoiceLoginId() const override { return VoiceLoginId; }
    std::optional<Rows<ICampaignLoginBonusReward>> GetRewards() const override;

private:
    CachedRows<ComebackLoginBonusRewardData> rewards;
};

// Belongs to a reward group and not directly to a bonus. A result made up of three items is three
// rows with the same LotteryLoginBonusRewardGroupId.
struct LotteryLoginBonusRewardData : MasterRow, ICampaignLoginBonusReward, IReward {
    static constexpr std::string_view TableName = "xls:///login_bonus/*lottery.xlsx#おみくじログインボーナス報酬";
    int Id = 0;
    int LotteryLoginBonusRewardGroupId = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, LotteryLoginBonusRewardGroupId, ItemType, ItemId, ItemQuantity)

    int GetId() const override { return Id; }
    Orvel::ItemType GetItemType() const override { return ItemType; }
    int GetItemId() const override { return ItemId; }
    int GetItemQuantity() const override { return ItemQuantity; }
    // There is no day column to read: the draw decides which prize comes, not the number of
    // logins.
    int GetDay() const override { return 0; }
};

/// One possible result of a lottery bonus's draw.
struct LotteryLoginBonusRewardGroupData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///login_bonus/*lottery.xlsx#おみくじログインボーナス報酬グループ";
    int Id = 0;
    // The bonus whose draw can yield this group. To list all the prizes of a bonus, select the
    // groups by this id and call Rewards on each.
    int LotteryLoginBonusId = 0;
    int Rank = 0;
    int Order = 0;
    FIELDS(Id, LotteryLoginBonusId, Rank, Order)

    Rows<LotteryLoginBonusRewardData> Rewards() const;

private:
    // Found by matching this group's Id, not the id of the lottery bonus.
    CachedRows<LotteryLoginBonusRewardData> rewards;
};

/// A daily draw of one reward group.
struct LotteryLoginBonusData : MasterRow, ICampaignLoginBonus {
    static constexpr std::string_view TableName = "xls:///login_bonus/*lottery.xlsx#おみくじログインボーナス";
    int Id = 0;
    std::string Name;
    DateTime StartAt;
    DateTime EndAt;
    int Priority = 0;
    int ResourceId = 0;
    int ThumbnailId = 0;
    /// The picture of the box that is drawn from.
    int LotteryImageId = 0;
    int VoiceLoginId = 0;
    FIELDS(Id, Name, StartAt, EndAt, Priority, ResourceId, ThumbnailId, LotteryImageId, VoiceLoginId)

    int GetId() const override { return Id; }
    DateTime GetStartAt() const override { return StartAt; }
    DateTime GetEndAt() const override { return EndAt; }
    int GetResourceId() const override { return ResourceId; }
    int GetThumbnailId() const override { return ThumbnailId; }
    std::string GetName() const override { return Name; }
    int GetVoiceLoginId() const override { return VoiceLoginId; }
    // No value is different from an empty list: it says that this kind keeps no rewards by day,
    // and it is what makes IsOneDay false. Callers must test the result before they use it.
    std::optional<Rows<ICampaignLoginBonusReward>> GetRewards() const override { return std::nullopt; }

    bool IsWithinPeriod() const;
};

// The item for one day of a monthly bonus. It does not implement the shared reward interface, so
// it converts itself with a member function.
struct MonthlyLoginBonusDailyRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///login_bonus/*login_bonus.xlsx#月ログインボーナス日報酬";
    int Id = 0;
    int MonthlyLoginBonusId = 0;
    int Day = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, MonthlyLoginBonusId, Day, ItemType, ItemId, ItemQuantity)

    CommonItemListContent ToItemListContent() const;
};

/// An extra reward for having received the monthly bonus on so many days.
struct MonthlyLoginBonusReceivedCountRewardData : MasterRow {
    static constexpr std::string_view TableName = "xls:///login_bonus/*login_bonus.xlsx#月ログインボーナス受取回数報酬";
    int Id = 0;
    int MonthlyLoginBonusId = 0;
    // Counts days on which the bonus was received, not days of the month. A player who receives it
    // on the 1st and the 4th has a count of 2.
    int ReceivedCount = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    FIELDS(Id, MonthlyLoginBonusId, ReceivedCount, ItemType, ItemId, ItemQuantity)

    CommonItemListContent ToItemListContent() const;
};

// Stays outside ICampaignLoginBonus. It has two separate lists of rewards, one by day and one by
// count, where that interface offers a single list.
struct MonthlyLoginBonusData : MasterRow {
    static constexpr std::string_view TableName = "xls:///login_bonus/*login_bonus.xlsx#月ログインボーナス";
    int Id = 0;
    std::string Name;
    DateTime StartAt;
    DateTime EndAt;
    /// The two title pictures.
    int ResourceId = 0;
    FIELDS(Id, Name, StartAt, EndAt, ResourceId)

    /// Unlike the other bonuses, reads its period in the device's zone.
    bool IsWithinPeriod() const;
    /// By day.
    Rows<MonthlyLoginBonusDailyRewardData> DailyRewards() const;
    // In no particular order, unlike the daily rewards.
    Rows<MonthlyLoginBonusReceivedCountRewardData> ReceivedCountRewards() const;

private:
    // Holds the rows already sorted by Day, as DailyRewards builds them.
    CachedRows<MonthlyLoginBonusDailyRewardData> dailyRewards;
    CachedRows<MonthlyLoginBonusReceivedCountRewardData> receivedCountRewards;
};

// Takes a reference, so a caller that holds a Row must make sure it found something before
// dereferencing it.
CommonItemListContent ToItemListContent(const ICampaignLoginBonusReward& reward);

} // namespace Orvel
