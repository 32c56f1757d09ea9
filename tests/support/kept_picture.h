#pragma once

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/driver/game_driver.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Orvel {

/// A camera whose texture holds a picture of it, as a still leaves it, keeps that picture in the frame that takes a
/// press on `target` and in the one that takes its release, and draws again in the frame after each.
inline void ExpectPictureKeptForATap(GameDriver& game, const Camera& camera, std::string_view target)
{
    Renderer::CaptureScreen();
    ASSERT_FALSE(camera.KeepsPictureInFrame()) << "a frame that takes nothing";
    game.Press(game.PointOn(target));
    EXPECT_TRUE(camera.KeepsPictureInFrame()) << "the press";
    game.Step();
    EXPECT_FALSE(camera.KeepsPictureInFrame()) << "the frame after the press";
    Renderer::CaptureScreen();
    game.Release();
    EXPECT_TRUE(camera.KeepsPictureInFrame()) << "the release";
    game.Step();
    EXPECT_FALSE(camera.KeepsPictureInFrame()) << "the frame after the release";
}

} // namespace Orvel
