/*
 * Fills the widgets of the result screen from plain values: a side's profile, and a line-up that
 * hands each of its places a unit or marks it empty.
 */
#include "common/live_result/live_result_widgets.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/avatar.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

LiveResultUserInfo::LiveResultUserInfo(int64_t deckPower, std::string name, int mainUnitAvatarId,
                                       Orvel::UnitType unitType)
    : DeckPower(deckPower), Name(std::move(name)), MainUnitAvatarId(mainUnitAvatarId)
{
    // An unknown avatar id is logged and leaves UnitType at its zero value; the id, name and power
    // are kept all the same.
    if (Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(mainUnitAvatarId))
        UnitType = unitType;
}

void LiveResultProfile::SetupStartResult(const LiveResultUserInfo& info, bool isMineProfile)
{
    avatarThumbnail->Setup(info.MainUnitAvatarId, info.UnitType, false, true, true, {}, isMineProfile);
    nameText->SetText(info.Name);
    deckPowerText->Set(info.DeckPower);
}

void LiveResultAvaterLarge::Setup(const LiveResultUnit& unit)
{
    ShowFilled(true);
    avatarLargeMask->Setup(unit.AvatarId);
}

void LiveResultAvaterLarge::ShowFilled(bool isFilled)
{
    // Just one of the two is active, so a place can be filled and emptied again in any order.
    avatarLarge->SetActive(isFilled);
    emptyLabel->SetActive(!isFilled);
}

void LiveResultSetupUnit::SetupStartResult(const std::vector<LiveResultUnit>& units)
{
    // The places set the count. With five places, three units fill the first three and empty the
    // other two, while a sixth unit would not be shown.
    for (int i = 0; i < Count(avatarLargeMasks); ++i) {
        if (i < Count(units))
            avatarLargeMasks[i]->Setup(units[i]);
        else
            avatarLargeMasks[i]->SetupEmpty();
    }
}

REGISTER_COMPONENT(LiveResultProfile);
REGISTER_COMPONENT(LiveResultAvaterLarge);
REGISTER_COMPONENT(LiveResultSetupUnit);

} // namespace Orvel
