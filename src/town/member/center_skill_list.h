#pragma once

#include "engine/scene/component.h"
#include "masterdata/table.h"

#include <vector>

namespace Orvel {

class MemberSkillCell;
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

/// Lists the centre's trait and skills of one type, locked where the player's rank has not opened them.
class TownMemberCenterSkillList final : public Component {
public:
    /// `playerSkills` are the levels that the player has reached; none shows every skill as just learnt.
    void Initialize(int mainUnitTypeSkillLevel, std::vector<Ref<BattleSkillLevelInfo>> playerSkills);
    /// Without `isShowMainUnitSkill` the skills show as just learnt, whatever the player has reached.
    void Setup(const MainUnitSkillInfoModel& model, int mainUnitTypeSkillLevel, bool isShowMainUnitSkill,
               int playerRank);

private:
    Ref<BattleSkillLevelInfo> LevelOf(const MainUnitSkillData& skill, bool isShowMainUnitSkill) const;

    Handle<Text> typeSkillName;
    Handle<Text> typeSkillText;
    Handle<UILocalizationText> typeSkillLevelText;
    std::vector<Handle<MemberSkillCell>> skillCells;
    FIELDS(typeSkillName, typeSkillText, typeSkillLevelText, skillCells)

    int typeSkillLevel = 1;
    std::vector<Ref<BattleSkillLevelInfo>> reachedSkills;
};

} // namespace Orvel
