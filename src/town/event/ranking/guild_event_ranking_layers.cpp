/*
 * Draws two screens of a guild event: the ranking of the guilds in the player's group, and the
 * rewards by rank and by points. Both layers take ready data from their view properties; the one
 * request made here fetches a guild's details after a tap. Each list copies its models into a
 * member, and a binding callback looks them up by cell index, so that member must stay in step
 * with the bound count. Every scroll goes through the same order: initialize, bind, refresh, then
 * set the position where one is wanted.
 */
#include "base/containers/collections.h"
#include "common/dialogs/guild/guild_detail_properties.h"
#include "common/profile/common_ranking_emblem.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/events/guild_event.h"
#include "network/apis/guild/guild.h"
#include "town/event/ranking/game_event_guild_widgets.h"
#include "town/event/ranking/guild_event_reward_models.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {

class GameEventGuildRankingCell;

/// One guild of the guild event's ranking of groups. Its detail button is the cell's tap.
class GameEventGuildRankingCell final : public InfiniteGridCell {
public:
    // Sets every toggle both ways, on and off, so a cell that is bound again to another guild
    // keeps no mark or border line from the one before.
    void Setup(const GameEventGuildRankingCellModel& model)
    {
        rankingEmblem->Setup(model.Ranking->guild_rank);
        guildThumbnail->Setup(*model.Ranking, false);
        serverNameText->SetText(model.Ranking->ServerName());
        groupNameText->SetText(model.Ranking->name);
        pointText->Set(model.Ranking->point);
        // The player's own guild cannot be tapped, so the layer's OpenGuild is not reached for it
        // through this button.
        detailButton->SetInteractable(!model.IsMyGroup);
        for (const auto& mine : myGuildObjects)
            mine->SetActive(model.IsMyGroup);
        // A cell with the line also gets a taller slot from the layer. Both choices read
        // IsBorderLine and have to agree, or the line has no room.
        borderline->SetActive(model.IsBorderLine);
    }

    void OnWake() override
    {
        // Subscribed once on waking rather than in Setup. Setup can run again for the same cell,
        // and each run would add a subscription, so one tap would be reported several times.
        detailButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

private:
    Handle<CommonRankingEmblem> rankingEmblem;
    Handle<GuildThumbnail> guildThumbnail;
    Handle<Text> serverNameText;
    Handle<Text> groupNameText;
    Handle<UILocalizationText> pointText;
    std::vector<Handle<EngineObject>> myGuildObjects;
    Handle<CommonPushButton> detailButton;
    Handle<EngineObject> borderline;
    FIELDS(rankingEmblem, guildThumbnail, serverNameText, groupNameText, pointText, myGuildObjects, detailButton,
           borderline)
};

REGISTER_COMPONENT(GameEventGuildRankingCell);

namespace {

/// The groups of a guild event and the guilds in each, the player's own marked.
class TownGameEventGuildEventRankingLayer final : public ViewLayerOf<GuildEventRankingProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        gridScroll->Initialize();
        // The lambda reads cellModels when a tap comes, not now, so it can be subscribed before
        // the models are copied in.
        gridScroll->OnCellTapped().Subscribe(this, [this](int index) { OpenGuild(At(cellModels, index)); });
        cellModels = GetProperties()->RankingModels;
        // Fills the texts and the list before the dialog opens, so it does not open on unset
        // labels.
        Refresh();
        dialog->Open();
    }

