#pragma once

#include "engine/scene/lifetime.h"
#include "network/apis/units/deck_records.h"
#include "network/entity_repository.h"

namespace Orvel {

/// Which numbered deck each game mode uses.
class DeckAssignmentEntity : public Entity<DeckAssignmentEntity> {
public:
    explicit DeckAssignmentEntity(DeckAssignmentList assignments);

    /// Those of the modes that the player's rank has unlocked.
    const DeckAssignmentList& DeckAssignments() const { return deckAssignments; }
    void SetDeckAssignments(const DeckAssignmentList& assignments);
    /// Takes in the modes that a new rank unlocks.
    void UpdateAssignments() { SetDeckAssignments(originalDeckAssignments); }

    Ref<DeckAssignmentDeck> GetAssignmentOrNull(GameMode gameMode) const;
    Ref<DeckAssignmentDeck> GetAssignment(GameMode gameMode) const;
    bool IsDeckAssignment(GameMode gameMode, int deckNumber) const;

    /// A copy to edit. It is written into the records given, if there are enough of them.
    DeckAssignmentList CloneOrCopyDeckAssignmentsTo(const DeckAssignmentList& assignments = {}) const;
    bool IsAssignmentsUpdateRequired(const DeckAssignmentList& requestAssignments) const;

    /// Sends the assignments that differ, and takes them on once the server has. With none, it calls back at once.
    void RequestAssignmentsUpdate(const DeckAssignmentList& requestAssignments, Owner owner,
                                  std::function<void()> onResponse);

    /// After a rank-up, fetches the assignments again if it has unlocked a mode. The answer replaces this entity.
    void RequestApi(int beforeRank, int afterRank, Owner owner, std::function<void()> callback) const;

private:
    DeckAssignmentList ChangedAssignments(const DeckAssignmentList& requestAssignments) const;
    static int GetLockedCount(int playerRank);

    DeckAssignmentList originalDeckAssignments;
    DeckAssignmentList deckAssignments;
};

} // namespace Orvel
