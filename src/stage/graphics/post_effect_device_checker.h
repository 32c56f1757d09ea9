#pragma once

#include "engine/render/texture.h"

/// Knows the graphics processors on which post effects show artefacts.
namespace Orvel::PostEffectDeviceChecker {

bool HasArtifacts();
bool HasArtifactsForAndroid(std::string_view gpuName);
/// The format to draw into there.
ColorFormat ArtifactsAvoidRTFormat();

} // namespace Orvel::PostEffectDeviceChecker
