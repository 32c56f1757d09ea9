/*
 * Builds the two lists of worlds a player can pick from and draws their rows. The WorldLists
 * constructor joins the tutorials under way with the server's player worlds, wraps worlds in
 * ServerListModel rows and then marks the emptiest open ones as recommended.
 * ServerListCell::ShowAll binds such rows to a scroll, whose cells draw themselves in Setup and
 * report taps by index. Rows and worlds are held by Ref, so a change made through one holder is
 * seen by the others.
 */
#include "title/world_list.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/tutorial/tutorial_progress.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/world_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

using Worlds = std::vector<Ref<WorldWorld>>;

/// The worlds of those tutorials, filled in as if their characters existed. One that is no longer listed is left out.
Worlds TutorialWorlds(const Worlds& allWorlds, const std::vector<Ref<ProgressInformation>>& tutorials)
{
    Worlds worlds;
    for (const Ref<ProgressInformation>& tutorial : tutorials) {
        const Ref<WorldWorld> world = FindEquals(allWorlds, &WorldWorld::world_id, tutorial->worldId);
        if (!world)
            continue;
        // Written into the shared record of allWorlds itself, so the row for this world in the All
        // list shows the tutorial's character too.
        world->player_name = tutorial->playerName;
        world->main_unit_id = tutorial->mainUnitId;
        world->player_rank = 1;
        world->LastLoginAt = tutorial->LastUpdateAt;
        worlds.push_back(world);
    }
    return worlds;
}

// Full worlds are dropped before the places are given out, so they use up none. With
// MaxRecommendCount 2 and open worlds of 900, 120 and 450 players, those with 120 and 450 are
// marked.
void RecommendEmptiest(const ServerListModels& models, const UniversalData& universal)
{
    const ServerListModels open = Where(models, [&](const Ref<ServerListModel>& model) {
        return model->Universal && model->Universal->Id == universal.Id && !model->World->is_full;
    });
    const auto playerCount = [](const Ref<ServerListModel>& model) { return model->World->player_count; };
    for (const Ref<ServerListModel>& model : Take(OrderBy(open, playerCount), universal.MaxRecommendCount))
        model->IsRecommend = true;
}

} // namespace

ServerListModel::ServerListModel(Ref<WorldWorld> world, bool isCreatedAccount, bool isAccountList, bool isReceived)
    : World(std::move(world)), IsCreatedAccount(isCreatedAccount), IsAccountList(isAccountList), IsReceived(isReceived)
{
    // Reads the member World, as the parameter has been moved from. Without a group Universal
    // stays empty: the cell shows a blank name and RecommendEmptiest passes the row over.
    if (const auto group = Table<WorldGroupData>().FirstOrDefaultWithErrorLog(World->world_group_id))
        Universal = group->Universal();
}

void ServerListModel::MakeCurrent() const
{
    WorldSettings::SetCurrentWorldId(World->world_id);
    WorldSettings::CurrentWorldWithPlayerName = World->player_name;
}

WorldLists::WorldLists(const PlayerUnsignedWorldListResponse& response,
                       const std::vector<Ref<ProgressInformation>>& tutorials)
{
    // Comes before All is built, as own decides which rows there count as having an account.
    const Worlds own = Concat(TutorialWorlds(response.AllWorlds, tutorials), response.PlayerWorlds);
    for (const Ref<WorldWorld>& world : OrderByDescending(own, &WorldWorld::LastLoginAt))
        Own.push_back(New<ServerListModel>(world, true, true, false));

    for (const Ref<WorldWorld>& world : response.AllWorlds)
        All.push_back(
            New<ServerListModel>(world, AnyEquals(own, &WorldWorld::world_id, world->world_id), false, false));
    for (const UniversalData& universal : Table<UniversalData>()) {
        if (universal.IsRecommend)
            RecommendEmptiest(All, universal);
    }
}

REGISTER_COMPONENT(ServerListCell);

void ServerListCell::ShowAll(InfiniteGridScroll& scroll, Component* owner, const ServerListModels& models,
                             std::function<void(const Ref<ServerListModel>&)> picked)
{
    scroll.Initialize();
    scroll.OnCellTapped().Subscribe(owner, [models, picked = std::move(picked)](int index) {
        // The sign is tested before the cast, as a negative index would turn into a huge size_t.
        if (index >= 0 && index < Count(models))
            picked(models[static_cast<size_t>(index)]);
    });
    scroll.Bind<ServerListCell>(models);
}

void ServerListCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void ServerListCell::Setup(const Ref<ServerListModel>& value)
{
    model = value;
    goCreatedAccount->SetActive(model->IsCreatedAccount);
    goNoCreateAccount->SetActive(!model->IsCreatedAccount);
    if (model->IsCreatedAccount)
        ShowCharacter();
    worldNameText->SetText(model->World->world_name);
    universalNameText->SetText(model->Universal ? model->Universal->Name : "");

    // In the All list a received world shows its stamp and can't be tapped, while a full one is
    // tagged but stays tappable. In the player's own list neither applies.
    const bool hasTags = !model->IsAccountList;
    goRecommendTag->SetActive(hasTags && model->IsRecommend);
    goFullTag->SetActive(hasTags && model->World->is_full);
    goNewTag->SetActive(hasTags && model->World->is_new);
    const bool isReceived = hasTags && model->IsReceived;
    getStamp->SetActive(isReceived);
    button->SetInteractable(!isReceived);
    focusFrame->SetActive(model->IsSelected);
}

void ServerListCell::ShowCharacter()
{
    const WorldWorld& world = *model->World;
    playerNameText->SetText(world.player_name);
    rankText->Format(world.player_rank);

    const auto unit = Table<MainUnitData>().FirstOrDefault(world.main_unit_id);
    const auto group = Table<MainUnitGroupData>().FirstWhere(&MainUnitGroupData::MainUnitId, world.main_unit_id);
    // Goes from the unit's group to its avatar. A gap on the way leaves avatar null, which blanks
    // the name and hides the thumbnail; a non-null avatar also means that unit was found, which
    // the Setup call below relies on.
    const auto avatar = unit && group ? Table<MainUnitAvatarData>().FirstOrDefault(group->MainUnitAvatarId) : nullptr;
    mainUnitNameText->SetText(avatar ? avatar->Name : "");
    mainUnitThumbnail->SetActive(avatar != nullptr);
    if (avatar)
        mainUnitThumbnail->Setup(avatar->Id, unit->UnitType);
}

} // namespace Orvel
