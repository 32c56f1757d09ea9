#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// The calls that a layout has tied to the events of a node's components. Kept as fields, they survive cloning.
class EventBindings final : public Component {
public:
    struct Call {
        Handle<Component> source;
        std::string event;
        Handle<Component> target;
        std::string method;
        std::string argument;
        FIELDS(source, event, target, method, argument)
    };

    std::vector<Call> calls;
    FIELDS(calls)

    // Both come before any component wakes, so that an event raised in waking is heard.
    void OnFieldsChanged() override;
    void OnCloned(const Component&) override { OnFieldsChanged(); }
};

} // namespace Orvel
