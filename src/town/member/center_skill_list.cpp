/*
 * Turns a unit type's trait and skills into list cells and works out how tall each cell must be
 * for its text. Setup builds the cell models with Cells and the matching sizes with CellSizes,
 * binds both to the grid and scrolls to the top. Cell 0 is the trait and cell n is skill n - 1, an
 * order that both functions must keep. The player's reached skills come from Initialize and stay
 * in use for later calls of Setup.
 */
#include "town/member/center_skill_list.h"

#include "base/containers/collections.h"
#include "common/skills/skill_widgets.h"
#include "engine/scene/component_registry.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/units/skill_records.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

MainUnitSkillInfoModel::MainUnitSkillInfoModel(Rows<MainUnitSkillData> mainUnitSkills,
                                               Row<MainUnitTypeSkillData> mainUnitTypeSkill)
    : MainUnitSkills(std::move(mainUnitSkills)), MainUnitTypeSkill(std::move(mainUnitTypeSkill))
{
}

// A missing trait or a skill without a level row adds no text, so the result can be shorter than
// Length and its indexes need not match the cells'.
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
    // Cell 1 maps to the first skill. Index 0 is the trait's cell and must not be asked for here.
    return At(MainUnitSkills, index - 1);
}

void CenterSkillListCell::Setup(const Skill::SkillInformationCellModel& model)
{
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
    // The level and skills above are replaced on each call, but the grid is initialised on the
    // first one alone.
    if (std::exchange(isInitialized, true))
        return;
    gridScroll->Initialize();
}

float TownMemberCenterSkillList::CellHeight(float baseHeight, float cellScale, int variableLine, int lineCount,
                                            float textHeight, float minimumTextHeight)
{
    // With a base height of 158, a scale of 0.85, a limit of 4 lines and a minimum text height of
    // 100, a text of 5 lines and height 140 gives 158 + 40 * 0.85 = 192. At 3 lines the height
    // stays 158.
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
        // The text's height is capped before scaling, so a very long text stops making its cell
        // taller.
        return Vector2(cellSize.x, CellHeight(cellSize.y, cellScale, variableLine, Count(layout.lines),
                                              std::min(layout.size.y, textLimitHeight), minimumHeight));
    };
    // A missing trait or level is measured as an empty text instead of being skipped, because the
    // grid needs one size for each entry that Cells returns.
    std::vector<Vector2> sizes{sizeOf(model.MainUnitTypeSkill ? model.MainUnitTypeSkill->Text : "")};
    for (int index = 1; index < model.Length(); ++index) {
        const auto level = model.GetMainUnitSkillData(index)->BattleSkillLevel();
        sizes.push_back(sizeOf(level ? level->BaseSkillEffectText : ""));
    }
    return sizes;
}

void TownMemberCenterSkillList::OnUpdateCell(InfiniteGridCell& cell)
{
    // A cell of another kind or an index beyond the current models is left as it is.
    auto* line = dynamic_cast<CenterSkillListCell*>(&cell);
    if (line && IsInRange(cells, cell.Index()))
        line->Setup(cells[static_cast<size_t>(cell.Index())]);
}

std::vector<Skill::SkillInformationCellModel>
TownMemberCenterSkillList::Cells(const MainUnitSkillInfoModel& model,
                                 const std::vector<Ref<BattleSkillLevelInfo>>& playerSkills, int mainUnitTypeSkillLevel,
                                 bool isDisplayMainUnitSkill, bool isCenterTypeSelectCell, int myselfPlayerRank)
{
    std::vector<Skill::SkillInformationCellModel> cells;
    // The trait's two flags are opposites for a centre's own and other types, and both are false
    // in the centre type selection.
    cells.emplace_back(model.MainUnitTypeSkill, !isCenterTypeSelectCell && !isDisplayMainUnitSkill,
                       isDisplayMainUnitSkill && !isCenterTypeSelectCell, mainUnitTypeSkillLevel);
    for (int index = 1; index < model.Length(); ++index) {
        const auto& skill = model.GetMainUnitSkillData(index);
        if (isDisplayMainUnitSkill) {
            // Looked up by skill id, so the order of playerSkills doesn't matter; the cells follow
            // the order of the model.
            cells.emplace_back(FindEquals(playerSkills, &BattleSkillLevelInfo::battle_skill_id, skill->BattleSkillId),
                               false);
            continue;
        }
        // The rank counts in the centre type selection only: a skill with OpenPlayerRank 30 is
        // unlocked at rank 30 and locked at 29. Elsewhere this is false whatever the rank.
        const bool isUnlocked = isCenterTypeSelectCell && myselfPlayerRank >= skill->OpenPlayerRank;
        cells.emplace_back(skill, isUnlocked, !isCenterTypeSelectCell, false);
    }
    return cells;
}

void TownMemberCenterSkillList::Setup(const MainUnitSkillInfoModel& model, int mainUnitTypeSkillLevel,
                                      bool isDisplayMainUnitSkill, bool isCenterTypeSelectCell, int myselfPlayerRank)
{
    // Lets Setup be called without Initialize; reachedSkills is passed by value, so handing the
    // member to its own setter keeps its contents.
    if (!isInitialized)
        Initialize(mainUnitTypeSkillLevel, reachedSkills);
    typeSkillLevel = mainUnitTypeSkillLevel;
    // Filled before the binding, since OnUpdateCell reads the models from this member when the
    // grid asks for a cell.
    cells =
        Cells(model, reachedSkills, typeSkillLevel, isDisplayMainUnitSkill, isCenterTypeSelectCell, myselfPlayerRank);
    gridScroll->BindCells(CellSizes(model), [this](InfiniteGridCell& cell) { OnUpdateCell(cell); });
    gridScroll->Refresh(true);
    gridScroll->ScrollToTop();
}

REGISTER_COMPONENT(CenterSkillListCell);
REGISTER_COMPONENT(TownMemberCenterSkillList);

} // namespace Orvel
