#pragma once

#include "common/arguments/memoria_edit_properties.h"
#include "engine/scene/handle.h"
#include "network/apis/units/deck_elements.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"

#include <string_view>
#include <vector>

namespace Orvel {

class Component;
class PushedView;

namespace Memoria::RecommendationDialog {

/// The automatic pick of a deck's four centre memorias: for each slot type, the player's card that gives the most in
/// the chosen bonus context, then by the parameter that the player ranks by. It also says whether the pick differs
/// from the deck, and sends it.
///
/// The ids are those of the arguments: `MemoriaIds()` reads them there and `SetMemoriaIds` writes them there, so the
/// dialog and whoever opened it see one array.
class MemoriaRecommendationModel : public Shared {
public:
    /// The name under which the confirmation box is pushed, and by which its answer is recognised.
    static constexpr std::string_view ChangeConfirmViewName = "ChangeConfirm";

    explicit MemoriaRecommendationModel(Ref<TownMemoriaRecommendationDialogProperties> properties);

    BonusType SelectBonusType{};
    RecommendationType SelectRecommendationType = RecommendationType::None;
    /// Sending must first be confirmed.
    bool IsNeedShowChangeConfirm = true;

    /// With no deck, or no default ranking for the main unit's type, the model cannot work.
    bool IsInvalid() const { return isInvalid; }
    const Ref<BaseDeck>& Deck() const { return deck; }
    const Ref<TownMemoriaRecommendationDialogProperties>& Properties() const { return properties; }
    /// The result, made when a request is sent; none before.
    const Ref<TownMemoriaExitProperties>& ExitProperties() const { return exitProperties; }
    /// A copy of the deck's slots that holds `MemoriaIds`, made by `Setup`.
    const DeckMemoriaList& Models() const { return models; }

    std::vector<int> MemoriaIds() const { return properties->MemoriaIds(); }
    void SetMemoriaIds(std::vector<int> ids) { properties->SetMemoriaIds(std::move(ids)); }

    /// `None` follows the type of the deck's main unit.
    void SetDefaultRecommendationType(RecommendationType type);
    void Setup();
    /// Picks a card for every slot, writes the picks into `MemoriaIds` and returns them.
    std::vector<int> ApplyRecommendMemoria();
    Ref<IDeckMemoria> GetModel(MemoriaSlotType slotType) const;
    /// Whether `Models` differs from the deck's own slots.
    bool Applicable() const;

    /// Sends `MemoriaIds` as the deck's memorias. With nothing to send, `onResponse` is answered at once with a
    /// response that is not `IsUpdated`.
    /// `onGivenUp` runs instead when the request fails, after its own error handling.
    bool RequestUpdate(Owner owner, DeckEditCallback onResponse, std::function<void()> onGivenUp = {});
    /// A toast when there is nothing to send, the confirmation box while one is needed, or else the request.
    void RequestUpdateIfApplicable(Handle<Component> component, DeckEditCallback onResponse);
    /// Asks before the pick is sent; `RequestUpdateIfApplicable` sends unless it is left by its back button.
    PushedView ShowChangeConfirm() const;

private:
    /// The context's game-mode groups; none means that any group counts.
    std::vector<int> GetGameModeGroupIds() const;

    Ref<TownMemoriaRecommendationDialogProperties> properties;
    Ref<BaseDeck> deck;
    DeckMemoriaList models;
    Ref<TownMemoriaExitProperties> exitProperties;
    bool isInvalid = false;
};

} // namespace Memoria::RecommendationDialog
} // namespace Orvel
