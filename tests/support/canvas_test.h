#pragma once

#include "engine/render/picture.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Orvel {

/// A small screen with one canvas on it, whose units are pixels from the bottom-left corner.
class CanvasTest : public EngineTest {
public:
    static constexpr int ScreenWidth = 320;
    static constexpr int ScreenHeight = 180;

    CanvasTest();

    static Handle<Canvas> AddCanvas();

    /// A component on a new object, placed from the bottom-left corner of its parent, or else of the canvas.
    template <class T>
    Handle<T> Add(const Rect& rect, Handle<SceneMember> parent = {})
    {
        return AddObject(rect, parent)->template AddComponent<T>();
    }
    Handle<Image> AddBox(const Rect& rect, Color color, Handle<SceneMember> parent = {});
    /// It is not active yet, so that its fields can be set before it wakes.
    template <class T>
    Handle<T> AddAsleep(const Rect& rect, Handle<SceneMember> parent = {})
    {
        const Handle<EngineObject> object = AddObject(rect, parent);
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    /// Sets a field by name, as a layout would.
    template <class T, class Value>
    static void SetField(const Handle<T>& component, std::string_view name, Value value)
    {
        *static_cast<Value*>(FindFieldOf(*component, name, typeid(Value))) = std::move(value);
        component->OnFieldsChanged();
    }

    /// Draws the screen, for `At` to look at.
    void Draw();
    Color At(int x, int y) const;
    /// Writes what was last drawn to the build directory's "screens" folder.
    void SavePicture(std::string_view name) const;

    Handle<Canvas> canvas;
    Picture picture;

private:
    Handle<EngineObject> AddObject(const Rect& rect, Handle<SceneMember> parent);
    static void* FindFieldOf(Component& component, std::string_view name, const std::type_info& type);
};

/// Matches a colour within a few steps of eight bits.
testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.02f);
void PrintTo(Color color, std::ostream* stream);

} // namespace Orvel
