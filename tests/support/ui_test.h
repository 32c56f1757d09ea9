#pragma once

#include "tests/driver/ui_driver.h"
#include "tests/support/engine_test.h"

namespace Orvel {

/// A 1920 by 1080 screen with the built-in layouts and the theme, and a driver to work it.
class UiTest : public EngineTest {
public:
    UiTest();

    /// The screen and the built-in layouts of `UiTest`, and a canvas on it, for a fixture that has another base.
    static Handle<RectTransform> SetUpCanvas();

    /// Puts a layout, written in the test, on the canvas, and runs a frame.
    Handle<EngineObject> Show(std::string_view xml);
    /// Builds a layout written in a test and puts it on that canvas.
    static Handle<EngineObject> Place(std::string_view xml, Handle<RectTransform> canvas);

    /// Saves the screen as "build/screens/<name>.png".
    void SavePicture(std::string_view name);

    UiDriver ui;
    Handle<RectTransform> canvas;
};

} // namespace Orvel
