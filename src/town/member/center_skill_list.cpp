#include "town/member/center_skill_list.h"

#include "base/containers/collections.h"
#include "common/status/member_skill.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/units/skill_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

MainUnitSkillInfoModel::MainUnitSkillInfoModel(Rows<MainUnitSkillData> mainUnitSkills,
                                               Row<MainUnitTypeSkillData> mainUnitTypeSkill)
    : MainUnitSkills(std::move(mainUnitSkills)), MainUnitTypeSkill(std::move(mainUnitTypeSkill))
{
}

std::vector<std::string> MainUnitSkillInfoModel::Texts() const
{
    std::vector<std::string> texts;
    if (MainUnitTypeSkill)
        texts.push_back(MainUnitTypeSkill->Text);
    for (const auto& skill : MainUnitSkills) {
        if (const auto level = skill->BattleSkillLevel())
            texts.push_back(level->BaseSkillEffectText);
    }
    return texts;
}

void TownMemberCenterSkillList::Initialize(int mainUnitTypeSkillLevel,
                                           std::vector<Ref<BattleSkillLevelInfo>> playerSkills)
{
    typeSkillLevel = mainUnitTypeSkillLevel;
    reachedSkills = std::move(playerSkills);
}

void TownMemberCenterSkillList::Setup(const MainUnitSkillInfoModel& model, int mainUnitTypeSkillLevel,
                                      bool isShowMainUnitSkill, int playerRank)
{
    typeSkillLevel = mainUnitTypeSkillLevel;
    const auto& trait = model.MainUnitTypeSkill;
    typeSkillName->SetText(trait ? trait->Name : "");
    typeSkillText->SetText(trait ? trait->Text : "");
    typeSkillLevelText->Set(typeSkillLevel);

    for (int i = 0; i < Count(skillCells); ++i) {
        const auto skill = IsInRange(model.MainUnitSkills, i) ? model.MainUnitSkills[i] : nullptr;
        const auto level = skill ? LevelOf(*skill, isShowMainUnitSkill) : nullptr;
        skillCells[i]->SetActive(static_cast<bool>(level));
        if (!level)
            continue;

        MemberSkillCellModel cell(level);
        const bool isLocked = playerRank < skill->OpenPlayerRank;
        cell.IsConditionVisible = isLocked;
        cell.ConditionType = MemberSkillCellModel::ConditionKind::Rank;
        cell.Condition = skill->OpenPlayerRank;
        cell.IconModel.IsLocked = isLocked;
        skillCells[i]->Setup(cell);
    }
}

Ref<BattleSkillLevelInfo> TownMemberCenterSkillList::LevelOf(const MainUnitSkillData& skill,
                                                             bool isShowMainUnitSkill) const
{
    if (isShowMainUnitSkill) {
        if (const auto reached = FindEquals(reachedSkills, &BattleSkillLevelInfo::battle_skill_id, skill.BattleSkillId))
            return reached;
    }
    const auto level = skill.ToSkillLevel();
    if (level)
        level->sp = skill.BattleSkillLevel()->MaxSp;
    return level;
}

REGISTER_COMPONENT(TownMemberCenterSkillList);

} // namespace Orvel
