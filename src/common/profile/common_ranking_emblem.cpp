/*
 * Shows a ranking number in the colours listed for that exact place, or in the default colours
 * when the list has no entry for it.
 */
#include "common/profile/common_ranking_emblem.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonRankingEmblem::Setup(int ranking)
{
    // With entries for 1, 2 and 3, ranking 4 gets defaultParameter. Should two entries share a
    // ranking, the first one wins.
    const Parameter look = TryFirst(parameters, [&](const Parameter& entry) {
                               return entry.ranking == ranking;
                           }).value_or(defaultParameter);

    // Starts from the current style, so whatever is not assigned below keeps its value.
    ShapeStyle style = image->Style();
    style.fill = look.color;
    style.fillEnd = look.colorEnd;
    style.shadowColor = look.shadowColor;
    image->SetStyle(style);
    rankingText->Graphic()->SetOutlineColor(look.richOutlineColor);
    rankingText->Set(ranking);
}

REGISTER_COMPONENT(CommonRankingEmblem);

} // namespace Orvel
