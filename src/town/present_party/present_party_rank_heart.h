#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {
class EngineObject;
class UILocalizationText;
struct PresentPartyRankData;
} // namespace Orvel

namespace Orvel::PresentParty {

/// A trust rank as a number in a heart, or the highest rank's word. A rank other than the stored one is drawn in the
/// rank-up style.
class PresentPartyRankHeart final : public Component {
public:
    void Setup(int shownRank, bool isMax, bool isRefreshed = false);
    void SetValue(int shownRank, bool isMax, bool isRankUp);
    void OnSliderValueChanged(const PresentPartyRankData& afterRank);
    void ChangeMaterialPreset(bool isRankUp);

    int Rank() const { return rank; }
    bool IsRankUpStyle() const { return isRankUpStyle; }

private:
    Handle<UILocalizationText> rankText;
    /// The white lettering of the rank-up style, over the default one.
    Handle<EngineObject> whiteFace;
    std::string numberLocalizationKey = "PresentPartyRankHeart-01";
    std::string maxLocalizationKey = "PresentPartyRankHeart-Max";
    Color numberDefaultColor = Color::White();
    Color numberMaxRankColor = Color::White();
    Color numberRankupColor = Color::White();
    FIELDS(rankText, whiteFace, numberLocalizationKey, maxLocalizationKey, numberDefaultColor, numberMaxRankColor,
           numberRankupColor)

    int rank = 0;
    bool isRankUpStyle = false;
};

} // namespace Orvel::PresentParty
