#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"

#include <gtest/gtest.h>

namespace Orvel {

/// Runs the engine on a virtual clock, and shuts it down after the test. Within a test, `this` can own callbacks.
class EngineTest : public testing::Test, public Lifetime {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    static void Step(int frames = 1);
    /// Steps the frames that make up that much real time.
    static void Advance(double seconds);
    /// Answers whether the condition came true within that much real time.
    [[nodiscard]] static bool StepUntil(const std::function<bool()>& condition, double limitSeconds = 30);

    /// A component on a new object.
    template <class T>
    static Handle<T> Spawn(Handle<Transform> parent = {})
    {
        return EngineObject::Create(TypeName(typeid(T)), parent)->AddComponent<T>();
    }

    ~EngineTest() override;

protected:
    /// Shuts down while the members of a derived fixture, which components may refer to, are still there.
    void TearDown() override;
};

} // namespace Orvel
