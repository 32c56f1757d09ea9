/*
 * Takes over a site's state from the server's message, both at construction and on later updates,
 * and converts protobuf times to server dates.
 */
#include "network/models/gvg/gvg_site.h"

#include "core/system/server_date_time.h"

#include <models/gvg_site_info.pb.h>

namespace Orvel {

void GvgSite::Update(const Protobufs::GvgSiteInfo& info)
{
    Id = info.id();
    IsOwnerFixed = info.is_owner_fixed();
    AttackEntriesCount = info.attack_entries_count();
    AttackGuildId = info.attack_guild_id();
    DefenseEntriesCount = info.defense_entries_count();
    DefenseGuildId = info.defense_guild_id();
    CounterAttackStartAt = ToServerDate(info.has_counterattack_start_at(), info.counterattack_start_at());
}

bool GvgSite::IsPreparationCounterAttack() const
{
    // A site without a start time holds the minimum date, so this is false for it.
    return ServerDateTime::Now() < CounterAttackStartAt;
}

DateTimeOffset ToServerDate(bool isPresent, const google::protobuf::Timestamp& timestamp)
{
    constexpr int NanosecondsPerTick = 100;
    if (!isPresent)
        return DateTimeOffset::MinValue();
    // Nanoseconds short of a full tick are dropped: 250 become 2 ticks.
    return ServerDateTime::FromUnixTime(timestamp.seconds()).AddTicks(timestamp.nanos() / NanosecondsPerTick);
}

} // namespace Orvel
