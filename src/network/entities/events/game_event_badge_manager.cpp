/*
 * Tracks when the player last looked at the live menu and at the listed events, decides when their
 * badges are due again, and keeps the result as JSON in the stored settings. A visit's date exists
 * twice, as a value for comparing and as text for storing, and the two serialization hooks carry
 * it from one to the other. A new index flows through the manager's Refresh, which loads, merges
 * the list and then judges the badges. Load has to run first, as the other methods dereference the
 * badge that it sets.
 */
#include "network/entities/events/game_event_badge_manager.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/events/open_time.h"
#include "network/apis/events/event_index.h"

namespace Orvel {
namespace {

constexpr std::string_view KeyGameEventBadge = StoredSettingsKeys::GameEventBadge;
// The K writes the offset, so the text names one moment wherever it is read. Fractions of a second
// are dropped.
constexpr std::string_view StoredDateFormat = "yyyy-MM-ddTHH:mm:ssK";

} // namespace

REGISTER_COMPONENT(GameEventBadgeManager);

void GameEventBadgeOpenTime::SetLastUpdateAt(DateTimeOffset date)
{
    lastUpdateAt = date;
    lastUpdatedAt = date.ToString(StoredDateFormat);
}

void GameEventBadgeOpenTime::RecordNow()
{
    // Sets the value alone. The text, which HasLastUpdateAt looks at, follows when
    // OnBeforeSerialize runs.
    lastUpdateAt = ServerDateTime::Now();
}

void GameEventBadgeOpenTime::Refresh(const GameEventProhibitedPeriod& prohibitedPeriod, int raidId, RaidMode mode,
                                     RaidType raidType)
{
    if (IsLimitedOpenTime(raidType, mode)) {
        const Row<IGameEventOpenTime> show = GetCurrentOpenTime(raidType, raidId);
        // With no show on now the badge is set as due. During a show it is due until a visit falls
        // within that same show.
        isShowBadge = !show || !show->IsWithin(lastUpdateAt);
        if (show && isShowBadge)
            lastUpdatedAt.clear();
        return;
    }

    const DateTimeOffset now = ServerDateTime::Now();
    // With an end hour of 5, a visit at 3:00 counts as before the reopening when it is 6:00 that
    // day. A visit at 23:00 brings the badge back at 5:00 the next day, not at 4:00. This branch
    // only turns the badge on; hiding it is left to MarkAsUnviewed.
    const bool wasSeenBeforeReopening =
        lastUpdateAt.Day() != now.Day() || lastUpdateAt.Hour() < prohibitedPeriod.end_hour;
    if (wasSeenBeforeReopening && now.Hour() >= prohibitedPeriod.end_hour)
        isShowBadge = true;
}

bool GameEventBadgeOpenTime::MarkAsUnviewed()
{
    // A visit while the badge is already hidden leaves the earlier date in place.
    if (isShowBadge)
        RecordNow();
    return std::exchange(isShowBadge, false);
}

bool GameEventBadgeOpenTime::Reset()
{
    lastUpdatedAt.clear();
    return !std::exchange(isShowBadge, true);
}

std::optional<DateTimeOffset>
GameEventBadgeOpenTime::FirstUnseenReset(const std::vector<DateTimeOffset>& resetDates) const
{
    const DateTimeOffset now = ServerDateTime::Now();
    // Strictly before the reset, so a stored date equal to a reset counts that reset as seen. The
    // order of the list decides which date is found.
    return TryFirst(resetDates,
                    [&](DateTimeOffset reset) { return reset <= now && (!HasLastUpdateAt() || lastUpdateAt < reset); });
}

void GameEventBadgeOpenTime::OnBeforeSerialize()
{
    if (lastUpdateAt != DateTimeOffset::MinValue())
        SetLastUpdateAt(lastUpdateAt);
}

void GameEventBadgeOpenTime::OnAfterDeserialize()
{
    // At the server's offset, since its day and hour are compared with the server's.
    lastUpdateAt = ServerDateOrDefault(lastUpdatedAt);
}

bool GameEventBadge::Merge(const GameEventIndexResponse& response)
{
    // The number of erased records becomes true when it is not zero. The two IsMatch methods take
    // mode and type in opposite orders.
    bool changed = std::erase_if(infos, [&](const Ref<GameEventBadgeInfo>& info) {
        return !Any(response.raid_info_list, [&](const Ref<GameEventRaidInfo>& raid) {
            return raid->IsMatch(info->raidId, info->raidType, info->raidMode);
        });
    });
    for (const Ref<GameEventRaidInfo>& raid : response.raid_info_list) {
        // Looks among the records added in this loop too, so an event listed twice gets one
        // record.
        if (!FindBadgeInfo(raid->raid_id, raid->RaidType(), raid->RaidMode())) {
            AddBadgeInfo(*raid);
            changed = true;
        }
    }
    return changed;
}

void GameEventBadge::AddBadgeInfo(const GameEventRaidInfo& raid)
{
    const auto info = New<GameEventBadgeInfo>();
    info->raidId = raid.raid_id;
    info->raidMode = raid.RaidMode();
    info->raidType = raid.RaidType();
    infos.push_back(info);
}

Ref<GameEventBadgeInfo> GameEventBadge::FindBadgeInfo(int raidId, RaidType raidType, RaidMode raidMode) const
{
    return FirstOrDefault(infos, [&](const auto& info) { return info->IsMatch(raidId, raidMode, raidType); });
}

GameEventBadgeOpenTime* GameEventBadge::GetOpenTime(int raidId, RaidMode raidMode, RaidType raidType) const
{
    const Ref<GameEventBadgeInfo> info = FindBadgeInfo(raidId, raidType, raidMode);
    // Points into a record that the list owns. Erasing that record in Merge, or replacing the
    // badge in Load, can end its life, so don't keep the pointer.
    return info ? &info->OpenTime() : nullptr;
}

void GameEventBadgeManager::Load()
{
    badge = StoredSettingsJson::GetPrefs<GameEventBadge>(KeyGameEventBadge);
    if (!badge)
        badge = New<GameEventBadge>();
}

void GameEventBadgeManager::Save()
{
    StoredSettingsJson::SetPrefs(KeyGameEventBadge, *badge);
    StoredSettings::Save();
}

void GameEventBadgeManager::Refresh(const GameEventIndexResponse& response)
{
    const bool isStored = StoredSettings::HasKey(KeyGameEventBadge);
    if (isStored)
        Load();
    // Merge stands on the left so that it runs even when nothing is stored; the other way round,
    // the short circuit would skip it.
    bool changed = badge->Merge(response) || !isStored;

    for (const Ref<GameEventRaidInfo>& raid : response.raid_info_list) {
        // Dereferenced without a check because Merge has just given each listed event a record.
        GameEventBadgeOpenTime& seen = *badge->GetOpenTime(raid->raid_id, raid->RaidMode(), raid->RaidType());
        if (seen.LastUpdateAt() == DateTimeOffset::MinValue())
            continue;
        const bool wasShown = seen.IsShowBadge();
        seen.Refresh(response.prohibited_period, raid->raid_id, raid->RaidMode(), raid->RaidType());
        changed |= seen.IsShowBadge() != wasShown;
    }
    if (changed)
        Save();
}

bool GameEventBadgeManager::Reset(int raidId, RaidMode raidMode, RaidType raidType, const std::vector<int>& resetHours)
{
    GameEventBadgeOpenTime* seen = badge->GetOpenTime(raidId, raidMode, raidType);
    if (!seen) {
        LogError("[GameEventBadge]Reset raidId: {0} mode: {1} type: {2} is not set up.", raidId, raidMode, raidType);
        return false;
    }
    // The order matters: the badge is turned on only once a reset is found to be due, and a badge
    // that was showing already causes no save.
    if (!seen->IsResetForResetDates(GameEventConstants::ToResetDates(resetHours)) || !seen->Reset())
        return false;
    Save();
    return true;
}

void GameEventBadgeManager::SetLiveBadgeResetDate(DateTimeOffset resetDate)
{
    // Stores the reset's own date rather than the present one. With resets listed at 12:00 and
    // 18:00, storing 12:00 at 19:00 still leaves the 18:00 one unseen.
    badge->LiveBadge().SetLastUpdateAt(resetDate);
    Save();
}

void GameEventBadgeManager::DeleteBadgeInfos()
{
    // With the key gone, the next Refresh skips Load and saves the fresh badge, even if the index
    // lists nothing.
    StoredSettings::DeleteKey(KeyGameEventBadge);
    badge = New<GameEventBadge>();
}

void GameEventBadgeManager::ToJsonBadgeInfos() const
{
    LogInfo("{}", StoredSettings::GetString(KeyGameEventBadge));
}

} // namespace Orvel
