/*
 * Counts fights by kind in the device's stored settings and refuses more once the cap is reached.
 * A call gets the writer of its kind from Load, which first drops the counts of an earlier day;
 * Add then raises and stores the count, and IsOverCounter turns it into an answer, a notice or a
 * log. Boss and lesson do all this in one call, while a game event is asked about and counted in
 * two.
 */
#include "town/produce/battle_challenge_counter.h"

#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/notices/game_date_handler.h"
#include "core/logging/client_logs_logger.h"
#include "core/objects/component_locator.h"
#include "core/settings/environment.h"
#include "core/settings/launch_information.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/localization_text.h"
#include "network/entities/player/player_entity.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// In thirds of the cap.
constexpr double TowerWarningPoint = 2.5;

class BattleChallengeCounterLogger final : public DeviceLogsLogger {
public:
    explicit BattleChallengeCounterLogger(std::string url)
        : DeviceLogsLogger("BattleChallengeCounterLogger", std::move(url))
    {
    }
};

struct WriteLogInfo {
    std::string keyName;
    int stageId = 0;
    int count = 0;
    std::string currentGameDateTime;
    std::string worldId;
    std::string playerId;
    FIELDS(keyName, stageId, count, currentGameDateTime, worldId, playerId)
};

// Both resets walk this list, so a kind that is missing here would keep its count from one day to
// the next.
std::array<std::string, 3> CounterKeys()
{
    return {StoredSettingsKeys::BossChallengeCounter(), StoredSettingsKeys::LessonChallengeCounter(),
            StoredSettingsKeys::GameEventChallengeCounter()};
}

void ShowNotice(std::string_view messageKey)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("BattleChallengeCounter-Title"));
    box->SetMessage(LocalizationText::Get(messageKey));
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

} // namespace

int BattleChallengeCounter::LimitCount()
{
    // Zero means that no cap was given, and the default of 500 applies.
    return LaunchInformation::LimitChallengeCount != 0 ? LaunchInformation::LimitChallengeCount : LimitCountDefault;
}

void BattleChallengeCounter::ResetChallengeCounter()
{
    // Works on storage alone: a writer that is already in memory keeps its count. A key with
    // nothing stored is passed over.
    const auto dates = ComponentLocator::Get<GameDateHandler>();
    for (const std::string& key : CounterKeys()) {
        const auto stored = StoredSettingsJson::GetPrefs<CountWriter>(key);
        if (stored && dates->CanResetDateTime(stored->dateTime))
            StoredSettings::DeleteKey(key);
    }
    StoredSettings::Save();
}

bool BattleChallengeCounter::IsStopChallengeBoss(int stageId)
{
    CountWriter& counter = Load(bossCountWriter, StoredSettingsKeys::BossChallengeCounter());
    // The fight is added before it is judged, so with a cap of 500 the call that takes the count
    // from 499 to 500 is itself refused.
    counter.Add(LimitCount());
    return IsOverCounter(stageId, counter);
}

bool BattleChallengeCounter::IsStopChallengeLesson(int stageId)
{
    CountWriter& counter = Load(lessonCountWriter, StoredSettingsKeys::LessonChallengeCounter());
    counter.Add(LimitCount());
    return IsOverCounter(stageId, counter);
}

bool BattleChallengeCounter::IsStopChallengeGameEvent(int stageId)
{
    // Nothing is added here, so asking again leaves the count as it was.
    return IsOverCounter(stageId, Load(gameEventCountWriter, StoredSettingsKeys::GameEventChallengeCounter()));
}

void BattleChallengeCounter::OnCountChallengeGameEvent(int /*stageId*/)
{
    CountWriter& counter = Load(gameEventCountWriter, StoredSettingsKeys::GameEventChallengeCounter());
    counter.Add(LimitCount());
    // The integer division comes first: 500 / 3 gives 166, and 166 times 2.5 gives 415. The test
    // is for equality, so the notice comes at a count of 415 and not again at 416.
    if (counter.count == static_cast<int>(LimitCount() / 3 * TowerWarningPoint))
        ShowNotice("BattleChallengeCounter-Tower-Impending");
}

void BattleChallengeCounter::CountWriter::Add(int limitCount)
{
    // Set before the count rises, so the call that reaches the cap leaves it false and the next
    // one makes it true. That next call returns early and keeps the stored count and time as they
    // are.
    isLimited = count >= limitCount;
    if (isLimited)
        return;
    ++count;
    dateTime = DateTimeUtils::ToISOString(ServerDateTime::Now());
    StoredSettingsJson::SetPrefs(Key, *this);
}

BattleChallengeCounter::CountWriter& BattleChallengeCounter::Load(Ref<CountWriter>& writer, const std::string& key)
{
    // Has to come before the null checks, because a reset empties the writers and they are then
    // filled anew below.
    NextDayResetIfNeeded();
    if (!writer)
        writer = StoredSettingsJson::GetPrefs<CountWriter>(key);
    if (!writer)
        writer = New<CountWriter>();
    // Key is not in FIELDS and so does not come back with the stored value, yet Add and SendLogs
    // both need it.
    writer->Key = key;
    return *writer;
}

void BattleChallengeCounter::NextDayResetIfNeeded()
{
    const auto dates = ComponentLocator::GetOrNull<GameDateHandler>();
    if (!dates || !dates->IsNextDay())
        return;
    // The writers in memory must go too, or Load would carry on with the old count after its key
    // is deleted.
    bossCountWriter = lessonCountWriter = gameEventCountWriter = nullptr;
    for (const std::string& key : CounterKeys())
        StoredSettings::DeleteKey(key);
}

bool BattleChallengeCounter::IsOverCounter(int stageId, const CountWriter& counter)
{
    // With a cap of 500 the marks are 166 and 332, as the division drops the remainder. Fights at
    // these counts are logged but allowed.
    const int third = LimitCount() / 3;
    if (counter.count == third || counter.count == third * 2) {
        SendLogs(stageId, counter);
        return false;
    }
    if (counter.count < LimitCount())
        return false;

    ShowNotice("ProduceChallengeCounter-Message");
    // For boss and lesson this logs the call that reaches the cap and not the refused ones after
    // it, since Add has set isLimited by then.
    if (!counter.isLimited && counter.count == LimitCount())
        SendLogs(stageId, counter);
    return true;
}

void BattleChallengeCounter::SendLogs(int stageId, const CountWriter& counter)
{
    // The time sent is that of the last counted fight, as Add stored it, not the time of sending.
    const WriteLogInfo info{
        .keyName = counter.Key,
        .stageId = stageId,
        .count = counter.count,
        .currentGameDateTime = counter.dateTime,
        .worldId = std::to_string(WorldSettings::CurrentWorldId()),
        .playerId = PlayerEntity::PlayerId(),
    };
    LoggerPool::GetOrAdd<BattleChallengeCounterLogger>(Environment::Current.LogModuleUrl)
        ->Info(LoggerTag, ToJson(info));
    LogWarning("SendLogs: {0} => {1}\n", counter.Key, counter.count);
}

REGISTER_COMPONENT(BattleChallengeCounter);

} // namespace Orvel
