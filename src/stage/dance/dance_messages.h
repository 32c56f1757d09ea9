/*
 * Two empty broker messages, told apart by their type alone.
 */
#pragma once

#include "stage/camera/virtual_camera_messages.h"
#include "stage/stages/stage_messages.h"

namespace Orvel {

struct StartCreateDanceSceneMessage {};
struct FinishCreateDanceSceneMessage {};

} // namespace Orvel
