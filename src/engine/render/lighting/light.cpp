/*
 * Keeps a shared list of the enabled lights and hands out copies of it with the brightest
 * directional light in front.
 */
#include "engine/render/lighting/light.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"

namespace Orvel {
namespace {

std::vector<Light*> enabledLights;

float Brightness(const Light& light)
{
    return (light.color.r + light.color.g + light.color.b) * light.intensity;
}

} // namespace

REGISTER_COMPONENT(Light);

std::vector<Handle<Light>> Light::All()
{
    std::vector<Handle<Light>> lights(enabledLights.begin(), enabledLights.end());
    // Other types rank at -1. With no directional light this finds one of them, which the type
    // check below turns away.
    const auto brightest = std::ranges::max_element(enabledLights, {}, [](const Light* light) {
        return light->type == LightType::Directional ? Brightness(*light) : -1.0f;
    });
    // Moves one light forward and keeps the rest in order: P, D1, D2 with D2 brightest becomes D2,
    // P, D1.
    if (brightest != enabledLights.end() && (*brightest)->type == LightType::Directional)
        std::rotate(lights.begin(), lights.begin() + (brightest - enabledLights.begin()),
                    lights.begin() + (brightest - enabledLights.begin()) + 1);
    return lights;
}

void Light::OnEnable()
{
    enabledLights.push_back(this);
}

void Light::OnDisable()
{
    std::erase(enabledLights, this);
}

} // namespace Orvel
