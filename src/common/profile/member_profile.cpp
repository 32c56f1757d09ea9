/*
 * Fills two views of a member: a small plate, and a sheet of personal data. The plate's overloads
 * form a chain, from a player's unit to its avatar row and level, and from there to plain values,
 * so the widgets are written in one place. The sheet writes its plain texts directly and leaves
 * the constellation and the penlight colours to two helpers, which have to cope with data that
 * does not match.
 */
#include "common/profile/member_profile.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "network/apis/units/unit_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void CommonMemberProfile::Setup(int avatarThumbnailId, UnitType unitType, std::string_view rarity,
                                std::string_view title, std::string_view name, int level,
                                std::string_view overrideRawAssetsPath)
{
    avatarThumbnail->Setup(avatarThumbnailId, unitType, false, true, true, overrideRawAssetsPath);
    // The line is switched on or off at each call, so a plate reused for another member does not
    // keep the earlier visibility.
    titleText->SetActive(!title.empty());
    titleText->Format(rarity, title);
    nameText->Set(name);
    // Level 0 is still written; -1 skips the line, and a reused plate then keeps the number it
    // showed before.
    if (level >= 0)
        levelText->Set(level);
}

void CommonMemberProfile::Setup(const Row<IAvatar>& avatar, int level)
{
    // The row must also implement IAvatarThumbnailCell, because the cast result is used at once.
    // The title comes from the avatar and the other values from the cell.
    const auto cell = avatar.As<const IAvatarThumbnailCell>();
    Setup(cell->GetAvatarId(), cell->GetUnitType(), ToName(cell->GetRarity()), avatar->GetTitle(), cell->GetName(),
          level);
}

void CommonMemberProfile::Setup(const IPlayerUnit& unit)
{
    Setup(unit.Avatar(), unit.Character()->unit_level);
}

void CommonProfileInformation::Setup(const CharacterData& character)
{
    profileName->Set(character.Name);
    birthdateText->Set(character.MoveToServerTimeBirthdate());
    bloodTypeText->SetText(character.BloodType);
    heightText->SetText(character.Height);
    SetupConstellation(character);
    SetupPsylliumColors(character);
    psylliumColorText->SetText(character.Psyllium);
    SetActive(true);
}

void CommonProfileInformation::SetupConstellation(const CharacterData& character)
{
    // One string serves twice, as the localization key of the label and as the text to look for in
    // the sprite names. For a name such as Leo, a sprite called icon_Leo would match, and the
    // first match is taken. Without a match the label is already right, but the image keeps its
    // earlier sprite.
    const std::string name = ToString(character.ConstellationType);
    constellationText->SetText(LocalizationText::Get(name));
    if (const auto icon = FirstOrDefault(constellationIcons,
                                         [&](const Ref<Sprite>& sprite) { return ContainsText(sprite->name, name); }))
        constellationImage->SetSprite(icon);
    else
        LogError("No Sprite matches the constellation name ({}).", name);
}

void CommonProfileInformation::SetupPsylliumColors(const CharacterData& character)
{
    // Both sides go black first, so the early returns below cannot leave the colours of the member
    // shown before.
    psylliumColorLeft->SetColor(Color::Black());
    psylliumColorRight->SetColor(Color::Black());

    const std::string& code = character.PsylliumColor;
    if (code.empty()) {
        LogWarning("{} has no penlight colour code.", character.Name);
        return;
    }
    // The codes are stored without the leading #. "ff0000,00ff00" gives red on the left and green
    // on the right; "ff0000" alone yields one part, is logged and leaves both sides black. Parts
    // after the second are ignored.
    const std::vector<std::string> halves = Split(code, ',');
    if (halves.size() < 2) {
        LogError("{} has no pair of penlight colour codes for left and right => {}", character.Name, code);
        return;
    }
    // Each side falls back to black by itself, so one unreadable code does not spoil the other.
    psylliumColorLeft->SetColor(ParseHtmlColor("#" + halves[0]).value_or(Color::Black()));
    psylliumColorRight->SetColor(ParseHtmlColor("#" + halves[1]).value_or(Color::Black()));
}

void CommonProfileInformation::ShowBackButton()
{
    // Setup does not touch this button, so a screen that wants it has to call this as well.
    backButton->SetActive(true);
}

REGISTER_COMPONENT(CommonMemberProfile);
REGISTER_COMPONENT(CommonProfileInformation);

} // namespace Orvel
