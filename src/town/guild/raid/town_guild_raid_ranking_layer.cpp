/*
 * Shows the raid standings of guilds and of players in a dialog with two tabs. Choosing a tab or a
 * period leads through SetupGroupTab or SetupPersonalTab into one template, SetupTab, which shows
 * the list held in GuildRaidRankingEntity or else queues a request for it. Both ways end in Show,
 * which also finds the row of the own rank. The entity has to be cleared before the dialog opens,
 * since a list that it holds is shown without asking the server.
 */
#include "base/containers/collections.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_raid.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entity_repository.h"
#include "town/guild/raid/guild_raid_ranking.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// The place of the first row that holds `ranking`, -1 when none does.
template <class Row>
int RankingViewIndex(const std::vector<Ref<Row>>& rows, int ranking)
{
    // Matched by rank, not by position: with ranks 1, 2, 2, 4 a search for 2 gives row 1, the
    // first of the tie, and a search for 5 gives -1.
    return FindIndex(rows, [ranking](const Ref<Row>& row) { return row->ranking == ranking; });
}

/// The raid's standings of guilds and of players, by period. The lists are fetched anew at each opening, and kept
/// while it is open.
class TownGuildRaidRankingLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        groupTab->OnPeriodChosen().Subscribe(this, [this] { SetupGroupTab(); });
        personalTab->OnPeriodChosen().Subscribe(this, [this] { SetupPersonalTab(); });
        groupTab->OnSearchTapped().Subscribe(this,
                                             [this](int index) { ScrollToViewIndex(index, groupTab->GridScroll()); });
        personalTab->OnSearchTapped().Subscribe(
            this, [this](int index) { ScrollToViewIndex(index, personalTab->GridScroll()); });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        // The event also comes with `isOn` false, which must not load a list.
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isOn) {
            if (!isOn)
                return;
            if (index == 0)
                SetupGroupTab();
            else if (index == 1)
                SetupPersonalTab();
        });
        // Before the first page asks for its list, so that none comes from an earlier opening.
        EntityRepository::Clear<GuildRaidRankingEntity>();
        dialog->Open();
    }

    void SetupGroupTab()
    {
        SetupTab<GuildRaidRankingGuildListRequest>(*groupTab, &GuildRaidRankingEntity::Group,
                                                   Raid::Constants::GroupRankingMax);
    }

    void SetupPersonalTab()
    {
        SetupTab<GuildRaidRankingPlayerListRequest>(*personalTab, &GuildRaidRankingEntity::Personal,
                                                    Raid::Constants::PersonalRankingMax);
    }

    /// From the list fetched in this opening, or else from a new one of ranks 1 to `toRank`.
    template <class Request, class Tab, class Lists>
    void SetupTab(Tab& tab, Lists GuildRaidRankingEntity::* kept, int toRank)
    {
        if (tab.IsNotSelected())
            return;
        const GuildRaidRankingPeriod period = tab.Period();
        // Null after the clearing at opening, and a period not fetched yet has no list either;
        // both cases fall through to the request.
        if (const auto rankings = EntityRepository::GetOrNull<GuildRaidRankingEntity>())
            if (const auto& cached = ((*rankings).*kept).At(period))
                return Show(tab, *cached);
        Request request;
        request.from_rank = 1;
        request.ranking_period = ToInt(period);
        request.to_rank = toRank;
        // `tab` refers to the component behind the layer's handle, not to a local of this call, so
        // the answer can still use it after SetupTab has returned.
        QueueRequest(std::move(request), this,
                     [&tab](const Ref<typename Request::Response>& answer) { Show(tab, *answer); });
    }

    template <class Tab, class Response>
    static void Show(Tab& tab, const Response& answer)
    {
        // An own rank outside the fetched ones is in no row, so the index is then -1 although
        // `info` still carries the rank.
        tab.Setup(*answer.info, RankingViewIndex(answer.rankings, answer.info->ranking), answer.rankings);
    }

    void ScrollToViewIndex(int index, const Handle<InfiniteGridScroll>& grid)
    {
        // This value is a marker and not a row, so it has to be caught before the grid is told to
        // scroll.
        if (index == Raid::Constants::RankingNotExistViewIndex)
            return ShowToast(this, LocalizationText::Get(outOfRankingKey));
        if (grid->IsScroll())
            grid->ScrollToViewIndex(index, true);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<GroupRankingTab> groupTab;
    Handle<PersonalRankingTab> personalTab;
    std::string outOfRankingKey = "TownGuildRaidRankingLayer-OutOfRanking";
    FIELDS(dialog, groupTab, personalTab, outOfRankingKey)
};

REGISTER_COMPONENT(TownGuildRaidRankingLayer);

} // namespace
} // namespace Orvel::Guild
