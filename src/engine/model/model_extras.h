#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// The extras of a model's node, as the glTF file gave them: a JSON object, for the content's own settings that no
/// component of the engine takes. Only nodes with extras carry one.
class ModelExtras : public Component {
public:
    std::string json;
    FIELDS(json)
};

} // namespace Orvel
