#pragma once

#include "common/status/member_skill.h"
#include "engine/reactive/stream.h"
#include "network/apis/units/deck_elements.h"

namespace Orvel {

class CommonDragButton;
class CommonPushButton;
class SkillIcon;
class Text;
class UILocalizationText;
struct BattleSkillLevelInfo;

/// One slot of a deck's centre skills. A tap empties it; a filled one may be dragged onto another.
class CenterSkillIcon final : public Component {
public:
    /// The slot, when it is tapped.
    Stream<Ref<IDeckSkill>> OnTapped() const { return tapped; }
    /// `isDrag` lets the player pick it up.
    void Setup(const Ref<IDeckSkill>& model, bool isDrag);
    /// The slot position that it stands for.
    int Number() const { return number; }
    void SetNumber(int value) { number = value; }

    void OnWake() override;

private:
    Handle<SkillIcon> skillIcon;
    Handle<UILocalizationText> positionText;
    Handle<CommonDragButton> button;
    FIELDS(skillIcon, positionText, button)

    Ref<IDeckSkill> model;
    int number = 0;
    Subject<Ref<IDeckSkill>> tapped;
};

/// One of the centre's skills in the list: its level and cost, whether it can be raised, and the slot that holds it.
/// The assign button of an open skill reports `AssignAction` to the list.
class CenterSkillCell final : public InfiniteGridCell {
public:
    static constexpr std::string_view AssignAction = "assign";

    struct Model {
        explicit Model(Ref<BattleSkillLevelInfo> skillLevel, bool isBadge);

        Ref<BattleSkillLevelInfo> SkillLevel;
        /// None while no slot holds it.
        Ref<IDeckSkill> DeckSkill;
        MemberSkillCellModel CellModel;
        /// Both the items and the added levels suffice for the next level.
        bool IsSufficient = false;
        /// Open, and not yet seen.
        bool IsBadge = false;
    };

    void Setup(const Model& model);
    /// As the restore offer shows it: with neither its enhance button nor its badge.
    void SetupDisableEnforceButton(const Model& model);

    void OnWake() override;

private:
    void Enhance();

    std::string maxLevelToastLocalization;
    Handle<MemberSkillIcon> skillLevelIcon;
    Handle<Text> skillNameText;
    Handle<UILocalizationText> costText;
    Handle<CommonPushButton> enforceButton;
    Handle<EngineObject> badge;
    Handle<UILocalizationText> rankText;
    Handle<CommonPushButton> assignButton;
    Handle<EngineObject> positionObject;
    Handle<UILocalizationText> positionText;
    Handle<EngineObject> openBadge;
    FIELDS(maxLevelToastLocalization, skillLevelIcon, skillNameText, costText, enforceButton, badge, rankText,
           assignButton, positionObject, positionText, openBadge)

    std::optional<Model> model;
};

} // namespace Orvel
