/*
 * Shows the raid rankings of guilds and of players, with one tab template serving both. A tab
 * passes the player's own standing to its status panel and the rows to the page of the chosen
 * period, whose grid fills its cells as they are needed. Choosing a period only records its index
 * and publishes periodChosen; the pages change when the listener calls Setup with data. A tap on a
 * status panel's search button publishes the view index last given to that panel.
 */
#include "town/guild/raid/guild_raid_ranking.h"

#include "base/containers/collections.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/world_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/game_mode.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Guild {

// OutOfRanking is a marker, not a place, so it swaps the two roots and is never written as a
// number.
void RaidPlayerRanking::Setup(int ranking)
{
    const bool isRanked = ranking != Raid::Constants::OutOfRanking;
    rootOutOfRanking->SetActive(!isRanked);
    rootRanking->SetActive(isRanked);
    if (isRanked)
        rankingText->Set(ranking);
}

void GroupStatus::OnWake()
{
    SetActive(false);
    // The index is read at the time of the click, so one subscription serves every later Setup. It
    // is published unchecked, so a listener has to expect RankingNotExistViewIndex too.
    searchButton->OnClickUp().Subscribe(this, [this] { searchTapped.Publish(rankingViewIndex); });
}

void GroupStatus::Setup(const GuildRaidGuildRankingInfo& model, int viewIndex)
{
    SetActive(true);
    rankingViewIndex = viewIndex;
    thumbnail->SetupIcon(model.guild_icon_id);
    groupNameText->SetText(model.guild_name);
    groupLeaderNameText->SetText(model.guild_admin_name);
    raidRanking->Setup(model.ranking);
    pvText->Set(model.score);
    searchButton->SetColor(viewIndex != Raid::Constants::RankingNotExistViewIndex);
}

void PersonalStatus::OnWake()
{
    SetActive(false);
    searchButton->OnClickUp().Subscribe(this, [this] { searchTapped.Publish(rankingViewIndex); });
}

// Meant for the local player's own standing: the icon is set up as her own, and the PvP frame uses
// the id from the PlayerEntity, not one from the model. That entity must therefore be loaded
// before the call.
void PersonalStatus::Setup(const GuildRaidPlayerRankingInfo& model, int viewIndex)
{
    SetActive(true);
    rankingViewIndex = viewIndex;
    thumbnail->SetupIconById(model.profile_icon_id, false, GameMode::stage, true);
    thumbnail->SetupIconFrameById(model.profile_icon_frame_id);
    const auto& player = EntityRepository::Get<PlayerEntity>()->Player;
    thumbnail->SetupPvpExFrame(player->player_id, WorldSettings::CurrentWorldId());
    nameText->SetText(model.player_name);
    groupNameText->SetText(model.guild_name);
    raidRanking->Setup(model.ranking);
    pvText->Set(model.score);
    searchButton->SetColor(viewIndex != Raid::Constants::RankingNotExistViewIndex);
    emblem->SetupById(model.emblem_id);
}

// Writes every field on each call, because the grid calls it again with another row when a cell is
// reused. The row must not be null.
void GroupRankingCell::OnUpdate(const Ref<GuildRaidGuildRankingEntity>& model)
{
    thumbnail->Setup(*model, true);
    groupIdText->Set(model->guild_id);
    pvText->Set(model->score);
    rankingText->Set(model->ranking);
    levelText->Set(model->guild_rank);
    groupNameText->SetText(model->guild_name);
}

void PersonalRankingCell::OnUpdate(const Ref<GuildRaidPlayerRankingEntity>& model)
{
    thumbnail->SetupProfile(model, GameMode::guild_raid);
    rankingText->Set(model->ranking);
    rankText->Set(model->player_rank);
    pvText->Set(model->score);
    groupNameText->SetText(model->guild_name);
    nameText->SetText(model->player_name);
}

// The grid is initialised here, once, and Bind relies on that, so the page must have woken before
// its rows are bound.
void RankingParameter::OnWake()
{
    gridScroll->Initialize();
}

// Runs each time the page is switched on, so a period chosen again starts from its first row
// instead of the old scroll position.
void RankingParameter::OnEnable()
{
    gridScroll->ScrollToTop();
}

