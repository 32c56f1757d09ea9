/*
 * Sorts the chosen type into one of four outcomes, testing first for no change, then for a missing
 * main unit, and only then choosing between the two confirmations.
 */
#include "town/member/center_type/center_type_decision.h"

#include "base/containers/collections.h"
#include "masterdata/units/unit.h"
#include "view/view_names.h"

namespace Orvel {

CenterTypeChoice DecideCenterType(int avatarId, UnitType selected, UnitType current, bool isCenter,
                                  std::string_view fromSceneName)
{
    if (selected == current && isCenter)
        return {CenterTypeDecision::AlreadySelected};

    const auto group = Table<MainUnitGroupData>().Where(&MainUnitGroupData::MainUnitAvatarId, avatarId);
    const auto ids = Select(group, [](const Row<MainUnitGroupData>& row) { return row->MainUnitId; });
    const auto unit = Table<MainUnitData>().FirstWhere(
        [&](const MainUnitData& row) { return row.UnitType == selected && Contains(ids, row.Id); });
    if (!unit)
        return {CenterTypeDecision::NoUnit};

    // The scene matters only while she is not the centre. A centre who picks another type gets
    // ChangeType even from these two scenes, while a member who is not the centre gets
    // ChangeCenterMember from them even in her current type.
    const bool isFromCenterSelect =
        fromSceneName == ViewNames::CommonCenterMemberSelect || fromSceneName == ViewNames::CommonGetCenterPhoto;
    return {isFromCenterSelect && !isCenter ? CenterTypeDecision::ChangeCenterMember : CenterTypeDecision::ChangeType,
            unit->Id};
}

} // namespace Orvel
