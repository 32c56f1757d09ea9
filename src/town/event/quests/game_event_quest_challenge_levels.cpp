/*
 * Draws one level in three ways: as a number, as coloured step bars and as a row of pips. The
 * bands come from two lists: stepParameters picks the colour indices of the bars, while parameters
 * holds the colours they name and the sprites of the pips. A level that no band holds is logged
 * and leaves that part of the display as it was.
 */
#include "town/event/quests/game_event_quest_challenge_levels.h"

#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel {

void GameEventQuestChallengeLevels::Setup(int challengeLevel)
{
    SetActive(true);
    challengeLevelText->Set(challengeLevel);
    ShowSteps(challengeLevel);
    ShowPips(challengeLevel);
}

void GameEventQuestChallengeLevels::ShowSteps(int challengeLevel)
{
    const auto step =
        std::ranges::find_if(stepParameters, [&](const auto& each) { return each.IsInRange(challengeLevel); });
    if (step == stepParameters.end()) {
        LogError("The stepParameters of {0} have nothing in range for Lv.{1}.", ObjectName(), challengeLevel);
        return;
    }
    const auto& indices = step->stepImagesColorIndices;
    for (size_t i = 0; i < indices.size() && i < challengeLevelSteps.size(); ++i) {
        // The entry is found by its index field, not by its place in the list. A missing one skips
        // this bar alone.
        const auto color = std::ranges::find(parameters, indices[i], &ColorParameter::index);
        if (color == parameters.end()) {
            LogError("The step's parameters of {0} have no index {1}.", ObjectName(), indices[i]);
            continue;
        }
        challengeLevelSteps[i]->SetColor(color->color);
    }
}

void GameEventQuestChallengeLevels::ShowPips(int challengeLevel)
{
    const auto enabled =
        std::ranges::find_if(parameters, [&](const auto& each) { return each.IsInRange(challengeLevel); });
    if (enabled == parameters.end()) {
        LogError("The enabledColorParameter of {0} has nothing in range for Lv.{1}.", ObjectName(), challengeLevel);
        return;
    }
    const auto disabled = std::ranges::find(parameters, false, &ColorParameter::isEnabledColor);
    if (disabled == parameters.end()) {
        LogError("The disabledColorParameter of {0} has nothing for Disabled.", ObjectName());
        return;
    }
    for (size_t i = 0; i < challengeLevelImages.size(); ++i) {
        // With a band from 11 and level 13, pips 0, 1 and 2 stand for 11, 12 and 13 and are
        // filled; pip 3 stands for 14 and is not.
        const bool isFilled = enabled->fromChallengeLevel + static_cast<int>(i) <= challengeLevel;
        challengeLevelImages[i]->SetIcon(isFilled ? enabled->sprite : disabled->sprite);
    }
}

REGISTER_COMPONENT(GameEventQuestChallengeLevels);

} // namespace Orvel
