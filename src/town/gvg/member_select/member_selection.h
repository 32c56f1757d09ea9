#pragma once

#include "base/ref.h"

#include <vector>

namespace Orvel {

class GvgPlayerUnit;

/// One unit of the player's guild-war roster, as the member selection shows it.
class MemberSelectAvatarCellParameter {
public:
    static constexpr int NotSelectNumber = 0;

    explicit MemberSelectAvatarCellParameter(Ref<GvgPlayerUnit> unit) : Unit(std::move(unit)) {}

    void SetSelectNumber(int number) { SelectNumber = number; }
    void ResetSelectNumber() { SelectNumber = NotSelectNumber; }
    void SetWaitingStandby(bool isWaiting) { isWaitingStandby = isWaiting; }

    bool IsSelected() const { return SelectNumber != NotSelectNumber; }
    bool IsWaitingStandby() const { return isWaitingStandby; }
    /// Placed on a site, or sent there and not yet confirmed.
    bool IsStandingBy() const;
    /// One less while she is on her way, never below 0.
    int UseableCount() const;

    /// The roster's own unit, which the units notice updates in place.
    const Ref<GvgPlayerUnit> Unit;
    /// Her place in the selection, from 1.
    int SelectNumber = NotSelectNumber;

private:
    bool isWaitingStandby = false;
};

using MemberSelectParameters = std::vector<Ref<MemberSelectAvatarCellParameter>>;

/// The member selection of one site: the roster in its order, the units picked in the order they were picked, and
/// those sent and not yet confirmed as standing by.
class MemberSelection {
public:
    /// Every unit of the roster, sorted.
    explicit MemberSelection(const std::vector<Ref<GvgPlayerUnit>>& roster, int maximum);

    /// Usable ones first, then those standing by or on their way, then those with no use left; stronger first within
    /// each, and otherwise as they were.
    void Sort();
    /// Picks or unpicks her. Answers the parameters whose number changed (her too), or none when the selection is full.
    MemberSelectParameters Tap(const Ref<MemberSelectAvatarCellParameter>& parameter);
    /// Unpicks everyone.
    void Clear();

    /// The picked units' uids in the order they were picked. They are marked as on their way, unless one of them
    /// already stands on a site, and the selection is emptied. Answers whether they were marked.
    bool Send(std::vector<int>& uids);
    /// The server now shows these standing by: they are no longer on their way.
    void ConfirmStandingBy();
    /// The server refused the last team sent: its units are free again.
    void ForgetRefused();

    /// Uses left over the whole roster, less those picked.
    int RemainingActions() const;
    int64_t SelectedTotalBattlePoint() const;

    const MemberSelectParameters& Parameters() const { return parameters; }
    const MemberSelectParameters& Selected() const { return selected; }
    const MemberSelectParameters& Waiting() const { return waiting; }

private:
    int maximum = 0;
    MemberSelectParameters parameters;
    MemberSelectParameters selected;
    MemberSelectParameters waiting;
    MemberSelectParameters lastSent;
};

} // namespace Orvel
