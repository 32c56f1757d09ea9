#pragma once

#include "engine/tween/tween.h"

namespace Orvel {

class Image;
class Slider;
class UILocalizationText;

namespace Battle {

/// The tug of war at the top of a battle. Percentages are the viewer's share.
class AppealGauge final : public Component {
public:
    /// A guild war's sides are named by their parts in the battle, the viewer's on her side.
    void Setup(int percentage, int playerRank, int enemyRank, bool isGvg, bool isPlayerAttack);
    /// Animates, with a flash on the side that gained.
    void SetPercentage(int percentage, bool isPlayerSide);
    /// Ends a move at once, in its final state.
    void Stop();
    int CurrentPercentage() const { return currentPercentage; }

    void OnWake() override;
    void OnDisable() override { Stop(); }

private:
    void ShowPercentages();
    void SetGaugeColor();

    Handle<Slider> slider;
    /// Behind the first, it shows the part that has just changed hands.
    Handle<Slider> diffSlider;
    Handle<UILocalizationText> playerPercentageText, enemyPercentageText;
    Handle<UILocalizationText> playerRankText, enemyRankText;
    Handle<UILocalizationText> playerLabelText, enemyLabelText;
    Handle<Image> playerGauge, playerGaugeHighlight, enemyGauge, enemyGaugeHighlight;
    Color playerGaugeColor, enemyGaugeColor, winGaugeColor, loseGaugeColor;
    float animationDuration = 0.4f;
    std::string playerLabelLocalizationKey, enemyLabelLocalizationKey;
    std::string gvgPlayerLabelLocalizationKey, gvgEnemyLabelLocalizationKey;
    FIELDS(slider, diffSlider, playerPercentageText, enemyPercentageText, playerRankText, enemyRankText,
           playerLabelText, enemyLabelText, playerGauge, playerGaugeHighlight, enemyGauge, enemyGaugeHighlight,
           playerGaugeColor, enemyGaugeColor, winGaugeColor, loseGaugeColor, animationDuration,
           playerLabelLocalizationKey, enemyLabelLocalizationKey, gvgPlayerLabelLocalizationKey,
           gvgEnemyLabelLocalizationKey)

    int currentPercentage = 0;
    Sequence sequence;
    Color defaultPlayerGaugeHighlightColor, defaultEnemyGaugeHighlightColor;
};

} // namespace Battle
} // namespace Orvel
