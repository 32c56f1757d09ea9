#pragma once

#include "engine/render/material.h"

namespace Orvel {

/// Makes a shader for the materials of graphics. It draws pictures, glyphs and shapes alike, inside their masks.
///
/// `effect` is GLSL that defines `vec4 Effect()`, the colour of a pixel multiplied by its alpha. It may use:
/// - `vec2 uv`, and `vec2 world`, the pixel's place in the world of the canvas;
/// - `vec4 Sample(vec2 uv)`, the graphic's picture, which is `_MainTex` where `TEXTURED` is defined and otherwise
/// white;
/// - `vec4 Shade(vec4 texel)`, what the graphic makes of such a sample. With no effect it draws `Shade(Sample(uv))`.
Shader MakeCanvasShader(std::string name, std::string_view effect, ShaderValues defaults = {});

const Material& DefaultCanvasMaterial();

} // namespace Orvel
