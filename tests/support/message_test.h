#pragma once

#include "engine/reactive/broker.h"
#include "tests/support/engine_test.h"

namespace Orvel {

/// An `EngineTest` that can listen in on a broker.
class MessageTest : public EngineTest {
public:
    /// From now on, collects the messages of one type in the vector that it answers.
    template <class Message>
    std::vector<Message>& Record(MessageBroker& broker = MessageBroker::Default())
    {
        const auto messages = std::make_shared<std::vector<Message>>();
        broker.Receive<Message>().Subscribe(this, [this, messages](const Message& message) {
            messages->push_back(message);
            published.push_back(TypeName(typeid(Message)));
        });
        return *messages;
    }

    /// `Record` for types of which only the order matters.
    template <class... Messages>
    std::vector<std::string>& RecordOrder()
    {
        (Record<Messages>(), ...);
        return published;
    }

    /// The names of the recorded messages, in the order in which they were published.
    std::vector<std::string> published;
};

} // namespace Orvel
