/*
 * Answers which numbered deck a game mode uses, from a list that leaves out the locked modes. The
 * full list is kept beside it so that the filter can run again after a rank-up. Edits are made on
 * copies and compared with the held list slot by slot, and only the slots that differ are sent.
 * The held records change when the response arrives, not before.
 */
#include "network/entities/units/deck_assignment_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/deck.h"
#include "network/entities/player/player_standing.h"

namespace Orvel {

namespace {

// Pairs records by position, so both lists must have the modes in the same order. With 3 records
// to copy and 5 to fill, the last 2 stay as they are.
void CopyByIndex(const DeckAssignmentList& from, const DeckAssignmentList& to)
{
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i)
        from[i]->CopyTo(*to[i]);
}

} // namespace

DeckAssignmentEntity::DeckAssignmentEntity(DeckAssignmentList assignments)
    : originalDeckAssignments(std::move(assignments))
{
    UpdateAssignments();
}

void DeckAssignmentEntity::SetDeckAssignments(const DeckAssignmentList& assignments)
{
    // The locks are judged when this runs, not when the list is read.
    deckAssignments = Where(assignments, [](const auto& assignment) { return !IsLocked(assignment->GameMode()); });
}

Ref<DeckAssignmentDeck> DeckAssignmentEntity::GetAssignmentOrNull(GameMode gameMode) const
{
    return GetByGameMode(deckAssignments, gameMode);
}

Ref<DeckAssignmentDeck> DeckAssignmentEntity::GetAssignment(GameMode gameMode) const
{
    Ref<DeckAssignmentDeck> assignment = GetAssignmentOrNull(gameMode);
    if (!assignment)
        LogError("No deck is assigned to game mode ({0})", gameMode);
    return assignment;
}

bool DeckAssignmentEntity::IsDeckAssignment(GameMode gameMode, int deckNumber) const
{
    return Any(deckAssignments, [&](const Ref<DeckAssignmentDeck>& assignment) {
        return assignment->GameMode() == gameMode && assignment->deck_number == deckNumber;
    });
}

DeckAssignmentList DeckAssignmentEntity::CloneOrCopyDeckAssignmentsTo(const DeckAssignmentList& assignments) const
{
    // With 3 assignments, 2 given records bring back 3 new clones, while 4 bring back the same 4,
    // the last with its old content.
    if (assignments.size() < deckAssignments.size())
        return Select(deckAssignments, &DeckAssignmentDeck::Clone);
    CopyByIndex(deckAssignments, assignments);
    return assignments;
}

bool DeckAssignmentEntity::IsAssignmentsUpdateRequired(const DeckAssignmentList& requestAssignments) const
{
    return !ChangedAssignments(requestAssignments).empty();
}

void DeckAssignmentEntity::RequestAssignmentsUpdate(const DeckAssignmentList& requestAssignments, Owner owner,
                                                    std::function<void()> onResponse)
{
    // Cloned because the caller may go on editing its records before the response arrives.
    const DeckAssignmentList requested = Select(requestAssignments, &DeckAssignmentDeck::Clone);
    DeckAssignmentEditRequest request;
    request.update_assignment_decks = ChangedAssignments(requested);
    const std::vector<int> deckNumbers = Select(request.update_assignment_decks, &DeckAssignmentDeck::deck_number);

    auto callBack = owner.Guard([onResponse = std::move(onResponse)] {
        if (onResponse)
            onResponse();
    });
    if (deckNumbers.empty()) {
        callBack();
        return;
    }
    QueueRequest(std::move(request), Forever,
                 [self = RefTo(this), requested, deckNumbers, callBack](const auto&) mutable {
                     // The records are overwritten first, so that the callback and the message's
                     // subscribers find the new decks.
                     CopyByIndex(requested, self->deckAssignments);
                     callBack();
                     Broker::Publish(UpdatedDeckAssignmentEditMessage{deckNumbers});
                 });
}

void DeckAssignmentEntity::RequestApi(int beforeRank, int afterRank, Owner owner, std::function<void()> callback) const
{
    // Only the counts are compared: 3 locked modes before and 2 after lead to a request, 2 and 2
    // do not.
    const bool hasUnlockedMode = GetLockedCount(beforeRank) != GetLockedCount(afterRank);
    QueueRequestIf(hasUnlockedMode, DeckAssignmentListRequest(), owner, std::move(callback));
}

DeckAssignmentList DeckAssignmentEntity::ChangedAssignments(const DeckAssignmentList& requestAssignments) const
{
    // A list to edit may be longer than the assignments, and its surplus records must not count as
    // changes.
    return ChangedSlots(Take(requestAssignments, Count(deckAssignments)), deckAssignments);
}

int DeckAssignmentEntity::GetLockedCount(int playerRank)
{
    return Count(EnumValues<GameMode>(), [&](GameMode mode) { return IsLocked(mode, playerRank); });
}

} // namespace Orvel