    void Refresh()
    {
        const GameEventGuildEventRankingIndexResponse& answer = *GetProperties()->Response;
        // A missing group name is shown through a localization key, while a real name is data and
        // goes in as it is, without a lookup.
        if (answer.group_name.empty())
            guildNameText->SetLocalizationKey(groupNameNoneLocalization);
        else
            guildNameText->SetDirectText(answer.group_name);
        // The answer carries the status as a plain number, hence the cast. Until the result is
        // final, both labels show the same placeholder and the message replaces the list. The
        // early return leaves the scroll unbound, so no half-counted ranking is drawn even if the
        // models are there.
        if (static_cast<RankingStatus>(answer.aggregation_status) != RankingStatus::aggregated) {
            groupRankText->SetLocalizationKey(aggregatingLocalization);
            groupPointText->SetLocalizationKey(aggregatingLocalization);
            gridScroll->SetActive(false);
            alertMessageObject->SetActive(true);
            return;
        }
        // Other statuses have already returned above, so the constant is passed in place of the
        // answer's own status.
        ShowGuildEventRank(*groupRankText, answer.group_rank, RankingStatus::aggregated,
                           "TownGameEventQuestListLayer-21", aggregatingLocalization, rankNoneLocalization);
        groupPointText->SetLocalizationKey("format_separator");
        groupPointText->Set(answer.group_point);
        // The same message object serves an aggregated group without guilds. List and message are
        // exact opposites, so one of them is shown.
        alertMessageObject->SetActive(cellModels.empty());
        gridScroll->SetActive(!cellModels.empty());
        if (cellModels.empty())
            return;
        // Width comes from the cell prototype, so just the height varies by row. With three guilds
        // and the border at the second, the heights are 120, 150 and 120, or 390 before any
        // spacing.
        const float width = gridScroll->Settings().CellPrototype()->GetRectTransform()->Size().x;
        std::vector<Vector2> sizes;
        for (const GameEventGuildRankingCellModel& model : cellModels)
            sizes.push_back({width, model.IsBorderLine ? cellHeightWithBorderline : cellHeight});
        // The index is checked before the lookup, so a cell outside the list is left as it was.
        // The cast is to a reference: a prototype of another class throws std::bad_cast instead of
        // being skipped.
        gridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) {
            if (IsInRange(cellModels, cell.Index()))
                dynamic_cast<GameEventGuildRankingCell&>(cell).Setup(At(cellModels, cell.Index()));
        });
        gridScroll->Refresh(true);
        gridScroll->ScrollToTop();
    }

    void OpenGuild(const GameEventGuildRankingCellModel& model)
    {
        // Asks by guild id and opens the dialog from the callback, so the dialog starts with its
        // answer at hand. The callback captures nothing and therefore does not rely on this
        // layer's members.
        GuildDetailSimpleRequest request;
        request.guild_id = model.Ranking->guild_id;
        QueueRequest(std::move(request), this, [](const Ref<GuildDetailSimpleResponse>& answer) {
            const auto detail = New<CommonGuildDetailDialogProperties>();
            detail->DetailResponse = answer;
            ViewDirector::Current().Push(ViewNames::CommonGuildDetailDialog, detail);
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> guildNameText;
    Handle<UILocalizationText> groupRankText;
    Handle<UILocalizationText> groupPointText;
    Handle<InfiniteGridScroll> gridScroll;
    float cellHeight = 120;
    // Must exceed cellHeight by the space the border line takes, 30 with these defaults.
    float cellHeightWithBorderline = 150;
    Handle<EngineObject> alertMessageObject;
    std::string groupNameNoneLocalization = "TownGameEventTopLayer-RankNone";
    std::string aggregatingLocalization = "GameEventGuildEventRanking-Aggregating";
    std::string rankNoneLocalization = "TownGameEventQuestListLayer-RankNone";
    FIELDS(dialog, guildNameText, groupRankText, groupPointText, gridScroll, cellHeight, cellHeightWithBorderline,
           alertMessageObject, groupNameNoneLocalization, aggregatingLocalization, rankNoneLocalization)

    std::vector<GameEventGuildRankingCellModel> cellModels;
};

REGISTER_COMPONENT(TownGameEventGuildEventRankingLayer);

} // namespace

/// A band of ranks and what it earns.
class GameEventGuildEventRankingRewardCell final : public InfiniteGridCell {
public:
    void Setup(const GameEventGuildEventRankingRewardCellModel& model)
    {
        // A band of one rank, such as 1 to 1, gets a text with one number; other bands need a
        // format with two.
        if (model.FromRank == model.ToRank) {
            rankText->SetLocalizationKey(singleRankLocalization);
            rankText->Set(model.FromRank);
        } else {
            // The first rank alone decides the layout. With the default limit, 501 to 2000 stays
            // on one line, while 1001 to 2000 gets the line break.
            rankText->SetLocalizationKey(model.FromRank < lineBreakFromRank ? fromToRankLocalization
                                                                            : fromToRankLineBreakLocalization);
            rankText->Format(model.FromRank, model.ToRank);
        }
        const auto rewards = model.Rewards();
        // Walks the thumbnails, not the rewards. With three thumbnails and two rewards, the first
        // two are filled and the third is hidden, which also clears leftovers from an earlier
        // band. Rewards beyond the last thumbnail are not drawn, so the cell needs enough of them.
        for (size_t k = 0; k < thumbnails.size(); ++k) {
            thumbnails[k]->SetActive(k < rewards.size());
            if (k < rewards.size())
                thumbnails[k]->Setup(*rewards[k]);
        }
    }

private:
    Handle<UILocalizationText> rankText;
    std::vector<Handle<CommonPointRewardItemThumbnail>> thumbnails;
    std::string singleRankLocalization = "GameEventGuildEventRankingRewardCell-SingleRank";
    std::string fromToRankLocalization = "GameEventGuildEventRankingRewardCell-FromToRank";
    std::string fromToRankLineBreakLocalization = "GameEventGuildEventRankingRewardCell-FromToRankLineBreak";
    int lineBreakFromRank = 1001;
    FIELDS(rankText, thumbnails, singleRankLocalization, fromToRankLocalization, fromToRankLineBreakLocalization,
           lineBreakFromRank)
};

REGISTER_COMPONENT(GameEventGuildEventRankingRewardCell);

/// The rewards by rank band, under the group's rank.
class GuildEventRankingRewardList final : public Component {
public:
    // Called each time its tab is shown. The first call builds the list; later ones make it
    // visible again and ignore their arguments.
    void Setup(int rank, const std::vector<Ref<const GameEventGuildEventRankingRewardCellModel>>& given,
               RankingStatus status)
    {
        SetActive(true);
        // The exchange returns the old flag and sets it in one step: false on the first call, true
        // afterwards. Activation has to come before this test, or a list hidden by a tab change
        // would stay hidden.
        if (std::exchange(isInitialized, true))
            return;
        // Copies the Refs, not the models they point to. The binding callback reads this member
        // long after the call, so the caller's vector need not outlive it.
        models = given;
        ShowGuildEventRank(*rankText, rank, status, valueLocalization, aggregatingLocalization, rankNoneLocalization);
        scroll->Initialize();
        // A cell without the reward component is skipped, whereas an index past the end makes at()
        // throw. The count is fixed here, so models must not shrink afterwards.
        scroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) {
            if (const auto band = cell.GetComponent<GameEventGuildEventRankingRewardCell>())
                band->Setup(*models.at(static_cast<size_t>(cell.Index())));
        });
        scroll->Refresh();
    }
    void Hide() { SetActive(false); }

