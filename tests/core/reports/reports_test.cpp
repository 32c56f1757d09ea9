/*
 * Drives crash reporting, the review prompt, local reminders and the saved sort and filter
 * choices, and checks what reaches the platform or the stored settings. The platform writes its
 * calls to a record file; TakeCalls filters that file by a name and then removes it, so an
 * expectation sees just what happened since the last look. Reminders builds on this: it loads
 * master data with a single reminder row, pauses a fresh handler and returns what was scheduled.
 * World, clock, player and switches therefore have to be set before Reminders is called.
 */
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/text/text.h"
#include "common/notices/local_notification_handler.h"
#include "core/objects/component_locator.h"
#include "core/reports/crash_report_handler.h"
#include "core/reports/notification_manager.h"
#include "core/reports/store_review_manager.h"
#include "core/settings/launch_information.h"
#include "core/settings/sort_filter_data_manager.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

using Lines = std::vector<std::string>;

class ReportsTest : public ApiTest {
public:
    ReportsTest()
    {
        WorldSettings::SetCurrentWorldId(1);
        ComponentLocator::Create<NotificationManager>();
    }

    /// What follows that name in the platform's record of calls, since this was last asked.
    static Lines TakeCalls(const std::string& name)
    {
        // The name may stand anywhere in a line, and what precedes it is dropped with it: asking
        // for "crash." turns "crash.Log Title" into "Log Title".
        Lines calls;
        for (const std::string& line : Split(ReadFileIfExists(Platform::RecordFile()).value_or(""), '\n')) {
            if (const size_t start = line.find(name); start != std::string::npos)
                calls.push_back(line.substr(start + name.size()));
        }
        // The whole record goes, including lines that did not match, so two names cannot be asked
        // for one after the other about the same step.
        std::filesystem::remove(Platform::RecordFile());
        return calls;
    }

    /// What a pause schedules when this is the only row.
    Lines Reminders(const std::string& row)
    {
        // The row must follow the column order given here. The three raid opening times matter to
        // rows of the category RegularGameEventStart; other rows can ignore them.
        LoadSampleMasterData(
            "[LocalNotification]\nCategory | RetentionAddDays | RetentionCount | CanDisabled | Message\n" + row +
            "\n\n[RaidRegularOpenTime]\nStartHour | StartMinute\n3 | 30\n7 | 1\n20 | 0");
        const auto handler = Spawn<LocalNotificationHandler>();
        handler->OnAppPause(true);
        DestroyImmediate(handler);
        return TakeCalls("notifications.Schedule ChannelId ");
    }
};

TEST_F(ReportsTest, CrashContextWaitsForTheServiceAndErrorsAreThinnedOut)
{
    const auto handler = ComponentLocator::Create<CrashReportHandler>();
    handler->Initialize();
    handler->LeaveBreadcrumb("Title");
    // Two changes of world and an early player name precede the first step, yet the record
    // expected below has a single WorldName, that of world 2, and no player name.
    WorldSettings::SetCurrentWorldId(99);
    WorldSettings::SetCurrentWorldId(2);
    handler->UpdatePlayerNameAttribute("Too early");
    Step(2);
    EXPECT_EQ(TakeCalls("crash."), (Lines{"CheckDependencies", "Log Title", "SetCustomKey WorldName=Borealis"}));

    const ExpectedErrors errors("fault");
    LogWarning("only a warning");
    LogError("fault 1");
    // Fault 2 comes 1 second after fault 1 and is dropped. Fault 3 comes 2.5 seconds after fault 1
    // and is recorded. The warning does not count as an exception at all.
    time.Advance(TimeSpan::FromSeconds(1));
    LogError("fault 2");
    time.Advance(TimeSpan::FromSeconds(1.5));
    LogError("fault 3");
    EXPECT_EQ(TakeCalls("crash.RecordException "), (Lines{"fault 1 ", "fault 3 "}));
}

TEST_F(ReportsTest, TheReviewPromptComesOnceADayAndOnceForEachMilestone)
{
    using enum StoreReviewManager::ShowType;
    // The three frames give the request time to reach the platform. Since TakeCalls empties the
    // record, a prompt from an earlier call cannot be counted again.
    const auto isPrompted = [](StoreReviewManager::ShowType type) {
        ComponentLocator::Create<StoreReviewManager>()->RequestReview(type);
        Step(3);
        return !TakeCalls("LaunchFlow").empty();
    };

    // A request refused by this switch does not use up its milestone: the same one prompts as soon
    // as the switch is off.
    LaunchInformation::IsDisabledReview = true;
    EXPECT_FALSE(isPrompted(GetMusicStage30));
    LaunchInformation::IsDisabledReview = false;
    EXPECT_TRUE(isPrompted(GetMusicStage30));
    // At 23 hours a new milestone is still refused. At 24 hours the milestone already used stays
    // refused, while the new one prompts, so its earlier refusal did not spend it.
    time.Advance(TimeSpan::FromHours(23));
    EXPECT_FALSE(isPrompted(CharacterRankB2));
    time.Advance(TimeSpan::FromHours(1));
    EXPECT_FALSE(isPrompted(GetMusicStage30));
    EXPECT_TRUE(isPrompted(CharacterRankB2));
}

TEST_F(ReportsTest, RemindersFallAtTheServersInstantOnTheDevicesClock)
{
    // The server's clock is at UTC+9, 14 hours ahead of this device. Noon on 17 June there is
    // 22:00 on 16 June here, and the count of 2 with a spacing of 2 days adds 18 June.
    WallClock::SetDeviceZone(TimeSpan(-5, 0, 0));
    EXPECT_EQ(Reminders("Retention | 2 | 2 | false | Back to {0}!"),
              (Lines{R"(2025-06-16T22:00:00 "" "Back to Aurora!")", R"(2025-06-18T22:00:00 "" "Back to Aurora!")"}));
}

