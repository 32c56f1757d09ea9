/*
 * Fills in the fields of components once a layout's nodes exist, so that a reference may name a
 * node written later in the file. BindLayout places the nodes, sets the fields that the markup
 * writes, binds the handle fields left over by their names, and only then tells the components
 * that their fields changed. Written values go through a ValueReader, which handles nodes, data
 * files and plain text and recurses through lists and records. ReadRecord uses the same reader
 * with no nodes to refer to.
 */
#include "base/containers/collections.h"
#include "base/text/text.h"
#include "engine/layout/asset_source.h"
#include "engine/layout/event_bindings.h"
#include "engine/layout/layout_tree.h"
#include "engine/layout/layouts.h"
#include "engine/layout/theme.h"
#include "engine/layout/values.h"
#include "engine/reactive/event.h"
#include "engine/scene/component_registry.h"

#include <algorithm>

namespace Orvel {
namespace {

using Kind = ValueType::Kind;

/// Of a handle or a list of handles. Null for any other type.
const HandleType* HandlesIn(const ValueType& type)
{
    return ExtensionOf<HandleType>(type.kind == Kind::List ? type.element() : type);
}

std::vector<Handle<EngineObject>> ObjectsOf(const std::vector<LayoutNode*>& nodes)
{
    return Select(nodes, &LayoutNode::object);
}

/// Points a handle, or a list of handles, at what the objects have of its type.
void BindHandles(const ValueType& type, void* value, const std::vector<Handle<EngineObject>>& objects)
{
    // A list takes as many entries as there are objects, even none. A single handle is emptied
    // when there are no objects and refuses more than one, rather than pick the first.
    const bool isList = type.kind == Kind::List;
    if (isList)
        type.resize(value, objects.size());
    else if (objects.empty())
        *static_cast<AnyHandle*>(value) = AnyHandle();
    else if (objects.size() > 1)
        throw std::invalid_argument("it takes one node, and several have that id");

    const HandleType& handle = *HandlesIn(type);
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!handle.Bind(isList ? type.at(value, i) : value, *objects[i]))
            throw std::invalid_argument(
                fmt::format("the node \"{}\" has no {}", objects[i]->Name(), handle.TargetName()));
    }
}

/// Reads values as they are written in one scope, on one node.
class ValueReader final : public FieldReader {
public:
    explicit ValueReader(AssetSource& assets, const LayoutScope* scope = nullptr, Handle<EngineObject> self = {})
        : assets(assets), scope(scope), self(self)
    {
    }

    bool HasNodes() const override { return scope != nullptr; }

    std::vector<Handle<EngineObject>> FindObjects(std::string_view text) const override
    {
        // A dot stands for the node itself and @name for a template; anything else is an id, and
        // may bring several nodes. An id that matches nothing throws instead of leaving a gap.
        return SelectMany(LayoutValues::SplitList(text), [&](const std::string& id) {
            if (id == ".")
                return std::vector{self};
            if (id.starts_with('@'))
                return std::vector{Layouts::Template(id.substr(1))};
            const std::vector<LayoutNode*> nodes = scope ? scope->Find(id) : std::vector<LayoutNode*>();
            if (nodes.empty())
                throw std::invalid_argument(fmt::format("no node has the id \"{}\"", id));
            return ObjectsOf(nodes);
        });
    }

    void ReadAttribute(std::string_view text, const ValueType& type, void* value) const override
    {
        // Handles are tested first because an @ means a template for them. Elsewhere it names a
        // data file, but only for types with an element reader; for the rest Parse gets the text,
        // @ and all.
        if (HandlesIn(type))
            BindHandles(type, value, FindObjects(text));
        else if (text.starts_with('@') && LayoutValues::FindElementReader(*type.id))
            ReadElement(*RequireFile(text.substr(1)), type, value);
        else
            LayoutValues::Parse(text, type, value, assets);
    }

