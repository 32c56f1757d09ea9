#pragma once

#include "engine/scene/component.h"
#include "town/ranking/ranking_properties.h"

#include <string>
#include <vector>

// The column beside a ranking that tells where the player stands in it.

namespace Orvel {
class Text;
class UnitTypeIcon;
struct WorldGroupRankingPersonalPlayerRanking;
struct WorldGroupRankingPersonalProduceRanking;
struct WorldGroupRankingPersonalGuildRanking;
} // namespace Orvel

namespace Orvel::Ranking {

/// The texts of one summary row.
class RankingMyDataCellModel {
public:
    /// Ranking borders, shown to a player who is not ranked in.
    static constexpr int PersonalRankingBorder = 100;
    static constexpr int GroupRankingBorder = 60;
    static constexpr int ProduceRankingBorder = 100;

    /// The player's own row of a players' ranking, under the character filter.
    RankingMyDataCellModel(const WorldGroupRankingPersonalPlayerRanking& myData, int characterId);

    /// A row of the guild ranking: `index` is the record's place in the response.
    RankingMyDataCellModel(const WorldGroupRankingPersonalGuildRanking& myGuildData, int index, TabType tabType,
                           int characterId);
    static std::string GetBodyTextGroup(int characterId, int index);
    static int64_t GetGuildPoint(const WorldGroupRankingPersonalGuildRanking& myGuildData, int index, TabType tabType);

    /// The produce row: `index` is 1, after the deck power row.
    RankingMyDataCellModel(const WorldGroupRankingPersonalProduceRanking& rankingData, int index, TabType tabType);

    static std::string GetTitlePersonal(int unitType);
    /// The first row is the deck power's; a later one names what the tab ranks.
    static std::string GetTitleGroup(int index, TabType tabType);
    static std::string GetBodyTextProduce(int clearedMaxStageId, TabType tabType);
    static int GetStageOrder(int clearedMaxStageId, TabType tabType);
    static std::string GetBodyTextPersonal(const WorldGroupRankingPersonalPlayerRanking& myData, int characterId);
    static std::string GetRankingText(int rank, int border, bool isJoin, bool isRankIn);

    std::string TitleText;
    std::string BodyText;
    std::string RankText;
    std::string PointText;
    int UnitType = 0;
};

class RankingMyDataCell final : public Component {
public:
    void Initialize(const RankingMyDataCellModel& model);
    void SetIcon(int unitType);
    void OnWake() override;

private:
    Handle<Text> titleText;
    Handle<Text> bodyText;
    Handle<Text> rankText;
    Handle<Text> pointText;
    /// The unit type's mark, or in its place the mark of every type.
    Handle<UnitTypeIcon> headerIcon;
    Handle<EngineObject> iconAll;
    FIELDS(titleText, bodyText, rankText, pointText, headerIcon, iconAll)
};

/// The rows placed in the layout, in order; models beyond them are not shown.
class RankingMyDataCellList final : public Component {
public:
    void Setup(const std::vector<RankingMyDataCellModel>& models);

private:
    std::vector<Handle<RankingMyDataCell>> myDataCells;
    FIELDS(myDataCells)
};

/// A list's own rows for the summary column. Town broker.
struct UpdateMyDataCellMessage {
    std::vector<RankingMyDataCellModel> Models;
};

} // namespace Orvel::Ranking
