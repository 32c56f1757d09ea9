#pragma once

#include "common/notices/notice_popup.h"
#include "engine/routine/routine.h"

#include <deque>

namespace Orvel {

class AvatarLargeMask;
class ResumeResultContents;
class SeparationTransition;
struct EquipmentEquipment;
struct ItemUpdatedItem;
struct ProduceBatchBattleResult;

/// One drop: a piece of equipment, or else an item.
struct ResumeRewardModel {
    Ref<EquipmentEquipment> Equipment;
    Ref<ItemUpdatedItem> Item;
    bool IsBonus = false;
    bool IsRemake = false;

    /// In the order in which they are listed.
    static std::vector<ResumeRewardModel> AllOf(const ProduceBatchBattleResult& result);
};

/// Sums up a batch of battles. The rank-up effect waits for it.
class ResumeResult final : public NoticePopup {
public:
    static constexpr float DelayTimeShow = 0.5f;

    bool IsWaitUntilShow() const { return isWaiting; }
    bool IsPortraitMode() const { return touchCloseArea->IsActiveSelf(); }
    /// Otherwise it is half the size, and leaves the screen behind it clear. Closing makes it the default again.
    void SetPortraitMode(bool isDefault);

    /// A bulk run's report is kept on the device until it is closed: one that the client stopped over (killed, or its
    /// device turned off) is shown again at the next start, once. What the run brought is hers already. The report of
    /// her return, of the lives played while she was away, is told as well: one after the other, neither taking the
    /// other's place.
    void StandByUnshown();

    void OnWake() override;

private:
    Routine ShowWhenFree(bool isBulk);
    /// Queues the result that has just come behind the kept run in front.
    Routine FollowKept(bool isBulk);
    void Show(bool isBulk);
    void Close() override;

    Handle<ResumeResultContents> contents;
    std::vector<Handle<SeparationTransition>> separationTransitions;
    Handle<AvatarLargeMask> avatarLarge;
    Handle<EngineObject> touchCloseArea;
    FIELDS_WITH_BASE(NoticePopup, contents, separationTransitions, avatarLarge, touchCloseArea)

    /// A report that waits for the one in front to close.
    struct Following {
        Ref<ProduceBatchBattleResult> result;
        bool isBulk = false;
    };

    RoutineHandle currentEnumerator;
    bool isWaiting = false;
    bool isFrontBulk = false;
    /// The report in front, waiting or shown.
    Ref<ProduceBatchBattleResult> front;
    /// The run kept over a stop while it stands in front, until it is closed.
    Ref<ProduceBatchBattleResult> keptInFront;
    std::deque<Following> following;
};

} // namespace Orvel
