#pragma once

#include "engine/render/material.h"
#include "engine/scene/transform.h"

namespace Orvel {

/// The names of the shaders for graphics.
namespace Shaders {

inline constexpr const char* Blur = "Vekk/UI/Blur";
inline constexpr const char* Circle = "Vekk/UI/Circle";
inline constexpr const char* SeparationAlphaMask = "Vekk/UI/SeparationAlphaMask";
inline constexpr const char* SeparationTransition = "Vekk/UI/SeparationTransition";
inline constexpr const char* TextureBlendMask = "Vekk/UI/TextureBlendMask";

} // namespace Shaders

/// Maps world positions onto the unit square of a rectangle, which is how these shaders lay a picture over it.
Matrix4 WorldToUnitSquare(const RectTransform& area);

} // namespace Orvel
