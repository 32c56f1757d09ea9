#pragma once

#include "base/colour.h"
#include "base/ref.h"
#include "engine/reactive/event.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonItemTypeThumbnail;
class MemoriaAwakeningItemModel;
class MemoriaThumbnail;
class SubUnitMemoriaThumbnail;
class TimelineDirector;
class UILocalizationText;
struct MemoriaMemoria;

namespace SubUnitMemoria {
class StrengthenModel;
}

namespace Memoria {

/// One material of an awakening: the item, how many are held, and how many it takes.
class MemoriaAwakeningItem final : public Component {
public:
    void Setup(const MemoriaAwakeningItemModel& model);

private:
    Handle<EngineObject> replacementObject;
    Handle<CommonItemTypeThumbnail> itemIcon;
    Handle<UILocalizationText> possessionText;
    Handle<UILocalizationText> consumeText;
    Color defaultTextColor;
    Color shortenTextColor;
    FIELDS(replacementObject, itemIcon, possessionText, consumeText, defaultTextColor, shortenTextColor)
};

/// The show of an awakening: the card, its new stars and what its skills gained. It hides itself when it ends.
class MemoriaAwakeningEffect final : public Component {
public:
    /// With the card as it is after the awakening. A show that cannot play ends at once.
    void Play(const MemoriaMemoria& memoria);
    /// With a member card as it was before the awakening that `model` plans.
    void Play(const SubUnitMemoria::StrengthenModel& model);
    void SetupBonusText(bool isSkillUp, bool isNewSkill);
    Event<>& OnStopped() { return onStopped; }

    void OnWake() override;

private:
    void PlayTimeline();
    void OnStop();

    Handle<TimelineDirector> playableDirector;
    /// Each form of the show has its own card and stars; a layout holds those of one.
    Handle<MemoriaThumbnail> memoriaThumbnail;
    std::vector<Handle<EngineObject>> memoriaAwakeningStars;
    OptionalHandle<SubUnitMemoriaThumbnail> subUnitMemoriaThumbnail;
    std::vector<Handle<EngineObject>> subUnitMemoriaAwakeningStars;
    OptionalHandle<EngineObject> goLevel;
    OptionalHandle<UILocalizationText> beforeLevelText;
    OptionalHandle<UILocalizationText> afterLevelText;
    std::vector<Handle<UILocalizationText>> bonusTexts;
    std::string skillUpBonusLocalization;
    std::string newSkillBonusLocalization;
    FIELDS(playableDirector, memoriaThumbnail, memoriaAwakeningStars, subUnitMemoriaThumbnail,
           subUnitMemoriaAwakeningStars, goLevel, beforeLevelText, afterLevelText, bonusTexts, skillUpBonusLocalization,
           newSkillBonusLocalization)

    Event<> onStopped;
};

} // namespace Memoria
} // namespace Orvel
