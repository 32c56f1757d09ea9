#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel::Skill {
class SkillInformationCell;
} // namespace Orvel::Skill

namespace Orvel {

class Text;
struct PassiveSkillAvatarData;
struct SubUnitSkillData;

/// One row of a member's skill list. The first row of each kind carries the kind's title, and a row that does not
/// apply is greyed out.
class MemberSkillInformationCell final : public InfiniteGridCell {
public:
    void Setup(const SubUnitSkillData& data, int breakthrough, bool isGrayout, bool isTitle, int activeSkillNumber);
    void Setup(const PassiveSkillAvatarData& data, int breakthrough, bool isGrayout, bool isTitle);

private:
    void SetupFrame(bool isGrayout, bool isTitle, const std::string& titleKey);

    Handle<Skill::SkillInformationCell> skillInformationCell;
    Handle<Text> skillTypeTitleText;
    Handle<EngineObject> skillTypeTitleObject;
    Handle<EngineObject> spacingObject;
    Handle<EngineObject> skillTypeTitleOverlayObject;
    Handle<EngineObject> skillInformationOverlayObject;
    std::string activeSkillTypeNameKey = "TownMemberSubUnitDetailLayer-03";
    std::string passiveSkillTypeNameKey = "TownMemberSubUnitDetailLayer-04";
    FIELDS(skillInformationCell, skillTypeTitleText, skillTypeTitleObject, spacingObject, skillTypeTitleOverlayObject,
           skillInformationOverlayObject, activeSkillTypeNameKey, passiveSkillTypeNameKey)
};

} // namespace Orvel
