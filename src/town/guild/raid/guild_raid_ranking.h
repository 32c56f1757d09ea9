#pragma once

#include "engine/reactive/stream.h"
#include "network/apis/guild/guild_raid_records.h"
#include "ui/scroll/scroll_settings.h"

#include <vector>

// The raid's standings: the guilds' and the players' lists by period, and the block of the player's own place.

namespace Orvel {
class CommonPushButton;
class CommonPushButtonGroup;
class GuildThumbnail;
class InfiniteGridScroll;
class ProfileEmblem;
class ProfileThumbnail;
class Text;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Guild::Raid {

/// The rules of the raid's rankings.
struct Constants {
    /// A `ranking` of 0: not ranked.
    static constexpr int OutOfRanking = 0;
    /// A reward band whose upper rank is 0 runs on to every lower place.
    static constexpr int OutOfRankingReward = 0;
    /// There is no row to scroll to.
    static constexpr int RankingNotExistViewIndex = -1;
    static constexpr int GroupRankingMax = 100;
    static constexpr int PersonalRankingMax = 300;
};

} // namespace Orvel::Guild::Raid

namespace Orvel::Guild {

/// The player's or guild's place, or the mark of being out of the ranking.
class RaidPlayerRanking final : public Component {
public:
    void Setup(int ranking);

private:
    Handle<UILocalizationText> rankingText;
    Handle<EngineObject> rootRanking;
    Handle<EngineObject> rootOutOfRanking;
    FIELDS(rankingText, rootRanking, rootOutOfRanking)
};

/// The own guild's standing, with a button to find its row.
class GroupStatus final : public Component {
public:
    /// Each tap on its search button: the own row's place in the list, `RankingNotExistViewIndex` when it is in none.
    Stream<int> OnSearchTapped() const { return searchTapped; }
    void Setup(const GuildRaidGuildRankingInfo& model, int rankingViewIndex);
    void OnWake() override;

private:
    Handle<GuildThumbnail> thumbnail;
    Handle<Text> groupNameText;
    Handle<Text> groupLeaderNameText;
    Handle<UILocalizationText> pvText;
    Handle<CommonPushButton> searchButton;
    Handle<RaidPlayerRanking> raidRanking;
    int rankingViewIndex = Raid::Constants::RankingNotExistViewIndex;
    FIELDS(thumbnail, groupNameText, groupLeaderNameText, pvText, searchButton, raidRanking, rankingViewIndex)
    Subject<int> searchTapped;
};

/// The player's own standing, with a button to find the player's row.
class PersonalStatus final : public Component {
public:
    /// Each tap on its search button: the own row's place in the list, `RankingNotExistViewIndex` when it is in none.
    Stream<int> OnSearchTapped() const { return searchTapped; }
    void Setup(const GuildRaidPlayerRankingInfo& model, int rankingViewIndex);
    void OnWake() override;

private:
    Handle<ProfileThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<Text> groupNameText;
    Handle<UILocalizationText> pvText;
    Handle<CommonPushButton> searchButton;
    Handle<RaidPlayerRanking> raidRanking;
    Handle<ProfileEmblem> emblem;
    int rankingViewIndex = Raid::Constants::RankingNotExistViewIndex;
    FIELDS(thumbnail, nameText, groupNameText, pvText, searchButton, raidRanking, emblem, rankingViewIndex)
    Subject<int> searchTapped;
};

class GroupRankingCell final : public InfiniteGridCell {
public:
    using InfiniteGridCell::OnUpdate;
    void OnUpdate(const Ref<GuildRaidGuildRankingEntity>& model);

private:
    Handle<GuildThumbnail> thumbnail;
    Handle<UILocalizationText> groupIdText;
    Handle<UILocalizationText> pvText;
    Handle<UILocalizationText> rankingText;
    Handle<UILocalizationText> levelText;
    Handle<Text> groupNameText;
    FIELDS(thumbnail, groupIdText, pvText, rankingText, levelText, groupNameText)
};

class PersonalRankingCell final : public InfiniteGridCell {
public:
    using InfiniteGridCell::OnUpdate;
    void OnUpdate(const Ref<GuildRaidPlayerRankingEntity>& model);

private:
    Handle<ProfileThumbnail> thumbnail;
    Handle<UILocalizationText> rankingText;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> pvText;
    Handle<Text> groupNameText;
    Handle<Text> nameText;
    FIELDS(thumbnail, rankingText, rankText, pvText, groupNameText, nameText)
};

/// One period's page of a ranking tab.
class RankingParameter final : public Component {
public:
    GuildRaidRankingPeriod Period() const { return period; }
    Handle<InfiniteGridScroll> GridScroll() const { return gridScroll; }
    Handle<CommonPushButton> Button() const { return button; }

    void Setup(const std::vector<Ref<GuildRaidGuildRankingEntity>>& rows);
    void Setup(const std::vector<Ref<GuildRaidPlayerRankingEntity>>& rows);

    void OnWake() override;
    void OnEnable() override;

private:
    template <class Cell, class Row>
    void Bind(const std::vector<Ref<Row>>& rows);

    GuildRaidRankingPeriod period = GuildRaidRankingPeriod::daily;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonPushButton> button;
    FIELDS(period, gridScroll, button)
};

/// The guilds' or the players' standings, a page per period. `Info` and `Row` are the server's records of the own
/// standing and of a list's row.
template <class Status, class Info, class Row>
class RankingTab : public Component {
public:
    void Setup(const Info& statusModel, int rankingViewIndex, const std::vector<Ref<Row>>& rankingModels);

    GuildRaidRankingPeriod Period() const;
    Handle<InfiniteGridScroll> GridScroll() const;
    /// No period button is chosen.
    bool IsNotSelected() const;
    /// Each tap on the own standing's search button (`GroupStatus::OnSearchTapped`).
    Stream<int> OnSearchTapped() const;
    /// Each choice of a period button, once `Period` names it.
    Stream<> OnPeriodChosen() const { return periodChosen; }

    void OnWake() override;

private:
    Handle<CommonPushButtonGroup> group;
    Handle<EngineObject> alertMessage;
    Handle<Status> status;
    std::vector<Handle<RankingParameter>> parameters;
    int selectIndex = 0;
    FIELDS(group, alertMessage, status, parameters, selectIndex)
    Subject<> periodChosen;
};

class GroupRankingTab final : public RankingTab<GroupStatus, GuildRaidGuildRankingInfo, GuildRaidGuildRankingEntity> {};
class PersonalRankingTab final
    : public RankingTab<PersonalStatus, GuildRaidPlayerRankingInfo, GuildRaidPlayerRankingEntity> {};

} // namespace Orvel::Guild
