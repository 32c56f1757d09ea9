/*
 * Runs the ranking, reward and point-information screens of the two arenas. The arena layers bind
 * their grids once to lists they own, show the list of the selected tab, and refill the player's
 * status whenever they appear. Rankings are fetched from the server, while reward bands come from
 * `PvpUtility` and need no request. The point screen builds its rows by copying a template, so it
 * does this once, before its dialog opens.
 */
#include "common/toast/toast.h"
#include "engine/scene/component_registry.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/pvp_entity.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "town/pvp/arena_dialog_layer.h"
#include "town/pvp/pvp_utility.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

void FillBand(PvpRankingRewardCell& cell, const Row<IPvpRewardGroup>& band)
{
    cell.Setup(*band);
}

/// The ranked arena's ranking, and what each band of it earns.
class TownPvpRankingRewardDialogLayer final : public ArenaDialogLayer {
    void InitializeOnce() override
    {
        ArenaDialogLayer::InitializeOnce();
        // Bound while `players` is still empty; the response later fills this same member.
        Bind<PvpPlayerCell>(gridScrollForRanking, players,
                            [](PvpPlayerCell& cell, const auto& player) { cell.SetupRanking(player, false); });
        Bind<PvpRankingRewardCell>(gridScrollForReward, rewardGroupData, FillBand);
        OnTabSelected([this](int tab) {
            if (tab == 0)
                ShowList(gridScrollForRanking, players);
            else
                ShowList(gridScrollForReward, rewardGroupData);
        });

        rewardGroupData = PvpUtility::RankingRewardGroups();
        // Computed from the list just stored, because the index counts into it; changing one
        // without the other would scroll to the wrong band.
        myRewardScrollIndex =
            PvpUtility::GetRewardScrollIndex(rewardGroupData, *EntityRepository::Get<PvpEntity>()->PvpPlayer);
        myRewardButton->SetColor(myRewardScrollIndex.has_value());
        myRewardButton->OnClickUp().Subscribe(this, [this] { ScrollToMyReward(); });

        // The dialog waits for the ranking, so it opens with `players` already filled. The reward
        // bands and the index are ready before the request is queued.
        QueueRequest(PvpRankingRequest(), this, [this](const auto& response) {
            players = response->ranking_players;
            dialog->Open();
        });
    }

    void OnLayerAppear() override { playerStatus->Setup(); }

    void ScrollToMyReward()
    {
        // The button's colour shows that there is no band, but a press still arrives here and has
        // to be answered.
        if (!myRewardScrollIndex)
            return ShowLocalizedToast(this, "TownPvpRankingRewardDialogLayer-NoRewardRankingMessage");
        gridScrollForReward->ScrollToViewIndex(*myRewardScrollIndex, true);
        gridScrollForReward->GetScrollRect()->StopMovement();
    }

    Handle<InfiniteGridScroll> gridScrollForRanking, gridScrollForReward;
    Handle<CommonPushButton> myRewardButton;
    FIELDS_WITH_BASE(ArenaDialogLayer, gridScrollForRanking, gridScrollForReward, myRewardButton)

    std::vector<Ref<PvpRankingPlayer>> players;
    Rows<IPvpRewardGroup> rewardGroupData;
    std::optional<int> myRewardScrollIndex;
};

/// This week's ranking and last week's, each asked for once.
class TownPvpExRankingLayer final : public ArenaDialogLayer {
    NESTED_ENUM(TabType, ThisWeek, LastWeek);

    // `response` also tells whether the week has been fetched. It stays set for a week without any
    // players, so an empty ranking is not taken for one still to come.
    struct Week {
        Handle<InfiniteGridScroll> grid;
        Handle<EngineObject> empty;
        std::vector<Ref<PvpExRankingPlayer>> players;
        /// Empty until it has come.
        Ref<PvpExRankingResponse> response;
    };

