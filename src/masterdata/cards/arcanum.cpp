/*
 * Registers the arcanum tables and joins an arcanum's row to its conditions, its passive skill and
 * that skill's text. The joins go by id, and their results are kept in caches inside the row.
 */
#include "masterdata/cards/arcanum.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/passive_skill.h"

namespace Orvel {

MASTER_TABLE(ArcanumPassiveSkill);
MASTER_TABLE(ArcanumResonanceItemSetting);
MASTER_TABLE(Arcanum);
MASTER_TABLE(ArcanumItemAvatar);
MASTER_TABLE(ArcanumItemMemoria);

namespace {

using Condition = ArcanumResonanceItemSettingData;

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

bool ArcanumData::IsMeetResonanceItemSettingCondition(ArcanumConditionType conditionType, int conditionId) const
{
    // The type must match as well as the id, because the id alone does not say which kind of thing
    // it names. `ConditionValue` is not compared.
    return Any(ResonanceItemSettings(), [&](const Row<Condition>& condition) {
        return condition->ArcanumConditionType == conditionType && condition->ConditionId == conditionId;
    });
}

Row<ArcanumPassiveSkillData> ArcanumData::PassiveSkill() const
{
    using Link = ArcanumPassiveSkillData;
    // The first link counts if several name this arcanum. The error is logged outside the cached
    // lookup, so it comes again at each call while the link is missing.
    const auto link = passiveSkill.Get([&] { return Table<Link>().FirstWhere(&Link::ArcanumId, Id); });
    if (!link)
        LogError("arcanum.xlsx「奥義とパッシブスキル」 has no arcanum_id({0})", Id);
    return link;
}

std::optional<std::string> ArcanumData::Description() const
{
    const auto link = PassiveSkill();
    if (!link)
        return "";
    // An empty string marks a text not fetched yet, so a skill whose text is itself empty is
    // looked up every time.
    if (description.empty()) {
        const auto skill = Table<PassiveSkillData>().FirstOrDefault(link->PassiveSkillId);
        if (!skill) {
            LogError("skill.xlsx「パッシブスキル」 has no id({0})", link->PassiveSkillId);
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

} // namespace Orvel
