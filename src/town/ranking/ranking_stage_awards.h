#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/item_type.h"
#include "network/apis/rankings/stage_awards.h"
#include "town/ranking/ranking_properties.h"
#include "ui/scroll/scroll_settings.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

// The stage awards: for each award stage of the produce, the first player of the world group who reached it, and the
// award that the player may receive once somebody has.

namespace Orvel {
class CommonItemTypeThumbnail;
class CommonPushButton;
class IAchievementStage;
class InfiniteGridScroll;
class ProfileEmblem;
class ProfileThumbnail;
class Text;
class TweenAnimation;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Ranking {

/// A display of the ranking screen and its tab.
struct RankingPage {
    Ranking::DisplayType DisplayType{};
    Ranking::TabType TabType{};
};

/// Which award tabs have an award to receive. Town broker.
struct StageAwardsBadgeMessage {
    StageAwardsBadgeMessage(bool hasBossReward, bool hasLessonReward)
        : HasBossReward(hasBossReward), HasLessonReward(hasLessonReward)
    {
    }
    bool HasBossReward = false;
    bool HasLessonReward = false;
};

/// These travel on the town broker between the list and the detail panel.
struct UpdateStageAwardsDetailMessage {
    int Order = 0;
    Ranking::TabType TabType{};
};
struct OnResponseStageAwardsDetailMessage {
    std::vector<Ref<StageAwardsPlayerRanking>> AllTopPlayers;
    std::vector<Ref<StageAwardsPlayerRanking>> WorldGroupTopPlayers;
    int Order = 0;
    Ranking::TabType TabType{};
    bool IsClickDetailButton = false;
};

/// One award row: a stage order, its award, its first player and whether the player has received it.
struct RankingListStageAwardsCellModel {
    RankingListStageAwardsCellModel(const IAchievementStage& award, int order);

    int Order = 0;
    Orvel::ItemType ItemType{};
    int ItemId = 0;
    int ItemQuantity = 0;
    Ref<StageAwardsPlayerRanking> TopPlayer;
    bool IsReceived = false;

    bool CanReceive() const { return !IsReceived && TopPlayer; }
    /// A record read without a first player has one of defaults, with no player id: that is none.
    void Setup(const StageAwardsStageAwards& award)
    {
        TopPlayer = award.top_player && !award.top_player->player_id.empty() ? award.top_player : nullptr;
        IsReceived = award.is_received;
    }
    void UpdateReceivedReward() { IsReceived = true; }
    void UpdateTopPlayer(Ref<StageAwardsPlayerRanking> player)
    {
        TopPlayer = std::move(player);
        IsReceived = false;
    }
};

/// The award of a stage order among the rows of an award table, or none: of the rows whose interval divides the order
/// and whose range holds it, the last of those with the highest interval, unless the stage lies below the world
/// group's lower limit.
std::optional<RankingListStageAwardsCellModel> CreateCellModel(const std::vector<const IAchievementStage*>& awards,
                                                               int order, int worldId);
/// Receivable first, then the other unreceived, then the received, each by order; all received, the highest first.
void SortedCellModel(std::vector<RankingListStageAwardsCellModel>& models);

/// An award row.
class RankingListStageAwardsCell final : public InfiniteGridCell {
public:
    static constexpr int DefaultRanking = 1;

    /// What it reports to its list: its detail, its reward to receive, and its confirmation of the ranking.
    static constexpr std::string_view DetailAction = "detail";
    static constexpr std::string_view ReceiveAction = "receive";
    static constexpr std::string_view ConfirmAction = "confirm";

    void Setup(const RankingListStageAwardsCellModel& model, TabType tabType);
    void OnWake() override;

private:
    void SetOrderInfo(int order, TabType tabType, int playerStageProgress);
    void SetActiveUi(bool isEnable);
    void UpdateConfirmButton(const RankingListStageAwardsCellModel& model);
    void SetPlayerInfo(const Ref<StageAwardsPlayerRanking>& targetPlayer);
    void OnClickDetailButton();
    void OnClickReceiveButton();
    void OnClickConfirmButton();

