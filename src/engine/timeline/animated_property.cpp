/*
 * Turns a property name into functions that write that property of one object. Names are tried in
 * a fixed order: placement, `active`, material values, `alpha`, and last the object's components,
 * where the first match wins. The functions returned hold handles to what they write and test them
 * at each call, which is why they may outlive the object. Finding a property is not a pure lookup:
 * it may add an `AnimatedNode` or a `CanvasGroup` to the object.
 */
#include "engine/timeline/animated_property.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/values.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"

namespace Orvel {
namespace {

using NumberSetter = std::function<void(const Vector4&)>;

// What follows the prefix is the name handed to the material, so "material.glow" sets "glow".
constexpr std::string_view MaterialPrefix = "material.";

/// What timelines must remember of a node from one play to the next.
class AnimatedNode final : public Component {
public:
    // Places the node at its home plus the offset on one axis, and remembers what it wrote. With
    // home 100, an offset of 5 shows 105; if the next call still finds 105, home stays 100, but if
    // it finds 200, then 200 becomes home and the node goes to 205. Home and shown both start at
    // zero, so a node first met at 100 differs from shown and is adopted in the same way.
    void SetOffset(int axis, float offset)
    {
        const Handle<RectTransform> rect = GetRectTransform();
        Transform& transform = *GetTransform();
        // An anchored position has only x and y, so z goes through the local position even on a
        // `RectTransform`.
        const bool isAnchored = rect && axis < 2;
        Vector3 position = isAnchored ? Vector3(rect->AnchoredPosition(), 0) : transform.LocalPosition();
        // Wherever somebody else has put it since is its new home.
        if (position[axis] != shown[axis])
            home[axis] = position[axis];
        position[axis] = shown[axis] = home[axis] + offset;
        if (isAnchored)
            rect->SetAnchoredPosition(position);
        else
            transform.SetLocalPosition(position);
    }

    /// Copies of a layout share their materials, so the graphic is first given one of its own.
    void SetMaterialValue(std::string_view name, const Vector4& value, bool isSingle)
    {
        const Handle<Graphic> graphic = GetComponent<Graphic>();
        if (!graphic || !graphic->GetMaterial())
            return;
        // True at the first write and whenever the graphic has been given another material since.
        // Later writes reuse the copy, so one is not made per frame.
        if (graphic->GetMaterial() != material) {
            material = New<Material>(*graphic->GetMaterial());
            graphic->SetMaterial(material);
        }
        if (isSingle)
            material->SetFloat(name, value.x);
        else
            material->SetVector(name, value);
    }

private:
    Vector3 home{0};
    Vector3 shown{0};
    FIELDS(home, shown)

