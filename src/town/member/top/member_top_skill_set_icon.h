#pragma once

#include "common/thumbnails/pictures.h"

namespace Orvel {

class ColorAmount;
class Deck;
class MemberTopAvatarIconModel;
struct MemberSkillIconModel;
struct UnitPlayerSubUnit;

/// One slot of a member's skill row: a skill, an empty slot that a skill may take, or a locked one.
class MemberTopSkillSetIcon final : public Component {
public:
    void Setup(SkillIcon::Type type, int64_t skillId);
    /// Greyed and locked while the member has yet to unlock it.
    void Setup(const MemberSkillIconModel& model);
    /// The skill that a centre has by her type.
    void SetupCenterSpecialSkill(int64_t skillId);
    void SetupEmpty();
    void SetupLocked();

private:
    void Show(bool hasSkill, bool isLocked);

    Handle<SkillIcon> skillIcon;
    Handle<EngineObject> lockObject;
    /// The mark of an open slot.
    Handle<EngineObject> emptyObject;
    Handle<ColorAmount> colorAmount;
    FIELDS(skillIcon, lockObject, emptyObject, colorAmount)
};

/// The skills of the member on show. A centre's row is her type's skill, the deck's skills, the slots that she has
/// opened and the ones still locked; a member's is her active skills and then her passive ones.
class MemberTopSkillSetIconGroup final : public Component {
public:
    /// The skill that the deck's centre has by her type; the empty id when the deck has no centre.
    static int64_t CenterSpecialSkillId(const Deck& deck);

    void SetupForMainUnit(const MemberTopAvatarIconModel& model, const Deck& deck);
    void SetupForSubUnit(const UnitPlayerSubUnit& subUnit);
    void Hide() { SetActive(false); }

private:
    /// The first is the centre's type skill.
    std::vector<Handle<MemberTopSkillSetIcon>> skillIcons;
    FIELDS(skillIcons)
};

} // namespace Orvel
