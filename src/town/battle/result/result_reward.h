#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Text;

namespace Battle {

/// A row of a result's reward list.
class ResultReward final : public Component {
public:
    struct Parameter {
        std::string Name;
        /// Empty shows the name alone.
        std::string Quantity;
    };

    void Setup(const Parameter& parameter);

private:
    Handle<Text> nameOnlyText;
    Handle<Text> nameText;
    Handle<Text> quantityText;
    Handle<EngineObject> nameAndQuantityRoot;
    FIELDS(nameOnlyText, nameText, quantityText, nameAndQuantityRoot)
};

} // namespace Battle
} // namespace Orvel
