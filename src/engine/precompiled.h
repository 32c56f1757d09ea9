#pragma once

// Parsed once for the layers above the engine and for the tests: the shared precompiled header, and the scene's
// object, which two in three of their files include, with its transform, components, handles, lifetimes and routines.
// A change to one of those rebuilds every file above the engine. The base, the engine and the stand-in keep to
// `pch.h`, so that none of their files can use an engine type without including it.

#include "pch.h"

#include "engine/scene/engine_object.h"
