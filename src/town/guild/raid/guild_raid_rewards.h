#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/item_type.h"
#include "network/apis/guild/guild_raid_records.h"
#include "network/apis/player/item_thumbnail_data.h"
#include "ui/scroll/scroll_settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the raid's rankings pay to each band of places, and what the treasure boxes of a battle may hold.

namespace Orvel {
class CommonItemThumbnail;
class CommonPushButton;
class CommonPushButtonGroup;
class InfiniteGridScroll;
class Text;
class UILocalizationText;
struct GuildRaidGuildRankingInfo;
struct GuildRaidPlayerRankingInfo;
} // namespace Orvel

namespace Orvel::Guild::Raid {

/// The lists of the ranking reward tab, in their order.
NAMED_ENUM(RewardType, GroupDaily, PlayerDaily, GroupWeekly, PlayerWeekly);
/// Whose ranking: the guilds' or the players'.
NAMED_ENUM(RankingTab, Group, Personal);

} // namespace Orvel::Guild::Raid

namespace Orvel::Guild {

class GroupStatus;
class PersonalStatus;
class RewardThumbnail;

/// What one band of places earns. A band whose upper place is 0 runs on to every lower place.
class GuildRaidRewardModel {
public:
    GuildRaidRewardModel(int fromRanking, int toRanking, int groupExperience, int groupPoint,
                         std::vector<int> groupIconIds, std::vector<ItemThumbnailData> items)
        : fromRanking(fromRanking),
          toRanking(toRanking),
          groupExperience(groupExperience),
          groupPoint(groupPoint),
          groupIconIds(std::move(groupIconIds)),
          items(std::move(items))
    {
    }

    int FromRanking() const { return fromRanking; }
    int ToRanking() const { return toRanking; }
    int GroupExperience() const { return groupExperience; }
    int GroupPoint() const { return groupPoint; }
    const std::vector<int>& GroupIconIds() const { return groupIconIds; }
    const std::vector<ItemThumbnailData>& Items() const { return items; }

private:
    int fromRanking;
    int toRanking;
    int groupExperience;
    int groupPoint;
    std::vector<int> groupIconIds;
    std::vector<ItemThumbnailData> items;
};

/// The bands of a ranking for the schedule, in table order. Only daily and weekly rankings have bands.
std::vector<GuildRaidRewardModel> CreateRewards(int scheduleId, Raid::RankingTab tab, GuildRaidRankingPeriod period);
/// The guild's rewards of the row summed by kind, its icons and the player's items in table order.
GuildRaidRewardModel CreateRewardModel(const IGuildRaidRanking& row);
/// The first band that holds the place, or one that runs on; -1 when none does.
int GetRankingViewIndex(const std::vector<GuildRaidRewardModel>& models, int ranking);

/// One thing that a treasure box may hold, with its name.
class PvRewardModel {
public:
    PvRewardModel(ItemType type, int id, int64_t quantity);

    const ItemThumbnailData& Item() const { return item; }
    const std::string& Name() const { return name; }

private:
    ItemThumbnailData item;
    std::string name;
};

/// A treasure box of one rarity and all that it may hold.
class PvRewardBoxModel {
public:
    PvRewardBoxModel(int thumbnailId, std::vector<PvRewardModel> items)
        : thumbnailId(thumbnailId), items(std::move(items))
    {
    }

    int ThumbnailId() const { return thumbnailId; }
    const std::vector<PvRewardModel>& Items() const { return items; }

private:
    int thumbnailId;
    std::vector<PvRewardModel> items;
};

/// The damage at which each box is won, and how many boxes it makes: at most `max` of them.
struct PvThreshold {
    int NeedPv = 0;
    int Quantity = 0;
};
std::vector<PvThreshold> PvThresholds(int max);
/// The boxes from the rarest down; a rarity that holds nothing is left out.
std::vector<PvRewardBoxModel> PvRewardBoxModels();

/// One band of places and its rewards: the guild's icons, then the player's items.
class RewardCell final : public InfiniteGridCell {
public:
    using InfiniteGridCell::OnUpdate;
    void OnUpdate(const GuildRaidRewardModel& model);

private:
    /// The band as text: one place, a range, or a place and all below it.
    std::string RankingText(const GuildRaidRewardModel& model) const;

