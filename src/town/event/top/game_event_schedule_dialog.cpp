/*
 * Shows when an event is performed, either as the daily hours of the regular raid or as one cell
 * for each day of another event. The layer picks the list by the raid type in its properties. For
 * other events `ToScheduleDays` sorts and groups the opening windows into cell models, each of
 * which formats its text once, on construction, and the cells just display it. Times are moved to
 * the server's time zone before they are shown.
 */
#include "town/event/top/game_event_schedule_dialog.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/localization_text.h"
#include "town/event/shared/game_event_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {

REGISTER_COMPONENT(GameEventScheduleRegularCell);
REGISTER_COMPONENT(GameEventScheduleEventCell);

// `BuildTimeText` reads `openTimes`, so that member must stay declared before `timeText`: members
// are initialised in the order of their declaration, not of this list.
GameEventScheduleCellModel::GameEventScheduleCellModel(DateTimeOffset date, std::vector<DailyWindow> times)
    : Date(date), openTimes(std::move(times)), timeText(BuildTimeText())
{
}

// Two windows give "GameEventScheduleEventOpenTimes_2". Eight still give a key; nine give an empty
// one, and the day then has an empty text.
std::string GameEventScheduleCellModel::GetLocalizationKey() const
{
    if (openTimes.size() > SupporsedMaxTimeNum) {
        LogError("More opening times than the 8 expected.");
        return {};
    }
    return fmt::format("GameEventScheduleEventOpenTimes_{0}", openTimes.size());
}

std::string GameEventScheduleCellModel::BuildTimeText() const
{
    const std::string key = GetLocalizationKey();
    if (key.empty())
        return {};
    // Flattened to start, end, start, end: window n, counted from 0, fills arguments 2n and 2n + 1
    // of the format. Two windows make four arguments.
    std::vector<DateTimeOffset> times;
    for (const DailyWindow& window : openTimes) {
        times.push_back(ServerDateTime::MoveToServerTimeZone(window.start));
        times.push_back(ServerDateTime::MoveToServerTimeZone(window.end));
    }
    const std::vector<FormatArgument> arguments(times.begin(), times.end());
    return LocalizationText::TryFormatWith(LocalizationText::Get(key), arguments);
}

// Sorted before grouping, because the cell model wants its windows by start. Given windows from
// 20:00 and 12:00 on one day and 22:00 to 02:00 on the next, the result is two models: one with
// 12:00 before 20:00, and one for the late window, which counts to the day it opens.
std::vector<GameEventScheduleCellModel> ToScheduleDays(const std::vector<DailyWindow>& openTimes)
{
    const auto byStart = OrderBy(openTimes, &DailyWindow::start);
    std::vector<GameEventScheduleCellModel> days;
    for (const auto& [date, windows] : GroupBy(byStart, [](const DailyWindow& window) { return window.start.Date(); }))
        days.emplace_back(ServerDateTime::MoveToServerTimeZone(date), windows);
    return days;
}

void GameEventScheduleRegularCell::Setup(const Row<IGameEventOpenTime>& openTime)
{
    // A missing start or end falls back to a default `DateTime`, so the format gets both of its
    // arguments.
    const DateTimeOffset start = ServerDateTime::MoveToServerTimeZone(openTime->GetStartAt().value_or(DateTime()));
    const DateTimeOffset end = ServerDateTime::MoveToServerTimeZone(openTime->GetEndAt().value_or(DateTime()));
    timeText->Format(start, end);
}

void GameEventScheduleEventCell::Setup(const GameEventScheduleCellModel& model)
{
    dayText->Set(model.Date);
    timeText->SetText(model.TimeText());
}

namespace {

/// When an event is performed: each day's hours of the regular raid, or the days of any other event.
class TownGameEventScheduleDialogLayer final : public ViewLayerOf<GameEventScheduleProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        const Ref<GameEventScheduleProperties> bag = GetProperties();
        const bool isRegular = bag->RaidType() == RaidType::regular_raid;
        // One of the two lists is shown, and just that one is initialised and bound. The regular
        // one is found by type alone, with 0 for the id; the other needs the id in the properties.
        regularRoot->SetActive(isRegular);
        eventOrRankingRoot->SetActive(!isRegular);
        if (isRegular) {
            // In the order of their start hours.
            models = ToOpenTimes(RaidType::regular_raid, 0);
            regularScroll->Initialize();
            regularScroll->Bind<GameEventScheduleRegularCell>(models);
        } else {
            eventCellModels = ToScheduleDays(AllDatesInRange(ToOpenTimes(bag->RaidType(), bag->RaidId())));
            eventOrRankingScroll->Initialize();
            eventOrRankingScroll->Bind<GameEventScheduleEventCell>(eventCellModels);
        }
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> regularRoot;
    Handle<InfiniteGridScroll> regularScroll;
    Handle<EngineObject> eventOrRankingRoot;
    Handle<InfiniteGridScroll> eventOrRankingScroll;
    FIELDS(dialog, regularRoot, regularScroll, eventOrRankingRoot, eventOrRankingScroll)

    Rows<IGameEventOpenTime> models;
    std::vector<GameEventScheduleCellModel> eventCellModels;
};

REGISTER_COMPONENT(TownGameEventScheduleDialogLayer);

} // namespace

} // namespace Orvel
