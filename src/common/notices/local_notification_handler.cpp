/*
 * Turns the rows of the notification table into reminders scheduled on the device. A pause cancels
 * everything and schedules anew from the current entities; a return only cancels. Each row must
 * first pass the player's settings, then its category picks the function that works out the
 * moments, where an empty list means no reminder. Each moment finally goes through
 * `ScheduleNotification`, which applies the quiet hours and drops what is already past.
 */
#include "common/notices/local_notification_handler.h"

#include "base/log.h"
#include "base/text/format.h"
#include "core/objects/component_locator.h"
#include "core/reports/notification_manager.h"
#include "core/settings/world_settings.h"
#include "core/system/game_calendar.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/tables/guides/local_notifications.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/application_messages.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/backstage_entity.h"

namespace Orvel {
namespace {

using Category = LocalNotificationCategoryType;
using Times = std::vector<DateTimeOffset>;

bool CanRegistered(const LocalNotificationData& row)
{
    using namespace NotificationUserSettings;
    // A row that the player cannot switch off skips the settings altogether.
    if (!row.CanDisabled)
        return true;
    switch (row.Category) {
    case Category::InventoryCapacityFull: return IsReceiveEquipmentMax();
    case Category::RegularGameEventStart: return IsReceiveRegularRaid();
    case Category::BackstageGaugeEmpty: return IsReceiveBackstageGaugeEmpty();
    case Category::GvgDeclareWar: return IsReceiveGvgDeclareWar();
    case Category::GvgConquer: return IsReceiveGvgConquer();
    // Categories without a switch of their own are wanted, except that the one-day retention row
    // follows its own setting.
    default: return row.LocalNotificationType != LocalNotificationType::Retention1days || IsReceiveElapsedOneDay();
    }
}

Times InventoryCapacityFull()
{
    const auto equipment = EntityRepository::GetOrNull<PlayerEquipmentEntity>();
    const auto produce = EntityRepository::GetOrNull<ProduceEntity>();
    // An inventory that is already full gets no reminder, and without a first produce stage there
    // is no filling to predict.
    if (!equipment || equipment->IsInventoryCapacityFull() || !produce || !produce->IsRespondedFirstProduceStageStart)
        return {};
    const DateTimeOffset fullAt = produce->CalcInventoryCapacityFullDateTime();
    // MinValue stands for no such moment and must not be passed on as a date.
    return fullAt == DateTimeOffset::MinValue() ? Times() : Times{fullAt};
}

Times Retention(const LocalNotificationData& row, DateTimeOffset now)
{
    Times times;
    // With a count of 3 and a step of 2 days this gives 2, 4 and 6 days from now; a count of 0
    // gives none.
    for (int count = 1; count <= row.RetentionCount; ++count)
        times.push_back(now.AddDays(count * row.RetentionAddDays));
    return times;
}

Times RegularGameEventStart(DateTimeOffset now)
{
    Times times;
    if (IsLocked(PlayerRankBonusType::unlock_raid))
        return times;
    for (const RaidRegularOpenTimeData& opening : Table<RaidRegularOpenTimeData>()) {
        // The opening is placed on today's date in the server's offset. At 13:00, an opening at
        // 12:30 moves to tomorrow and one at 18:00 stays today.
        const DateTimeOffset start(now.Date() + TimeSpan(opening.StartHour, opening.StartMinute, 0), now.Offset());
        times.push_back(start < now ? start.AddDays(1) : start);
    }
    return times;
}

Times BackstageGaugeEmpty(DateTimeOffset now)
{
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    const auto backstage = EntityRepository::GetOrNull<BackstageEntity>();
    if (!guild || !guild->IsOpenBackstage() || !backstage)
        return {};
    const TimeSpan remaining = backstage->Gauge()->GetRemainingTime(backstage->IsPaused());
    // No time remaining means that there is no moment ahead to announce.
    return remaining == TimeSpan::Zero() ? Times() : Times{now + remaining};
}

bool IsNextDayGvgParticipation(const GuildEntity& guild, const GvgEntity& gvg, DateTimeOffset now)
{
    // On a Sunday the next day is judged by whether the guild meets the condition now; on other
    // days today's participation carries over.
    return GameCalendar::IsSunday(now) ? guild.IsMeetGvgParticipationCondition() : gvg.IsParticipant;
}

/// The next start of the declarations, which concern only the guild's officers, or of the conquest.
Times GvgPhaseStart(Category phase, DateTimeOffset now)
{
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    const auto gvg = EntityRepository::GetOrNull<GvgEntity>();
    if (!guild || !guild->IsGuildJoined() || !gvg)
        return {};
    const bool isDeclaration = phase == Category::GvgDeclareWar;
    if (isDeclaration && guild->Guild->Role() == GuildMemberRoleType::member)
        return {};

    const DateTimeOffset today = isDeclaration ? gvg->Schedule->DeclareWarStartAt : gvg->Schedule->ConquerStartAt;
    // With a start at 20:00, a pause at 18:00 gives today and one at 21:00 gives tomorrow, if that
    // is an open day. When today's start is still ahead but the guild takes no part, tomorrow is
    // not tried; a pause after the start will look at it.
    if (today >= now)
        return gvg->IsTodayTourActiveAndParticipant() ? Times{today} : Times();
    const DateTimeOffset tomorrow = today.AddDays(1);
    return gvg->IsOpenDay(tomorrow) && IsNextDayGvgParticipation(*guild, *gvg, now) ? Times{tomorrow} : Times();
}

} // namespace

REGISTER_COMPONENT(LocalNotificationHandler);

void LocalNotificationHandler::OnWake()
{
    // A reboot counts as leaving, so the reminders are scheduled before it.
    Broker::Receive<PreparationRebootMessage>().Subscribe(this, [this] { OnAppPause(true); });
    // Read once on waking. If the world has no row, the name stays empty in the messages that
    // include it.
    if (const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(WorldSettings::CurrentWorldId()))
        worldName = world->Name;
}

void LocalNotificationHandler::OnAppPause(bool paused)
{
    LogInfo("LocalNotificationHandler: paused is {}", paused);
    // Cancelling comes first on a pause as well; otherwise a reboot followed by a pause would
    // leave each reminder twice.
    CancelAll();
    if (paused)
        CheckLocalNotification();
}

void LocalNotificationHandler::CancelAll()
{
    ComponentLocator::Get<NotificationManager>()->CancelAllScheduledNotifications();
}

void LocalNotificationHandler::CheckLocalNotification()
{
    for (const LocalNotificationData& row : Table<LocalNotificationData>()) {
        if (CanRegistered(row))
            Schedule(row);
    }
}

void LocalNotificationHandler::Schedule(const LocalNotificationData& row)
{
    const auto scheduleAll = [this](const std::string& body, const Times& times) {
        for (const DateTimeOffset at : times)
            ScheduleNotification(body, at);
    };
    // Only categories that call this have the world's name filled in; the others send their
    // message exactly as the table has it.
    const auto withWorld = [&] { return Format(row.Message, worldName); };
    const DateTimeOffset now = ServerDateTime::Now();

    switch (row.Category) {
    case Category::InventoryCapacityFull: return scheduleAll(withWorld(), InventoryCapacityFull());
    case Category::Retention: return scheduleAll(withWorld(), Retention(row, now));
    case Category::RegularGameEventStart: return scheduleAll(row.Message, RegularGameEventStart(now));
    case Category::BackstageGaugeEmpty: return scheduleAll(withWorld(), BackstageGaugeEmpty(now));
    case Category::GvgDeclareWar:
    case Category::GvgConquer: return scheduleAll(row.Message, GvgPhaseStart(row.Category, now));
    }
    // Every case above returns, so only a category without a case gets here.
    LogError("Unsupported local notification category [{0}]", row.Category);
}

void LocalNotificationHandler::ScheduleNotification(const std::string& body, DateTimeOffset at)
{
    // Both ends are included. 03:20 is moved by 3:40 to 07:00, 07:00 is moved by nothing, and
    // 23:30 is left alone.
    if (!NotificationUserSettings::IsReceiveMidnightSetting() && at.TimeOfDay() >= MidnightStartAt &&
        at.TimeOfDay() <= MidnightEndAt)
        at = at + (MidnightEndAt - at.TimeOfDay());
    // Checked after the move: at 03:30, a moment of 03:20 that now waits until 07:00 is still
    // ahead and is kept. This also drops a start that equals the present moment.
    if (at <= ServerDateTime::Now())
        return;
    LogInfo("A notification for {}: {}", at.ToString(), body);
    // The device is given its own local time, whereas the checks above use the moment's own
    // offset.
    ComponentLocator::Get<NotificationManager>()->ScheduleNotification("", body, at.LocalDateTime());
}

} // namespace Orvel
