/*
 * Registers the guild war tables and joins their rows. Classes and site sizes are enumeration
 * members that each have a row of their own, and RowOfMember finds that row and logs when it is
 * absent. A site builds on this: its size row gives its type name and frame colour, its map gives
 * part of its icon path, and the link table gives its roads. Callers get an empty or neutral value
 * when a lookup by member fails.
 */
#include "masterdata/guild/gvg.h"

#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/media/music.h"

namespace Orvel {

MASTER_TABLE(GvgSeason);
MASTER_TABLE(GvgClassDetail);
MASTER_TABLE(GvgClassName);
MASTER_TABLE(GvgSiteGroup);
MASTER_TABLE(GvgSiteLink);
MASTER_TABLE(GvgSiteScale);
MASTER_TABLE(GvgSite);
MASTER_TABLE(GvgSiteTypeGainPointSetting);
MASTER_TABLE(GvgSiteTypeRequiredUnitSetting);
MASTER_TABLE(GvgDebuff);
MASTER_TABLE(GvgErrorCode);

namespace {

/// For the tables that have a row for each member of an enumeration. Logs a member that has none.
template <class T, class E>
Row<T> RowOfMember(E T::* column, E member)
{
    const auto row = Table<T>().FirstWhere(column, member);
    if (!row)
        LogError("{0} has no row for {1}", T::TableName, member);
    return row;
}

std::optional<PathType> LandmarkPathType(GvgSiteType type)
{
    switch (type) {
    case GvgSiteType::Small: return PathType::GvgLandmarkSmall;
    case GvgSiteType::Medium: return PathType::GvgLandmarkMedium;
    case GvgSiteType::Large: return PathType::GvgLandmarkLarge;
    }
    // Reached by a value that is no member, such as the 0 that SiteType starts with. ToIconPath
    // then answers an empty path.
    return std::nullopt;
}

} // namespace

std::string ToName(GvgClassType type)
{
    const auto name = RowOfMember(&GvgClassNameData::GuildClassType, type);
    return name ? name->Name : "";
}

GvgClassGroupType ToClassGroupType(GvgClassType type)
{
    const auto detail = RowOfMember(&GvgClassDetailData::GuildClassType, type);
    // The fallback is 0, which matches no group, as bronze is 1.
    return detail ? detail->GuildClassGroupType : GvgClassGroupType{};
}

std::string ToName(GvgClassGroupType group)
{
    return LocalizationText::Get(fmt::format("gvg_class_{0}", group));
}

Row<BattleMusicData> GvgSeasonData::BattleMusic() const
{
    return Table<BattleMusicData>().FirstOrDefaultWithErrorLog(BattleMusicId);
}

DateTimeOffset GvgSeasonData::StartAt() const
{
    return ServerDateTime::MoveToServerTimeZone(StartDate);
}

DateTimeOffset GvgSeasonData::EndAt() const
{
    constexpr int DaysPerWeek = 7;
    // One second is taken off because IsWithinPeriod includes both ends. A season of 4 weeks that
    // starts on the 1st at 00:00:00 ends on the 28th at 23:59:59, not on the 29th at midnight.
    return StartAt().AddDays(DaysPerWeek * TotalWeekNumber).AddSeconds(-1);
}

bool GvgSeasonData::IsWithinPeriod(const DateTimeOffset& dateTime) const
{
    return StartAt() <= dateTime && dateTime <= EndAt();
}

Row<GvgSiteData> GvgSiteLinkData::Site1() const
{
    return site1.Lookup(Site1Id);
}

Row<GvgSiteData> GvgSiteLinkData::Site2() const
{
    return site2.Lookup(Site2Id);
}

Row<GvgSiteScaleData> GvgSiteData::SiteScale() const
{
    return siteScale.Get([&] { return RowOfMember(&GvgSiteScaleData::SiteType, SiteType); });
}

std::string GvgSiteData::SiteTypeName() const
{
    const auto scale = SiteScale();
    return scale ? scale->Name : "";
}

Rows<GvgSiteLinkData> GvgSiteData::SiteLinks() const
{
    return siteLinks.Get([&] {
        // A site may stand at either end of a link, so both columns are tested. Site 3 gets the
        // link 2-3 as well as the link 3-5.
        return Table<GvgSiteLinkData>().Where(
            [&](const auto& link) { return link.Site1Id == Id || link.Site2Id == Id; });
    });
}

std::string GvgSiteData::ToIconPath() const
{
    const auto group = Table<GvgSiteGroupData>().FirstOrDefaultWithErrorLog(SiteGroupId);
    const auto pathType = LandmarkPathType(SiteType);
    return group && pathType ? ResourcePaths::Format(*pathType, group->ResourceId, ResourceId) : "";
}

Color GvgSiteData::ToFrameColor() const
{
    const auto scale = SiteScale();
    // Not logged here, since RowOfMember reports a missing scale itself. A colour that can't be
    // parsed is logged below.
    if (!scale)
        return Color::White();
    const auto color = ParseHtmlColor(scale->FrameColor);
    if (!color)
        LogError("[{0}] is not a valid colour code: {1}", SiteType, scale->FrameColor);
    return color.value_or(Color::White());
}

} // namespace Orvel
