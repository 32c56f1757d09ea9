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

MainUnitTypeSkillCellModel TownMemberCenterSkillList::TypeSkillCell(int mainUnitTypeSkillLevel,
                                                                    bool isDisplayMainUnitSkill,
                                                                    bool isCenterTypeSelectCell)
{
    return {.IsGreyed = !isCenterTypeSelectCell && !isDisplayMainUnitSkill,
            .IsLevelVisible = isDisplayMainUnitSkill && !isCenterTypeSelectCell,
            .Level = mainUnitTypeSkillLevel};
}

std::vector<MemberSkillCellModel>
TownMemberCenterSkillList::SkillCells(const MainUnitSkillInfoModel& model,
                                      const std::vector<Ref<BattleSkillLevelInfo>>& playerSkills,
                                      bool isDisplayMainUnitSkill, bool isCenterTypeSelectCell, int myselfPlayerRank)
{
    std::vector<MemberSkillCellModel> cells;
    for (const auto& skill : model.MainUnitSkills) {
        if (isDisplayMainUnitSkill) {
            cells.emplace_back(FindEquals(playerSkills, &BattleSkillLevelInfo::battle_skill_id, skill->BattleSkillId));
            continue;
        }
        const auto level = skill->ToSkillLevel();
        if (level)
            level->sp = skill->BattleSkillLevel()->MaxSp;
        MemberSkillCellModel& cell = cells.emplace_back(level);
        if (cell.IsEmpty)
            continue;
        const bool isUnlocked = isCenterTypeSelectCell && myselfPlayerRank >= skill->OpenPlayerRank;
        cell.IsConditionVisible = isCenterTypeSelectCell && !isUnlocked;
        cell.ConditionType = MemberSkillCellModel::ConditionKind::Rank;
        cell.Condition = skill->OpenPlayerRank;
        // Another type's skills are greyed, which the icon shows as locked.
        cell.IconModel.IsLocked = !isUnlocked;
        cell.IconModel.IsLevelEnabled = false;
    }
    return cells;
}

void TownMemberCenterSkillList::Setup(const MainUnitSkillInfoModel& model, int mainUnitTypeSkillLevel,
                                      bool isDisplayMainUnitSkill, bool isCenterTypeSelectCell, int myselfPlayerRank)
{
    typeSkillLevel = mainUnitTypeSkillLevel;
    const auto& trait = model.MainUnitTypeSkill;
    const auto traitCell = TypeSkillCell(typeSkillLevel, isDisplayMainUnitSkill, isCenterTypeSelectCell);
    if (!typeSkillNameColor)
        typeSkillNameColor = typeSkillName->GetColor();
    typeSkillName->SetText(trait ? trait->Name : "");
    typeSkillName->SetColor(traitCell.IsGreyed ? greyedColor : *typeSkillNameColor);
    typeSkillText->SetText(trait ? trait->Text : "");
    typeSkillLevelTag->SetActive(traitCell.IsLevelVisible);
    typeSkillLevelText->Set(traitCell.Level);

    const auto cells =
        SkillCells(model, reachedSkills, isDisplayMainUnitSkill, isCenterTypeSelectCell, myselfPlayerRank);
    for (int i = 0; i < Count(skillCells); ++i) {
        skillCells[i]->SetActive(IsInRange(cells, i));
        if (IsInRange(cells, i))
            skillCells[i]->Setup(cells[i]);
    }
}

REGISTER_COMPONENT(TownMemberCenterSkillList);

} // namespace Orvel
