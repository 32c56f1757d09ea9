/*
 * Declares the opening banner, whose title keys are serialized fields with defaults, so that data
 * can replace them.
 */
#pragma once

#include "masterdata/events/game_mode.h"
#include "town/battle/effects/overlay_effect.h"

namespace Orvel {

class UILocalizationText;

namespace Battle {

/// Announces the start of a live.
class StartEffect final : public OverlayEffect {
public:
    /// One of those members speaks.
    void Play(GameMode mode, const std::vector<int>& useCharacterIds);

private:
    // Both texts are given the same key and are shown or hidden together.
    Handle<UILocalizationText> modeText;
    Handle<UILocalizationText> modeEffectText;
    // The modes without a key field here play with no title.
    std::string stageTitleLocalizationKey = "Eff_BattleStart-01";
    std::string bossTitleLocalizationKey = "Eff_BattleStart-03";
    std::string lessonTitleLocalizationKey = "Eff_BattleStart-05";
    FIELDS_WITH_BASE(OverlayEffect, modeText, modeEffectText, stageTitleLocalizationKey, bossTitleLocalizationKey,
                     lessonTitleLocalizationKey)
};

} // namespace Battle
} // namespace Orvel
