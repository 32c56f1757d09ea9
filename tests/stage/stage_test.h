#pragma once

#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/scene.h"
#include "tests/support/message_test.h"

namespace Orvel {

/// Brings to life stage content written in the test, as stages are made from layouts.
class StageTest : public MessageTest {
public:
    static Handle<EngineObject> Build(std::string_view xml)
    {
        const Handle<EngineObject> root = Layouts::Build(Markup::Parse(xml, "test.xml"), "Test");
        root->MoveToScene(Scenes::Active());
        Step();
        return root;
    }
};

} // namespace Orvel
