/*
 * Draws how far a member has come between two trust ranks and lays the preview of a gift over it.
 * Refresh works out the span and the points gained within it from the party's ranks and stores
 * both; OnSliderValueChanged builds the preview on those stored values, so a Refresh has to come
 * first. A point update published through the Broker refreshes the gauge too.
 */
#include "town/present_party/present_party_point_gauge.h"

#include "base/log.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/guild/present_party.h"
#include "messages/game_event_messages.h"
#include "network/apis/rewards/present_records.h"
#include "town/present_party/present_party_rank_heart.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel::PresentParty {

void PresentPartyPointGauge::OnWake()
{
    Broker::Receive<UpdatePresentPartyMemberPointMessage>().Subscribe(
        this, [this](const UpdatePresentPartyMemberPointMessage& message) {
            // An update without a member is ignored. One that arrives before SetupForTop has given
            // the party only hides the preview.
            if (!message.Member)
                return;
            LogInfo("OnUpdatePresentPartyMemberPointMessage:{0} point:{1}", message.Member->member_id,
                    message.Member->point);
            Refresh(*message.Member);
        });
}

void PresentPartyPointGauge::SetupForTop(Row<PresentPartyData> party, const PresentPartyMember& member)
{
    presentParty = std::move(party);
    Refresh(member, true);
}

void PresentPartyPointGauge::Refresh(const PresentPartyMember& member, bool /*isInitialize*/)
{
    // The preview is hidden before any early return, so a gift just given does not stay drawn over
    // the new points.
    gaugeValuePre->SetActive(false);
    pointIncreaseRoot->SetActive(false);
    if (!presentParty)
        return;
    const auto rank = presentParty->PointToRank(member.point);
    if (!rank)
        return;
    rankHeart->Setup(rank->Rank, rank->IsMaxRank());
    // At the highest rank the gauge is full and the text shows that rank's total on both sides,
    // even if the member has more points.
    if (rank->IsMaxRank()) {
        gaugeMax = rank->TotalPoint;
        nextRestRequiredPoint = 0;
        nextRankPointText->Format(gaugeMax, gaugeMax);
        gaugeValue->SetFillAmount(GaugeMax);
        return;
    }
    const auto ranks = presentParty->Ranks();
    const auto at = std::find(ranks.begin(), ranks.end(), rank);
    const auto& next = at != ranks.end() && at + 1 != ranks.end() ? *(at + 1) : rank;
    // With ranks at 100 and 250 points and a member at 160, the span is 150 and 60 are gained: the
    // text gets 160 and 250, and the fill is 0.4. If no next rank is found, the span is 0 and the
    // gauge is drawn full, which avoids a division by zero.
    gaugeMax = next->TotalPoint - rank->TotalPoint;
    nextRestRequiredPoint = member.point - rank->TotalPoint;
    nextRankPointText->Format(member.point, next->TotalPoint);
    gaugeValue->SetFillAmount(gaugeMax > 0 ? static_cast<float>(nextRestRequiredPoint) / static_cast<float>(gaugeMax)
                                           : GaugeMax);
}

void PresentPartyPointGauge::OnSliderValueChanged(int currentPoint, int getPoint)
{
    // The heart is updated even for a gift of 0, so that sliding back to 0 takes the rank-up look
    // away again.
    if (presentParty)
        if (const auto after = presentParty->PointToRank(currentPoint + getPoint))
            rankHeart->OnSliderValueChanged(*after);
    const bool isShown = getPoint >= 1;
    gaugeValuePre->SetActive(isShown);
    pointIncreaseRoot->SetActive(isShown);
    if (!isShown)
        return;
    pointIncreaseText->Format(getPoint);
    // With a span of 150 and 60 gained, a gift of 30 fills 0.6. A gift of 200 would give 1.73 and
    // is capped at a full gauge; the heart alone then shows the rank reached.
    const float fill =
        gaugeMax > 0 ? static_cast<float>(getPoint + nextRestRequiredPoint) / static_cast<float>(gaugeMax) : GaugeMax;
    gaugeValuePre->SetFillAmount(std::min(fill, GaugeMax));
}

REGISTER_COMPONENT(PresentPartyPointGauge);

} // namespace Orvel::PresentParty
