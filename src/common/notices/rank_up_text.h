#pragma once

#include "engine/scene/component.h"

namespace Orvel {

class Text;

/// A rank, with fainter zeros in front of it.
class RankUpText final : public Component {
public:
    void Setup(int rank);

private:
    int digits = 3;
    Handle<Text> zeroPaddingText;
    Handle<Text> rankText;
    FIELDS(digits, zeroPaddingText, rankText)
};

} // namespace Orvel
