#include "town/gvg/gvg_utility.h"

#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/tables/media/music.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/gvg/gvg_units.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "town/gvg/gvg_view_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// Empty when the phase keeps the music that plays.
std::string BgmOfPhase(const GvgEntity& war)
{
    using enum GvgServerInternalStatus;
    switch (war.InternalStatus) {
    case declare_war:
    case pre_conquer: return GvgUtility::DeclareWarBgmName;
    case pre_conquer_processing:
    case conquer_processing: return {};
    case conquer: {
        const auto season = war.CurrentSeason ? Table<GvgSeasonData>().FirstOrDefault(war.CurrentSeason->id) : nullptr;
        const auto music = season ? season->BattleMusic() : nullptr;
        return music ? music->SoundName : std::string();
    }
    default: return GvgUtility::DefaultBgmName;
    }
}

} // namespace

void GvgUtility::PlayBgm(float startTime)
{
    const std::string file = BgmOfPhase(*EntityRepository::Get<GvgEntity>());
    const auto sounds = ComponentLocator::GetOrNull<SoundManager>();
    if (file.empty() || !sounds)
        return;
    PlayBGMFromResource(sounds, file, 0, 0, 0, 0.5f, 0.5f, startTime, 0, false);
}

std::vector<int> GvgUtility::GetVoiceAllCharacterIds()
{
    const auto war = EntityRepository::Get<GvgEntity>();
    std::vector<int> ids;
    if (war->IsOwnTour) {
        if (war->Player)
            for (const auto& unit : war->Player->UnitInfos)
                ids.push_back(unit->CharacterId());
        return ids;
    }
    const auto units = EntityRepository::Get<PlayerUnitEntity>();
    for (const auto& unit : units->SubUnits())
        if (!Contains(ids, unit->CharacterId()))
            ids.push_back(unit->CharacterId());
    if (!Contains(ids, units->CenterCharacterId()))
        ids.push_back(units->CenterCharacterId());
    return ids;
}

void GvgUtility::OnGuildDetail(int guildId)
{
    GuildDetailForGvgRequest request;
    request.guild_id = guildId;
    QueueRequest(std::move(request), Forever, [](const Ref<GuildDetailForGvgResponse>& response) {
        const auto detail = New<TownGvgGuildDetailDialogProperties>();
        detail->GuildDetailResponse = response;
        ViewDirector::Current().Push(ViewNames::TownGvgGuildDetailDialog, detail);
    });
}

} // namespace Orvel