    std::string bossTitleLocalizationKey = "TownRankingLayer-37";
    std::string lessonTitleLocalizationKey = "TownRankingLayer-11";
    std::string bossMissionTextLocalizationKey = "TownRankingLayer-44";
    std::string lessonMissionTextLocalizationKey = "TownRankingLayer-45";
    std::string bossProgressLocalizationKey = "TownRankingLayer-52";
    std::string lessonProgressLocalizationKey = "TownRankingLayer-53";
    std::string confirmButtonConfirmLocalizationKey = "TownRankingLayer-40";
    std::string confirmButtonReceivedLocalizationKey = "TownRankingLayer-43";
    std::string emptyPlayerNameLocalizationKey = "TownRankingLayer-42";
    std::string emptyLocalizationKey = "TownRankingLayer-56";
    Handle<UILocalizationText> title;
    Handle<UILocalizationText> missionText;
    Handle<UILocalizationText> stageProgress;
    Handle<UILocalizationText> confirmButtonText;
    Handle<Text> stageProgressValue;
    Handle<Text> guildName;
    Handle<Text> playerName;
    Handle<Text> playerRank;
    Handle<Text> rankingText;
    Handle<ProfileEmblem> profileEmblem;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<EngineObject> emptyProfileThumbnail;
    Handle<CommonPushButton> confirmButton;
    Handle<CommonPushButton> receiveButton;
    Handle<CommonPushButton> detailButton;
    Handle<EngineObject> receiveButtonBadge;
    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    FIELDS(bossTitleLocalizationKey, lessonTitleLocalizationKey, bossMissionTextLocalizationKey,
           lessonMissionTextLocalizationKey, bossProgressLocalizationKey, lessonProgressLocalizationKey,
           confirmButtonConfirmLocalizationKey, confirmButtonReceivedLocalizationKey, emptyPlayerNameLocalizationKey,
           emptyLocalizationKey, title, missionText, stageProgress, confirmButtonText, stageProgressValue, guildName,
           playerName, playerRank, rankingText, profileEmblem, profileThumbnail, emptyProfileThumbnail, confirmButton,
           receiveButton, detailButton, receiveButtonBadge, itemTypeThumbnail)

    int order = 0;
    TabType tabType = TabType::None;
};

/// The award rows of both tabs, the badges of the awards, and the requests behind them.
class RankingListStageAwards final : public Component {
public:
    NESTED_ENUM(RankingType, None = 0, Boss = 1, Lesson = 2);
    static constexpr int NotKeepScrollIndex = -1;

    void Setup(TabType tabType, bool isResetScrollPosition);
    void OnWake() override;
    /// The page that the screen is to show: the produce's ranking of a stage confirmed in a row, or the tab of awards
    /// whose place is kept.
    Stream<RankingPage> OnPageAsked() const { return pageAsked; }

private:
    bool ShowKeepStageAwardsIfNeeded();
    bool ResetDetailOrderIfNeeded(TabType tab);
    void UpdateScroll();
    void RequestStageAwards();
    void SetKeepIndex(int index);
    void OnStageAwardsRankingResponse(TabType tab, const StageAwardsRankingResponse& response);
    static void SetupCellModel(std::vector<RankingListStageAwardsCellModel>& targetCellModels,
                               const StageAwardsRankingResponse& response);
    void UpdateBadge(bool isEnableBossReward, bool isEnabledLessonReward);
    void OnStageAwardsDetailMessage(TabType tab, int order, bool isClickDetailButton);
    void OnResponseStageAwardsDetail(const Ref<StageAwardsDetailsResponse>& response, int order, TabType tab,
                                     bool isClickDetailButton);
    void OnStageAwardsReceive(TabType tab, int order);
    void OnReceiveRewardResponse(const StageAwardsReceiveRewardResponse& response, int order, TabType tab);

    static bool IsBoss(TabType tab) { return tab == TabType::Boss; }
    static RankingType ToRankingType(TabType tab) { return IsBoss(tab) ? RankingType::Boss : RankingType::Lesson; }
    std::vector<RankingListStageAwardsCellModel>& Models(TabType tab)
    {
        return IsBoss(tab) ? bossStageCellModels : lessonStageCellModels;
    }
    int& DetailOrder(TabType tab) { return IsBoss(tab) ? currentBossStageDetailOrder : currentLessonStageDetailOrder; }
    std::map<int, Ref<StageAwardsDetailsResponse>>& Details(TabType tab)
    {
        return IsBoss(tab) ? bossStageDetails : lessonStageDetails;
    }
    std::set<int>& Receiving(TabType tab) { return IsBoss(tab) ? bossStageReceiving : lessonStageReceiving; }
    RankingListStageAwardsCellModel* FindRow(TabType tab, int order);

