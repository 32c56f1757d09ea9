#include "tutorial/battle/tutorial_model.h"

#include "base/json/json.h"

namespace Orvel::TutorialBattles {

Ref<TutorialModel> TutorialModel::CreateFromJson(std::string_view json)
{
    return FromJson<TutorialModel>(json);
}

} // namespace Orvel::TutorialBattles
