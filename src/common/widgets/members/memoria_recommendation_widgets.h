#pragma once

#include "base/ref.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class CommonPushButtonGroup;
class IDeckMemoria;
class MemoriaSlotThumbnail;

/// The choice of what the automatic pick ranks memorias by, reported on `OnClicked` when tapped.
class MemoriaAutoEditSetting final : public Component {
public:
    struct RecommendationTypeButton {
        RecommendationType recommendationType{};
        Handle<CommonPushButton> button;
        FIELDS(recommendationType, button)
    };

    /// `None` has no button.
    void SelectedIndex(RecommendationType selected);
    Stream<RecommendationType> OnClicked() const { return clicked; }

    void OnWake() override;

private:
    std::vector<RecommendationTypeButton> typeButtons;
    /// Of the same buttons, in the order of the enumeration.
    Handle<CommonPushButtonGroup> typeButtonGroup;
    FIELDS(typeButtons, typeButtonGroup)

    Subject<RecommendationType> clicked;
};

/// The choice of whose bonus it counts.
class MemoriaBonusTypeSetting final : public Component {
public:
    struct BonusTypeButton {
        BonusType bonusType{};
        Handle<CommonPushButton> button;
        FIELDS(bonusType, button)
    };

    void SelectedIndex(BonusType selected);
    /// Reports the choice on `OnClicked`, as a tap does.
    void OnClick(BonusType bonusType) const;
    Stream<BonusType> OnClicked() const { return clicked; }

    void OnWake() override;

private:
    std::vector<BonusTypeButton> bonusTypeButtons;
    /// Of the same buttons, in the order of the enumeration.
    Handle<CommonPushButtonGroup> bonusTypeButtonGroup;
    FIELDS(bonusTypeButtons, bonusTypeButtonGroup)

    Subject<BonusType> clicked;
};

/// What it has picked for each slot.
class MemoriaSlotSet final : public Component {
public:
    /// A slot for which `getModel` has nothing stays as it is.
    void Setup(const std::function<Ref<IDeckMemoria>(MemoriaSlotType)>& getModel);
    /// The card of each filled slot that is tapped.
    Stream<MemoriaThumbnailTap> OnMemoriaTapped() const;
    /// The type of each empty slot that is tapped.
    Stream<MemoriaSlotType> OnEmptySlotTapped() const;

private:
    std::vector<Handle<MemoriaSlotThumbnail>> slots;
    FIELDS(slots)
};

} // namespace Orvel
