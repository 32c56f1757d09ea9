#pragma once

#include "tests/support/ui_test.h"
#include "view/view_director.h"

namespace Orvel {

/// The sample master data, a view director, the tap blocker and the transition layer, with no boot and no server.
class ViewTest : public UiTest {
public:
    ViewTest();

    /// Steps until no transition runs or waits and taps are no longer blocked.
    void Settle();
    /// Pushes a view and lets it settle.
    Ref<View> Open(std::string_view segment, Ref<Properties> properties = {});

    static ViewDirector& Director() { return ViewDirector::Current(); }
};

} // namespace Orvel
