#include "town/member/center_skill_list.h"

#include "base/containers/collections.h"
#include "common/status/member_skill.h"
#include "engine/scene/component_registry.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/units/skill_records.h"
#include "ui/scroll/infinite_grid_scroll.h"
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

void CenterSkillListCell::SetupTypeSkill(const MainUnitTypeSkillData* skill, const MainUnitTypeSkillCellModel& model,
                                         Color greyedColor)
{
    typeSkillCell->SetActive(true);
    skillCell->SetActive(false);
    if (!typeSkillNameColor)
        typeSkillNameColor = typeSkillName->GetColor();
    typeSkillName->SetText(skill ? skill->Name : "");
    typeSkillName->SetColor(model.IsGreyed ? greyedColor : *typeSkillNameColor);
    typeSkillText->SetText(skill ? skill->Text : "");
    typeSkillLevelTag->SetActive(model.IsLevelVisible);
    typeSkillLevelText->Set(model.Level);
}

void CenterSkillListCell::SetupSkill(const MemberSkillCellModel& model)
{
    typeSkillCell->SetActive(false);
    skillCell->SetActive(true);
    skillCell->Setup(model);
}

void CenterSkillListCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSize(size);
}

void TownMemberCenterSkillList::Initialize(int mainUnitTypeSkillLevel,
                                           std::vector<Ref<BattleSkillLevelInfo>> playerSkills)
{
    typeSkillLevel = mainUnitTypeSkillLevel;
    reachedSkills = std::move(playerSkills);
    if (std::exchange(isInitialized, true))
        return;
    gridScroll->Settings().OnCellUpdated().Subscribe(this, [this](const auto& cell) { OnUpdateCell(*cell); });
    gridScroll->Initialize();
}

float TownMemberCenterSkillList::CellHeight(float baseHeight, float cellScale, int variableLine, int lineCount,
                                            float textHeight, float minimumTextHeight)
{
    const float height = lineCount < variableLine ? minimumTextHeight : textHeight;
    return baseHeight + (height - minimumTextHeight) * cellScale;
}

std::vector<Vector2> TownMemberCenterSkillList::CellSizes(const MainUnitSkillInfoModel& model) const
{
    const auto measuring = cellDescriptionText->GetRectTransform();
    const float width = measuring->GetRect().width;
    const float minimumHeight = measuring->GetRect().height;
    const auto sizeOf = [&](const std::string& text) {
        const TextLayout layout = cellDescriptionText->Measure(text, width);
        return Vector2(cellSize.x, CellHeight(cellSize.y, cellScale, variableLine, Count(layout.lines),
                                              std::min(layout.size.y, textLimitHeight), minimumHeight));
    };
    std::vector<Vector2> sizes{sizeOf(model.MainUnitTypeSkill ? model.MainUnitTypeSkill->Text : "")};
    for (int index = 1; index < model.Length(); ++index) {
        const auto level = model.GetMainUnitSkillData(index)->BattleSkillLevel();
        sizes.push_back(sizeOf(level ? level->BaseSkillEffectText : ""));
    }
    return sizes;
}

void TownMemberCenterSkillList::OnUpdateCell(InfiniteGridCell& cell)
{
    auto* line = dynamic_cast<CenterSkillListCell*>(&cell);
    if (!line)
        return;
    const int index = cell.Index();
    if (index == 0)
        line->SetupTypeSkill(trait.Get(), traitCell, greyedColor);
    else if (IsInRange(skillCells, index - 1))
        line->SetupSkill(skillCells[static_cast<size_t>(index - 1)]);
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
    if (!isInitialized)
        Initialize(mainUnitTypeSkillLevel, reachedSkills);
    typeSkillLevel = mainUnitTypeSkillLevel;
    trait = model.MainUnitTypeSkill;
    traitCell = TypeSkillCell(typeSkillLevel, isDisplayMainUnitSkill, isCenterTypeSelectCell);
    skillCells = SkillCells(model, reachedSkills, isDisplayMainUnitSkill, isCenterTypeSelectCell, myselfPlayerRank);
    gridScroll->Settings().AsVariableScrollSize()->Setup(CellSizes(model));
    gridScroll->Refresh(true);
    gridScroll->ScrollToTop();
}

REGISTER_COMPONENT(CenterSkillListCell);
REGISTER_COMPONENT(TownMemberCenterSkillList);

} // namespace Orvel
