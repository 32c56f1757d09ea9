/*
 * Draws the share of appeal between the two sides as one bar, with both percentages, ranks and
 * labels. `Setup` puts it in place at once, and `SetPercentage` animates each later change. Both
 * begin with `Stop`, which settles a running animation at `currentPercentage`, so that value may
 * change only after it.
 */
#include "town/battle/widgets/appeal_gauge.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "town/battle/model/constants.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

namespace {

float ToSliderValue(int percentage)
{
    // The cast comes before the division, so the fraction is not lost to integer division.
    return static_cast<float>(percentage) / Constants::MaxAppealGaugePercentage;
}

} // namespace

void AppealGauge::OnWake()
{
    // Read before any flash has changed them: `Stop` puts these back when it cuts a flash short.
    defaultPlayerGaugeHighlightColor = playerGaugeHighlight->GetColor();
    defaultEnemyGaugeHighlightColor = enemyGaugeHighlight->GetColor();
}

void AppealGauge::Setup(int percentage, int playerRank, int enemyRank, bool isGvg, bool isPlayerAttack)
{
    Stop();
    currentPercentage = percentage;
    slider->SetValue(ToSliderValue(percentage));
    ShowPercentages();
    SetGaugeColor();
    playerRankText->Set(playerRank);
    enemyRankText->Set(enemyRank);
    const std::string& attackers = gvgPlayerLabelLocalizationKey;
    const std::string& defenders = gvgEnemyLabelLocalizationKey;
    playerLabelText->SetLocalizationKey(!isGvg ? playerLabelLocalizationKey : isPlayerAttack ? attackers : defenders);
    enemyLabelText->SetLocalizationKey(!isGvg ? enemyLabelLocalizationKey : isPlayerAttack ? defenders : attackers);
}

void AppealGauge::SetPercentage(int percentage, bool isPlayerSide)
{
    Stop();
    // Takes the old value as the start while storing the new one. From 40 to 60 on the player's
    // side, `diffSlider` jumps to 60 and `slider` grows from 40; from 60 to 45 on the enemy's,
    // `slider` drops to 45 and `diffSlider` shrinks from 60.
    const float from = ToSliderValue(std::exchange(currentPercentage, percentage));
    const float to = ToSliderValue(percentage);
    ShowPercentages();

    // A gain shows at once behind the bar, which grows into it. A loss is cut off at once, and shrinks away.
    (isPlayerSide ? diffSlider : slider)->SetValue(to);
    const Handle<Slider> moving = isPlayerSide ? slider : diffSlider;
    const Handle<Image> flash = isPlayerSide ? playerGaugeHighlight : enemyGaugeHighlight;
    const float colorFadeDuration = animationDuration / 2;

    // The flash rises for half the time and fades for the other half, and the gauge colour changes
    // between them, at its peak. The bar moves alongside for the whole time, as it is inserted at
    // 0.
    sequence =
        Sequence(this)
            .Append(Tweens::Fade(this, flash, 1, colorFadeDuration).From(0.0f).SetEase(Ease::Linear))
            .AppendCallback([this] { SetGaugeColor(); })
            .Append(Tweens::Fade(this, flash, 0, colorFadeDuration).SetEase(Ease::Linear))
            .Insert(
                0, Tweens::Property(this, moving, &Slider::Value, &Slider::SetValue, to, animationDuration).From(from));
}

void AppealGauge::Stop()
{
    // Killing the sequence skips its colour change and leaves bar and flash midway, so their end
    // state is set by hand.
    if (sequence.IsActive()) {
        sequence.Kill();
        SetGaugeColor();
        slider->SetValue(ToSliderValue(currentPercentage));
        playerGaugeHighlight->SetColor(defaultPlayerGaugeHighlightColor);
        enemyGaugeHighlight->SetColor(defaultEnemyGaugeHighlightColor);
    }
    diffSlider->SetValue(0);
}

void AppealGauge::ShowPercentages()
{
    playerPercentageText->Set(currentPercentage);
    // The enemy has what is left of the maximum, so the two always add up to it.
    enemyPercentageText->Set(Constants::MaxAppealGaugePercentage - currentPercentage);
}

void AppealGauge::SetGaugeColor()
{
    if (currentPercentage <= Constants::MinAppealGaugePercentage) {
        enemyGauge->SetColor(loseGaugeColor);
    } else if (currentPercentage >= Constants::MaxAppealGaugePercentage) {
        playerGauge->SetColor(winGaugeColor);
    } else {
        playerGauge->SetColor(playerGaugeColor);
        enemyGauge->SetColor(enemyGaugeColor);
    }
}

REGISTER_COMPONENT(AppealGauge);

} // namespace Orvel::Battle
