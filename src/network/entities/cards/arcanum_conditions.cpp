/*
 * Answers which conditions of an arcanum are met. Single checks, counts and CanResonate all end in
 * IsUnLockConditionItem, which picks its source by condition type and by whose state is asked
 * about: the entities for the player, the passed lists for somebody else. IsResonated stands
 * apart, as it looks at what has been opened and not at conditions.
 */
#include "network/entities/cards/arcanum_conditions.h"

#include "base/containers/collections.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/avatar.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/arcanum_entity.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_avatar_entity.h"

namespace Orvel::ArcanumUtility {
namespace {

using Condition = ArcanumResonanceItemSettingData;

bool ListsOpenAvatar(const OtherPlayerAvatars& avatars, int avatarId)
{
    // Being listed is not enough for an avatar, since a profile may list one that is not open.
    const Ref<UnitPlayerAvatar> avatar = FindEquals(avatars, &UnitPlayerAvatar::avatar_id, avatarId);
    return avatar && avatar->is_open;
}

bool ListsMemoria(const OtherPlayerMemoria& memoria, int memoriaId)
{
    // For a memoria, being listed is enough.
    return AnyEquals(memoria, &MemoriaMemoria::id, memoriaId);
}

} // namespace

// The second parameter has no name because the arcanum does not affect the answer.
bool IsUnLockConditionItem(int conditionId, int, ArcanumConditionType type, bool isOtherPlayer,
                           const OtherPlayerAvatars& otherPlayerAvatars, const OtherPlayerMemoria& otherPlayerMemoria)
{
    switch (type) {
    case ArcanumConditionType::avatar: {
        // Decided from the profile alone, before the avatar table is read. The memoria case below
        // needs a table row for either player.
        if (isOtherPlayer)
            return ListsOpenAvatar(otherPlayerAvatars, conditionId);
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(conditionId);
        return avatar && IsOpen(*avatar);
    }
    case ArcanumConditionType::memoria: {
        const auto memoria = Table<MemoriaData>().FirstOrDefault(conditionId);
        return memoria && (isOtherPlayer ? ListsMemoria(otherPlayerMemoria, conditionId) : IsOpen(*memoria));
    }
    // A condition of another type counts as unmet, so it stays among the locked ones and keeps
    // CanResonate false.
    default: return false;
    }
}

bool IsMet(const Condition& condition, bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
           const OtherPlayerMemoria& otherPlayerMemoria)
{
    return IsUnLockConditionItem(condition.ConditionId, condition.ArcanumId, condition.ArcanumConditionType,
                                 isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
}

bool CanResonate(const Rows<Condition>& settings, bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
                 const OtherPlayerMemoria& otherPlayerMemoria)
{
    return All(settings, [&](const Row<Condition>& condition) {
        return IsMet(*condition, isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
    });
}

int UnLockConditionCount(const ArcanumData& arcanum, bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
                         const OtherPlayerMemoria& otherPlayerMemoria)
{
    return Count(arcanum.ResonanceItemSettings(), [&](const Row<Condition>& condition) {
        return IsMet(*condition, isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
    });
}

int LockConditionCount(const ArcanumData& arcanum, bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
                       const OtherPlayerMemoria& otherPlayerMemoria)
{
    // With a ConditionCount() of 3 and one condition met, 2 are locked. This holds only while
    // ConditionCount() agrees with the number of rows in ResonanceItemSettings().
    return arcanum.ConditionCount() -
           UnLockConditionCount(arcanum, isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
}

bool IsResonated(const ArcanumData& arcanum, bool isOtherPlayer, const std::vector<int>& otherOpenArcanumIds)
{
    if (isOtherPlayer)
        return Contains(otherOpenArcanumIds, arcanum.Id);
    // Until the entity exists, nothing counts as opened.
    const auto entity = EntityRepository::GetOrNull<ArcanumEntity>();
    return entity && AnyEquals(entity->OpenedArcana(), &ArcanumData::Id, arcanum.Id);
}

} // namespace Orvel::ArcanumUtility
