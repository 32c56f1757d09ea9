#pragma once

#include "engine/scene/component.h"
#include "masterdata/table.h"

namespace Orvel {
class EngineObject;
class Image;
class UILocalizationText;
struct PresentPartyData;
struct PresentPartyMember;
} // namespace Orvel

namespace Orvel::PresentParty {

class PresentPartyRankHeart;

/// A member's progress from the trust rank reached to the next, and the preview of a gift on it.
class PresentPartyPointGauge final : public Component {
public:
    static constexpr float GaugeMax = 1.0f;

    void OnWake() override;

    void SetupForTop(Row<PresentPartyData> party, const PresentPartyMember& member);
    void Refresh(const PresentPartyMember& member, bool isInitialize = false);
    /// Previews `getPoint` more points on `currentPoint`.
    void OnSliderValueChanged(int currentPoint, int getPoint);

private:
    Handle<PresentPartyRankHeart> rankHeart;
    Handle<UILocalizationText> nextRankPointText;
    Handle<Image> gaugeValue;
    Handle<Image> gaugeValuePre;
    Handle<EngineObject> pointIncreaseRoot;
    Handle<UILocalizationText> pointIncreaseText;
    FIELDS(rankHeart, nextRankPointText, gaugeValue, gaugeValuePre, pointIncreaseRoot, pointIncreaseText)

    Row<PresentPartyData> presentParty;
    /// Points from the rank reached to the next.
    int gaugeMax = 0;
    /// Points gained within the rank reached.
    int nextRestRequiredPoint = 0;
};

} // namespace Orvel::PresentParty