private:
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> rankText;
    std::string valueLocalization = "TownGameEventQuestListLayer-21";
    std::string aggregatingLocalization = "GameEventGuildEventRanking-Aggregating";
    std::string rankNoneLocalization = "TownGameEventQuestListLayer-RankNone";
    FIELDS(scroll, rankText, valueLocalization, aggregatingLocalization, rankNoneLocalization)

    std::vector<Ref<const GameEventGuildEventRankingRewardCellModel>> models;
    // Nothing sets this back to false, so the component keeps the data of its first Setup for as
    // long as it lives.
    bool isInitialized = false;
};

REGISTER_COMPONENT(GuildEventRankingRewardList);

/// The rewards for the group's points, from the highest; it opens at the highest reached.
class GuildEventPointRewardList final : public Component {
public:
    // Builds once and then just shows itself again, as the rank list does, so the scroll position
    // is not reset when the player comes back to the tab.
    void Setup(int totalPoint, const std::vector<Ref<const IPointRewardCellModel>>& given, RankingStatus status)
    {
        SetActive(true);
        if (std::exchange(isInitialized, true))
            return;
        models = given;
        // Here just non_aggregated hides the number; any other status shows the points.
        if (status == RankingStatus::non_aggregated) {
            currentPointText->SetLocalizationKey(aggregatingLocalization);
        } else {
            currentPointText->SetLocalizationKey(valueLocalization);
            currentPointText->Set(totalPoint);
        }
        scroll->Initialize();
        scroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) {
            if (const auto rung = cell.GetComponent<CommonPointRewardCell>())
                rung->Setup(*models.at(static_cast<size_t>(cell.Index())), PointRewardIconDisplayType::Clear);
        });
        scroll->Refresh();
        // Finds the first reward already reached, which is the highest one because the models run
        // from high to low. In another order this would stop at the wrong row. The target is three
        // rows earlier, so the next goals stay in view: index 5 scrolls to 2, and index 1 gives
        // -2, which is raised to 0.
        const auto reached = std::ranges::find_if(models, [](const auto& model) { return model->IsClearOrGet(); });
        // With nothing reached, the list opens at the bottom, where the lowest and so nearest
        // reward stands. An empty list takes this branch too.
        if (reached == models.end())
            scroll->ScrollToBottom();
        else
            scroll->ScrollToViewIndex(std::max(0, static_cast<int>(reached - models.begin()) - 3));
    }
    void Hide() { SetActive(false); }

