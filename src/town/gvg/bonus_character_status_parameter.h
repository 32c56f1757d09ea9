#pragma once

#include "engine/scene/handle.h"

namespace Orvel {

class EngineObject;
class UILocalizationText;

/// One row of a favourite member's parameter bonuses: a two-value text (the parameter, the bonus) and the row itself.
struct BonusCharacterStatusParameter {
    Handle<UILocalizationText> Text;
    Handle<EngineObject> Content;
    FIELDS(Text, Content)
};

} // namespace Orvel
