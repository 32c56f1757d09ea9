/*
 * Tracks which roster units are picked for a site and which have been sent but not yet confirmed.
 * The lists hold references to shared parameter objects, so a number or mark set through one list
 * shows in the others. Tap fills the picked list, Send empties it and may add its units to the
 * waiting list, and ConfirmStandingBy or ForgetRefused later takes them off again. Those last
 * three can change a unit's rank, so each sorts the roster again.
 */
#include "town/gvg/member_select/member_selection.h"

#include "base/containers/collections.h"
#include "network/models/gvg/gvg_units.h"

#include <algorithm>

namespace Orvel {

bool MemberSelectAvatarCellParameter::IsStandingBy() const
{
    return Unit->IsStandingBy() || isWaitingStandby;
}

int MemberSelectAvatarCellParameter::UseableCount() const
{
    // With 3 uses, a unit on her way counts 2; with 0 she stays at 0, so she cannot lower the sum
    // in RemainingActions.
    return isWaitingStandby ? std::max(0, Unit->UseableCount - 1) : Unit->UseableCount;
}

namespace {

int UnitPriority(const MemberSelectAvatarCellParameter& parameter)
{
    // Tested before the uses, so a placed unit ranks 1 whether or not she has any left.
    if (parameter.IsStandingBy())
        return 1;
    return parameter.UseableCount() != 0 ? 2 : 0;
}

void Remove(MemberSelectParameters& list, const Ref<MemberSelectAvatarCellParameter>& parameter)
{
    list.erase(std::remove(list.begin(), list.end(), parameter), list.end());
}

} // namespace

MemberSelection::MemberSelection(const std::vector<Ref<GvgPlayerUnit>>& roster, int maximum) : maximum(maximum)
{
    for (const Ref<GvgPlayerUnit>& unit : roster)
        parameters.push_back(New<MemberSelectAvatarCellParameter>(unit));
    Sort();
}

void MemberSelection::Sort()
{
    parameters = Sorted(parameters, [](const auto& a, const auto& b) {
        const int pa = UnitPriority(*a);
        const int pb = UnitPriority(*b);
        if (pa != pb)
            return pa > pb;
        return a->Unit->TotalBattlePoint() > b->Unit->TotalBattlePoint();
    });
}

MemberSelectParameters MemberSelection::Tap(const Ref<MemberSelectAvatarCellParameter>& parameter)
{
    MemberSelectParameters changed;
    if (parameter->IsSelected()) {
        parameter->ResetSelectNumber();
        changed.push_back(parameter);
        Remove(selected, parameter);
        // Closes the gap so that numbers stay equal to list position plus 1. With A, B, C as 1, 2,
        // 3, unpicking A reports A, B and C, while unpicking C reports only C.
        for (size_t k = 0; k < selected.size(); ++k) {
            const int number = static_cast<int>(k) + 1;
            if (selected[k]->SelectNumber != number) {
                selected[k]->SetSelectNumber(number);
                changed.push_back(selected[k]);
            }
        }
        return changed;
    }
    if (Count(selected) + 1 > maximum)
        return changed;
    parameter->SetSelectNumber(Count(selected) + 1);
    selected.push_back(parameter);
    changed.push_back(parameter);
    return changed;
}

void MemberSelection::Clear()
{
    for (const auto& parameter : selected)
        parameter->ResetSelectNumber();
    selected.clear();
}

bool MemberSelection::Send(std::vector<int>& uids)
{
    uids.clear();
    for (const auto& parameter : selected)
        uids.push_back(parameter->Unit->Uid);
    // One placed unit decides for the whole team: nobody is marked, nothing joins the waiting
    // list, and lastSent is left empty so that ForgetRefused has nothing to undo.
    const bool alreadyStanding = Any(selected, [](const auto& parameter) { return parameter->Unit->IsStandingBy(); });
    for (const auto& parameter : selected) {
        parameter->SetWaitingStandby(!alreadyStanding);
        parameter->ResetSelectNumber();
    }
    lastSent = alreadyStanding ? MemberSelectParameters() : selected;
    if (!alreadyStanding)
        waiting.insert(waiting.end(), selected.begin(), selected.end());
    Sort();
    selected.clear();
    return !alreadyStanding;
}

void MemberSelection::ConfirmStandingBy()
{
    for (auto it = waiting.rbegin(); it != waiting.rend();) {
        if ((*it)->Unit->IsStandingBy()) {
            (*it)->SetWaitingStandby(false);
            // A reverse iterator's base lies one past its element, hence std::next. The iterator
            // rebuilt from erase then points at the element before the removed one, so none is
            // skipped.
            it = decltype(it)(waiting.erase(std::next(it).base()));
        } else {
            ++it;
        }
    }
    Sort();
}

void MemberSelection::ForgetRefused()
{
    for (const auto& parameter : lastSent) {
        // A unit that already stands by keeps her mark here; ConfirmStandingBy is what clears it.
        if (parameter->Unit->IsStandingBy())
            continue;
        parameter->SetWaitingStandby(false);
        Remove(waiting, parameter);
    }
    lastSent.clear();
    Sort();
}

int MemberSelection::RemainingActions() const
{
    int useable = 0;
    for (const auto& parameter : parameters)
        useable += parameter->UseableCount();
    return useable - Count(selected);
}

int64_t MemberSelection::SelectedTotalBattlePoint() const
{
    int64_t total = 0;
    for (const auto& parameter : selected)
        total += parameter->Unit->TotalBattlePoint();
    return total;
}

} // namespace Orvel
