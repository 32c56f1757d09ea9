#pragma once

#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "network/models/deck/deck.h"
#include "view/view_director.h"

namespace Orvel {

/// One position of a deck that is being edited.
class DeckSlot final : public PartySelectBatchThumbnailModel {
public:
    explicit DeckSlot(const Ref<DeckPlayerDeckUnit>& deckUnit);

    bool IsEmpty() const { return !PlayerUnit(); }
    /// Whether the selection may move on from `slot`, or from none, to this one.
    bool IsNextSelectedSlot(const Ref<DeckSlot>& slot) const;
    /// The member dialog that chooses this slot's member.
    PushedView PushUnitDialog(const Ref<Deck>& deck) const;
};

/// A working copy of a numbered deck. Nothing done to it reaches the cache before the server has accepted it.
class EditableDeck : public Shared {
public:
    explicit EditableDeck(const Ref<Orvel::Deck>& original);

    /// Its teams show the edits, while its record is the one last sent.
    const Ref<Orvel::Deck>& Deck() const { return deck; }
    const Ref<TeamUnit>& MainUnit() const { return deck->MainUnit(); }
    const std::string& DeckName() const { return modifiedDeck->name; }
    DeckSkillList DeckSkills() const { return modifiedDeck->Skills(); }
    DeckMemoriaList DeckMemorias() const { return modifiedDeck->Memorias(); }
    const std::vector<Ref<DeckSlot>>& SubUnitSlots() const { return subUnitSlots; }
    Ref<DeckPlayerDeckUnit> GetDeckUnit(int unitId) const;
    /// As its members and the centre's cards stand now, grown since or not.
    int64_t TotalDeckPower() const;
    bool IsAligned() const { return modifiedDeck->IsAligned(); }

    /// A name of nothing but white space is ignored.
    void SetDeckName(const std::string& deckName);
    void SetSkillIds(const std::vector<int64_t>& ids);
    void SetMemoriaIds(const std::vector<int>& memoriaIds);
    void SetSubUnit(int deckPosition, int unitId, bool isAlign);
    void SetSubUnitMemoria(int unitId, int subUnitMemoriaId);
    void AllRemoveSubUnitMemoria();
    /// Empties every position.
    void Clear();

    /// Copies the deck as it was last saved.
    void CopyTo(DeckPlayerDeck& clipboard) const { savedDeck->CopyTo(clipboard); }
    void Paste(const DeckPlayerDeck& copiedDeck);
    /// A copy of the record last sent.
    Ref<DeckPlayerDeck> Clone() const { return deck->PlayerDeck()->Clone(); }
    /// It aligns the edits in passing.
    Ref<Orvel::Deck> ToModifiedDeck();

    bool IsSaveRequired() const { return *modifiedDeck != *savedDeck; }
    /// Makes the edits, aligned, what `Cancel` goes back to. It sends nothing.
    void Save();
    void Cancel();

    bool IsUpdateRequired() const { return !deck->PlayerDeckEquals(*requestDeck); }
    /// Sends the edits, and saves them once they are accepted. The name becomes what the server says, or else what
    /// was saved.
    void RequestUpdate(Owner owner, DeckEditCallback onResponse);

private:
    void OnAccepted(DeckPlayerDeck& sent, const std::vector<Ref<DeckUpdatedDeckName>>& updatedNames);
    void ApplyModification(bool isAlign);
    void EditSubUnit();
    void RefreshSlots();

    Ref<DeckPlayerDeck> savedDeck;
    Ref<DeckPlayerDeck> modifiedDeck;
    /// Follows `modifiedDeck`, but has its skills aligned by `Save`.
    Ref<DeckPlayerDeck> requestDeck;
    std::vector<Ref<DeckSlot>> subUnitSlots;
    Ref<Orvel::Deck> deck;
};

/// A working copy of an all-unit deck.
class EditableAllUnitDeck {
public:
    explicit EditableAllUnitDeck(const Ref<AllUnitDeck>& deck)
        : originalDeck(deck), editDeck(New<AllUnitDeck>(deck->PlayerDeck()))
    {
    }

    const Ref<AllUnitDeck>& EditDeck() const { return editDeck; }
    bool HasChangeEdit() const { return !originalDeck->PlayerDeckEquals(*editDeck->PlayerDeck()); }
    void RequestUpdate(Owner owner, DeckEditCallback onResponse) const
    {
        originalDeck->RequestUpdate(editDeck->PlayerDeck(), owner, std::move(onResponse));
    }

private:
    Ref<AllUnitDeck> originalDeck;
    Ref<AllUnitDeck> editDeck;
};

} // namespace Orvel
