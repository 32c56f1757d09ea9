#pragma once

#include "base/enum.h"

namespace Orvel {

/// The table that a mission's id belongs to.
NAMED_ENUM(MissionCategory, main = 1, daily = 2, limited = 3, campaign = 4, unit_campaign = 5, pickup = 6);

/// Where a mission's button leads.
NAMED_ENUM(MissionTransitionType, charge = 1, raid = 2, guild = 3, memoria = 4, shop = 5, profile = 6,
           profile_select_icon = 7, friend_ = 8, inventory = 9, inventory_remake_design = 10, produce = 11,
           archive = 12, member = 13, member_library = 14, member_style = 15, option = 16, sub_unit_memoria = 17,
           none = 99);

/// A mission of any category.
class IMission {
public:
    virtual ~IMission() = default;

    virtual int GetId() const = 0;
    virtual std::string GetTitle() const = 0;
    /// The `GroupId` of its `MissionRewardData` rows.
    virtual int GetRewardGroupId() const = 0;
    /// The progress at which the mission is achieved.
    virtual int GetAchievedCount() const = 0;
    virtual int GetPoint() const = 0;
    virtual MissionTransitionType GetTransitionType() const = 0;
    /// What to select at the place that the button leads to, such as a shop menu.
    virtual int GetTransitionOptionId() const = 0;
    virtual int GetSortOrder() const = 0;
};

} // namespace Orvel
