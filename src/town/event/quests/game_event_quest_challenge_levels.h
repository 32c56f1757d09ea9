#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class Graphic;
class Icon;
class UILocalizationText;

/// How hard a quest is: its level, step bars coloured by the level's band, and a pip for each level of the band up to
/// its own.
class GameEventQuestChallengeLevels final : public Component {
public:
    struct ColorParameter {
        /// What a step names it by.
        int index = 0;
        bool isEnabledColor = false;
        Color color;
        /// The pip's icon.
        std::string sprite;
        int fromChallengeLevel = 0;
        int toChallengeLevel = 0;
        FIELDS(index, isEnabledColor, color, sprite, fromChallengeLevel, toChallengeLevel)

        bool IsInRange(int level) const { return fromChallengeLevel <= level && level <= toChallengeLevel; }
    };

    struct StepParameter {
        /// For step bar `i`, the `index` of its colour.
        std::vector<int> stepImagesColorIndices;
        int fromChallengeLevel = 0;
        int toChallengeLevel = 0;
        FIELDS(stepImagesColorIndices, fromChallengeLevel, toChallengeLevel)

        bool IsInRange(int level) const { return fromChallengeLevel <= level && level <= toChallengeLevel; }
    };

    void Setup(int challengeLevel);
    void Hide() { SetActive(false); }

private:
    void ShowSteps(int challengeLevel);
    void ShowPips(int challengeLevel);

    Handle<UILocalizationText> challengeLevelText;
    std::vector<Handle<Graphic>> challengeLevelSteps;
    std::vector<Handle<Icon>> challengeLevelImages;
    std::vector<ColorParameter> parameters;
    std::vector<StepParameter> stepParameters;
    FIELDS(challengeLevelText, challengeLevelSteps, challengeLevelImages, parameters, stepParameters)
};

} // namespace Orvel
