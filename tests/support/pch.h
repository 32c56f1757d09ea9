#pragma once

#include "../../src/engine/precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
