#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "engine/scene/handle.h"
#include "messages/produce_messages.h"

#include <string>

namespace Orvel {

class Properties;
class TownResidentProduceLayer;

NAMED_ENUM(ProduceType, None, Stage, Lesson, Boss);

struct HideResidentProduceView {};

/// A view above the produce screen was popped, with that result.
struct ResumeResidentProduceView {
    std::string ViewName;
    Ref<Orvel::Properties> Properties;
};

/// On the director's broker: the screen is shown or hidden. With no screen, the director is being cleared.
struct ProduceActive {
    Handle<TownResidentProduceLayer> ResidentProduceLayer;
    bool IsActive = false;
};

/// On the director's broker: the application has lost or regained the focus.
struct ProducePause {
    bool IsPause = false;
};

/// On the director's broker: the stage to ask for at the next start.
struct NextChallengeProduce {
    int StageId = 0;
};

/// A fight of that stage has begun.
struct StartProduce {
    int StageId = 0;
};

/// The server has been asked to end the fight, and has answered.
struct EndProduce {};

struct ChangeSkipMode {
    bool IsEnable = false;
};

struct ClosedSchedule {};

} // namespace Orvel
