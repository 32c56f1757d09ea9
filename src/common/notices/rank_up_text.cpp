/*
 * Splits a rank into its digits and the zeros that pad them.
 */
#include "common/notices/rank_up_text.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {

void RankUpText::Setup(int rank)
{
    const std::string number = std::to_string(rank);
    // With digits at 3, rank 7 gets "00"; rank 1000 would give -1, hence the floor.
    const int missing = std::max(0, digits - Count(number));
    zeroPaddingText->SetActive(missing > 0);
    zeroPaddingText->SetText(std::string(missing, '0'));
    rankText->SetText(number);
}

REGISTER_COMPONENT(RankUpText);

} // namespace Orvel
