#pragma once

#include "messages/timeline_messages.h"
#include "stage/timeline/timeline_player.h"
#include "tests/support/ui_test.h"

#include <gmock/gmock.h>

namespace Orvel {

/// Plays timelines that are written in the test, and keeps their cues.
class TimelineTest : public UiTest {
public:
    TimelineTest()
    {
        Broker::Receive<UITimelineMessage>().Subscribe(
            this, [this](const UITimelineMessage& message) { cues.push_back(message.MessageId); });
    }

    /// A director with those attributes, around a `<timeline>` and its nodes.
    Handle<TimelineDirector> Stage(std::string_view attributes, std::string_view content)
    {
        return Show(fmt::format("<Node><TimelineDirector {}>{}</TimelineDirector></Node>", attributes, content))
            ->GetComponentInChildren<TimelineDirector>(Inactive::Include);
    }

    /// Shown or not.
    Handle<Transform> Node(std::string_view name) const
    {
        for (const Handle<Transform>& node : canvas->GetComponentsInChildren<Transform>(Inactive::Include)) {
            if (node->ObjectName() == name)
                return node;
        }
        return nullptr;
    }

    static void Seek(Handle<TimelineDirector> director, double time)
    {
        director->SetTime(time);
        director->Evaluate();
    }

    std::vector<std::string> cues;
};

} // namespace Orvel
