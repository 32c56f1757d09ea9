#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"
#include "town/limited_bonus/limited_bonus_properties.h"

#include <map>

namespace Orvel {

class CommonPushButton;

namespace LimitedBonus {

using TabType = LimitedBonusTabType;

NAMED_ENUM(DetailTabType, Member, Memoria);

/// The fixed values of the board.
struct Constants {
    /// The guild raid's day numbers (Monday 1 … Sunday 7) to weekdays (Sunday 0 … Saturday 6).
    static const std::map<int, int>& MasterDayOfWeek();
    /// A game day runs from 05:00 to 05:00 server time.
    static constexpr TimeSpan DiffTime{5, 0, 0};
    static constexpr int MemoriaLength = 4;
    static constexpr int MemoriaMax = 8;
};

namespace DayOfWeekExtension {
/// Weekday (Sunday 0 … Saturday 6) to guild raid day (Monday 1 … Sunday 7); any other value gives 1.
int ToGuildRaidDayOfWeekNumber(int dayOfWeek);
} // namespace DayOfWeekExtension

/// On the town's broker: whether the tab just shown has nothing to show.
struct CheckAssertMessage {
    bool IsAssert = false;
};

/// One page of the board. Only the tab whose button is selected is active.
class TabBase : public Component {
public:
    TabType Index() const { return tabType; }
    /// Shows this tab when the button is its own, and hides it otherwise.
    void UpdateTab(const CommonPushButton& button, int buttonIndex, bool isOpen);
    /// Fills the tab; publishes exactly one `CheckAssertMessage`.
    virtual void UpdateTab() = 0;

protected:
    bool isOpenPvpEx = false;
    TabType tabType{};
    FIELDS(tabType)
};

} // namespace LimitedBonus

} // namespace Orvel
