#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace Orvel {

struct ModelsLayerChangerMessage;

/// Puts each avatar shown on the render layer of its stage position ("Unit0" to "Unit5", else "Unit"), and those hidden
/// on "Hide", so that cameras pick models by layer.
class ModelsLayerChanger final : public Component {
public:
    static constexpr int32_t PositionLayerCount = 6;

    void ChangeLayer(const ModelsLayerChangerMessage& message);
    static int32_t NameToLayer(int32_t position);
    static bool ValidatePositionToLayer(int32_t position) { return position < PositionLayerCount; }
    /// The object's transform and those of its active descendants; none for a missing object.
    static std::vector<Handle<Transform>> GetChildren(const Handle<EngineObject>& object);

    void OnWake() override;
};

} // namespace Orvel
