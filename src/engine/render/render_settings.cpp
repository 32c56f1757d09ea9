/*
 * Holds one shared set of render settings and hands out references into it, so a write through an
 * accessor changes what later readers see; shutdown assigns the defaults in place.
 */
#include "engine/render/render_settings.h"

#include "engine/scene/engine.h"

namespace Orvel::RenderSettings {
namespace {

struct State {
    Fog fog;
    Color ambient{0.4f, 0.4f, 0.45f};
    bool softParticles = true;
    int pixelLightCount = 4;
};

State state;
const ShutdownHook resetRenderSettings([] { state = {}; });

} // namespace

Fog& CurrentFog()
{
    return state.fog;
}

Color& AmbientLight()
{
    return state.ambient;
}

bool& SoftParticles()
{
    return state.softParticles;
}

int& PixelLightCount()
{
    return state.pixelLightCount;
}

} // namespace Orvel::RenderSettings
