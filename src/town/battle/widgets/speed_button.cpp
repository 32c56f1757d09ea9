/*
 * Steps the replay through its speeds on each tap and keeps the choice in the stored settings,
 * which are read afresh each time rather than cached in a field. Setup applies the stored speed to
 * the engine's time scale, a tap goes through ApplyBattleSpeed to change both the scale and the
 * store, and UpdateUI then draws from the store.
 */
#include "town/battle/widgets/speed_button.h"

#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/localization_text.h"

namespace Orvel::Battle {

namespace {

/// What plays for a stored value, which may be no speed at all.
BattleSpeed EffectiveSpeed(BattleSpeed speed)
{
    // A stored 3 plays at 1, for example, while 2 and 4 pass unchanged.
    return speed == BattleSpeed::Two || speed == BattleSpeed::Four ? speed : BattleSpeed::Normal;
}

BattleSpeed NextSpeed(BattleSpeed speed)
{
    switch (speed) {
    case BattleSpeed::Two: return BattleSpeed::Four;
    case BattleSpeed::Four: return BattleSpeed::Normal;
    // Normal and values that play as Normal both go to Two, so a stored 3 steps from 1 to 2.
    default: return BattleSpeed::Two;
    }
}

} // namespace

BattleSpeed BattlePreferences::BattleSpeed()
{
    return static_cast<Battle::BattleSpeed>(
        StoredSettings::GetInt(StoredSettingsKeys::BattleSpeed, ToInt(DefaultSpeed)));
}

void BattlePreferences::SetBattleSpeed(Battle::BattleSpeed speed)
{
    StoredSettings::SetInt(StoredSettingsKeys::BattleSpeed, ToInt(speed));
}

float BattlePreferences::ToValue(Battle::BattleSpeed speed)
{
    return static_cast<float>(ToInt(EffectiveSpeed(speed)));
}

void SpeedButton::OnWake()
{
    speedButton->OnClickUp().Subscribe(this, [this] { OnClickSpeed(); });
}

void SpeedButton::OnDisable()
{
    // The scale is global and would outlast the button. The stored speed stays, so the next Setup
    // brings it back.
    Time::SetScale(1);
}

void SpeedButton::Setup()
{
    SetActive(true);
    UpdateUI();
    Time::SetScale(BattlePreferences::ToValue(BattlePreferences::BattleSpeed()));
}

void SpeedButton::ApplyBattleSpeed(BattleSpeed speed)
{
    Time::SetScale(BattlePreferences::ToValue(speed));
    BattlePreferences::SetBattleSpeed(speed);
}

void SpeedButton::OnClickSpeed()
{
    ApplyBattleSpeed(NextSpeed(BattlePreferences::BattleSpeed()));
    // Has to come after the store is written, since UpdateUI reads the speed from there.
    UpdateUI();
}

void SpeedButton::UpdateUI()
{
    const BattleSpeed current = EffectiveSpeed(BattlePreferences::BattleSpeed());
    for (const Parameter& parameter : parameters) {
        parameter.on->SetActive(parameter.speed == current);
        if (parameter.speed == current)
            speedButton->SetLabelText(LocalizationText::Get(parameter.localizationKey));
    }
}

REGISTER_COMPONENT(SpeedButton);

} // namespace Orvel::Battle
