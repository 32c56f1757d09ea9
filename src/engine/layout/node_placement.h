#pragma once

#include "engine/ui/arrangement.h"

#include <optional>

namespace Orvel {

/// What a layout says of where a node goes and how large it is, gathered over every file that has a say.
class NodePlacement {
public:
    /// Answers false for an attribute that is not about placement.
    bool Read(std::string_view attribute, std::string_view text);

    /// The node must have its components, and its parent too.
    void ApplyTo(EngineObject& node) const;

private:
    struct Length {
        SizeRule rule;
        float size = 0;
    };

    static Length ParseLength(std::string_view text);
    Length LengthOn(Axis axis, const EngineObject& node, const LayoutGroup* group) const;
    void PlaceRect(RectTransform& rect) const;

    std::optional<Length> lengths[2];
    std::optional<Alignment> at;
    std::optional<Vector2> pivot;
    std::optional<Vector4> anchors;
    Padding margin;
    Vector3 position{0};
    Vector3 rotation{0};
    Vector3 scale{1};
    /// Attributes that go to the node's `LayoutElement`.
    std::vector<std::pair<std::string, std::string>> elementFields;
};

} // namespace Orvel
