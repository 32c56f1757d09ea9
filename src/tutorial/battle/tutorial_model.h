#pragma once

#include "base/enum.h"
#include "base/json/fields.h"

namespace Orvel::TutorialBattles {

/// What one event of a tutorial battle's script does with its value.
NAMED_ENUM(TutorialEventType, Dialog = 0, Tips = 1, Adv = 2, Guide = 3, Wait = 4, Exit = 5, SetStep = 6, Message = 7,
           GuideFocusStart = 8, GuideFocusEnd = 9);

struct TutorialEvent {
    TutorialEventType EventType() const { return eventType; }
    const std::string& Value() const { return value; }

    TutorialEventType eventType{};
    /// A member's name or number, a guide id or seconds, as the type says.
    std::string value;
    FIELDS(eventType, value)
};

/// Played in order, each waiting for the player before the next.
struct TutorialEventList {
    const std::vector<TutorialEvent>& Events() const { return events; }

    std::vector<TutorialEvent> events;
    FIELDS(events)
};

/// The script of a tutorial battle: which events play at which points of the replay.
class TutorialModel {
public:
    /// Tied to a point of the battle. Only the first that is still to come is looked at, before each action.
    struct TurnActionEvent {
        int Turn() const { return turn; }
        /// In the current turn, whose marker counts as the first.
        int ActionCount() const { return actionCount; }
        /// It waits for a rival to have fallen.
        bool IsDeadEnemy() const { return isDeadEnemy; }
        const TutorialEventList& EventList() const { return eventList; }
        /// Before an action, with the actions of the turn performed so far.
        bool IsDue(int currentTurnNumber, int actionsCount, bool isAnyEnemyDown) const;

        int turn = 0;
        int actionCount = 0;
        bool isDeadEnemy = false;
        TutorialEventList eventList;
        FIELDS(turn, actionCount, isDeadEnemy, eventList)
    };

    /// A list that the script leaves out is empty.
    static Ref<TutorialModel> CreateFromJson(std::string_view json);

    const std::vector<TurnActionEvent>& TurnActionEvents() const { return turnActionEvents; }
    /// After the last action, before the clock runs on to the end.
    const TutorialEventList& EndActionEventList() const { return endActionEventList; }
    /// Once the result shows.
    const TutorialEventList& EndResultEventList() const { return endResultEventList; }

private:
    std::vector<TurnActionEvent> turnActionEvents;
    TutorialEventList endActionEventList;
    TutorialEventList endResultEventList;
    FIELDS(turnActionEvents, endActionEventList, endResultEventList)
};

} // namespace Orvel::TutorialBattles