    void InitializeOnce() override
    {
        ArenaDialogLayer::InitializeOnce();
        // Assigning a whole `Week` also resets its players and response, so this comes before the
        // binding and the first load.
        thisWeek = {gridScrollForThisWeek, thisWeekEmpty};
        lastWeek = {gridScrollForLastWeek, lastWeekEmpty};
        // Pointers and not copies: the grids are bound to the vectors inside the two members,
        // which `OnResponse` fills later.
        for (const Week* week : {&thisWeek, &lastWeek}) {
            Bind<PvpPlayerCell>(week->grid, week->players, [](PvpPlayerCell& cell, const auto& player) {
                cell.SetupExRanking(player, EntityRepository::Get<PvpExEntity>()->IsInTerm, false);
            });
        }
        OnTabSelected([this](int tab) { Load(static_cast<TabType>(tab)); });
    }

    void OnLayerAppearOnce() override { dialog->Open(); }

    void OnLayerAppear() override
    {
        playerStatus->SetupForEx();
        // Written over the entity's standing, which is this week's; without it, coming back to a
        // loaded last-week tab would show the wrong figures.
        ShowStanding(WeekOf(static_cast<TabType>(dialog->ViewTabIndex())));
    }

    Week& WeekOf(TabType tab) { return tab == TabType::LastWeek ? lastWeek : thisWeek; }

    void Load(TabType tab)
    {
        // A week already fetched just puts its standing back, because both tabs share one status
        // panel.
        if (WeekOf(tab).response)
            return ShowStanding(WeekOf(tab));
        PvpExRankingRequest request;
        request.is_last_week = tab == TabType::LastWeek;
        // The tab goes along with the request, so the answer is stored in the right week even if
        // another tab is selected meanwhile.
        QueueRequest(request, this, [this, tab](const auto& response) { OnResponse(tab, response); });
    }

    void OnResponse(TabType tab, const Ref<PvpExRankingResponse>& response)
    {
        // The entity holds the current standing, which last week's figures must not overwrite.
        if (tab == TabType::ThisWeek) {
            const auto arena = EntityRepository::Get<PvpExEntity>();
            arena->UpdateRanking(response->my_ranking);
            arena->UpdatePoint(response->my_point);
            arena->UpdateComboCount(response->my_combo_count);
        }
        Week& week = WeekOf(tab);
        week.response = response;
        week.players = response->ranking_players;
        week.empty->SetActive(week.players.empty());
        ShowList(week.grid, week.players);
        ShowStanding(week);
    }

    void ShowStanding(const Week& week)
    {
        if (week.response)
            playerStatus->SetupRankingAndPoint(week.response->my_ranking, week.response->my_point);
    }

    Handle<InfiniteGridScroll> gridScrollForThisWeek, gridScrollForLastWeek;
    Handle<EngineObject> thisWeekEmpty, lastWeekEmpty;
    FIELDS_WITH_BASE(ArenaDialogLayer, gridScrollForThisWeek, gridScrollForLastWeek, thisWeekEmpty, lastWeekEmpty)

    Week thisWeek;
    Week lastWeek;
};

/// What each band earns by the day and by the week.
class TownPvpExRewardDialogLayer final : public ArenaDialogLayer {
    NESTED_ENUM(TabType, Daily, Weekly);

    void InitializeOnce() override
    {
        ArenaDialogLayer::InitializeOnce();
        // Kept as a member, since the tab handler goes on using both lists after this call.
        models = PvpUtility::CurrentExRewardGroups();
        Bind<PvpRankingRewardCell>(gridScrollForDaily, models.daily, FillBand);
        Bind<PvpRankingRewardCell>(gridScrollForWeekly, models.weekly, FillBand);
        OnTabSelected([this](int tab) {
            if (static_cast<TabType>(tab) == TabType::Daily)
                ShowList(gridScrollForDaily, models.daily);
            else
                ShowList(gridScrollForWeekly, models.weekly);
        });
    }

