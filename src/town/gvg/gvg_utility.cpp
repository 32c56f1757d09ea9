#include "town/gvg/gvg_utility.h"

#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "town/gvg/gvg_view_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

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
