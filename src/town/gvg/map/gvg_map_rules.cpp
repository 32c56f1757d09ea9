#include "town/gvg/map/gvg_map_rules.h"

#include "network/apis/guild/gvg_records.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"

#include <algorithm>
#include <cmath>

namespace Orvel {

int GvgMap::OwnGuildId()
{
    const auto& guild = EntityRepository::Get<GuildEntity>()->Guild;
    return guild ? guild->guild_id : 0;
}

GvgMap::FirstFocusOrder GvgMap::OrderOf(const GvgSite* site, int ownGuildId)
{
    if (!site)
        return FirstFocusOrder::Other;
    if (site->DefenseGuildId == ownGuildId)
        return !site->IsOwnerFixed && site->AttackGuildId != 0 ? FirstFocusOrder::EntryToOwnSite
                                                               : FirstFocusOrder::OwnSite;
    if (!site->IsOwnerFixed && site->AttackGuildId == ownGuildId)
        return FirstFocusOrder::EntryToOtherSite;
    return FirstFocusOrder::Other;
}

namespace {

/// Where `now` stands between the two instants; 0 when they enclose no time at all.
float Progress(DateTimeOffset from, DateTimeOffset to, DateTimeOffset now)
{
    const double span = (to - from).TotalSeconds();
    if (span <= 0)
        return 0;
    return static_cast<float>(std::clamp((now - from).TotalSeconds() / span, 0.0, 1.0));
}

} // namespace

std::pair<float, float> GvgMap::ConquerGauge(const GvgSchedule& schedule, DateTimeOffset now)
{
    if (now < schedule.CheckPointAt)
        return {Progress(schedule.ConquerStartAt, schedule.CheckPointAt, now), 0.0f};
    return {1.0f, Progress(schedule.CheckPointAt, schedule.ConquerEndAt, now)};
}

bool GvgMap::IsFighting(const GvgSite& site, int ownGuildId)
{
    if (site.IsOwnerFixed)
        return false;
    return site.AttackGuildId == ownGuildId || (site.DefenseGuildId == ownGuildId && site.AttackGuildId != 0);
}

bool GvgMap::IsActiveEffect(int fromSiteId, int toSiteId)
{
    const auto war = EntityRepository::Get<GvgEntity>();
    if (war->InternalStatus > GvgServerInternalStatus::conquer)
        return false;
    const auto from = war->GetSite(fromSiteId);
    const auto to = war->GetSite(toSiteId);
    if (!from || !to || to->IsOwnerFixed || to->AttackGuildId == 0)
        return false;
    const int own = OwnGuildId();
    const int attacker = to->AttackGuildId;
    if (to->DefenseGuildId == own)
        return from->DefenseGuildId == attacker;
    return attacker == own && from->DefenseGuildId == own;
}

float GvgMap::ZoomRate(bool isZoomOut, float zoomInRate, float zoomOutRate)
{
    return isZoomOut ? zoomOutRate : zoomInRate;
}

float GvgMap::LandmarkZoomScale(bool isZoomOut, float zoomInRate, float zoomOutRate)
{
    return isZoomOut ? zoomInRate / zoomOutRate : 1.0f;
}

Vector2 GvgMap::CoveringPosition(Vector2 wanted, Vector2 contentSize, Vector2 viewSize)
{
    // Content smaller than the view on an axis cannot cover it; it stays centred there.
    const Vector2 reach = glm::max((contentSize - viewSize) / 2.0f, Vector2(0));
    return glm::clamp(wanted, -reach, reach);
}

float GvgMap::FocusedVenueX(float left, float right, float halfWidth, const std::vector<float>& neighbourOffsets)
{
    // Nearest first, and of two as near the one given first.
    std::vector<std::pair<float, size_t>> nearest;
    for (size_t i = 0; i < neighbourOffsets.size(); ++i)
        nearest.emplace_back(std::abs(neighbourOffsets[i]), i);
    std::ranges::sort(nearest);
    // The group's reach on each side of the venue; a neighbour too far to fit whole is passed over, and a farther one
    // on the side already reached may still fit.
    float low = 0;
    float high = 0;
    const float room = right - left - 2 * halfWidth;
    for (const auto& [distance, i] : nearest)
        if (const float offset = neighbourOffsets[i]; std::max(high, offset) - std::min(low, offset) <= room) {
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
    // The group fits the part, so centring it keeps the venue whole too.
    return (left + right) / 2 - (low + high) / 2;
}

} // namespace Orvel