    std::string receivedDialogTitleLocalizationKey = "TownRankingLayer-57";
    std::string receivedDialogBodyLocalizationKey = "TownRankingLayer-58";
    std::string convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    std::string convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
    std::string lockLessonLocalizationKey = "TownRankingLayer-49";
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> lockIcon;
    Handle<CommonPushButton> lockIconButton;
    Handle<CommonPushButton> lessonTabButton;
    Handle<EngineObject> emptyObject;
    FIELDS(receivedDialogTitleLocalizationKey, receivedDialogBodyLocalizationKey, convertDialogTitleLocalizationKey,
           convertDialogBodyLocalizationKey, lockLessonLocalizationKey, scroll, lockIcon, lockIconButton,
           lessonTabButton, emptyObject)

    TabType tabType = TabType::None;
    /// Of the rows that the list shows.
    TabType shownTab = TabType::Boss;
    std::vector<RankingListStageAwardsCellModel> bossStageCellModels;
    std::vector<RankingListStageAwardsCellModel> lessonStageCellModels;
    bool initializedBoss = false;
    bool initializedLesson = false;
    int keepScrollBossStageIndex = NotKeepScrollIndex;
    int keepScrollLessonStageIndex = NotKeepScrollIndex;
    int currentBossStageDetailOrder = 0;
    int currentLessonStageDetailOrder = 0;
    std::map<int, Ref<StageAwardsDetailsResponse>> bossStageDetails;
    std::map<int, Ref<StageAwardsDetailsResponse>> lessonStageDetails;
    /// The orders whose award has been asked for and not yet answered or given up, per tab. A row stays shown as
    /// receivable until the dialogs of its award close, and a click on it meanwhile asks for nothing.
    std::set<int> bossStageReceiving;
    std::set<int> lessonStageReceiving;
    Subject<RankingPage> pageAsked;
};

/// A first player of a stage, in the detail panel.
struct RankingStageAwardsDetailCellModel {
    Ref<StageAwardsPlayerRanking> PlayerRanking;
    Ranking::TabType TabType{};
};

class RankingStageAwardsDetailCell final : public InfiniteGridCell {
public:
    void Setup(const RankingStageAwardsDetailCellModel& model);

private:
    Handle<EngineObject> backGroundFirst;
    Handle<EngineObject> backGroundSecond;
    Handle<EngineObject> backGroundThird;
    Handle<EngineObject> backGroundDefault;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<Text> playerName;
    Handle<Text> playerRank;
    Handle<Text> worldName;
    Handle<UILocalizationText> achieveAt;
    FIELDS(backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault, profileThumbnail, playerName,
           playerRank, worldName, achieveAt)
};

/// The first players of one stage across all worlds and within the world group. A detail asked for by a row's button
/// comes in after the panel's change effect.
class RankingStageAwardsDetail final : public Component {
public:
    static constexpr int DefaultRankingLength = 1;

    void OnWake() override;

private:
    void Setup(const OnResponseStageAwardsDetailMessage& message);
    void UpdateDetail();
    void SetAllWorldTitleText(const std::string& targetStage, int stageOrder, int rankingLength);
    void SetMyWorldTitleText(const std::string& targetStage, int stageOrder, int rankingLength);

    std::string bossTitleLocalizationKey = "TownRankingLayer-37";
    std::string lessonTitleLocalizationKey = "TownRankingLayer-11";
    Handle<InfiniteGridScroll> allWorldTopScroll;
    Handle<InfiniteGridScroll> myWorldTopScroll;
    Handle<UILocalizationText> allWorldTopTitle;
    Handle<UILocalizationText> myWorldTopTitle;
    Handle<EngineObject> allWorldTopEmptyObject;
    Handle<EngineObject> myWorldTopEmptyObject;
    std::string outAnimationId = "Out";
    std::vector<Handle<TweenAnimation>> outAnimations;
    FIELDS(bossTitleLocalizationKey, lessonTitleLocalizationKey, allWorldTopScroll, myWorldTopScroll, allWorldTopTitle,
           myWorldTopTitle, allWorldTopEmptyObject, myWorldTopEmptyObject, outAnimationId, outAnimations)

    std::vector<RankingStageAwardsDetailCellModel> allWorldTopDetailCellModels;
    std::vector<RankingStageAwardsDetailCellModel> myWorldTopDetailCellModels;
    TabType tabType = TabType::None;
    int order = 0;
};

} // namespace Orvel::Ranking
