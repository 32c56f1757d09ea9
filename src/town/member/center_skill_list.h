#pragma once

#include "base/colour.h"
#include "common/status/member_skill.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"

#include <vector>

namespace Orvel {

class Text;
class UILocalizationText;
struct BattleSkillLevelInfo;
struct MainUnitSkillData;
struct MainUnitTypeSkillData;

/// The centre's trait and skills of one unit type.
struct MainUnitSkillInfoModel {
    MainUnitSkillInfoModel(Rows<MainUnitSkillData> mainUnitSkills, Row<MainUnitTypeSkillData> mainUnitTypeSkill);

    /// The trait's text first, then each skill's effect.
    std::vector<std::string> Texts() const;

    Rows<MainUnitSkillData> MainUnitSkills;
    Row<MainUnitTypeSkillData> MainUnitTypeSkill;
};

/// How the list shows the trait of the type.
struct MainUnitTypeSkillCellModel {
    bool IsGreyed = false;
    bool IsLevelVisible = false;
    int Level = 0;
};

/// Lists the centre's trait and skills of one type. A centre's own type shows the levels that she has reached; another
/// type of hers shows greyed; the centre type selection shows which skills the player's rank opens.
class TownMemberCenterSkillList final : public Component {
public:
    /// `playerSkills` are the levels that the player has reached.
    void Initialize(int mainUnitTypeSkillLevel, std::vector<Ref<BattleSkillLevelInfo>> playerSkills);
    void Setup(const MainUnitSkillInfoModel& model, int mainUnitTypeSkillLevel, bool isDisplayMainUnitSkill,
               bool isCenterTypeSelectCell, int myselfPlayerRank);

    static MainUnitTypeSkillCellModel TypeSkillCell(int mainUnitTypeSkillLevel, bool isDisplayMainUnitSkill,
                                                    bool isCenterTypeSelectCell);
    /// One cell for each of the model's skills; a reached skill that the player lacks is an empty cell.
    static std::vector<MemberSkillCellModel> SkillCells(const MainUnitSkillInfoModel& model,
                                                        const std::vector<Ref<BattleSkillLevelInfo>>& playerSkills,
                                                        bool isDisplayMainUnitSkill, bool isCenterTypeSelectCell,
                                                        int myselfPlayerRank);

private:
    Handle<Text> typeSkillName;
    Handle<Text> typeSkillText;
    Handle<UILocalizationText> typeSkillLevelText;
    /// Holds the level text.
    Handle<EngineObject> typeSkillLevelTag;
    std::vector<Handle<MemberSkillCell>> skillCells;
    Color greyedColor = Color(0.55f, 0.55f, 0.6f, 1);
    FIELDS(typeSkillName, typeSkillText, typeSkillLevelText, typeSkillLevelTag, skillCells, greyedColor)

    int typeSkillLevel = 1;
    std::optional<Color> typeSkillNameColor;
    std::vector<Ref<BattleSkillLevelInfo>> reachedSkills;
};

} // namespace Orvel
