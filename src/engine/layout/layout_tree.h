#pragma once

#include "base/ref.h"
#include "engine/layout/markup.h"
#include "engine/layout/node_placement.h"

#include <deque>
#include <map>
#include <optional>

namespace Orvel {

class AssetSource;
struct ComponentType;
struct Field;
struct LayoutNode;

/// The names that hold within one use of one layout file.
struct LayoutScope {
    std::map<std::string, std::string, std::less<>> parameters;
    std::map<std::string, std::vector<LayoutNode*>, std::less<>> nodesById;
    /// Of the layout that this one's root is a use of, whose ids it also knows.
    const LayoutScope* base = nullptr;
    /// Of the file that uses this one.
    const LayoutScope* outer = nullptr;

    /// The nodes that an id names, or a path of ids that leads into included layouts: "dialog.titleText".
    std::vector<LayoutNode*> Find(std::string_view path) const;
};

struct LayoutNode {
    Handle<EngineObject> object;
    NodePlacement placement;
    /// Of the layout that this node is a use of.
    const LayoutScope* included = nullptr;
    /// Where the children go that are written inside a use of this node's layout.
    LayoutNode* contentNode = this;

    /// Looks in the included layout.
    std::vector<LayoutNode*> FindInside(std::string_view path) const;
};

/// A layout's objects and components, before their fields are set. Fields wait until every id is known.
struct LayoutTree {
    struct AddedComponent {
        Handle<Component> component;
        const LayoutScope* scope;
        std::string origin;
    };

    struct Assignment {
        Handle<Component> component;
        const Field* field;
        const LayoutScope* scope;
        /// The element that holds a record, or else the one that carries the attribute. Never changed once made, and
        /// so shared by the fields that one element sets, with a kept expansion and every tree made from it.
        Ref<const Markup> element;
        /// The attribute's value.
        std::optional<std::string> text;
    };

    std::deque<LayoutScope> scopes;
    /// Parents come before their children.
    std::deque<LayoutNode> nodes;
    std::vector<AddedComponent> components;
    std::vector<Assignment> assignments;
};

/// A tree as `ExpandLayout` left it, held apart from the engine so that it outlives a shutdown. What it makes again has
/// objects of its own with the names, states and components that the expansion gave, and the same fields waiting to be
/// set; no file is read for it, and nothing is filled in.
///
/// It is kept while the screens that it was built with come and go, and so it holds its names and texts in one block,
/// each once, and its lists in a few. With a string and a list for each, a busy screen's expansion was tens of
/// thousands of small blocks made among the screen's own, and a third of its bytes went to the heap's share of each
/// block and to copies of the same origins and ids.
class ExpandedLayout {
public:
    /// Of a tree that has been expanded and not yet bound.
    explicit ExpandedLayout(const LayoutTree& tree);

    /// Into an empty tree, as `ExpandLayout` would have made it.
    void MakeInto(LayoutTree& tree) const;

    /// The nodes, components and fields that it holds, a measure of its weight.
    size_t Entries() const { return nodes.size() + components.size() + assignments.size(); }
    /// What it holds on the heap, the files that it was read from not counted.
    size_t HeapBytes() const;

private:
    /// A piece of `text`, which holds each name and text once.
    struct Text {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    /// Of a node, by its index among the tree's nodes.
    struct Node {
        int parent = -1;
        Text name;
        TransformKind kind = TransformKind::Rect;
        bool isActive = true;
        int32_t renderLayer = 0;
        NodePlacement placement;
        int included = -1;
        int contentNode = 0;
    };
    /// A component by its node and its place among the node's components.
    struct Place {
        int node = 0;
        int index = 0;
    };
    struct AddedComponent {
        Place place;
        const ComponentType* type = nullptr;
        bool isEnabled = true;
        int scope = 0;
        Text origin;
    };
    struct Assignment {
        Place place;
        const Field* field = nullptr;
        int scope = 0;
        bool hasText = false;
        Text text;
        Ref<const Markup> element;
    };
    /// An id of a scope, with the nodes that it names: `named[firstNode]` onwards.
    struct Id {
        Text name;
        uint32_t firstNode = 0;
        uint32_t nodes = 0;
    };
    /// Binding needs only the ids of a scope and its links, `ids[firstId]` onwards in their order; the parameters have
    /// all been filled in.
    struct Scope {
        int base = -1;
        int outer = -1;
        uint32_t firstId = 0;
        uint32_t ids = 0;
    };

    std::string_view View(Text piece) const { return std::string_view(text).substr(piece.offset, piece.size); }

    std::string text;
    std::vector<Node> nodes;
    std::vector<Scope> scopes;
    std::vector<Id> ids;
    std::vector<int> named;
    /// In the order in which they were added.
    std::vector<AddedComponent> components;
    std::vector<Assignment> assignments;
};

/// Makes the nodes and components of `root`, following its includes. The tree's first node is the root's.
void ExpandLayout(const Markup& root, std::string_view name, AssetSource& assets, LayoutTree& tree);

/// Sets the fields, binds references and events, and places the nodes.
void BindLayout(LayoutTree& tree, AssetSource& assets);

/// Sets a record's fields from an element whose theme values have yet to be filled in.
void ReadRecord(const Markup& element, const ValueType& type, void* record, AssetSource& assets);

} // namespace Orvel
