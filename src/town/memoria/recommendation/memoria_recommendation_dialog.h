#pragma once

#include "engine/scene/component.h"
#include "town/memoria/memoria_recommendation_model.h"

#include <functional>

namespace Orvel {

class MemoriaAutoEditSetting;
class MemoriaBonusTypeSetting;
class MemoriaSlotSet;

namespace Memoria::RecommendationDialog {

/// The body of the automatic pick: the four slots it fills, and the rows that choose whose bonus counts and what it
/// ranks by. A choice re-runs the pick for every slot; a tap on a slot opens that slot's change or detail dialog.
class MemoriaRecommendationDialog final : public Component {
public:
    /// Selects the model's choices and applies the pick for its bonus type at once, through the bonus row's own
    /// message. `onSetup` follows each pick.
    void Setup(Ref<MemoriaRecommendationModel> value, std::function<void()> onSetup);
    /// Shows the model's slots.
    void Setup();

    void OnWake() override;

private:
    /// Hears its slots' taps and its rows' choices, once.
    void Subscribe();
    /// Whether it is shown, and not covered.
    bool IsFront() const;
    /// Re-runs the pick for every slot with these choices.
    void Apply(BonusType bonusType, RecommendationType recommendationType);
    void OnEmptySlot(MemoriaSlotType slot);
    void OnFilledSlot(const MemoriaThumbnailTap& cell);
    /// A slot's dialog answers the four ids as they now stand; one left without a choice answers none.
    void OnSlotChanged(const TownMemoriaExitProperties& exit);

    Handle<MemoriaSlotSet> memoriaSlotSet;
    Handle<MemoriaBonusTypeSetting> memoriaBonusTypeSetting;
    Handle<MemoriaAutoEditSetting> memoriaAutoEditSetting;
    FIELDS(memoriaSlotSet, memoriaBonusTypeSetting, memoriaAutoEditSetting)

    Ref<MemoriaRecommendationModel> model;
    std::function<void()> onSetup;
    bool isApplyingFirst = false;
    bool isSubscribed = false;
};

} // namespace Memoria::RecommendationDialog
} // namespace Orvel