    Handle<Text> rankingText;
    std::vector<Handle<RewardThumbnail>> thumbnails;
    std::string rankingKey = "RewardCell-Ranking";
    std::string rankingRangeKey = "RewardCell-RankingRange";
    std::string rankingThenKey = "RewardCell-RankingThen";
    FIELDS(rankingText, thumbnails, rankingKey, rankingRangeKey, rankingThenKey)
};

/// The bands of one ranking and period, and the button that chooses it.
class RewardRankingList final : public Component {
public:
    /// From the top, with `onCellUpdated` for each cell that comes into view.
    void Setup(int length, std::function<void(RewardCell&)> onCellUpdated);
    bool IsSelect(const Handle<CommonPushButton>& button) const { return this->button == button; }
    Handle<CommonPushButton> Button() const { return button; }
    void ScrollToViewIndex(int index);
    GuildRaidRankingPeriod DateType() const { return dateType; }

    void OnWake() override;

private:
    GuildRaidRankingPeriod dateType = GuildRaidRankingPeriod::daily;
    Handle<CommonPushButton> button;
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(dateType, button, gridScroll)
};

/// The rewards of the four rankings, guilds' and players', daily and weekly, with the own standing above them.
class RewardRankingTab final : public Component {
public:
    void Setup(const std::vector<GuildRaidRewardModel>& models, const GuildRaidGuildRankingInfo& status,
               int rankingViewIndex);
    void Setup(const std::vector<GuildRaidRewardModel>& models, const GuildRaidPlayerRankingInfo& status,
               int rankingViewIndex);
    void ResetSelect();
    void ScrollToViewIndex(int index);

    bool IsFirstSelected() const;
    Handle<RewardRankingList> SelectRanking() const;
    GuildRaidRankingPeriod SelectDateType() const;
    Raid::RewardType SelectRewardType() const { return static_cast<Raid::RewardType>(selectIndex); }
    /// Each list that a tap on its button chooses.
    Stream<> OnListChosen() const { return listChosen; }
    /// Each tap on the shown standing's search button (`GroupStatus::OnSearchTapped`).
    Stream<int> OnSearchTapped() const;

    void OnWake() override;

private:
    void SetupList(const std::vector<GuildRaidRewardModel>& models);

    Handle<GroupStatus> groupStatus;
    Handle<PersonalStatus> personalStatus;
    Handle<CommonPushButtonGroup> group;
    std::vector<Handle<RewardRankingList>> rankingList;
    int selectIndex = 0;
    FIELDS(groupStatus, personalStatus, group, rankingList, selectIndex)

    bool isResetting = false;
    Subject<> listChosen;
};

/// A damage to reach and the boxes it brings.
class PvElement final : public Component {
public:
    void Setup(int needPv, int quantity);

private:
    Handle<UILocalizationText> needPvText;
    Handle<UILocalizationText> quantityText;
    FIELDS(needPvText, quantityText)
};

/// One thing that a box may hold.
class PvRewardElement final : public Component {
public:
    void Setup(const PvRewardModel& reward);

private:
    Handle<CommonItemThumbnail> itemThumbnail;
    Handle<UILocalizationText> nameText;
    FIELDS(itemThumbnail, nameText)
};

/// A box and everything that it may hold.
class PvRewardBoxElement final : public Component {
public:
    void Setup(const PvRewardBoxModel& model);

    void OnWake() override;

private:
    Handle<CommonItemThumbnail> boxItemThumbnail;
    Handle<PvRewardElement> pvRewardElementTemplate;
    FIELDS(boxItemThumbnail, pvRewardElementTemplate)

    std::vector<Handle<PvRewardElement>> pvRewardElements;
};

/// How a battle's damage wins treasure boxes, and what each box may hold.
class PvTab final : public Component {
public:
    void Setup();

    void OnWake() override;

private:
    Handle<PvElement> pvElementTemplate;
    Handle<PvRewardBoxElement> pvRewardBoxElementTemplate;
    int needPvElementMax = 25;
    FIELDS(pvElementTemplate, pvRewardBoxElementTemplate, needPvElementMax)

    std::vector<Handle<PvElement>> pvElements;
    std::vector<Handle<PvRewardBoxElement>> pvRewardBoxElements;
};

} // namespace Orvel::Guild
