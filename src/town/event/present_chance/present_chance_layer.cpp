#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "network/apis/events/raid_info.h"
#include "network/entities/events/game_event_entity.h"
#include "town/event/present_chance/present_chance_properties.h"
#include "town/event/present_chance/present_chance_widgets.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// The choice of a ranking event's present bonus, and what was bought.
class TownGameEventPresentChanceLayer final : public ViewLayerOf<GameEventPresentChanceProperties> {
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        resultCloseButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        result->Hide();
        main->OnBonusActivated = [this](const Ref<GameEventPresentChance>& chance) {
            result->Show(*chance, EntityRepository::Get<GameEventEntity>()->RecommendCharacterId);
        };
        main->Setup(GetProperties()->GameEvent);
    }

    /// Back from the shop that too few items lead to, or from anything else that may have changed what she holds: the
    /// prices read as she can pay them now, items included, which change no player record.
    void OnLayerResume() override { main->RefreshButtons(); }

    Handle<GameEventPresentChanceMain> main;
    Handle<GameEventPresentChanceResult> result;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> resultCloseButton;
    FIELDS(main, result, closeButton, resultCloseButton)
};

REGISTER_COMPONENT(TownGameEventPresentChanceLayer);

} // namespace
} // namespace Orvel
