#pragma once

#include "engine/reactive/stream.h"
#include "network/apis/rankings/world_group_ranking.h"
#include "town/ranking/ranking_properties.h"
#include "ui/scroll/scroll_settings.h"

#include <vector>

// The lists of the rankings: players by deck power or player rank, guilds, and players by the produce stage reached.

namespace Orvel {
class AvatarThumbnail;
class CommonPushButton;
class CommonPushButtonGroup;
class GuildThumbnail;
class InfiniteGridScroll;
class ProfileEmblem;
class ProfileThumbnail;
class Text;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Ranking {

/// A row and the unit type that its member's picture is drawn with.
struct RankingListPersonalCellModel {
    Ref<WorldGroupRankingPlayerRanking> RankingData;
    int UnitType = 0;
};

class RankingListPersonalCell final : public InfiniteGridCell {
public:
    static constexpr int EmptyWorldId = 0;
    /// What it reports to its list when its thumbnail is the player's own.
    static constexpr std::string_view MyProfileAction = "myProfile";

    void Setup(const RankingListPersonalCellModel& model);
    void OnClickAvatarThumbnail();
    void OnWake() override;

private:
    /// Places 1 to 3 have their own backgrounds.
    void SetRankingBackGround(int rank);

    Handle<EngineObject> backGroundFirst;
    Handle<EngineObject> backGroundSecond;
    Handle<EngineObject> backGroundThird;
    Handle<EngineObject> backGroundDefault;
    Handle<ProfileEmblem> profileEmblem;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<CommonPushButton> avatarThumbnailButton;
    Handle<EngineObject> guildRoot;
    Handle<Text> guildName;
    Handle<Text> playerName;
    Handle<UILocalizationText> playerRank;
    Handle<UILocalizationText> rank;
    Handle<UILocalizationText> totalPower;
    FIELDS(backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault, profileEmblem, profileThumbnail,
           avatarThumbnail, avatarThumbnailButton, guildRoot, guildName, playerName, playerRank, rank, totalPower)

    RankingListPersonalCellModel model;
};

class RankingListPersonal final : public Component {
public:
    NESTED_ENUM(RankingType, None = 0, TotalBattlePoint = 1, PlayerRank = 2);

    void InitializeOnce(DisplayUnitType unitType);
    void Setup(TabType tab, int character);
    void UpdateUnitTypeButton();
    void UpdateRankingList(TabType tab);
    void OnSelectDisplayUnitType(DisplayUnitType value);
    void OnWake() override;
    /// The member that the player chose in the member select, or `Constants::CharacterNotSelected` for all.
    Stream<int> OnMemberChosen() const { return memberChosen; }
    /// The player tapped her own thumbnail.
    Stream<Signal> OnMyProfileTapped() const { return myProfileTapped; }

    static RankingType GetRankingType(TabType tab);
    static int GetUnitType(DisplayUnitType displayUnitType, int avatarId);

private:
    void SetFilterLabel(int character);
    void OnResponse(TabType tab, const WorldgroupRankingPlayerRankingResponse& response);
    Handle<CommonPushButton> UnitTypeButton(DisplayUnitType value) const;

    Handle<CommonPushButton> filterButton;
    Handle<Text> filterLabel;
    Handle<EngineObject> noneObject;
    Handle<EngineObject> totalPowerRoot;
    Handle<InfiniteGridScroll> totalPowerScroll;
    Handle<InfiniteGridScroll> rankScroll;
    Handle<CommonPushButton> unitTypeAllButton;
    Handle<CommonPushButton> unitTypeStrengthButton;
    Handle<CommonPushButton> unitTypeAgilityButton;
    Handle<CommonPushButton> unitTypeIntelligenceButton;
    Handle<CommonPushButtonGroup> unitTypeButtonGroup;
    FIELDS(filterButton, filterLabel, noneObject, totalPowerRoot, totalPowerScroll, rankScroll, unitTypeAllButton,
           unitTypeStrengthButton, unitTypeAgilityButton, unitTypeIntelligenceButton, unitTypeButtonGroup)

    TabType tabType = TabType::None;
    int characterId = Constants::CharacterNotSelected;
    DisplayUnitType displayUnitType = DisplayUnitType::All;
    std::vector<RankingListPersonalCellModel> cellModels;
    Subject<int> memberChosen;
    Subject<Signal> myProfileTapped;
};

} // namespace Orvel::Ranking

namespace Orvel::Ranking {

/// A row of the produce ranking: the stage or lesson stage that a player reached.
class RankingListProduceCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<WorldGroupRankingProduceRanking>& model, TabType tabType);

private:
    void SetupProgress(const WorldGroupRankingProduceRanking& model, TabType tabType);

