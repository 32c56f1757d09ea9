#pragma once

#include "messages/live_demo_messages.h"
#include "view/properties.h"

namespace Orvel {

struct HomeAdvTipsProperties;
struct ScenarioProperties;

/// The arguments of "CommonLiveDemoScene".
struct LiveDemoSceneProperties : Properties {
    BAG_ENTRY(int, EventLiveDemoId, "KeyEventLiveDemoId")
    /// The song to play when there is no event live demo.
    BAG_ENTRY(int, BattleMusicId, "KeyBattleMusicId")
    BAG_ENTRY(bool, IsHomeAdv, "KeyIsHomeAdv")
    /// The player's deck dances, to the whole song.
    BAG_ENTRY(bool, IsUseEventDeck, "KeyIsUseEventDeck")

    /// What follows the demo: the story or, if that has no file, the tips.
    Ref<Orvel::ScenarioProperties> ScenarioProperties;
    Ref<Orvel::HomeAdvTipsProperties> HomeAdvTipsProperties;
};

} // namespace Orvel
