#pragma once

#include <glm/vec2.hpp>

namespace Orvel {

/// The part of the window that the game draws on. It is 16:9, or 9:16 when portrait, and measured in real pixels.
namespace Screen {

/// Pixels kept clear at each edge, for a notch or a rounded corner.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

int Width();
int Height();
glm::vec2 Size();

/// Only the window, or whatever stands in for one, has reason to call this. It starts at 1920 by 1080.
void SetSize(int width, int height);

bool IsPortrait();
/// Turns the screen, and the window with it.
void SetPortrait(bool isPortrait);

Insets SafeAreaInsets();
void SetSafeAreaInsets(Insets insets);

} // namespace Screen

} // namespace Orvel
