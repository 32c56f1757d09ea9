#pragma once

#include "base/json/fields.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>

namespace Orvel {

/// Caps the boss, lesson and tower fights that may be started on this device in one game day, and reports the player's
/// pace to the log collector. Each `IsStop...` shows a dialog when it refuses.
class BattleChallengeCounter final : public Component {
public:
    static constexpr int LimitCountDefault = 500;
    static constexpr std::string_view LoggerTag = "ProduceChallengeCounter";

    /// The launch information may name another cap.
    static int LimitCount();
    /// Deletes the stored counts of earlier game days.
    static void ResetChallengeCounter();

    /// These two count the fight that they are asked about.
    bool IsStopChallengeBoss(int stageId);
    bool IsStopChallengeLesson(int stageId);

    /// A tower's fight counts only once the server has accepted it.
    bool IsStopChallengeGameEvent(int stageId);
    void OnCountChallengeGameEvent(int stageId);

private:
    /// One kind's count, as it is stored.
    struct CountWriter {
        /// Of the last fight that was counted.
        std::string dateTime;
        int count = 0;
        /// The last fight was past the cap.
        bool isLimited = false;
        FIELDS(dateTime, count, isLimited)

        std::string Key;

        void Add(int limitCount);
    };

    CountWriter& Load(Ref<CountWriter>& writer, const std::string& key);
    void NextDayResetIfNeeded();
    static bool IsOverCounter(int stageId, const CountWriter& counter);
    static void SendLogs(int stageId, const CountWriter& counter);

    Ref<CountWriter> bossCountWriter;
    Ref<CountWriter> lessonCountWriter;
    Ref<CountWriter> gameEventCountWriter;
};

} // namespace Orvel
