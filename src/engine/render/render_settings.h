#pragma once

#include "base/colour.h"

/// What every 3D camera draws with: fog, ambient light and the quality switches. Reset when the engine shuts down.
namespace Orvel::RenderSettings {

/// Linear fog between two distances from the camera.
struct Fog {
    bool enabled = false;
    Color color = Color::Gray();
    float startDistance = 0;
    float endDistance = 300;
};

Fog& CurrentFog();
/// Lights every surface from all sides, in addition to the lights.
Color& AmbientLight();
/// The quality switch for soft particles, which the graphics level sets; the stage shows its lens flare only while
/// it is on.
bool& SoftParticles();
/// How many lights beyond the brightest directional one light a surface; 0 keeps only that one.
int& PixelLightCount();

} // namespace Orvel::RenderSettings
