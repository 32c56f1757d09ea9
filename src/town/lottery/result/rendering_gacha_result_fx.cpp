/*
 * Announces the effect's camera as the effect starts; the result layer hears the message and hands
 * the camera to its reveal texture.
 */
#include "town/lottery/result/rendering_gacha_result_fx.h"

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "messages/town_broker.h"
#include "town/lottery/gacha_messages.h"

namespace Orvel::Lottery {

void RenderingGachaResultFx::OnStart()
{
    TownBroker::PublishIfInTown(RenderingGachaResultFxMessage{effectCamera});
}

REGISTER_COMPONENT(RenderingGachaResultFx);

} // namespace Orvel::Lottery
