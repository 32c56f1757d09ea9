#pragma once

#include "base/colour.h"
#include "common/thumbnails/pictures.h"
#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class ColorAmount;
class LayoutGroup;
class CommonPushButton;
class Text;
class UILocalizationText;
struct BattleSkillLevelInfo;
struct BattleSkillUnitBattleSkill;
struct PassiveSkillAvatarData;
struct SubUnitSkillData;

struct MemberSkillIconModel {
    SkillIcon::Type IconType = SkillIcon::Type::Battle;
    int64_t SkillId = 0;
    bool IsLocked = false;
    bool IsTooltipEnabled = false;
    int Level = 0;
    bool IsNextLevel = false;
    bool IsLevelEnabled = false;
};

/// A skill of any kind, in the one shape in which the member screens list it.
struct MemberSkillCellModel {
    /// What unlocks it.
    NESTED_ENUM(ConditionKind, None, Rank, Breakthrough, AddedLevelCount);

    /// None gives an empty model.
    explicit MemberSkillCellModel(const Ref<BattleSkillLevelInfo>& info, bool isNextLevel = false,
                                  bool isSufficient = true, bool isTooltipEnabled = false);
    MemberSkillCellModel(const SubUnitSkillData& skill, int breakthroughCount, int activeSkillNumber = 0);
    /// None gives an empty model.
    MemberSkillCellModel(const Row<PassiveSkillAvatarData>& skill, int breakthroughCount);
    MemberSkillCellModel(const BattleSkillUnitBattleSkill& skill, bool isMainUnit, int activeSkillNumber);

    bool IsEmpty = false;
    std::string SkillName;
    std::string EffectText;
    bool IsConditionVisible = false;
    ConditionKind ConditionType = ConditionKind::None;
    int Condition = 0;
    bool IsSpVisible = false;
    int Sp = 0;
    MemberSkillIconModel IconModel;
    /// Zero for none.
    int ActiveSkillNumber = 0;
};

/// A skill's picture with its lock and its level. A tap may open its tooltip.
class MemberSkillIcon final : public Component {
public:
    void Setup(const MemberSkillIconModel& model);

    void OnWake() override;

private:
    Color levelColor = Color::White();
    Color nextLevelColor = Color::Yellow();
    Handle<SkillIcon> skillIcon;
    Handle<RectTransform> iconTransform;
    Handle<ColorAmount> colorAmount;
    Handle<EngineObject> lockObject;
    Handle<EngineObject> levelRoot;
    Handle<UILocalizationText> levelText;
    Handle<CommonPushButton> tooltipButton;
    Vector2 tooltipOffset{0, 70};
    FIELDS(levelColor, nextLevelColor, skillIcon, iconTransform, colorAmount, lockObject, levelRoot, levelText,
           tooltipButton, tooltipOffset)

    MemberSkillIconModel shown;
};

class MemberSkillCell final : public InfiniteGridCell {
public:
    /// Makes room for the tag of an active skill.
    static constexpr float ActiveSkillPaddingTop = 38;

    void Setup(const MemberSkillCellModel& model);
    /// A copy of a cell that has shown an active skill's tag keeps the padding that the cell had without it.
    void OnCloned(const Component& original) override;

private:
    void ShowActiveSkillTag(int number);

    /// The condition's key is this and the name of its kind.
    std::string conditionTypeLocalization;
    Handle<EngineObject> emptyObject;
    Handle<EngineObject> skillObject;
    Handle<MemberSkillIcon> skillLevelIcon;
    Handle<Text> skillName;
    Handle<EngineObject> spObject;
    Handle<UILocalizationText> spText;
    Handle<UILocalizationText> conditionText;
    Handle<EngineObject> conditionRoot;
    Handle<Text> descriptionText;
    OptionalHandle<LayoutGroup> targetObject;
    OptionalHandle<EngineObject> activeSkillTagRoot;
    OptionalHandle<UILocalizationText> activeSkillTagText;
    FIELDS(conditionTypeLocalization, emptyObject, skillObject, skillLevelIcon, skillName, spObject, spText,
           conditionText, conditionRoot, descriptionText, targetObject, activeSkillTagRoot, activeSkillTagText)

    std::optional<float> plainPaddingTop;
};

} // namespace Orvel
