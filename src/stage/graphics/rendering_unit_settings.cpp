/*
 * Fills in what a unit shows in one step; the idle motions are no argument and stay unset until
 * SetOutGameMotions gives them.
 */
#include "stage/graphics/rendering_unit_settings.h"

namespace Orvel {

RenderingUnitInfo::RenderingUnitInfo(int32_t avatarId, int32_t costumeId, int32_t hairId, bool canReload,
                                     std::string manualPlayMotionName, bool canLipSync)
    : AvatarId(avatarId),
      CostumeId(costumeId),
      HairId(hairId),
      CanReload(canReload),
      ManualPlayMotionName(std::move(manualPlayMotionName)),
      CanLipSync(canLipSync)
{
}

} // namespace Orvel
