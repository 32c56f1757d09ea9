/*
 * Shows a trust rank in a heart, either as reached or as the preview of a rank-up. Setup stores
 * the rank that later previews are compared with.
 */
#include "town/present_party/present_party_rank_heart.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/guild/present_party.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::PresentParty {

void PresentPartyRankHeart::Setup(int shownRank, bool isMax, bool /*isRefreshed*/)
{
    rank = shownRank;
    SetValue(shownRank, isMax, false);
}

void PresentPartyRankHeart::SetValue(int shownRank, bool isMax, bool isRankUp)
{
    ChangeMaterialPreset(isRankUp);
    // The highest rank shows a fixed text without a number. The rank-up colour takes precedence
    // over the colour of the highest rank.
    if (isMax) {
        rankText->SetLocalizationKey(maxLocalizationKey);
        rankText->SetColor(isRankUp ? numberRankupColor : numberMaxRankColor);
        return;
    }
    rankText->SetLocalizationKey(numberLocalizationKey);
    rankText->Format(shownRank);
    rankText->SetColor(isRankUp ? numberRankupColor : numberDefaultColor);
}

void PresentPartyRankHeart::OnSliderValueChanged(const PresentPartyRankData& afterRank)
{
    // The stored rank is left alone: with rank 3 stored, a preview of 5 gets the rank-up look, and
    // sliding back to 3 restores the normal one.
    SetValue(afterRank.Rank, afterRank.IsMaxRank(), rank != afterRank.Rank);
}

void PresentPartyRankHeart::ChangeMaterialPreset(bool isRankUp)
{
    isRankUpStyle = isRankUp;
    whiteFace->SetActive(isRankUp);
}

REGISTER_COMPONENT(PresentPartyRankHeart);

} // namespace Orvel::PresentParty