    void ReadElement(const Markup& element, const ValueType& type, void* value) const override
    {
        if (const LayoutValues::ElementReader read = LayoutValues::FindElementReader(*type.id))
            return read(element, value, *this);
        if (type.element) {
            // Each element adds one item to a list: with two there, the size becomes 3 and item 2
            // is read. Another container grows just from 0 to 1, so a second element is read into
            // the same item.
            const size_t size = type.size(value);
            if (type.kind == Kind::List || size == 0)
                type.resize(value, size + 1);
            return ReadElement(element, type.element(), type.at(value, type.size(value) - 1));
        }
        if (!type.fields)
            return element.Blame(element.tag, [&] { ReadAttribute(element.Require("value"), type, value); });

        const auto fieldNamed = [&](std::string_view name, const Markup& place) -> const Field& {
            const Field* field = FindField(type.fields(value), name);
            if (!field)
                place.Fail(fmt::format("{} has no field \"{}\"", TypeName(*type.id), name));
            return *field;
        };
        // Attributes are read before children, so a child element that names the same field is
        // applied on top.
        for (const auto& [name, text] : element.attributes) {
            const Field& field = fieldNamed(name, element);
            element.Blame(name,
                          [&] { ReadAttribute(Theme::Current().Substitute(text), *field.type, field.In(value)); });
        }
        for (const Markup& child : element.children) {
            const Field& field = fieldNamed(child.tag, child);
            ReadElement(child, *field.type, field.In(value));
        }
        if (type.afterRead)
            type.afterRead(value);
    }

private:
    Ref<const Markup> RequireFile(std::string_view name) const
    {
        const Ref<const Markup> root = assets.FindLayout(name);
        if (!root)
            throw std::invalid_argument(fmt::format("there is no data file {}", name));
        return root;
    }

    AssetSource& assets;
    const LayoutScope* scope;
    Handle<EngineObject> self;
};

Handle<Component> ComponentWithMethod(const EngineObject& object, std::string_view method)
{
    return FirstOrDefault(object.ComponentsView(),
                          [&](Component* component) { return ComponentRegistry::FindMethod(*component, method); });
}

/// "id.Method(argument)". With no id, the call goes to the nearest node, from this one up, that has the method.
EventBindings::Call ReadCall(std::string_view text, const LayoutTree::Assignment& assignment, const ValueReader& reader)
{
    EventBindings::Call call{assignment.component, std::string(assignment.field->name)};
    // From "panel.Show(3)" come the argument 3, the id panel and the method Show.
    const size_t bracket = text.find('(');
    if (bracket != std::string_view::npos)
        call.argument = TrimEnd(text.substr(bracket + 1), ")");

    const std::string_view path = text.substr(0, bracket);
    const size_t dot = path.rfind('.');
    // With no dot, npos plus one wraps to 0, so the whole path is the method's name.
    call.method = path.substr(dot + 1);
    if (dot != std::string_view::npos) {
        for (const Handle<EngineObject>& object : Take(reader.FindObjects(path.substr(0, dot)), 1))
            call.target = ComponentWithMethod(*object, call.method);
    } else {
        for (auto node = call.source->GetTransform(); node && !call.target; node = node->Parent())
            call.target = ComponentWithMethod(*node->GetObject(), call.method);
    }
    // A misspelt method is caught while the layout is bound, not at the first event.
    if (!call.target)
        throw std::invalid_argument(fmt::format("nothing there has a registered method {}", call.method));
    return call;
}

void Assign(const LayoutTree::Assignment& assignment, AssetSource& assets)
{
    const auto& [component, field, scope, shared, text] = assignment;
    const Markup& element = *shared;
    const ValueReader reader(assets, scope, component->GetObject());
    void* value = field->In(ComponentType::RecordOf(*component));

    element.Blame(field->name, [&] {
        if (!text) {
            reader.ReadElement(element, *field->type, value);
        } else if (ExtensionOf<EventType>(*field->type)) {
            // One attribute may hold several calls, as in "a.Show;b.Hide". They are added in that
            // order to the EventBindings of the component's own node.
            for (const std::string& call : Split(*text, ';', SplitOptions::RemoveEmptyEntries))
                component->GetOrAddComponent<EventBindings>()->calls.push_back(
                    ReadCall(Trim(call), assignment, reader));
        } else {
            reader.ReadAttribute(*text, *field->type, value);
        }
    });
}

