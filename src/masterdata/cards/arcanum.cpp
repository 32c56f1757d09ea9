#include "masterdata/cards/arcanum.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/passive_skill.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/arcanum_entity.h"

namespace Orvel {

MASTER_TABLE(ArcanumPassiveSkill);
MASTER_TABLE(ArcanumResonanceItemSetting);
MASTER_TABLE(Arcanum);
MASTER_TABLE(ArcanumItemAvatar);
MASTER_TABLE(ArcanumItemMemoria);

namespace {

using Condition = ArcanumResonanceItemSettingData;

bool HasPlayerOpenedArcanum(int arcanumId)
{
    const auto entity = EntityRepository::GetOrNull<ArcanumEntity>();
    return entity && AnyEquals(entity->OpenedArcana(), &ArcanumData::Id, arcanumId);
}

bool ListsOpenAvatar(const OtherPlayerAvatars& avatars, int avatarId)
{
    const Ref<UnitPlayerAvatar> avatar = FindEquals(avatars, &UnitPlayerAvatar::avatar_id, avatarId);
    return avatar && avatar->is_open;
}

bool ListsMemoria(const OtherPlayerMemoria& memoria, int memoriaId)
{
    return AnyEquals(memoria, &MemoriaMemoria::id, memoriaId);
}

} // namespace

Rows<PassiveSkillEffectData> ArcanumPassiveSkillData::PassiveSkillEffects() const
{
    return Table<PassiveSkillEffectData>().Where(&PassiveSkillEffectData::PassiveSkillId, PassiveSkillId);
}

Rows<Condition> ArcanumData::ResonanceItemSettings() const
{
    return resonanceItemSettings.Get(
        [&] { return OrderBy(Table<Condition>().Where(&Condition::ArcanumId, Id), &Condition::Id); });
}

int ArcanumData::ConditionCount() const
{
    return Count(ResonanceItemSettings());
}

int ArcanumData::UnLockConditionCount(bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
                                      const OtherPlayerMemoria& otherPlayerMemoria) const
{
    return Count(ResonanceItemSettings(), [&](const Row<Condition>& condition) {
        return condition->IsMet(isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
    });
}

int ArcanumData::LockConditionCount(bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
                                    const OtherPlayerMemoria& otherPlayerMemoria) const
{
    return ConditionCount() - UnLockConditionCount(isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
}

bool ArcanumData::IsMeetResonanceItemSettingCondition(ArcanumConditionType conditionType, int conditionId) const
{
    return Any(ResonanceItemSettings(), [&](const Row<Condition>& condition) {
        return condition->ArcanumConditionType == conditionType && condition->ConditionId == conditionId;
    });
}

bool ArcanumData::IsResonated(bool isOtherPlayer, const std::vector<int>& otherOpenArcanumIds) const
{
    if (isOtherPlayer)
        return Contains(otherOpenArcanumIds, Id);
    if (!isResonated)
        isResonated = HasPlayerOpenedArcanum(Id);
    return *isResonated;
}

Row<ArcanumPassiveSkillData> ArcanumData::PassiveSkill() const
{
    using Link = ArcanumPassiveSkillData;
    const auto link = passiveSkill.Get([&] { return Table<Link>().FirstWhere(&Link::ArcanumId, Id); });
    if (!link)
        LogError("arcanum.xlsx「奥義とパッシブスキル」に存在しないarcanum_id({0})が指定されました", Id);
    return link;
}

std::optional<std::string> ArcanumData::Description() const
{
    const auto link = PassiveSkill();
    if (!link)
        return "";
    if (description.empty()) {
        const auto skill = Table<PassiveSkillData>().FirstOrDefault(link->PassiveSkillId);
        if (!skill) {
            LogError("skill.xlsx「パッシブスキル」に存在しないid({0})が指定されました", link->PassiveSkillId);
            return std::nullopt;
        }
        description = skill->Text;
    }
    return description;
}

bool ArcanumData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

bool ArcanumResonanceItemSettingData::IsMet(bool isOtherPlayer, const OtherPlayerAvatars& otherPlayerAvatars,
                                            const OtherPlayerMemoria& otherPlayerMemoria) const
{
    return ArcanumUtility::IsUnLockConditionItem(ConditionId, ArcanumId, ArcanumConditionType, isOtherPlayer,
                                                 otherPlayerAvatars, otherPlayerMemoria);
}

bool ArcanumUtility::IsUnLockConditionItem(int conditionId, int, ArcanumConditionType type, bool isOtherPlayer,
                                           const OtherPlayerAvatars& otherPlayerAvatars,
                                           const OtherPlayerMemoria& otherPlayerMemoria)
{
    switch (type) {
    case ArcanumConditionType::avatar: {
        if (isOtherPlayer)
            return ListsOpenAvatar(otherPlayerAvatars, conditionId);
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(conditionId);
        return avatar && avatar->IsOpen();
    }
    case ArcanumConditionType::memoria: {
        const auto memoria = Table<MemoriaData>().FirstOrDefault(conditionId);
        return memoria && (isOtherPlayer ? ListsMemoria(otherPlayerMemoria, conditionId) : memoria->IsOpen());
    }
    default: return false;
    }
}

bool ArcanumUtility::CanResonate(const Rows<Condition>& settings, bool isOtherPlayer,
                                 const OtherPlayerAvatars& otherPlayerAvatars,
                                 const OtherPlayerMemoria& otherPlayerMemoria)
{
    return All(settings, [&](const Row<Condition>& condition) {
        return condition->IsMet(isOtherPlayer, otherPlayerAvatars, otherPlayerMemoria);
    });
}

} // namespace Orvel
