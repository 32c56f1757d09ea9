#pragma once

#include "common/dialogs/common_dialog_properties.h"
#include "engine/routine/routine.h"
#include "engine/scene/lifetime.h"
#include "masterdata/events/raid_type.h"

#include <functional>

namespace Orvel {

class BaseDeck;
namespace Memoria::RecommendationDialog {
class MemoriaRecommendationModel;
}
class TownMemoriaRecommendationDialogProperties;
class View;

/// Offers, once a screen of an event opens, to put better memorias into the event's deck: the event's bonus cards
/// where the player owns one that beats a slot, or else the player's favourites that the deck lacks. The deck can be
/// edited in the recommendation dialog or filled at once, and when it is also an arena deck, copied there.
class MemoriaDeckBonusConfirmModel : public Shared {
public:
    using Done = std::function<void(ViewButtonType)>;

    /// The button that fills the deck at once.
    static constexpr ViewButtonType ImmediateEditButtonType = ViewButtonType::Secondary;
    static constexpr int EmptyMemoriaId = 0;
    static constexpr std::string_view PvpSyncToastLocalization = "TownPvpTopLayer-ToastMessage-CompletedDeckSync";
    static constexpr std::string_view PvpSyncConfirmMessageLocalization = "PvpSyncConfirmDialog-Message";
    static constexpr std::string_view DeckUpdatedToastLocalization = "MemoriaEditAutoSet-ToastMessage";
    static constexpr std::string_view MemoriaConfirmViewName = "MemoriaConfirmView";
    static constexpr std::string_view PvpSyncConfirmViewName = "PvpSyncConfirmView";

    MemoriaDeckBonusConfirmModel(RaidType raidType, int raidId);

    /// Pushes the confirmation and answers true, or answers false and will not call `done`.
    bool ShowConfirmDialogIfNeeds(Done done);
    void SetDone(Done value) { done = std::move(value); }

    /// The encore's all-member deck for an encore event, else the raid deck; none while that is locked.
    Ref<BaseDeck> EventDeck() const;
    bool HasEventBonus() const;
    bool IsPvpDeck() const;

private:
    /// None when nothing is to be offered.
    Ref<TownMemoriaRecommendationDialogProperties> BuildRecommendation() const;
    void OpenRecommendationDialog(const Ref<TownMemoriaRecommendationDialogProperties>& recommendation);
    void ApplyAtOnce(const Ref<TownMemoriaRecommendationDialogProperties>& recommendation);
    void OfferPvpCopyOrFinish();
    void OfferPvpCopy();
    /// What a failed request calls, made while the screen is on top.
    std::function<void()> FinishOnceTheErrorHasClosed();
    Routine FinishOnceOnTopAgain(Ref<View> screen);
    void Finish();

    RaidType raidType;
    int raidId;
    Done done;
    ViewButtonType selectConfirmButtonType = ViewButtonType::Back;
    Ref<Memoria::RecommendationDialog::MemoriaRecommendationModel> recommendationModel;
    Lifetime lifetime;
};

} // namespace Orvel
