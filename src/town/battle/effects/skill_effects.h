#pragma once

#include "town/battle/effects/overlay_effect.h"

namespace Orvel {

class RectFadeMask;
class Text;
class UITextureLoader;

namespace Battle {

/// The banner that names the skill which one side is using.
class SkillNameEffect final : public OverlayEffect {
public:
    enum class SkillNameType : int32_t { Normal, SubUnitMemoria, DeadUnitSkill };

    void Play(const std::string& skillName, SkillNameType type);

private:
    using Objects = std::vector<Handle<EngineObject>>;

    Handle<Text> skillNameText;
    Objects normalObjects;
    Objects subUnitMemoriaObjects;
    Objects deadUnitSkillObjects;
    FIELDS_WITH_BASE(OverlayEffect, skillNameText, normalObjects, subUnitMemoriaObjects, deadUnitSkillObjects)
};

/// A member's photo that sweeps across the screen when her side is well ahead.
class AppealCutIn final : public OverlayEffect {
public:
    void Play(int photoId);
    /// A photo still loading is not shown when it comes.
    void Stop() override;

private:
    Handle<UITextureLoader> still;
    /// Shown once the photo has loaded.
    Handle<EngineObject> backgroundObject;
    /// Counts the plays and stops, so that a load answers only the play that asked for it.
    int playCount = 0;
    FIELDS_WITH_BASE(OverlayEffect, still, backgroundObject)
};

/// A member's figure that slides in, stays a moment and leaves.
class SkillCutIn final : public Component {
public:
    void Play(int avatarId);

    void OnStart() override;

private:
    float stationarySeconds = 1;
    std::string startAnimationId = "SkillCutIn@In";
    std::string endAnimationId = "SkillCutIn@Out";
    Handle<UITextureLoader> avatarImage;
    Handle<RectFadeMask> mask;
    FIELDS(stationarySeconds, startAnimationId, endAnimationId, avatarImage, mask)
};

} // namespace Battle
} // namespace Orvel
