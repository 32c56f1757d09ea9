#pragma once

#include "common/skills/skill_models.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

#include <vector>

namespace Orvel::Skill {
class SkillInformationCell;
} // namespace Orvel::Skill

namespace Orvel {

class InfiniteGridScroll;
class Text;
struct BattleSkillLevelInfo;
struct MainUnitSkillData;
struct MainUnitTypeSkillData;

/// The centre's trait and skills of one unit type.
struct MainUnitSkillInfoModel {
    MainUnitSkillInfoModel(Rows<MainUnitSkillData> mainUnitSkills, Row<MainUnitTypeSkillData> mainUnitTypeSkill);

    /// The trait's text first, then each skill's effect.
    std::vector<std::string> Texts() const;
    /// The trait's cell and the skills' cells.
    int Length() const { return static_cast<int>(MainUnitSkills.size()) + 1; }
    /// The skill of cell `index`, which follows the trait's.
    const Row<MainUnitSkillData>& GetMainUnitSkillData(int index) const;

    Rows<MainUnitSkillData> MainUnitSkills;
    Row<MainUnitTypeSkillData> MainUnitTypeSkill;
};

/// One line of the centre's skill list: her trait in the first, a skill in each of the others. It takes the height that
/// its text needs.
class CenterSkillListCell final : public VariableScrollSizeCell {
public:
    void Setup(const Skill::SkillInformationCellModel& model);
    void SetSize(Vector2 size) override;

private:
    Handle<Skill::SkillInformationCell> skillCell;
    FIELDS(skillCell)
};

/// Lists the centre's trait and skills of one type, as many as the type has, in a list whose lines grow with their
/// texts. A centre's own type shows the levels that she has reached; another type of hers shows greyed; the centre
/// type selection shows which skills the player's rank opens.
class TownMemberCenterSkillList final : public Component {
public:
    /// `playerSkills` are the levels that the player has reached.
    void Initialize(int mainUnitTypeSkillLevel, std::vector<Ref<BattleSkillLevelInfo>> playerSkills);
    void Setup(const MainUnitSkillInfoModel& model, int mainUnitTypeSkillLevel, bool isDisplayMainUnitSkill,
               bool isCenterTypeSelectCell, int myselfPlayerRank);

    /// A cell grows with its text once that runs to `variableLine` lines, by `cellScale` of what the text adds to the
    /// measuring text's own height.
    static float CellHeight(float baseHeight, float cellScale, int variableLine, int lineCount, float textHeight,
                            float minimumTextHeight);

    /// The trait's cell, then one for each of the model's skills; a reached skill that the player lacks is an empty
    /// cell.
    static std::vector<Skill::SkillInformationCellModel>
    Cells(const MainUnitSkillInfoModel& model, const std::vector<Ref<BattleSkillLevelInfo>>& playerSkills,
          int mainUnitTypeSkillLevel, bool isDisplayMainUnitSkill, bool isCenterTypeSelectCell, int myselfPlayerRank);

private:
    Handle<InfiniteGridScroll> gridScroll;
    Vector2 cellSize{778, 158};
    float cellScale = 0.85f;
    float textLimitHeight = 500;
    int variableLine = 4;
    /// Lays a cell's text out, unseen, to tell how tall it is; its own height is that of a text that needs no room.
    Handle<Text> cellDescriptionText;
    FIELDS(gridScroll, cellSize, cellScale, textLimitHeight, variableLine, cellDescriptionText)

    std::vector<Vector2> CellSizes(const MainUnitSkillInfoModel& model) const;
    void OnUpdateCell(InfiniteGridCell& cell);

    int typeSkillLevel = 1;
    std::vector<Ref<BattleSkillLevelInfo>> reachedSkills;
    std::vector<Skill::SkillInformationCellModel> cells;
    bool isInitialized = false;
};

} // namespace Orvel
