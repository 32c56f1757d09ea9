#pragma once

#include "engine/scene/component.h"
#include "network/models/sub_unit_memoria_skill_detail_model.h"

namespace Orvel {

class ColorAmount;
class CommonLock;
class Text;
class UILocalizationText;

/// A row for one skill of a sub-unit memoria. One that is locked, or does nothing for its member, is dimmed.
class SubUnitMemoriaSkillDetail final : public Component {
public:
    /// `unit` is the member who carries the card, if any does.
    void Setup(const SubUnitMemoriaSkillDetailModel& model, const Ref<IUnitPlayerSubUnit>& unit = {});

private:
    Handle<Text> skillTypeText;
    Handle<UILocalizationText> activeSkillText;
    Handle<Text> descriptionText;
    Handle<ColorAmount> colorAmount;
    Handle<CommonLock> commonLock;
    Handle<EngineObject> goExclusiveCharacterTag;
    Handle<UILocalizationText> exclusiveCharacterText;
    Handle<EngineObject> goNotActivatedEffectTag;
    std::vector<Handle<EngineObject>> goTitleParts;
    /// Where the row is narrow, the two tags have a line of their own, which is left out when neither shows.
    OptionalHandle<EngineObject> tagLine;
    FIELDS(skillTypeText, activeSkillText, descriptionText, colorAmount, commonLock, goExclusiveCharacterTag,
           exclusiveCharacterText, goNotActivatedEffectTag, goTitleParts, tagLine)
};

} // namespace Orvel
