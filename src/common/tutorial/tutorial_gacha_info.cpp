/*
 * Reads the lottery tutorial's two ids from layout data by name.
 */
#include "common/tutorial/tutorial_gacha_info.h"

#include "engine/layout/layouts.h"

namespace Orvel {

Ref<TutorialGachaInfo> TutorialGachaInfo::Load()
{
    return Layouts::ReadData<TutorialGachaInfo>("TutorialGachaInfo");
}

} // namespace Orvel
