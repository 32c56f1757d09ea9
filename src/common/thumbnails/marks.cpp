/*
 * Draws small signs by looking a key up in the table of looks held in the layout. Each sign's
 * Setup turns its value into an enumerator's name and passes it to Show, which paints the match or
 * reports a miss. The signs differ in what a miss does: most turn the image off, one turns its
 * whole object off, and two log an error and keep their former look. The row of stars uses no
 * table and works from two counts.
 */
#include "common/thumbnails/marks.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/units/avatar.h"

namespace Orvel {

bool Mark::Show(std::string_view key)
{
    const auto look = TryFirst(looks, [&](const Look& candidate) { return candidate.key == key; });
    if (!look)
        return false;

    // Starts from the current style, so what is not set here stays as the layout has it; an
    // outlined sign keeps its fill.
    ShapeStyle style = image->Style();
    if (isOutline) {
        style.borderColor = look->color;
    } else {
        style.fill = look->color;
        style.fillEnd = look->colorEnd;
    }
    image->SetStyle(style);
    // Brings back an image that an earlier miss in ShowOrHide turned off.
    image->SetActive(true);
    if (label)
        label->SetText(look->text);
    if (icon)
        icon->SetIcon(look->icon);
    return true;
}

void Mark::ShowOrHide(std::string_view key)
{
    if (!Show(key))
        image->SetActive(false);
}

void AvatarRarityIcon::Setup(AvatarRarity rarity)
{
    ShowOrHide(ToString(rarity));
}

void UnitRarityIcon::Setup(AvatarRarity avatarRarity)
{
    SetActive(Show(ToString(avatarRarity)));
}

void AvatarRarityBase::Setup(AvatarRarity rarity)
{
    ShowOrHide(rarity == AvatarRarity::none ? "" : ToString(rarity));
}

void AvatarFragmentFrame::Setup(int avatarId)
{
    // An id without a row counts as rarity none, which is then looked up like the others.
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(avatarId);
    ShowOrHide(ToString(avatar ? avatar->Rarity : AvatarRarity::none));
}

void UnitTypeIcon::Setup(UnitType unitType)
{
    ShowOrHide(ToString(unitType));
}

void MemoriaRarityIcon::Setup(MemoriaRarity rarity)
{
    ShowOrHide(ToString(rarity));
}

void MemoriaTypeIcon::Setup(MemoriaSlotType slotType)
{
    if (!Show(ToString(slotType)))
        LogError("Unsupported type '{0}'.", ToString(slotType));
}

void SubUnitMemoriaRarityIcon::Setup(SubUnitMemoriaRarity rarity)
{
    ShowOrHide(ToString(rarity));
}

void GroupLinksRarityIcon::Setup(GroupLinksRarity rarity)
{
    if (!Show(ToString(rarity)))
        LogError("GroupLinksRarity [{0}] needs a Sprite of its own", ToString(rarity));
}

void MemoriaAwakening::Setup(int count, int max)
{
    // With five images, a count of 2 and a max of 4, two are lit, two take the off colour and the
    // fifth is hidden.
    for (int i = 0; i < Count(images); ++i) {
        images[i]->SetActive(i < max);
        images[i]->SetColor(i < count ? onColor : offColor);
    }
}

REGISTER_COMPONENT(Mark);
REGISTER_COMPONENT(AvatarRarityIcon);
REGISTER_COMPONENT(UnitRarityIcon);
REGISTER_COMPONENT(AvatarRarityBase);
REGISTER_COMPONENT(AvatarFragmentFrame);
REGISTER_COMPONENT(UnitTypeIcon);
REGISTER_COMPONENT(MemoriaRarityIcon);
REGISTER_COMPONENT(MemoriaTypeIcon);
REGISTER_COMPONENT(SubUnitMemoriaRarityIcon);
REGISTER_COMPONENT(GroupLinksRarityIcon);
REGISTER_COMPONENT(MemoriaAwakening);

} // namespace Orvel
