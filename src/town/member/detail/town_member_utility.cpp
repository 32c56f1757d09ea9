/*
 * Narrows the arcanum table to what one account can meet, and then to what one avatar takes part
 * in. GetArcanaOfAvatar() starts from GetValidArcanumFromJoinMember(), which puts each resonance
 * setting through IsValidArcanumCondition(). Nothing is kept between calls, so each call goes
 * through the table again.
 */
#include "town/member/detail/town_member_utility.h"

#include "base/containers/collections.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"

namespace Orvel {

Rows<ArcanumData> TownMemberUtility::GetValidArcanumFromJoinMember(DateTimeOffset playerStartAt)
{
    return Table<ArcanumData>().Where([&](const ArcanumData& arcanum) {
        // One failing setting drops the whole arcanum: with three settings of which two pass, it
        // is left out.
        return arcanum.IsValid() && All(arcanum.ResonanceItemSettings(), [&](const auto& setting) {
                   return IsValidArcanumCondition(playerStartAt, *setting);
               });
    });
}

bool TownMemberUtility::IsValidArcanumCondition(DateTimeOffset playerStartAt,
                                                const ArcanumResonanceItemSettingData& setting)
{
    switch (setting.ArcanumConditionType) {
    case ArcanumConditionType::memoria: {
        // An id that the table lacks gives a blank row, which counts as a failed condition.
        const auto memoria = Table<MemoriaData>().FirstOrDefault(setting.ConditionId);
        return memoria && memoria->IsValid();
    }
    case ArcanumConditionType::avatar: {
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(setting.ConditionId);
        if (!avatar || !avatar->IsValid())
            return false;
        const auto character = avatar->Character();
        return character && character->IsBrowse(playerStartAt);
    }
    default: return true;
    }
}

Rows<ArcanumData> TownMemberUtility::GetArcanaOfAvatar(DateTimeOffset playerStartAt, int avatarId)
{
    const Rows<ArcanumData> arcana =
        Where(GetValidArcanumFromJoinMember(playerStartAt), [&](const Row<ArcanumData>& arcanum) {
            return arcanum->IsValid() && Any(arcanum->ResonanceItemSettings(),
                                             [&](const auto& setting) { return setting->ConditionId == avatarId; });
        });
    // The id settles ties. Arcana 12, 40 and 7 with 3, 5 and 3 conditions come out as 40, 7, 12.
    return OrderBy(arcana, Descending([](const Row<ArcanumData>& arcanum) { return arcanum->ConditionCount(); }),
                   [](const Row<ArcanumData>& arcanum) { return arcanum->Id; });
}

} // namespace Orvel
