/*
 * Clears stale raw files and lists the content that a player needs beyond the fixed download sets.
 * ClearDlcIfNeeded compares the triggers in the master data with a date kept in the stored
 * settings, and moves that date on once the clearing is done. The download list joins three
 * sources, namely licensed music, owned items and current events, and drops duplicates at the end,
 * so the helpers may name a file twice. Clearing has to run before the listing if the list is to
 * reflect what was deleted.
 */
#include "title/title_content.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/downloads/dlc_utility.h"
#include "content/files/raw_asset.h"
#include "content/index/disk_cache.h"
#include "content/index/indexer.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/events/home_event.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/music.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "view/overlays/tap_blocker.h"

namespace Orvel {
namespace {

constexpr int VersionTagLength = 4;
constexpr double SecondsAfterClearing = 0.5;

void DeleteRawDirectory(const std::string& name)
{
    const std::filesystem::path root = RawAsset::RawAssetsDlcBasePath();
    const auto directory = JoinInside(root, name);
    // The name comes from master data. Besides names that JoinInside rejects, one that resolves to
    // the root itself is refused: "x/.." normalises to the root, whose path relative to itself is
    // ".", and deleting that would take all raw files with it.
    if (!directory || directory->lexically_normal().lexically_relative(root.lexically_normal()) == ".") {
        LogError("\"{}\" is not a directory of raw files, and is not cleared", name);
        return;
    }
    RunGuarded("Clearing stale content", [&] { DiskCache::DeleteDlcDirectory(*directory); });
}

DownloadList MissingRawFiles(const std::string& path)
{
    return Indexer::GetDownloadInfoList(path, AssetType::RawAsset);
}

DownloadList GetValidJasracMusic()
{
    // The expired tunes are looked up once and then used to filter the whole required set.
    const auto expired = JasracUtility::GetExpireBgm();
    return Where(ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcRequiredTimingType::JasracMusic),
                 [&](const Ref<DownloadInformation>& entry) { return !JasracUtility::IsExpire(expired, *entry); });
}

DownloadList OwnedContent()
{
    // An entity that is not in the repository simply adds nothing, so this also works with no
    // player data loaded.
    DownloadList entries;
    if (const auto setLists = EntityRepository::GetOrNull<PlayerSetListEntity>()) {
        for (const int musicId : setLists->PossessionMusicIds) {
            if (setLists->HasSetList(musicId))
                Append(entries, ToDownloadInfoList(ItemType::music, musicId));
        }
    }
    if (const auto archive = EntityRepository::GetOrNull<ArchiveEntity>()) {
        for (const auto& still : archive->Stills())
            Append(entries, ToDownloadInfoList(ItemType::still, still->photo_id));
    }
    if (const auto bonuses = EntityRepository::GetOrNull<LoginBonusEntity>()) {
        for (const int id : bonuses->GetCampaignResourceIds())
            Append(entries, MissingRawFiles(ResourcePaths::Format(PathType::CampaignLoginBonusBackground, id)));
    }
    return entries;
}

/// The rows that the events name in that column.
template <class Data>
Rows<Data> NamedBy(const Rows<EventAdvData>& events, int EventAdvData::* column)
{
    Rows<Data> rows;
    for (const Row<EventAdvData>& event : events) {
        // An id of 0 means that the event names no row. Two events with the same id add its rows
        // twice, which the final Distinct makes harmless.
        if (const int id = (*event).*column; id != 0)
            Append(rows, Table<Data>().Where(&Data::Id, id));
    }
    return rows;
}

DownloadList EventContent()
{
    // Events on standby count too, so their content is fetched before they open.
    const auto events =
        Table<EventAdvData>().Where([](const EventAdvData& row) { return row.IsWithin() || row.IsStandby(); });
    const auto hasUnseenDemo = [](const Row<EventAdvData>& event) {
        return event->EventLiveDemoId != 0 && event->IsFirstLookEventLiveDemo();
    };

    DownloadList entries;
    // One unseen demo is enough to take the battle music of all demos in these events. If event
    // A's demo has been seen and event B's has not, the music of both is listed.
    if (Any(events, hasUnseenDemo)) {
        for (const auto& demo : NamedBy<EventLiveDemoData>(events, &EventAdvData::EventLiveDemoId))
            Append(entries, ToDownloadInfoList(ItemType::music, demo->BattleMusicId));
    }
    for (const auto& movie : NamedBy<HomeMovieData>(events, &EventAdvData::HomeMovieId))
        Append(entries, MissingRawFiles(movie->Path));
    for (const auto& movie : NamedBy<HomeAvatarAppealMovieData>(events, &EventAdvData::HomeAvatarAppealMovieId))
        Append(entries, MissingRawFiles(ResourcePaths::Format(PathType::AvatarMovieShort, movie->AvatarId)));
    return entries;
}

} // namespace

std::string TitleContent::VersionTag(std::string_view indexVersion)
{
    // Only the second part is used, cut to four characters: "v5_12" gives "-12", since substr
    // stops at the end, and "v5" gives an empty tag.
    const std::vector<std::string> parts = Split(indexVersion, '_');
    return parts.size() < 2 ? "" : "-" + parts[1].substr(0, VersionTagLength);
}

Routine TitleContent::ClearDlcIfNeeded(Handle<Component> blocker)
{
    // With no readable date, every trigger counts as new. Otherwise, with day 5 stored and
    // triggers at days 3, 7 and 9, the last two are cleared and day 9 is stored.
    const auto clearedUpTo = DateTime::TryParse(StoredSettings::GetString(StoredSettingsKeys::ClearDlcTriggerDate));
    const auto triggers = Table<ClearDlcTriggerData>().Where(
        [&](const ClearDlcTriggerData& row) { return !clearedUpTo || row.ClearTriggerAt > *clearedUpTo; });
    if (triggers.empty())
        co_return;

    DateTime newest;
    for (const Row<ClearDlcTriggerData>& trigger : triggers) {
        SetTapsBlocked(blocker, true);
        DeleteRawDirectory(trigger->Path);
        co_await WaitSeconds(SecondsAfterClearing);
        SetTapsBlocked(blocker, false);
        newest = std::max(newest, trigger->ClearTriggerAt);
    }
    // Saved only after the whole loop, so a run that is cut short starts over with the same
    // triggers next time. A directory whose name was refused still moves the date on.
    StoredSettings::SetString(StoredSettingsKeys::ClearDlcTriggerDate, DateTimeUtils::ToISOString(newest));
}

DownloadList TitleContent::GetOtherDownloadInformation()
{
    return Distinct(Concat(GetValidJasracMusic(), OwnedContent(), EventContent()), &DownloadInformation::Identity);
}

} // namespace Orvel
