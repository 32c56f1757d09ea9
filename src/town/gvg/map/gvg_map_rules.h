#pragma once

#include "base/enum.h"
#include "base/time/date_time.h"
#include "engine/scene/geometry.h"

#include <utility>
#include <vector>

namespace Orvel {

class GvgSite;
struct GvgSchedule;

namespace GvgMap {

/// Which site the map looks at first, lowest first.
NAMED_ENUM(FirstFocusOrder, EntryToOwnSite, EntryToOtherSite, OwnSite, Other);

/// The player's guild, or 0 outside one.
int OwnGuildId();

/// `site` may be null: a site the server has not described.
FirstFocusOrder OrderOf(const GvgSite* site, int ownGuildId);

/// The two halves of the conquest's gauge, each from 0 to 1: up to the check point, then to the end. A half whose
/// instants are equal or unset stays empty.
std::pair<float, float> ConquerGauge(const GvgSchedule& schedule, DateTimeOffset now);

/// The guild fights for the site now: it attacks it, or holds it against an attacker.
bool IsFighting(const GvgSite& site, int ownGuildId);

/// The road from one site to another is drawn as an attack: the guild takes part, from the attacker's own site.
bool IsActiveEffect(int fromSiteId, int toSiteId);

/// The map's content scale, and the markers' scale that keeps them their size on the screen.
float ZoomRate(bool isZoomOut, float zoomInRate, float zoomOutRate);
float LandmarkZoomScale(bool isZoomOut, float zoomInRate, float zoomOutRate);

/// Where the map's content, of that size on the screen and centred on its position, stands nearest to `wanted` while
/// it still covers a view of that size centred on the origin: a venue near the map's edge is brought as near the
/// middle as the edge allows, and what lies beyond the map never shows.
Vector2 CoveringPosition(Vector2 wanted, Vector2 contentSize, Vector2 viewSize);

/// Where a venue stands across the part of the view from `left` to `right` that the map keeps clear for it, from the
/// view's middle, given how far each venue that a road joins to it stands from it on the screen: beside it as many of
/// them as the part holds whole, the nearest first, the group centred in the part. The venue itself stays whole in the
/// part whenever the part is wide enough for it. `halfWidth` is half a venue's width on the screen.
float FocusedVenueX(float left, float right, float halfWidth, const std::vector<float>& neighbourOffsets);

} // namespace GvgMap
} // namespace Orvel
