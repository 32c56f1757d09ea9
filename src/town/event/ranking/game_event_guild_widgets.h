#pragma once

#include "engine/scene/component.h"
#include "view/properties.h"

namespace Orvel {

class CommonPushButton;
class UILocalizationText;
struct GameEventGuildEventRankingEntity;
struct GameEventGuildEventRankingIndexResponse;
enum class RankingStatus : int32_t;

/// A row of the guild event's ranking of groups.
struct GameEventGuildRankingCellModel {
    Ref<GameEventGuildEventRankingEntity> Ranking;
    bool IsMyGroup = false;
    /// The last guild of a group that another follows.
    bool IsBorderLine = false;
};

/// The arguments of "TownGameEventGuildEventRanking".
struct GuildEventRankingProperties : Properties {
    Ref<GameEventGuildEventRankingIndexResponse> Response;
    std::vector<GameEventGuildRankingCellModel> RankingModels;
};

/// Rows for the ranking: one per guild, group by group, the own group's marked.
std::vector<GameEventGuildRankingCellModel>
ToGuildRankingCellModels(const GameEventGuildEventRankingIndexResponse& answer, int ownGuildId);

/// The player's group's place in a guild event, and the way to the ranking of groups.
class GameEventGuildRanking : public Component {
public:
    void Setup(int eventId, int rank, RankingStatus status);
    void Hide() { SetActive(false); }

    void OnWake() override;

private:
    void OpenRanking();

    Handle<CommonPushButton> detailButton;
    Handle<UILocalizationText> rankText;
    std::string valueLocalization = "TownGameEventQuestListLayer-21";
    std::string aggregatingLocalization = "GameEventGuildEventRanking-Aggregating";
    std::string rankNoneLocalization = "TownGameEventQuestListLayer-RankNone";
    FIELDS(detailButton, rankText, valueLocalization, aggregatingLocalization, rankNoneLocalization)

    int eventId = 0;
};

/// The player's group's points in a guild event, and the way to its rewards.
class GameEventGuildTotalPoint : public Component {
public:
    void Setup(int guildEventId, int rank, int totalGuildPoint, RankingStatus status);
    void Hide() { SetActive(false); }

    void OnWake() override;

private:
    Handle<UILocalizationText> totalPointText;
    OptionalHandle<CommonPushButton> detailButton;
    std::string valueLocalization = "format_separator";
    std::string aggregatingLocalization = "GameEventGuildEventRanking-Aggregating";
    FIELDS(totalPointText, detailButton, valueLocalization, aggregatingLocalization)

    int guildEventId = 0;
    int rank = 0;
    int totalGuildPoint = 0;
    RankingStatus status{};
};

/// The guild event's rank text: still being counted, none, or the rank.
void ShowGuildEventRank(UILocalizationText& text, int rank, RankingStatus status, std::string_view valueKey,
                        std::string_view aggregatingKey, std::string_view rankNoneKey);

} // namespace Orvel
