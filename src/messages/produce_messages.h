#pragma once

#include "base/ref.h"

namespace Orvel {

class Boss;
class LessonStage;

/// The result of a batch of battles was stored.
struct UpdateProduceEntityMessage {
    bool HasBatchBattle = false;
    bool IsBulk = false;
};

struct UpdateProduceBulkBattlePlayerStatusMessage {};

struct UpdateProduceBossMessage {
    Ref<Orvel::Boss> Boss;
};

struct UpdateProduceLessonStageMessage {
    Ref<Orvel::LessonStage> LessonStage;
};

/// Brings the resident produce view on screen.
struct ShowResidentProduceView {
    bool IsOpenLesson = false;
};

} // namespace Orvel
