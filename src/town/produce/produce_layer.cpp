/*
 * Turns the life of a view on the stack into messages for the resident produce screen: entering
 * and resuming show it, leaving hides it, and the result of a view that closes above is passed on.
 * It also takes the back button, and holds back the player's rank-up during a fight.
 */
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "messages/back_button_messages.h"
#include "messages/suppress_messages.h"
#include "sound/se_playback.h"
#include "town/produce/loop/produce_director.h"
#include "town/produce/produce_properties.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Stands on the stack for the resident produce screen, and tells it when to show, hide and resume.
class TownProduceLayer final : public ViewLayerOf<TownProduceProperties> {
    void InitializeOnce() override
    {
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            // A press that comes while this layer is hidden is not meant for it, and must not pop
            // a view.
            if (!IsActiveInHierarchy())
                return;
            PlaySe(SeType::Select);
            PopView();
        });

        // A rank-up waits for the pause between two fights.
        Streams::Watch(IsFighting).Subscribe(this, [this](bool isPlayerRankUpSuppress) {
            Broker::Publish(PlayerRankUpSuppressMessage{{this, isPlayerRankUpSuppress}});
        });
    }

    void OnLayerEnter() override { Broker::Publish(ShowResidentProduceView{GetProperties()->IsOpenLesson()}); }
    void OnLayerResume() override { Broker::Publish(ShowResidentProduceView{}); }
    void OnLayerExit() override { Broker::Publish(HideResidentProduceView{}); }

    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override
    {
        Broker::Publish(ResumeResidentProduceView{viewName, result});
    }

    static bool IsFighting()
    {
        const auto director = ComponentLocator::GetOrNull<ProduceDirector>();
        // Start counts as fighting too, so a rank-up is let through only from the accepted Result
        // event until the next Start.
        return director && director->LastStateEventId() != Produce::StateEventId::Result;
    }
};

REGISTER_COMPONENT(TownProduceLayer);

} // namespace
} // namespace Orvel
