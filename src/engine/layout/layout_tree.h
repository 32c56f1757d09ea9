#pragma once

#include "engine/layout/markup.h"
#include "engine/layout/node_placement.h"

#include <deque>
#include <map>

namespace Orvel {

class AssetSource;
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
        /// The element that holds a record, or else the one that carries the attribute.
        Markup element;
        /// The attribute's value.
        std::optional<std::string> text;
    };

    std::deque<LayoutScope> scopes;
    /// Parents come before their children.
    std::deque<LayoutNode> nodes;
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
