#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"

namespace Orvel {

class Shape;
class UILocalizationText;

/// A place in a ranking. The first few have colours of their own.
class CommonRankingEmblem final : public Component {
public:
    struct Parameter {
        int ranking = 0;
        Color color;
        Color colorEnd;
        Color richOutlineColor;
        Color shadowColor;
        FIELDS(ranking, color, colorEnd, richOutlineColor, shadowColor)
    };

    void Setup(int ranking);

private:
    Parameter defaultParameter;
    std::vector<Parameter> parameters;
    Handle<UILocalizationText> rankingText;
    Handle<Shape> image;
    FIELDS(defaultParameter, parameters, rankingText, image)
};

} // namespace Orvel
