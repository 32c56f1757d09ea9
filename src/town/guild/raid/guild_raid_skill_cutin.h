#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class TimelineDirector;
class UILocalizationText;
class UITextureLoader;
} // namespace Orvel

namespace Orvel::Guild {

/// One panel of a raid battle's replay: a member's large picture sweeping in with the damage of her hit.
class GuildRaidSkillCutin final : public Component {
public:
    void OnWake() override;
    /// Restarts the panel. It stays still, and never done, when the picture cannot be loaded.
    void Play(int avatarId, bool isCritical, int64_t value, bool isCenter);
    bool IsDone() const { return isDone; }
    /// Unseen until it plays again: a panel that a replay hid halfway through keeps nothing of that hit.
    void Hide();

private:
    Handle<TimelineDirector> playableDirector;
    Handle<UITextureLoader> avatarImage;
    Handle<UILocalizationText> appealValue;
    Handle<EngineObject> criticalObj;
    FIELDS(playableDirector, avatarImage, appealValue, criticalObj)

    bool isDone = false;
};

} // namespace Orvel::Guild