template <class Cell, class Row>
void RankingParameter::Bind(const std::vector<Ref<Row>>& rows)
{
    // The rows are captured by value: cells are filled while scrolling, when the caller's vector
    // may be gone. The copied references keep the entities themselves alive. A cell without the
    // expected component is left as it is.
    gridScroll->BindCells(Count(rows), [rows](InfiniteGridCell& cell) {
        if (const auto shown = cell.GetComponent<Cell>())
            shown->OnUpdate(rows.at(static_cast<size_t>(cell.Index())));
    });
}

void RankingParameter::Setup(const std::vector<Ref<GuildRaidGuildRankingEntity>>& rows)
{
    Bind<GroupRankingCell>(rows);
}

void RankingParameter::Setup(const std::vector<Ref<GuildRaidPlayerRankingEntity>>& rows)
{
    Bind<PersonalRankingCell>(rows);
}

template <class Status, class Info, class Row>
void RankingTab<Status, Info, Row>::OnWake()
{
    // The first period is chosen before anyone listens: the dialog sets the tab up when its page opens.
    if (!parameters.empty() && !group->SelectButton())
        group->UpdateSelectButton(parameters.front()->Button());
    group->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        // Stored before publishing, so a listener that calls Period or Setup in response already
        // gets the new choice.
        selectIndex =
            FindIndex(parameters, [&](const Handle<RankingParameter>& page) { return page->Button() == button; });
        periodChosen.Publish();
    });
}

// With three pages and selectIndex 1, only the second page is on. An index outside the list
// switches all of them off and binds nothing, while the status is still filled. Without rows the
// alert is shown and the page's grid is not bound.
template <class Status, class Info, class Row>
void RankingTab<Status, Info, Row>::Setup(const Info& statusModel, int rankingViewIndex,
                                          const std::vector<Ref<Row>>& rankingModels)
{
    status->Setup(statusModel, rankingViewIndex);
    for (int i = 0; i < Count(parameters); ++i)
        parameters[static_cast<size_t>(i)]->SetActive(i == selectIndex);
    if (!rankingModels.empty() && selectIndex >= 0 && selectIndex < Count(parameters))
        parameters[static_cast<size_t>(selectIndex)]->Setup(rankingModels);
    alertMessage->SetActive(rankingModels.empty());
}

// Needs a chosen period, as does GridScroll, since both index the pages with selectIndex;
// IsNotSelected tells whether there is one.
template <class Status, class Info, class Row>
GuildRaidRankingPeriod RankingTab<Status, Info, Row>::Period() const
{
    return At(parameters, selectIndex)->Period();
}

template <class Status, class Info, class Row>
Handle<InfiniteGridScroll> RankingTab<Status, Info, Row>::GridScroll() const
{
    return At(parameters, selectIndex)->GridScroll();
}

template <class Status, class Info, class Row>
bool RankingTab<Status, Info, Row>::IsNotSelected() const
{
    // Both are checked because the button group and the index are separate state: a selected
    // button that belongs to no page still counts as no choice.
    return !group->SelectButton() || selectIndex < 0;
}

template <class Status, class Info, class Row>
Stream<int> RankingTab<Status, Info, Row>::OnSearchTapped() const
{
    return status->OnSearchTapped();
}

// The template's members are defined in this source file, so other files can link only against the
// pairs instantiated here. A tab for another kind of ranking needs its own line.
template class RankingTab<GroupStatus, GuildRaidGuildRankingInfo, GuildRaidGuildRankingEntity>;
template class RankingTab<PersonalStatus, GuildRaidPlayerRankingInfo, GuildRaidPlayerRankingEntity>;

REGISTER_COMPONENT(RaidPlayerRanking);
REGISTER_COMPONENT(GroupStatus);
REGISTER_COMPONENT(PersonalStatus);
REGISTER_COMPONENT(GroupRankingCell);
REGISTER_COMPONENT(PersonalRankingCell);
REGISTER_COMPONENT(RankingParameter);
REGISTER_COMPONENT(GroupRankingTab);
REGISTER_COMPONENT(PersonalRankingTab);

} // namespace Orvel::Guild