    Handle<EngineObject> backGroundFirst;
    Handle<EngineObject> backGroundSecond;
    Handle<EngineObject> backGroundThird;
    Handle<EngineObject> backGroundDefault;
    Handle<ProfileThumbnail> profileThumbnail;
    Handle<ProfileEmblem> profileEmblem;
    Handle<Text> playerName;
    Handle<Text> playerRank;
    Handle<Text> guildName;
    Handle<Text> rankingValue;
    Handle<Text> stageProgressValue;
    Handle<Text> lessonProgressValue;
    Handle<EngineObject> guildNameRoot;
    Handle<EngineObject> stageProgressRoot;
    Handle<EngineObject> lessonProgressRoot;
    FIELDS(backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault, profileThumbnail, profileEmblem,
           playerName, playerRank, guildName, rankingValue, stageProgressValue, lessonProgressValue, guildNameRoot,
           stageProgressRoot, lessonProgressRoot)
};

/// The players by the produce stage, or the lesson stage, that they reached.
class RankingListProduce final : public Component {
public:
    NESTED_ENUM(RankingType, None = 0, Stage = 1, Lesson = 2);
    /// Where the produce record stands among the summary rows.
    static constexpr int PersonalProduceRankingDataIndex = 1;

    void Setup(TabType tab, int character);
    void OnWake() override;

    static RankingType GetRankingType(TabType tab);

private:
    Handle<InfiniteGridScroll> GetGridScroll(TabType tab) const;
    void OnResponse(TabType tab, const WorldgroupRankingProduceRankingResponse& response);

    Handle<EngineObject> noneObject;
    Handle<InfiniteGridScroll> stageScroll;
    Handle<InfiniteGridScroll> lessonScroll;
    FIELDS(noneObject, stageScroll, lessonScroll)

    TabType tabType = TabType::None;
    int characterId = Constants::CharacterNotSelected;
};

} // namespace Orvel::Ranking

namespace Orvel::Ranking {

/// The player's guild, with every guild ranking's answer. Town broker.
struct UpdateMyGuildMessage {
    Ref<WorldGroupRankingGuild> GuildData;
};

/// A row of the guild ranking. Its thumbnail opens the guild's information, but not for the player's own guild.
class RankingListGuildCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<WorldGroupRankingGuildRanking>& model, TabType tabType);

private:
    void SetTopText(const WorldGroupRankingGuildRanking& model, TabType tabType);

    Handle<EngineObject> backGroundFirst;
    Handle<EngineObject> backGroundSecond;
    Handle<EngineObject> backGroundThird;
    Handle<EngineObject> backGroundDefault;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> guildName;
    Handle<UILocalizationText> guildComment;
    Handle<UILocalizationText> rank;
    Handle<UILocalizationText> totalPower;
    Handle<UILocalizationText> guildLevel;
    Handle<UILocalizationText> guildPoint;
    Handle<UILocalizationText> memberMax;
    Handle<UILocalizationText> memberCurrent;
    Handle<EngineObject> totalPowerRoot;
    Handle<EngineObject> guildLevelRoot;
    Handle<EngineObject> guildPointRoot;
    FIELDS(backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault, guildThumbnail, guildName,
           guildComment, rank, totalPower, guildLevel, guildPoint, memberMax, memberCurrent, totalPowerRoot,
           guildLevelRoot, guildPointRoot)
};

/// The guilds by total deck power, guild level or guild points.
class RankingListGuild final : public Component {
public:
    NESTED_ENUM(RankingType, None = 0, TotalBattlePoint = 1, GuildLevel = 2, GuildPoint = 3);

    void Setup(TabType tab, int character);
    void OnWake() override;
    /// As `RankingListPersonal::OnMemberChosen`.
    Stream<int> OnMemberChosen() const { return memberChosen; }

    static RankingType GetRankingType(TabType tab);

private:
    Handle<InfiniteGridScroll> GetGridScroll(TabType tab) const;
    void SetFilterLabel(int character);
    void OnResponse(TabType tab, const WorldgroupRankingGuildRankingResponse& response);

    Handle<CommonPushButton> filterButton;
    Handle<Text> filterLabel;
    Handle<EngineObject> noneObject;
    Handle<EngineObject> totalPowerRoot;
    Handle<InfiniteGridScroll> totalPowerScroll;
    Handle<InfiniteGridScroll> levelScroll;
    Handle<InfiniteGridScroll> pointScroll;
    FIELDS(filterButton, filterLabel, noneObject, totalPowerRoot, totalPowerScroll, levelScroll, pointScroll)

    TabType tabType = TabType::None;
    int characterId = Constants::CharacterNotSelected;
    Subject<int> memberChosen;
};

} // namespace Orvel::Ranking