    void OnLayerAppearOnce() override { dialog->Open(); }
    void OnLayerAppear() override { playerStatus->SetupForEx(); }

    Handle<InfiniteGridScroll> gridScrollForDaily, gridScrollForWeekly;
    FIELDS_WITH_BASE(ArenaDialogLayer, gridScrollForDaily, gridScrollForWeekly)

    PvpUtility::ExRewardGroups models;
};

class PvpExPointBonusInformation final : public Component {
public:
    /// With no key, the layout's format holds.
    void Setup(std::string_view localizedText, int bonusValue, std::string_view valueLocalizationKey)
    {
        keyText->SetDirectText(localizedText);
        if (!valueLocalizationKey.empty())
            valueText->SetLocalizationKey(valueLocalizationKey);
        valueText->Set(static_cast<float>(bonusValue));
    }

private:
    Handle<UILocalizationText> keyText, valueText;
    FIELDS(keyText, valueText)
};

/// A column of points, filled once.
class PvpExPointBonusCategory final : public Component {
public:
    void SetupResultTypes()
    {
        using enum PvpExBattleResultType;
        // The order on screen is this list's, whatever the table's. A result type without a row is
        // left out.
        for (const PvpExBattleResultType type : {attack_win, attack_lose, defense_win, defense_lose}) {
            const auto row =
                Table<PvpExBattleResultPointData>().FirstWhere(&PvpExBattleResultPointData::BattleResultType, type);
            if (!row)
                continue;
            AddRow().Setup(LocalizationText::Get(fmt::format("PvpExBattleResultType.{}", type)), row->Point,
                           row->Point > 0 ? "TownPvpExPointInformationLayer-PointUpValue"
                                          : "TownPvpExPointInformationLayer-PointDownValue");
        }
    }

    void SetupComboBonus()
    {
        for (const WinCountParameter& run : PvpUtility::ToWinCountsParameters(Table<PvpExComboBonusData>().All())) {
            // A `ToWinCount` of 0 marks the open run, so an empty string stands in for it;
            // otherwise a run from 5 would seem to end at 0.
            const std::string last = run.ToWinCount == 0 ? "" : std::to_string(run.ToWinCount);
            AddRow().Setup(
                LocalizationText::Format("TownPvpExPointInformationLayer-WinCountRange", run.FromWinCount, last),
                run.BonusPoint, {});
        }
    }

private:
    PvpExPointBonusInformation& AddRow()
    {
        // The copy goes under the template's own parent and is switched on, so the template itself
        // can stay hidden. Each call adds one more row and nothing removes them: filling a
        // category twice would double it.
        const auto row = Instantiate(rowTemplate, rowTemplate->GetTransform()->Parent());
        row->SetActive(true);
        return *row;
    }

    Handle<PvpExPointBonusInformation> rowTemplate;
    FIELDS(rowTemplate)
};

/// How points are won and lost.
class TownPvpExPointInformationLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        resultTypeCategory->SetupResultTypes();
        comboBonusCategory->SetupComboBonus();
        // Subscribed before opening, so that a close cannot be missed. The view does not go with
        // the dialog and has to be popped here.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<PvpExPointBonusCategory> resultTypeCategory, comboBonusCategory;
    FIELDS(dialog, resultTypeCategory, comboBonusCategory)
};

// The types above have internal linkage and cannot be named from other sources; registering makes
// them known to the component registry.
REGISTER_COMPONENT(TownPvpRankingRewardDialogLayer);
REGISTER_COMPONENT(TownPvpExRankingLayer);
REGISTER_COMPONENT(TownPvpExRewardDialogLayer);
REGISTER_COMPONENT(PvpExPointBonusInformation);
REGISTER_COMPONENT(PvpExPointBonusCategory);
REGISTER_COMPONENT(TownPvpExPointInformationLayer);

} // namespace
} // namespace Orvel
