#pragma once

#include "base/time/date_time.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "town/limited_bonus/limited_bonus_properties.h"

#include <fmt/core.h>

#include <map>

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;
struct MemoriaData;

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

/// The action that a row of memorias reports for its card in that place.
inline std::string MemoriaAction(size_t place)
{
    return fmt::format("memoria{}", place);
}

/// One page of the board. Only the tab whose button is selected is active.
class TabBase : public Component {
public:
    TabType Index() const { return tabType; }
    /// Shows this tab when the button is its own, and hides it otherwise.
    void UpdateTab(const CommonPushButton& button, int buttonIndex, bool isOpen);
    /// Fills the tab; publishes exactly one `CheckAssertMessage`.
    virtual void UpdateTab() = 0;
    /// The card of each memoria on the tab that the player taps.
    Stream<MemoriaThumbnailTap> OnMemoriaTapped() const { return memoriaTapped; }

protected:
    /// Hands on the cards in the places from `first` up to `end` of the rows of `list`, which `memoriaAt(row, place)`
    /// finds.
    void HearMemorias(InfiniteGridScroll& list, size_t first, size_t end,
                      std::function<Row<MemoriaData>(int row, size_t place)> memoriaAt);

    Subject<MemoriaThumbnailTap> memoriaTapped;
    bool isOpenPvpEx = false;
    TabType tabType{};
    FIELDS(tabType)
};

} // namespace LimitedBonus

} // namespace Orvel
