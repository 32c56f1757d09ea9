#include "core/system/server_date_time.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "network/models/gvg/gvg_battle_log_info.h"
#include "network/models/gvg/gvg_chat_message.h"
#include "network/models/gvg/gvg_site.h"
#include "network/models/gvg/gvg_units.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game/support/gvg_war.h"
#include "tests/fuzz/game/support/sample_game.h"
#include "town/gvg/battle_status/battle_status_log.h"
#include "town/gvg/chat/gvg_chat.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "town/gvg/member_select/member_selection.h"

namespace Orvel {
namespace {

/// What the map, the battle status, the chat and the member selection make of the war as the server left it.
void ReadAsTheScreensDo(const GvgEntity& war)
{
    const int own = GvgMap::OwnGuildId();
    if (war.Schedule)
        GvgMap::ConquerGauge(*war.Schedule, ServerDateTime::Now());
    if (war.Sites) {
        for (const Ref<GvgSite>& site : *war.Sites) {
            GvgMap::OrderOf(site.Get(), own);
            GvgMap::IsFighting(*site, own);
            war.CanMemberStack(site->Id);
            war.CanDeclareWar(site->Id);
            for (const Ref<GvgSite>& to : *war.Sites)
                GvgMap::IsActiveEffect(site->Id, to->Id);
        }
    }
    war.GetSiteCount();
    war.GetRemainingMemberCount();

    if (war.BattleInfo) {
        BattleStatusLogWriter writer(10, "#e05050", "#5070e0");
        for (const Ref<GvgBattleLogInfo>& entry : war.BattleInfo->BattleLogInfoList()) {
            writer.Lines(entry);
            if (entry->IsAttackerWin())
                writer.ResetDefenderBorder();
            else
                writer.ResetAttackerBorder();
        }
    }

    for (const Ref<GvgChatMessage>& line : war.ChatMessageList) {
        GvgChat::ChatCellModel cell(line);
        for (const int limit : {0, 1, 28})
            GvgChat::GvgChatArea::PreviewText(*line, limit, "TownGvgChatOmit");
    }

    if (war.Player) {
        // Picks every unit in turn, sends the team, has it confirmed, and refused.
        for (const int maximum : {1, 5}) {
            MemberSelection selection(war.Player->UnitInfos, maximum);
            for (const Ref<MemberSelectAvatarCellParameter>& parameter : selection.Parameters())
                selection.Tap(parameter);
            selection.RemainingActions();
            selection.SelectedTotalBattlePoint();
            std::vector<int> uids;
            if (selection.Send(uids))
                selection.ConfirmStandingBy();
            selection.ForgetRefused();
            selection.Sort();
        }
    }
}

} // namespace
} // namespace Orvel

// The guild war's messages from its realtime server, as the war's screens read them once the entity has them: the
// map's sites and gauge, the battle status's running log, the chat's lines and preview, and the member selection. What
// a delivery throws the realtime client hands its listener as a session error, and no screen hears of it. A screen
// that throws on what the entity took would stop updating, so nothing may escape the screens. The war starts again
// every so often, so that state cannot pile up.
FUZZ_TARGET({
    .name = "gvg_war_screens",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            static Ref<GvgEntity> war;
            static int runs = 0;
            if (runs++ % 256 == 0)
                war = StartWar();
            bool isDelivered = false;
            Tolerating<std::exception>([&] {
                DeliverToWar(*war, bytes);
                isDelivered = true;
            });
            if (isDelivered)
                ReadAsTheScreensDo(*war);
        },
    .seeds = [](Orvel::Seeds& seeds) { Orvel::AddWarSeeds(seeds); },
    .setUp = [] { Orvel::UseSampleGame(); },
});
