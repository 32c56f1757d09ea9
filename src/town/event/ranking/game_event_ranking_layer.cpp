/*
 * Runs the ranking view, where a main tab, an inner tab and a term tab together decide what is
 * visible. Selecting a main tab goes through ChangeTab, which either reuses the rows already held
 * or sends a request. Each answer ends in OnRanking, which stores rows, own ranking and status,
 * rebuilds the reward bands and then calls ShowInnerTab to switch the roots and lists. The inner
 * and term tabs work on stored data without a new request. Until the first OnRanking, ShowInnerTab
 * does nothing.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/api_request_task.h"
#include "network/apis/events/ranking_event.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/event/ranking/game_event_ranking_properties.h"
#include "town/event/ranking/game_event_ranking_widgets.h"
#include "town/event/shared/game_event_utility.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using GameEventRanking::InnerTabType;
using GameEventRanking::Period;
using GameEventRanking::TabType;

// A missing character gives an empty name, so callers can display the result without a test.
std::string CharacterName(int characterId)
{
    const auto character = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId);
    return character ? character->Name : std::string();
}

// A button that is not in the group yields the number of buttons, one past the last valid index,
// and not -1.
int IndexOf(const CommonPushButtonGroup& group, const Handle<CommonPushButton>& button)
{
    const auto& buttons = group.Buttons();
    return static_cast<int>(std::ranges::find(buttons, button) - buttons.begin());
}

/// A ranking event's two rankings, overall and among those who chose one member, each with its list and its reward
/// bands of the two terms.
class TownGameEventRankingLayer final : public ViewLayerOf<GameEventRankingProperties> {
    /// One ranking tab.
    struct Tab {
        // Source of the tab's other models: cellModels is built from its rows, and rewardModels
        // takes its RankingForRewards. An empty RankingList makes ChangeTab send a request.
        RaidRankingListModel listModel;
        std::vector<RaidRankingListCellModel> cellModels;
        RankingRewardCellModels rewardModels;
        bool isDisplayOutOfTermText = false;
        // Comes from the view's arguments at first and is replaced by each answer. Its
        // RankingStatus decides whether the ranking list is visible.
        Ref<GameEventRankingEventMyRanking> myRanking;
    };

    // Arguments and names are read first, then the handlers are subscribed, and the tabs are
    // selected last, because the handlers use the period, the ids and the own rankings set here.
    void InitializeOnce() override
    {
        closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
        recommendFilterButton->OnClickUp().Subscribe(this, [this] { OpenMemberFilter(); });
        totalRankingScroll->Initialize();
        recommendRankingScroll->Initialize();

        const auto bag = GetProperties();
        // Both ids start on the same member. Only displayRankingRecommendId moves when another
        // member is picked in the filter.
        selectRecommendId = displayRankingRecommendId = bag->SelectRecommendId();
        UpdateNames();
        period = bag->Period();
        TabOf(TabType::Total).myRanking = bag->OverallMyRanking;
        TabOf(TabType::Recommend).myRanking = bag->BestCharacterMyRanking;

        myNameText->SetText(EntityRepository::Get<PlayerEntity>()->Player->name);
        myProfileThumbnail->SetupMyIcon(GameMode::stage);
        myProfileThumbnail->SetupMyIconFrame();
        DrawMyRanks();

        // ChangeTab is called from nowhere else, so this subscription has to be in place before
        // the main tab is selected below.
        tabButtonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
            ChangeTab(static_cast<TabType>(IndexOf(*tabButtonGroup, button)));
        });
        innerTabButtonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
            innerTabIndex = IndexOf(*innerTabButtonGroup, button);
            ShowInnerTab(tabType);
        });
        recommendRewardTermButtonGroup->OnUpdateSelectButton().Subscribe(
            this, [this](const Handle<CommonPushButton>& button) {
                // The index must be stored before the rebuild, since RebuildRewards reads the term
                // through TermTabToTermType. Only the current main tab is rebuilt here; ChangeTab
                // does the same for the other one when it is opened.
                termTabIndex = IndexOf(*recommendRewardTermButtonGroup, button);
                RebuildRewards(tabType);
                ShowInnerTab(tabType);
            });
        // The main tab is selected last, so that termTabIndex and innerTabIndex can already hold
        // the opening choice when ChangeTab starts to load and display.
        recommendRewardTermButtonGroup->SelectedIndex(static_cast<int>(bag->TermTabType()));
        innerTabButtonGroup->SelectedIndex(static_cast<int>(bag->InnerTabType()));
        tabButtonGroup->SelectedIndex(static_cast<int>(bag->TabType()));
    }

    void BindGrid(const Handle<InfiniteGridScroll>& grid, TabType tab)
    {
        // The width comes from the cell prototype and is the same for all rows, while each row
        // model gives its own height.
        const float width = grid->Settings().CellPrototype()->GetRectTransform()->Size().x;
        std::vector<Vector2> sizes;
        for (const RaidRankingListCellModel& row : TabOf(tab).cellModels)
            sizes.push_back({width, row.CellHeight()});
        // The callback looks the rows up again through the tab instead of holding a copy, so a
        // refresh draws what cellModels contains at that moment. The sizes above are fixed at
        // binding, which is why ShowInnerTab binds again each time it displays the list.
        grid->BindCells(sizes, [this, tab, width](InfiniteGridCell& cell) {
            const auto& rows = TabOf(tab).cellModels;
            // An empty grid still refreshes the cells that it has made.
            if (!IsInRange(rows, cell.Index()))
                return;
            const RaidRankingListCellModel& model = At(rows, cell.Index());
            auto& row = dynamic_cast<GameEventRankingCell&>(cell);
            row.SetSize(width, model.CellHeight());
            row.Setup(model);
        });
    }

    Tab& TabOf(TabType tab) { return tab == TabType::Total ? total : recommend; }

    // Index 0 is the qualifying term and any other index the final.
    RankingTermType TermTabToTermType() const
    {
        return termTabIndex != 0 ? RankingTermType::final : RankingTermType::qualifying;
    }

    // Tells whether the selected term is the one that the period belongs to. In
    // Period::FinalPrevious the qualifying tab (index 0) matches and the final tab does not; in
    // Period::End it is the other way round. QualifyingPrevious falls to the default and matches
    // neither tab.
    bool IsMatchTermTabWithPeriod() const
    {
        const bool isFinalTab = termTabIndex != 0;
        switch (period) {
        case Period::Final:
        case Period::End: return isFinalTab;
        case Period::Qualifying:
        case Period::FinalPrevious: return !isFinalTab;
        default: return false;
        }
    }

    static bool IsAggregated(const Ref<GameEventRankingEventMyRanking>& ranking)
    {
        return ranking && ranking->RankingStatus == RankingStatus::aggregated;
    }

    void DrawMyRanks()
    {
        DrawMyRank(*totalMyRankCell, total.myRanking);
        DrawMyRank(*recommendCharacterMyRankCell, recommend.myRanking);
    }

    // The rank appears only for a player who is ranked in, after the event's start and with an
    // aggregated status. In the other cases the score is still passed on, as 0 when there is no
    // ranking.
    void DrawMyRank(GameEventRankingMyRankCell& cell, const Ref<GameEventRankingEventMyRanking>& ranking) const
    {
        const int64_t score = ranking ? ranking->score : 0;
        if (ranking && ranking->is_ranked_in && period != Period::QualifyingPrevious && IsAggregated(ranking))
            cell.Setup(ranking->rank, score);
        else
            cell.SetupForNoneData(score);
    }

    // Both ranking roots are hidden at once, so the previous tab's list is not left standing while
    // a request is under way. ShowInnerTab turns the right one on again.
    void ChangeTab(TabType tab)
    {
        tabType = tab;
        totalRankingRoot->SetActive(false);
        recommendRankingRoot->SetActive(false);
        // Before the qualifying term no request is sent. An empty answer goes through OnRanking
        // instead, which sets hasResponse and lets the tabs and reward bands work as usual.
        if (period == Period::QualifyingPrevious)
            return OnRanking(tab, TabOf(tab).myRanking, {}, {}, RankingStatus::non_aggregated);
        // An empty list means not loaded yet or cleared by ChangeDisplayedMember. A tab whose
        // answer held no rows is therefore requested again on the next visit.
        if (TabOf(tab).listModel.RankingList.empty())
            return Request(tab);
        // Rows are reused, but the term may have been switched while the other tab was open, so
        // the bands are rebuilt for the current termTabIndex.
        RebuildRewards(tab);
        ShowInnerTab(tab);
    }

    void Request(TabType tab)
    {
        const int rankingEventId = GetProperties()->RankingEventId();
        const auto onError = [this](const Row<ErrorData>& error) { ShowError(*error); };
        // A generic lambda, because the two requests have different response types that are read
        // through the same fields.
        const auto answered = [this, tab](const auto& answer) {
            OnRanking(tab, answer->my_ranking, answer->ranking_groups, answer->ranking_groups_for_reward,
                      static_cast<RankingStatus>(answer->status));
        };
        if (tab == TabType::Total) {
            GameEventRankingEventOverallRankingRequest request;
            request.ranking_event_id = rankingEventId;
            QueueRequest(std::move(request), this, answered, onError);
            return;
        }
        // The request wants the Id of the event's record for the member, not the character id that
        // the view keeps. Without a record nothing is sent.
        const auto record = FindRecommend(rankingEventId, displayRankingRecommendId);
        if (!record)
            return;
        GameEventRankingEventBestCharacterRankingRequest request;
        request.best_character_id = record->Id;
        request.ranking_event_id = rankingEventId;
        QueueRequest(std::move(request), this, answered, onError);
    }

    // Common end of both requests and of the local answer for the time before the event. The order
    // matters: rows first, then the own ranking and its status, then the rewards and the drawing,
    // which read all of these.
    void OnRanking(TabType tab, Ref<GameEventRankingEventMyRanking> myRanking,
                   const std::vector<Ref<GameEventRankingEventRankingGroup>>& groups, RankingsForReward rewards,
                   RankingStatus status)
    {
        hasResponse = true;
        Tab& answered = TabOf(tab);
        answered.listModel.UpdateList(groups, std::move(rewards));
        answered.cellModels = RankingCellModels(answered.listModel);
        // Set for a ranking that is still being counted and also for one that came back with no
        // rows.
        answered.isDisplayOutOfTermText = status == RankingStatus::non_aggregated || answered.cellModels.empty();
        // A null own ranking becomes a blank object, so that there is something to carry the
        // status; IsAggregated treats null as not aggregated and would keep the list hidden.
        answered.myRanking = myRanking ? myRanking : New<GameEventRankingEventMyRanking>();
        // One answer's status is written to both tabs' own rankings, since DrawMyRanks draws the
        // two cells together and checks the status of each.
        for (Tab* each : {&total, &recommend}) {
            if (each->myRanking)
                each->myRanking->RankingStatus = status;
        }
        RebuildRewards(tab);
        DrawMyRanks();
        ShowInnerTab(tab);
    }

    // Must run again whenever the term, the member or the answer changes, because the bands depend
    // on all three.
    void RebuildRewards(TabType tab)
    {
        const int rankingEventId = GetProperties()->RankingEventId();
        Tab& shown = TabOf(tab);
        if (tab == TabType::Total) {
            shown.rewardModels = TotalRankingRewardCellModels(rankingEventId, TermTabToTermType(), shown.myRanking,
                                                              shown.listModel.RankingForRewards);
            return;
        }
        if (const auto record = FindRecommend(rankingEventId, displayRankingRecommendId))
            shown.rewardModels = RecommendRankingRewardCellModels(rankingEventId, *record, TermTabToTermType(),
                                                                  shown.myRanking, shown.listModel.RankingForRewards);
    }

    void ShowInnerTab(TabType tab)
    {
        // Tab handlers can run before there is an answer; drawing then would show an empty list.
        if (!hasResponse)
            return;
        Tab& shown = TabOf(tab);
        const bool isTotal = tab == TabType::Total;
        const bool isRanking = static_cast<InnerTabType>(innerTabIndex) == InnerTabType::Ranking;
        // Hidden in one case out of four: the ranking list of the overall tab.
        headerRoot->SetActive(!(isTotal && isRanking));
        recommendFilterRoot->SetActive(!isTotal);
        recommendRewardTermButtonGroup->SetActive(!isRanking);
        // The rewards branch hides everything that belongs to the ranking list, the note for
        // missing data included, and returns. The rest of the method does the reverse.
        if (!isRanking) {
            totalRankingRoot->SetActive(false);
            recommendRankingRoot->SetActive(false);
            noneDataRoot->SetActive(false);
            (isTotal ? totalRewardList : recommendRewardList)->Show();
            (isTotal ? recommendRewardList : totalRewardList)->Hide();
            (isTotal ? totalRewardList : recommendRewardList)
                ->RefreshScroll(shown.rewardModels, IsMatchTermTabWithPeriod(), shown.myRanking);
            return;
        }
        // While the status is not aggregated both roots stay hidden, even though the grid below is
        // bound and refreshed.
        const bool isAggregated = IsAggregated(shown.myRanking);
        totalRankingRoot->SetActive(isTotal && isAggregated);
        recommendRankingRoot->SetActive(!isTotal && isAggregated);
        totalRewardList->Hide();
        recommendRewardList->Hide();
        const Handle<InfiniteGridScroll> grid = isTotal ? totalRankingScroll : recommendRankingScroll;
        // Binding comes before the refresh, which would otherwise run with the sizes of the
        // earlier rows.
        BindGrid(grid, tab);
        grid->Refresh(true);
        grid->ScrollToTop();
        const bool isBeforeTheTerm = period == Period::QualifyingPrevious;
        noneDataRoot->SetActive(isBeforeTheTerm || shown.isDisplayOutOfTermText);
        noneDataText->SetLocalizationKey(isBeforeTheTerm ? "TownGameEventRankingLayer-QualifyingPrevious"
                                                         : "TownGameEventRankingLayer-Aggregate");
    }

    // Picking the member already displayed changes nothing and costs no request. For another one
    // the id is stored first, as UpdateNames and Request both read it, and the old member's rows
    // are cleared before the new ones are asked for.
    void ChangeDisplayedMember(int characterId)
    {
        if (characterId == displayRankingRecommendId)
            return;
        displayRankingRecommendId = characterId;
        UpdateNames();
        recommend.listModel.Clear();
        Request(TabType::Recommend);
    }

    void UpdateNames()
    {
        displayRankingRecommendCharacterName = CharacterName(displayRankingRecommendId);
        // When both ids agree the name just found is reused, which saves a second table lookup.
        selectRecommendCharacterName = selectRecommendId == displayRankingRecommendId
                                           ? displayRankingRecommendCharacterName
                                           : CharacterName(selectRecommendId);
        bestCharacterName->Set(displayRankingRecommendCharacterName);
    }

    void OpenMemberFilter()
    {
        GameEventUtility::OpenMemberSelectDialog(GetProperties()->RankingEventId(),
                                                 "TownGameEventTopLayer-SelectRankingTitle", displayRankingRecommendId,
                                                 this, [this](int characterId) { ChangeDisplayedMember(characterId); });
    }

    void ShowError(const ErrorData& error)
    {
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(error.Title);
        box->SetMessage(error.Message);
        box->SetBackButton(LocalizationText::Get("dialog_button_close"));
        box->SetIsMountDialog(true);
        Director().Push(ViewNames::CommonDialog, box);
    }

    Handle<EngineObject> totalRankingRoot;
    Handle<EngineObject> recommendRankingRoot;
    Handle<InfiniteGridScroll> totalRankingScroll;
    Handle<InfiniteGridScroll> recommendRankingScroll;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButtonGroup> tabButtonGroup;
    Handle<CommonPushButtonGroup> innerTabButtonGroup;
    Handle<CommonPushButtonGroup> recommendRewardTermButtonGroup;
    Handle<EngineObject> noneDataRoot;
    Handle<UILocalizationText> noneDataText;
    Handle<GameEventRankingRewardList> totalRewardList;
    Handle<GameEventRankingRewardList> recommendRewardList;
    Handle<Text> myNameText;
    Handle<ProfileThumbnail> myProfileThumbnail;
    Handle<GameEventRankingMyRankCell> totalMyRankCell;
    Handle<GameEventRankingMyRankCell> recommendCharacterMyRankCell;
    Handle<EngineObject> headerRoot;
    Handle<EngineObject> recommendFilterRoot;
    Handle<UILocalizationText> bestCharacterName;
    Handle<CommonPushButton> recommendFilterButton;
    FIELDS(totalRankingRoot, recommendRankingRoot, totalRankingScroll, recommendRankingScroll, closeButton,
           tabButtonGroup, innerTabButtonGroup, recommendRewardTermButtonGroup, noneDataRoot, noneDataText,
           totalRewardList, recommendRewardList, myNameText, myProfileThumbnail, totalMyRankCell,
           recommendCharacterMyRankCell, headerRoot, recommendFilterRoot, bestCharacterName, recommendFilterButton)

    Tab total;
    // Filled for one member at a time, the one in displayRankingRecommendId; a change of member
    // replaces the contents.
    Tab recommend;
    Period period{};
    // Shared by both tabs: set by the first OnRanking and not reset afterwards.
    bool hasResponse = false;
    TabType tabType = TabType::Total;
    // Compared as an InnerTabType, so the buttons' order in the group has to follow that enum. The
    // same holds for tabType and its group.
    int innerTabIndex = 0;
    int termTabIndex = 0;
    // A character id, which FindRecommend turns into the event's record for requests and rewards.
    int displayRankingRecommendId = 0;
    int selectRecommendId = 0;
    std::string displayRankingRecommendCharacterName;
    std::string selectRecommendCharacterName;
};

REGISTER_COMPONENT(TownGameEventRankingLayer);

} // namespace
} // namespace Orvel
