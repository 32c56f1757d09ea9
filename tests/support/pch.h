#pragma once

#include "../../src/engine/precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The fixture of the flows and the every-view cases, a third of the tests, with the driver and the stand-ins under it:
// parsing it once spares each of them some fifth of its compile time, and costs the other tests nothing. A change to a
// header under it rebuilds every test.
#include "game_flow.h"
