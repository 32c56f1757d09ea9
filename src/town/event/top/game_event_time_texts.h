#pragma once

#include "engine/scene/component.h"
#include "network/apis/events/game_event_schedule.h"

namespace Orvel {

class Text;

/// Tells, on the event top, when a raid closes.
class GameEventOpeningTime : public Component {
public:
    void Setup(RaidType raidType, int raidId);

    void OnWake() override;

private:
    Handle<Text> openingTimeText;
    std::string formatKey = "GameEventOpeningTime-Until";
    FIELDS(openingTimeText, formatKey)
};

/// Tells, on the event top, in which hours a raid can be played.
class GameEventPerformancePeriod : public Component {
public:
    void Setup(const GameEventSchedule& schedule, const GameEventTimeZone& zone);

    void OnWake() override;

private:
    Handle<Text> periodText;
    std::string onePeriodKey = "GameEventPerformancePeriod-One";
    std::string twoPeriodsKey = "GameEventPerformancePeriod-Two";
    std::string threePeriodsKey = "GameEventPerformancePeriod-Three";
    FIELDS(periodText, onePeriodKey, twoPeriodsKey, threePeriodsKey)
};

} // namespace Orvel
