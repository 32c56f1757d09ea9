#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;

namespace Battle {

NAMED_ENUM(BattleSpeed, Normal = 1, Two = 2, Four = 4);

/// The replay speed that the player last chose, in any world.
namespace BattlePreferences {

constexpr Battle::BattleSpeed DefaultSpeed = Battle::BattleSpeed::Normal;

Battle::BattleSpeed BattleSpeed();
void SetBattleSpeed(Battle::BattleSpeed speed);
/// 1 for a value that is no speed.
float ToValue(Battle::BattleSpeed speed);

} // namespace BattlePreferences

/// Sets the replay speed, which is the engine's time scale for as long as the button is shown.
class SpeedButton final : public Component {
public:
    struct Parameter {
        BattleSpeed speed = BattleSpeed::Normal;
        /// Shown while this is the speed.
        Handle<EngineObject> on;
        std::string localizationKey;
        FIELDS(speed, on, localizationKey)
    };

    /// Shows the button, and applies the stored speed.
    void Setup();
    static void ApplyBattleSpeed(BattleSpeed speed);

    void OnWake() override;
    void OnDisable() override;

private:
    void UpdateUI();
    void OnClickSpeed();

    Handle<CommonPushButton> speedButton;
    std::vector<Parameter> parameters;
    FIELDS(speedButton, parameters)
};

} // namespace Battle
} // namespace Orvel
