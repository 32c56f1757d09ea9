#pragma once

#include "masterdata/events/costume_bonus.h"
#include "masterdata/units/style.h"

namespace Orvel {

/// A theme that earns a bonus, and how much of it the player owns.
class RaidCostumeThemeModel {
public:
    RaidCostumeThemeModel(int themeId, bool calcPosession);

    bool IsValid() const { return !Costumes.empty(); }

    Row<CostumeThemeData> ThemeData;
    /// Those that have been released.
    Rows<CostumeData> Costumes;
    /// A costume counts once for each member who owns it.
    int PossessionValue = 0;
};

/// The bonus that the player's costumes earn in one event, as of the last `Refresh`.
class RaidCostumeBonusModel {
public:
    RaidCostumeBonusModel(int raidId, RaidType raidType);

    void Refresh();

    bool HasCostumeBonus() const { return RaidCostumeBonusGroupData != nullptr; }
    float TotalCostumeBonusInPercentage() const { return TotalCostumeBonus * 100; }
    /// These two are only for an event that has a bonus.
    float BonusTotalLimitInPercentage() const { return RaidCostumeBonusGroupData->BonusTotalLimit * 100; }
    float BonusRateInPercentage() const { return RaidCostumeBonusGroupData->BonusRate * 100; }
    std::string EventName() const;

    Row<Orvel::RaidCostumeBonusGroupData> RaidCostumeBonusGroupData;
    std::vector<RaidCostumeThemeModel> CostumeThemeModels;
    /// A rate, within the group's limit.
    float TotalCostumeBonus = 0;

private:
    void FindGroup();

    int raidId;
    RaidType raidType;
};

} // namespace Orvel
