#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {
class CanvasGroup;
class RectTransform;
} // namespace Orvel

namespace Orvel::Lottery {

/// Brings the blocks of the lottery top in when another page is shown: the top buttons come down from above, the
/// others rise from below, and all fade in together.
class GachaChangeAnimation final : public Component {
public:
    /// From the start.
    void PlayAnimation();
    /// At once to the end.
    void CompleteAnimation();
    void BackwardsAnimation();

private:
    /// Made at the first use, from where the layout has put the blocks by then.
    Sequence& Built();
    void AddBlock(Sequence& sequence, const Handle<RectTransform>& block, const Handle<CanvasGroup>& group, float from);

    Handle<RectTransform> topButtonRT;
    Handle<CanvasGroup> topButtonCG;
    Handle<RectTransform> gachaButtonRT;
    Handle<CanvasGroup> gachaButtonRectCG;
    /// Not every top has one.
    OptionalHandle<RectTransform> costumeGachaButtonRT;
    OptionalHandle<CanvasGroup> costumeGachaButtonCG;
    Handle<RectTransform> bottomButtonRT;
    Handle<CanvasGroup> bottomButtonCG;
    Handle<RectTransform> pickupInfoRT;
    Handle<CanvasGroup> pickupInfoCG;
    float duration = 0.3f;
    float distance = 40;
    FIELDS(topButtonRT, topButtonCG, gachaButtonRT, gachaButtonRectCG, costumeGachaButtonRT, costumeGachaButtonCG,
           bottomButtonRT, bottomButtonCG, pickupInfoRT, pickupInfoCG, duration, distance)

    Sequence sequence;
    bool isBuilt = false;
};

} // namespace Orvel::Lottery
