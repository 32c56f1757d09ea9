/*
 * Places objects on a small screen's canvas and checks the colours that come out. `Draw` captures
 * the screen into `picture`, and `At` and `SavePicture` read that capture alone, so a change to
 * the scene is seen only after another `Draw`.
 */
#include "tests/support/canvas_test.h"

#include "base/io/files.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "tests/support/directories.h"

namespace Orvel {
namespace {

MATCHER_P2(IsWithin, tolerance, expected, "is close to " + expected.ToString())
{
    const Color error = arg - expected;
    // The worst channel decides, alpha included: at a tolerance of 0.02, red off by 0.03 fails
    // even if the rest are equal.
    return std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b), std::abs(error.a)}) <= tolerance;
}

} // namespace

CanvasTest::CanvasTest()
{
    Screen::SetSize(ScreenWidth, ScreenHeight);
    canvas = AddCanvas();
}

Handle<Canvas> CanvasTest::AddCanvas()
{
    return EngineObject::CreateRect("Canvas")->AddComponent<Canvas>();
}

Handle<Image> CanvasTest::AddBox(const Rect& rect, Color color, Handle<SceneMember> parent)
{
    const Handle<Image> box = Add<Image>(rect, parent);
    box->SetColor(color);
    return box;
}

void CanvasTest::Draw()
{
    picture = Renderer::CaptureScreen();
}

Color CanvasTest::At(int x, int y) const
{
    // The picture's rows run from the top while `y` runs from the bottom: at a height of 180, `y`
    // 0 reads row 179.
    const Pixel pixel = picture.At(x, picture.Height() - 1 - y);
    return Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a);
}

void CanvasTest::SavePicture(std::string_view name) const
{
    ReplaceFile(ScreensDirectory() / fmt::format("{}.png", name), picture.EncodePng());
}

Handle<EngineObject> CanvasTest::AddObject(const Rect& rect, Handle<SceneMember> parent)
{
    const Handle<EngineObject> object =
        EngineObject::CreateRect("Node", parent ? parent->GetTransform() : canvas->GetTransform());
    // With both anchors on the parent's bottom-left corner, the offsets are plain distances from
    // it, whatever the parent's size.
    object->GetRectTransform()->SetAnchors({0, 0}, {0, 0});
    object->GetRectTransform()->SetOffsets(rect.Min(), rect.Max());
    return object;
}

void* CanvasTest::FindFieldOf(Component& component, std::string_view name, const std::type_info& type)
{
    const Field* field = FindField(component.GetComponentType().fields(component), name);
    // `SetField` casts the returned pointer to its value's type, so the types must match exactly:
    // an int meant for a float field throws instead of being written as the wrong type.
    if (!field || *field->type->id != type)
        throw std::invalid_argument(fmt::format("There is no field {} of type {}", name, TypeName(type)));
    return field->In(ComponentType::RecordOf(component));
}

testing::Matcher<Color> IsColor(Color expected, float tolerance)
{
    return IsWithin(tolerance, expected);
}

void PrintTo(Color color, std::ostream* stream)
{
    *stream << color.ToString();
}

} // namespace Orvel