    Ref<Material> material;
};

// Wraps a setter so that it runs only while its target exists. The handle is tested at each call,
// not when the setter is made.
template <class T, class Setter>
NumberSetter While(Handle<T> target, Setter set)
{
    return [target, set](const Vector4& value) {
        if (target)
            set(*target, value);
    };
}

NumberSetter FindPlacement(EngineObject& object, std::string_view name, int width)
{
    const Handle<Transform> transform = object.GetTransform();
    if (name == "x" || name == "y" || name == "z") {
        // The letter becomes an index: 'x' is 0, 'y' is 1 and 'z' is 2.
        return While(object.GetOrAddComponent<AnimatedNode>(),
                     [axis = name[0] - 'x'](AnimatedNode& node, Vector4 value) { node.SetOffset(axis, value.x); });
    }
    if (name == "position")
        return While(transform, [](Transform& node, Vector4 value) { node.SetLocalPosition(value); });
    if (name == "rotation") {
        // A lone number turns the node about z, so 90 becomes (0, 0, 90); wider values are taken
        // as three angles.
        return While(transform, [width](Transform& node, Vector4 value) {
            node.SetLocalEulerAngles(width == 1 ? Vector3(0, 0, value.x) : Vector3(value));
        });
    }
    if (name == "scale")
        return While(transform, [](Transform& node, Vector4 value) { node.SetLocalScale(value); });
    if (name == "scaleX" || name == "scaleY") {
        return While(transform, [axis = name.back() - 'X'](Transform& node, Vector4 value) {
            // The scale is read back first, so that the other axes keep what they have.
            Vector3 scale = node.LocalScale();
            scale[axis] = value.x;
            node.SetLocalScale(scale);
        });
    }
    // On a node without a `RectTransform`, "w" and "h" match nothing here and may still name a
    // component's field.
    if (const Handle<RectTransform> rect = object.GetRectTransform(); rect && (name == "w" || name == "h")) {
        const Axis axis = name == "w" ? Axis::Horizontal : Axis::Vertical;
        return While(rect, [axis](RectTransform& node, Vector4 value) { node.SetSize(axis, value.x); });
    }
    return {};
}

using Store = void (*)(void* field, const Vector4& value);

// Casts without a check, so `field` must really point at a `T`; `StoreFor` sees to that by
// matching the type first. Integers are rounded, so a blended 2.6 is stored as 3.
template <class T>
void StoreNumbers(void* field, const Vector4& value)
{
    T& stored = *static_cast<T*>(field);
    if constexpr (std::is_integral_v<T>)
        stored = RoundToInt(value.x);
    else if constexpr (std::is_floating_point_v<T>)
        stored = value.x;
    else if constexpr (std::is_constructible_v<T, Vector4>)
        stored = T(value);
    else
        stored = {value.x, value.y, value.z, value.w};
}

/// Null when the type is none of these.
template <class... Blendable>
Store StoreFor(const ValueType& type)
{
    // The fold compares the type with each candidate in turn, and a mismatch keeps what was found
    // before.
    Store store = nullptr;
    ((store = *type.id == typeid(Blendable) ? &StoreNumbers<Blendable> : store), ...);
    return store;
}

// Fields of the listed types blend as numbers; others are parsed from the key's text. Both
// functions keep `field` by reference, so it has to outlive the property, and both call
// `OnFieldsChanged` after the write.
AnimatedProperty FieldProperty(Handle<Component> component, const Field& field)
{
    if (const Store store = StoreFor<float, double, int32_t, Vector2, Vector3, Vector4, Color, Rect>(*field.type)) {
        return {While(component, [&field, store](Component& target, const Vector4& value) {
            store(field.In(ComponentType::RecordOf(target)), value);
            target.OnFieldsChanged();
        })};
    }
    return {.setText = [component, &field](const std::string& text) {
        if (!component)
            return;
        LayoutValues::Parse(text, *field.type, field.In(ComponentType::RecordOf(*component)), Resources::Source());
        component->OnFieldsChanged();
    }};
}

/// The name may be written "Component.field".
std::optional<AnimatedProperty> FindOnComponents(EngineObject& object, std::string_view name)
{
    // Without a dot this is `npos`, and adding 1 below wraps to 0, so the whole name is taken as
    // the field's. "Lamp.range" limits the search to the component registered as "Lamp" and looks
    // for "range".
    const size_t dot = name.find('.');
    for (Component* component : object.ComponentsView()) {
        if (auto* animatable = dynamic_cast<IAnimatable*>(component)) {
            // An `IAnimatable` is asked with the name as written, dot included, and before its own
            // fields are searched.
            if (const NumberSetter set = animatable->FindAnimatedValue(name))
                return {{While(Handle<Component>(component), [set](Component&, Vector4 value) { set(value); })}};
        }
        const ComponentType& type = component->GetComponentType();
        if (dot != std::string_view::npos && &type != ComponentRegistry::Find(name.substr(0, dot)))
            continue;
        if (const Field* field = FindField(type.fields(*component), name.substr(dot + 1)))
            return FieldProperty(component, *field);
    }
    return std::nullopt;
}

AnimatedProperty FindProperty(EngineObject& object, std::string_view name, int width)
{
    // Placement comes first, so a component's field called "x" or "scale" is reached only as
    // "Component.field". Without a `RectTransform`, placement counts as a pose and is rewritten at
    // every evaluation.
    if (NumberSetter set = FindPlacement(object, name, width))
        return {.setNumbers = std::move(set), .isPose = !object.GetRectTransform()};
    if (name == "active") {
        return {.setText = [node = object.GetObject()](const std::string& text) {
            if (node)
                node->SetActive(LayoutValues::ParseBool(text));
        }};
    }
    if (name.starts_with(MaterialPrefix) && object.GetComponent<Graphic>()) {
        return {While(object.GetOrAddComponent<AnimatedNode>(),
                      [uniform = std::string(name.substr(MaterialPrefix.size())), width](
                          AnimatedNode& node, Vector4 value) { node.SetMaterialValue(uniform, value, width == 1); })};
    }
    if (name == "alpha" && object.GetRectTransform()) {
        return {While(object.GetOrAddComponent<CanvasGroup>(),
                      [](CanvasGroup& group, Vector4 value) { group.SetAlpha(value.x); })};
    }
    if (std::optional<AnimatedProperty> property = FindOnComponents(object, name))
        return std::move(*property);
    throw std::invalid_argument(fmt::format("the node \"{}\" has no {} to animate", object.Name(), name));
}

} // namespace

AnimatedProperty AnimatedProperty::Find(EngineObject& object, std::string_view name, const Curve& curve)
{
    AnimatedProperty property = FindProperty(object, name, curve.Width());
    // A width of 0 means that the curve has no numbers to give to `setNumbers`.
    if (property.setNumbers && curve.Width() == 0)
        throw std::invalid_argument(fmt::format("the keys of {} must be numbers or colours", name));
    return property;
}

} // namespace Orvel
