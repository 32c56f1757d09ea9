/*
 * Adds up the bonus that the player's costumes earn in an event. `Refresh` finds the event's bonus
 * group, builds a theme model for each of its details, and multiplies the costumes owned by the
 * group's rate. Without a group no themes are read.
 */
#include "network/models/raid_costume_bonus_model.h"

#include "base/containers/collections.h"
#include "masterdata/events/ranking_event.h"
#include "network/entities/player/player_collections.h"

namespace Orvel {

RaidCostumeThemeModel::RaidCostumeThemeModel(int themeId, bool calcPosession)
    : ThemeData(Table<CostumeThemeData>().FirstOrDefaultWithErrorLog(themeId))
{
    // An unknown theme is logged and leaves `Costumes` empty, which makes the model invalid.
    if (ThemeData)
        Costumes = ThemeData->Costumes();
    if (!IsValid() || !calcPosession)
        return;

    const Ref<PlayerCostumeEntity> wardrobe = EntityRepository::Get<PlayerCostumeEntity>();
    for (const Row<CostumeData>& costume : Costumes) {
        // One costume owned by two members and another owned by one give 3.
        if (const Ref<CostumePlayerCostume> owned = wardrobe->PlayerCostumes().GetOrDefault(costume->Id))
            PossessionValue += Count(owned->character_ids);
    }
}

RaidCostumeBonusModel::RaidCostumeBonusModel(int raidId, RaidType raidType) : raidId(raidId), raidType(raidType)
{
    Refresh();
}

void RaidCostumeBonusModel::Refresh()
{
    FindGroup();
    if (!HasCostumeBonus())
        return;

    const auto& group = *RaidCostumeBonusGroupData;
    CostumeThemeModels.clear();
    float total = 0;
    for (const auto& detail :
         Table<RaidCostumeBonusDetailData>().Where(&RaidCostumeBonusDetailData::CostumeBonusGroupId, group.Id)) {
        const RaidCostumeThemeModel theme(detail->ThemeId, true);
        if (!theme.IsValid())
            continue;
        total += group.BonusRate * static_cast<float>(theme.PossessionValue);
        CostumeThemeModels.push_back(theme);
    }
    // The limit applies to the sum, not to each theme: at a rate of 0.01, 12 owned give 0.12,
    // which a limit of 0.1 cuts to 0.1.
    TotalCostumeBonus = std::min(total, group.BonusTotalLimit);
}

void RaidCostumeBonusModel::FindGroup()
{
    int targetId = raidId;
    if (raidType == RaidType::ranking_event) {
        // Each of its terms has a bonus of its own.
        const Row<RaidRankingEventTermData> term = QualifyingOrFinalTerm(raidType, raidId);
        if (!term)
            return;
        targetId = term->Id;
    }
    // No match leaves the row empty, which `HasCostumeBonus` reports.
    RaidCostumeBonusGroupData = Table<Orvel::RaidCostumeBonusGroupData>().FirstWhere(
        [&](const auto& group) { return group.RaidType == raidType && group.TargetId == targetId; });
}

// The event must exist, as its row is read unchecked.
std::string RaidCostumeBonusModel::EventName() const
{
    return ToGameEvent(raidType, raidId)->GetName();
}

} // namespace Orvel
