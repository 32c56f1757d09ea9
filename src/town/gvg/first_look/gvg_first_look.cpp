/*
 * Works out which of the war's introductory screens is still due by comparing a stored record with
 * the values the entities hold now. `NextView` tests the screens in a fixed order and returns the
 * first one due. The Save functions store the present values, after which the matching test
 * answers false until one of them changes. `NextView` stores nothing itself, so a caller that asks
 * again without saving gets the same screen.
 */
#include "town/gvg/first_look/gvg_first_look.h"

#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/map/gvg_map_rules.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

template <class Record>
bool IsFirstLook(std::string_view key)
{
    // A record that was never stored counts as unseen. A stored one is compared whole: season 5,
    // week 2 against a current season 5, week 3 is a first look again.
    const auto seen = StoredSettingsJson::GetPrefs<Record>(key);
    return !seen || seen->IsFirstLook();
}

} // namespace

GvgLastSeasonResultFirstLook GvgLastSeasonResultFirstLook::Current()
{
    const auto& previous = GvgUtility::War().PreviousSeasonRanking;
    // Without a previous ranking the season is 0; `NextView` tests that ranking first, so it does
    // not compare such a record.
    return {previous ? previous->season_id : 0, GvgMap::OwnGuildId()};
}

GvgClassAnnouncementFirstLook GvgClassAnnouncementFirstLook::Current()
{
    return {GvgUtility::CurrentSeasonId(), GvgUtility::War().CurrentWeekNumber, GvgMap::OwnGuildId()};
}

GvgRecommendMemberFirstLook GvgRecommendMemberFirstLook::Current()
{
    return {GvgUtility::CurrentSeasonId(), GvgUtility::War().CurrentWeekNumber};
}

bool GvgFirstLook::IsLastSeasonResultFirstLook()
{
    return IsFirstLook<GvgLastSeasonResultFirstLook>(StoredSettingsKeys::GvgLastSeasonResultFirstLook());
}

bool GvgFirstLook::IsSeasonMusicFirstLook()
{
    // The default 0 equals the id given while no season is known, so nothing is due then. Stored 4
    // against current 5 is due.
    return StoredSettings::GetInt(StoredSettingsKeys::GvgSeasonMusicFirstLook(), 0) != GvgUtility::CurrentSeasonId();
}

bool GvgFirstLook::IsClassAnnouncementFirstLook()
{
    return IsFirstLook<GvgClassAnnouncementFirstLook>(StoredSettingsKeys::GvgClassAnnouncementFirstLook());
}

bool GvgFirstLook::IsRecommendMemberFirstLook()
{
    return IsFirstLook<GvgRecommendMemberFirstLook>(StoredSettingsKeys::GvgRecommendMemberFirstLook());
}

std::string_view GvgFirstLook::NextView()
{
    const GvgEntity& gvg = GvgUtility::War();
    if (!gvg.IsOwnTour)
        return {};
    if (gvg.PreviousSeasonRanking && gvg.PreviousSeasonRanking->IsValid() && IsLastSeasonResultFirstLook())
        return ViewNames::TownGvgSeasonResultAnnouncement;
    if (gvg.TourStatusType != GvgTourStatusType::keep_result && IsSeasonMusicFirstLook())
        return ViewNames::TownGvgSeasonMusic;
    if (gvg.CurrentWeekRanking && gvg.CurrentWeekRanking->IsValid() && IsClassAnnouncementFirstLook())
        return ViewNames::TownGvgClassAnnouncement;
    // Needs no ranking or phase, so it is due even when the rankings above are absent.
    if (IsRecommendMemberFirstLook())
        return ViewNames::TownGvgBonusCharacterDialog;
    return {};
}

void GvgFirstLook::SaveLastSeasonResult()
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::GvgLastSeasonResultFirstLook(),
                                 GvgLastSeasonResultFirstLook::Current());
}

void GvgFirstLook::SaveSeasonMusic()
{
    LogInfo("CurrentSeasonId = {0}", GvgUtility::CurrentSeasonId());
    StoredSettings::SetInt(StoredSettingsKeys::GvgSeasonMusicFirstLook(), GvgUtility::CurrentSeasonId());
}

void GvgFirstLook::SaveClassAnnouncement()
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::GvgClassAnnouncementFirstLook(),
                                 GvgClassAnnouncementFirstLook::Current());
}

void GvgFirstLook::SaveRecommendMember()
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::GvgRecommendMemberFirstLook(),
                                 GvgRecommendMemberFirstLook::Current());
}

} // namespace Orvel
