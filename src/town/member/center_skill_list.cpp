#include "town/member/center_skill_list.h"

#include "base/containers/collections.h"
#include "common/status/member_skill.h"
#include "engine/scene/component_registry.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/units/skill_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

/// The skill as if just learnt. Empty when it has no levels.
Ref<BattleSkillLevelInfo> OpeningLevelOf(const MainUnitSkillData& skill)
{
    const Row<BattleSkillLevelData> level = skill.BattleSkillLevel();
    if (!level)
        return nullptr;
    const auto info = New<BattleSkillLevelInfo>();
    info->is_open = true;
    info->battle_skill_id = skill.BattleSkillId;
    info->skill_level = level->ToLevel;
    info->need_added_level_count = level->MaxNeedAddedLevelCount;
    info->skill_effect_text = level->BaseSkillEffectText;
    return info;
}

} // namespace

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

const Row<MainUnitSkillData>& MainUnitSkillInfoModel::GetMainUnitSkillData(int index) const
{
    return At(MainUnitSkills, index - 1);
}

void TownMemberCenterSkillList::Initialize(int mainUnitTypeSkillLevel,
                                           std::vector<Ref<BattleSkillLevelInfo>> playerSkills)
{
    typeSkillLevel = mainUnitTypeSkillLevel;
    reachedSkills = std::move(playerSkills);
}

float TownMemberCenterSkillList::CellHeight(float baseHeight, float cellScale, int variableLine, int lineCount,
                                            float textHeight, float minimumTextHeight)
{
    const float height = lineCount < variableLine ? minimumTextHeight : textHeight;
    return baseHeight + (height - minimumTextHeight) * cellScale;
}

void TownMemberCenterSkillList::ResizeCells(const MainUnitSkillInfoModel& model)
{
    const auto measuring = cellDescriptionText->GetRectTransform();
    const float width = measuring->GetRect().width;
    const float minimumHeight = measuring->GetRect().height;
    const auto heightOf = [&](const std::string& text) {
        const TextLayout layout = cellDescriptionText->Measure(text, width);
        return CellHeight(cellSize.y, cellScale, variableLine, Count(layout.lines),
                          std::min(layout.size.y, textLimitHeight), minimumHeight);
    };
    const auto& trait = model.MainUnitTypeSkill;
    typeSkillCell->GetRectTransform()->SetSize(Axis::Vertical, heightOf(trait ? trait->Text : ""));
    for (int index = 1; index < model.Length() && index - 1 < Count(skillCells); ++index) {
        const auto level = model.GetMainUnitSkillData(index)->BattleSkillLevel();
        skillCells[index - 1]->GetRectTransform()->SetSize(Axis::Vertical,
                                                           heightOf(level ? level->BaseSkillEffectText : ""));
    }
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
    for (int index = 1; index < model.Length(); ++index) {
        const auto& skill = model.GetMainUnitSkillData(index);
        if (isDisplayMainUnitSkill) {
            cells.emplace_back(FindEquals(playerSkills, &BattleSkillLevelInfo::battle_skill_id, skill->BattleSkillId));
            continue;
        }
        const auto level = OpeningLevelOf(*skill);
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

    ResizeCells(model);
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