private:
    Handle<InfiniteGridScroll> scroll;
    Handle<UILocalizationText> currentPointText;
    std::string valueLocalization = "format_separator";
    std::string aggregatingLocalization = "GameEventGuildEventRanking-Aggregating";
    FIELDS(scroll, currentPointText, valueLocalization, aggregatingLocalization)

    std::vector<Ref<const IPointRewardCellModel>> models;
    bool isInitialized = false;
};

REGISTER_COMPONENT(GuildEventPointRewardList);

namespace {

/// A guild event's rewards: by rank band on one tab, by the group's points on the other.
class TownGameEventGuildEventRewardDialogLayer final : public ViewLayerOf<GuildEventRewardDialogProperties> {
    void InitializeOnce() override
    {
        // The event also reports tabs being left. Those are ignored, because ShowTab itself hides
        // the other list.
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isShown) {
            if (isShown)
                ShowTab(index);
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // Opened after both subscriptions, so a tab event raised by opening is not missed. Nothing
        // else calls ShowTab, so without such an event neither list would be filled.
        dialog->Open();
    }

    // Hides one list before showing the other, so they do not overlap. Each list is built when its
    // tab is first shown, so an unvisited tab costs nothing. Any index but 0 counts as the points
    // tab; a third tab would need its own branch.
    void ShowTab(int index)
    {
        const Ref<GuildEventRewardDialogProperties> bag = GetProperties();
        if (index == 0) {
            pointRewardList->Hide();
            rankingRewardList->Setup(bag->Rank(), bag->RankingRewardModels, bag->Status());
        } else {
            rankingRewardList->Hide();
            pointRewardList->Setup(bag->TotalPoint(), bag->PointRewardModels, bag->Status());
        }
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<GuildEventRankingRewardList> rankingRewardList;
    Handle<GuildEventPointRewardList> pointRewardList;
    FIELDS(dialog, rankingRewardList, pointRewardList)
};

REGISTER_COMPONENT(TownGameEventGuildEventRewardDialogLayer);

} // namespace

} // namespace Orvel