TEST_F(ReportsTest, RemindersObeyThePlayersSwitches)
{
    SignInSamplePlayer();
    const std::string raids = "RegularGameEventStart | 0 | 0 | true | Raid";
    const auto timesOf = [&] {
        // Cuts day, hour and minute out of the timestamp: "2025-06-16T03:30:00" gives "16T03:30".
        return Select(Reminders(raids), [](const std::string& call) { return call.substr(8, 8); });
    };

    // The openings at 03:30 and 07:01 have already passed on the 15th and move to the 16th; 20:00
    // is still ahead and stays on the 15th.
    EXPECT_EQ(timesOf(), (Lines{"16T03:30", "16T07:01", "15T20:00"}));
    // Without night reminders, the one at 03:30 is put off to 07:00 rather than dropped. The one
    // at 07:01 keeps its time.
    NotificationUserSettings::IsReceiveMidnightSetting.Set(false);
    EXPECT_EQ(timesOf(), (Lines{"16T07:00", "16T07:01", "15T20:00"}));
    NotificationUserSettings::IsReceiveRegularRaid.Set(false);
    EXPECT_EQ(timesOf(), Lines());
}

// Each reminder that the options name is the sample's to switch off: the day after her last visit among them.
TEST_F(ReportsTest, EachReminderThatTheOptionsNameGoesWithItsSwitch)
{
    SignInSamplePlayer();
    LoadSampleMasterData();
    // The full sample data schedules other reminders too, so the message text picks out the one
    // under test.
    const auto dayAfter = [&] {
        const auto handler = Spawn<LocalNotificationHandler>();
        handler->OnAppPause(true);
        DestroyImmediate(handler);
        const Lines calls = TakeCalls("notifications.Schedule ChannelId ");
        return std::ranges::count_if(calls, [](const std::string& call) {
            return call.find("Today's rewards are waiting in Aurora.") != std::string::npos;
        });
    };
    EXPECT_EQ(dayAfter(), 1);
    NotificationUserSettings::IsReceiveElapsedOneDay.Set(false);
    EXPECT_EQ(dayAfter(), 0);
}

TEST_F(ReportsTest, OnlyAGuildsOfficersAreRemindedToDeclareWar)
{
    SignInSamplePlayer();
    time.Set("2025-06-17 12:00");
    const auto schedule = New<GvgSchedule>();
    // Both phases start at 11:00, an hour before the time set above. Today's instant has passed,
    // so the reminder is expected at 11:00 on the 18th.
    schedule->DeclareWarStartAt = schedule->ConquerStartAt = ServerDateTime::Now().AddHours(-1);
    EntityRepository::Set(New<GvgEntity>(schedule, GvgTourStatusType{}, true));
    // This is a reference into the stored guild, so assigning to it changes what the next handler
    // reads without another Set.
    int& role = EntityRepository::Get<GuildEntity>()->Guild->role;

    role = ToInt(GuildMemberRoleType::sub_admin);
    EXPECT_EQ(Reminders("GvgDeclareWar | 0 | 0 | true | War"), Lines{R"(2025-06-18T11:00:00 "" "War")"});
    role = ToInt(GuildMemberRoleType::member);
    EXPECT_EQ(Reminders("GvgDeclareWar | 0 | 0 | true | War"), Lines());
    // The role limits the declaration reminder but not this one: the plain member set above still
    // gets it.
    EXPECT_EQ(Reminders("GvgConquer | 0 | 0 | true | War").size(), 1u);
}

class ListChoicesTest : public ReportsTest {};

TEST_F(ListChoicesTest, OnlyWhatWasAppliedIsRememberedAndOnlyInItsWorld)
{
    const auto lists = Spawn<SortFilterDataManager>();
    // The first request settles the defaults for a view. The second passes different ones and
    // still gets the same data.
    EXPECT_EQ(lists->GetSortData("Cards", false, 3), lists->GetSortData("Cards", true, 0));
    const auto filter = lists->GetFilterData("Cards");
    const auto rarity = filter->Infos().emplace_back(New<FilterInfo>(1, std::vector<int>()));

    // Between BeginWork and EndWork the choice is provisional: UseFilter already reports it, but
    // saving writes the list as it was before, here empty. CancelWork then drops the 4.
    rarity->BeginWork();
    rarity->SetEnableFilters(std::vector{4});
    EXPECT_TRUE(filter->UseFilter());
    lists->SaveFilterData(filter);
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::FilterData()),
              R"({"target":[{"viewName":"Cards","infos":[{"categoryIndex":1,"enableFilters":[]}]}]})");
    rarity->CancelWork();
    EXPECT_FALSE(filter->UseFilter());

    rarity->BeginWork();
    rarity->SetEnableFilters(std::vector{5});
    // EndWork makes the 5 the applied choice, so the save that follows includes it.
    rarity->EndWork();
    lists->SaveFilterData(filter);
    // A second manager has to get the choice from the stored settings, as it shares no objects
    // with the first.
    const auto later = Spawn<SortFilterDataManager>();
    EXPECT_EQ(later->GetFilterData("Cards")->Infos().at(0)->EnableFilters(), std::vector{5});
    EXPECT_FALSE(later->GetSortData("Cards", true, 0)->IsAscending());

    // The choice was saved under world 1, so a manager spawned in world 2 finds no active filter.
    WorldSettings::SetCurrentWorldId(2);
    EXPECT_FALSE(Spawn<SortFilterDataManager>()->GetFilterData("Cards")->UseFilter());
}

} // namespace
} // namespace Orvel
