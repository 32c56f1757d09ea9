#include "core/objects/component_locator.h"
#include "engine/storage/stored_settings.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_map_widgets.h"

namespace Orvel {
namespace {

/// The own battle group's map against the stand-in's war server, its first looks already seen.
void OpenMap(GameFlow& flow)
{
    CountGuildWarTransfers(flow);
    GameDriver& game = flow.game;
    game.StartInTown();
    QueueRequest(BattleListRequest());
    game.Settle();
    GvgFirstLook::SaveLastSeasonResult();
    GvgFirstLook::SaveSeasonMusic();
    GvgFirstLook::SaveClassAnnouncement();
    GvgFirstLook::SaveRecommendMember();
    const auto map = New<GvgMapProperties>();
    map->SetBattleGroupId(EntityRepository::Get<GvgEntity>()->BattleGroupId);
    game.Open(ViewNames::TownGvgMap, map);
    game.Until([] { return EntityRepository::Get<GvgEntity>()->IsInitializedZem; }, "the war to be described");
    game.Settle();
}

TEST_F(EveryView, TownGvgMap)
{
    OpenMap(*this);
    UntilTheHintRests(game);
    Look(ViewNames::TownGvgMap);
    game.Tap("zoomButton");
    UntilTheHintRests(game);
    SavePicture("TownGvgMapZoomedOut");
    Leave();
}

TEST_F(EveryView, TownGvgLandmarkListDialog)
{
    OpenMap(*this);
    game.Tap("areaButton");
    Look(ViewNames::TownGvgLandmarkListDialog);
    game.Tap("filterButton");
    SavePicture("TownGvgLandmarkListDialogFiltered");
    Leave();
}

} // namespace
} // namespace Orvel
