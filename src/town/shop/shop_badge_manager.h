#pragma once

#include "base/time/date_time.h"
#include "engine/scene/component.h"

namespace Orvel {

struct ShopMenu;

namespace Shop {

/// Remembers, on this device and for every world, which menus the player has looked at and which automatic update
/// she last saw of each. The locator has it.
class ShopBadgeManager final : public Component {
public:
    struct BadgeInfo {
        int menuId = 0;
        std::string dateTimeString;
        FIELDS(menuId, dateTimeString)

        DateTimeOffset NextAutoUpdateAt = DateTimeOffset::MinValue();

        void OnBeforeSerialize() { dateTimeString = NextAutoUpdateAt.ToString("yyyy-MM-ddTHH:mm:ssK"); }
        void OnAfterDeserialize()
        {
            NextAutoUpdateAt = DateTimeOffset::TryParse(dateTimeString).value_or(DateTimeOffset::MinValue());
        }
    };

    /// In order of first selection.
    struct BadgeInfoList {
        std::vector<BadgeInfo> list;
        FIELDS(list)
    };

    void OnWake() override { Load(); }
    /// A stored text that is not such a list starts an empty one.
    void Load();
    void Save();

    /// A new menu never selected, or an updating menu whose update time has moved since it was last selected.
    bool IsBadgeOn(const ShopMenu& menu) const;
    void SetNextAutoUpdateAt(int menuId, DateTimeOffset at);
    void DeleteBadgeInfos();

    const BadgeInfoList& Info() const { return badgeInfoList; }

private:
    const BadgeInfo* Find(int menuId) const;

    BadgeInfoList badgeInfoList;
};

} // namespace Shop
} // namespace Orvel
