#pragma once

#include "masterdata/events/open_time.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class Text;
class UILocalizationText;

/// One day of an event, with the times at which it is performed.
class GameEventScheduleCellModel {
public:
    /// Of the text that a day can show.
    static constexpr size_t SupporsedMaxTimeNum = 8;

    /// `openTimes` are in the order of their starts.
    GameEventScheduleCellModel(DateTimeOffset date, std::vector<DailyWindow> openTimes);

    DateTimeOffset Date;
    const std::vector<DailyWindow>& OpenTimes() const { return openTimes; }
    const std::string& TimeText() const { return timeText; }

    /// Of the format for this many times, or empty (and logged) for more than can be shown.
    std::string GetLocalizationKey() const;

private:
    std::string BuildTimeText() const;

    std::vector<DailyWindow> openTimes;
    std::string timeText;
};

/// The days of an event's performances, grouped by the date on which each starts.
std::vector<GameEventScheduleCellModel> ToScheduleDays(const std::vector<DailyWindow>& openTimes);

/// A regular raid's daily opening hours.
class GameEventScheduleRegularCell : public InfiniteGridCell {
public:
    void Setup(const Row<IGameEventOpenTime>& openTime);

private:
    Handle<UILocalizationText> timeText;
    FIELDS(timeText)
};

class GameEventScheduleEventCell : public InfiniteGridCell {
public:
    void Setup(const GameEventScheduleCellModel& model);

private:
    Handle<UILocalizationText> dayText;
    Handle<Text> timeText;
    FIELDS(dayText, timeText)
};

} // namespace Orvel
