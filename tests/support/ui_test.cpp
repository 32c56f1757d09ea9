/*
 * Sets up a screen, the built-in layouts and a canvas for interface tests, and builds layouts from
 * markup written in them. The setup and the placing are static and take or return the canvas, so a
 * fixture with another base can use them without this one.
 */
#include "tests/support/ui_test.h"

#include "core/objects/component_locator.h"
#include "core/objects/engine_objects_pool.h"
#include "engine/input/screen.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/ui/graphics/canvas.h"
#include "tests/support/directories.h"

namespace Orvel {

UiTest::UiTest() : canvas(SetUpCanvas()) {}

Handle<RectTransform> UiTest::SetUpCanvas()
{
    Screen::SetSize(1920, 1080);
    Resources::SetDirectory(BuildDirectory() / "content/builtin");
    Layouts::ServeScenes();
    const Handle<RectTransform> canvas = EngineObject::CreateRect("Canvas")->GetRectTransform();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    // Where the picture loaders keep what they have loaded.
    ComponentLocator::Create<EngineObjectsPool>();
    return canvas;
}

Handle<EngineObject> UiTest::Place(std::string_view xml, Handle<RectTransform> canvas)
{
    const Markup markup = Markup::Parse(xml, "test.xml");
    const std::string* id = markup.Find("id");
    // The root's `id` names the layout: `<Node id="Menu">` is built as "Menu", and a root without
    // one as "Test".
    const Handle<EngineObject> root = Layouts::Build(markup, id ? *id : "Test");
    root->GetTransform()->SetParent(canvas);
    return root;
}

Handle<EngineObject> UiTest::Show(std::string_view xml)
{
    const Handle<EngineObject> root = Place(xml, canvas);
    // Place alone runs no frame; callers of Show get a layout that has been through one.
    Step();
    return root;
}

void UiTest::SavePicture(std::string_view name)
{
    ui.Screenshot(ScreensDirectory() / fmt::format("{}.png", name));
}

} // namespace Orvel