/// Binds a reference that no attribute sets. It takes the nodes with its name as their id: those under its own node,
/// or, when it must be bound, any in the file. Failing that, it takes a component of its own node.
void BindByName(Component& component, const Field& field, const LayoutScope& scope)
{
    const HandleType& handle = *HandlesIn(*field.type);
    void* value = field.In(ComponentType::RecordOf(component));
    // Lists and optional handles may stay as they are when no node matches.
    const bool isRequired = field.type->kind != Kind::List && !handle.isOptional;

    const auto isBelow = [&](const auto& node) { return node->GetTransform()->IsChildOf(component.GetTransform()); };
    // The component's own file is searched first, then the ones around it, and the first with a
    // match below this node ends the search.
    for (const LayoutScope* file = &scope; file; file = file->outer) {
        if (const auto below = Where(ObjectsOf(file->Find(field.name)), isBelow); !below.empty())
            return BindHandles(*field.type, value, below);
    }
    if (!isRequired)
        return;

    // Only a required handle gets here. It may take a node outside its own branch, though only
    // from its own file.
    const std::vector<Handle<EngineObject>> named = ObjectsOf(scope.Find(field.name));
    if (!named.empty())
        return BindHandles(*field.type, value, named);

    // The node's first component is passed over, and so is this one, lest a field bind to its own
    // holder.
    for (Component* neighbour : Skip(component.GetObject()->ComponentsView(), 1)) {
        if (neighbour != &component && handle.Accepts(*neighbour) && handle.Bind(value, *neighbour))
            return;
    }
    throw std::invalid_argument(
        fmt::format("no node has this id, which {} needs", component.GetComponentType().Name()));
}

} // namespace

void BindLayout(LayoutTree& tree, AssetSource& assets)
{
    for (const LayoutNode& node : tree.nodes)
        node.placement.ApplyTo(*node.object);

    // Sorted once, and searched for each field that holds handles: a layout has hundreds of fields set.
    std::vector<std::pair<const Component*, const Field*>> assigned;
    assigned.reserve(tree.assignments.size());
    for (const LayoutTree::Assignment& assignment : tree.assignments) {
        Assign(assignment, assets);
        assigned.emplace_back(assignment.component.Get(), assignment.field);
    }
    std::ranges::sort(assigned);
    // The pairs compare by address, so a type's fields have to be the same Field objects here as
    // in the assignments.
    const auto isAssigned = [&](const Component* component, const Field* field) {
        return std::ranges::binary_search(assigned, std::pair(component, field));
    };

    // Only handle fields that the markup left alone are bound by name; a written one keeps its
    // value even if that is empty.
    for (const auto& [component, scope, origin] : tree.components) {
        for (const Field& field : component->GetComponentType().fields(*component)) {
            if (HandlesIn(*field.type) && !isAssigned(component.Get(), &field))
                Markup{.origin = origin}.Blame(field.name, [&] { BindByName(*component, field, *scope); });
        }
    }

    // A separate pass, so that a component told of its fields can rely on those of the others
    // being bound too.
    for (const LayoutNode& node : tree.nodes) {
        // A copy is walked, because a callback that adds a component could change the view under
        // the loop.
        for (Component* component : ToList(node.object->ComponentsView()))
            component->OnFieldsChanged();
    }
}

void ReadRecord(const Markup& element, const ValueType& type, void* record, AssetSource& assets)
{
    // With no scope, HasNodes answers false and an id of a node throws.
    ValueReader(assets).ReadElement(element, type, record);
}

} // namespace Orvel
