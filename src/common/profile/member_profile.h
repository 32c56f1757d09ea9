/*
 * Declares the plate and the personal data sheet of a member, two independent components that each
 * hold handles to their widgets. The plate can be filled from a player's unit, from an avatar row
 * with a level, or from plain values. The sheet is filled from one CharacterData row, and its
 * owner hides it and reacts to its back button.
 */
#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

class AvatarThumbnail;
class CommonPushButton;
class Graphic;
class Image;
class IPlayerUnit;
class Text;
class UILocalizationText;
struct Sprite;

/// A member's plate: face, rarity and title, name and level.
class CommonMemberProfile final : public Component {
public:
    /// A negative level leaves that line as it is.
    void Setup(int avatarThumbnailId, UnitType unitType, std::string_view rarity, std::string_view title,
               std::string_view name, int level, std::string_view overrideRawAssetsPath = {});
    // Reads the plain values from the row and passes them on without an asset path, so the default
    // empty path applies.
    void Setup(const Row<IAvatar>& avatar, int level);
    // Takes both the avatar and the level from the unit, then uses the form above.
    void Setup(const IPlayerUnit& unit);

private:
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> nameText;
    Handle<UILocalizationText> levelText;
    FIELDS(avatarThumbnail, titleText, nameText, levelText)
};

/// The sheet of a member's personal data.
class CommonProfileInformation final : public Component {
public:
    /// Also shows it.
    void Setup(const CharacterData& character);
    // Deactivates the whole component but clears nothing; the next Setup fills it and makes it
    // visible again.
    void Hide() { SetActive(false); }
    void ShowBackButton();
    Handle<CommonPushButton> BackButton() const { return backButton; }

private:
    void SetupConstellation(const CharacterData& character);
    void SetupPsylliumColors(const CharacterData& character);

    Handle<UILocalizationText> profileName;
    Handle<UILocalizationText> birthdateText;
    Handle<Text> bloodTypeText;
    Handle<Text> constellationText;
    Handle<Image> constellationImage;
    /// Each is named after its constellation.
    std::vector<Ref<Sprite>> constellationIcons;
    Handle<Text> heightText;
    // Typed as the general Graphic because the code only sets a colour on the two sides.
    Handle<Graphic> psylliumColorLeft;
    Handle<Graphic> psylliumColorRight;
    Handle<Text> psylliumColorText;
    Handle<CommonPushButton> backButton;
    FIELDS(profileName, birthdateText, bloodTypeText, constellationText, constellationImage, constellationIcons,
           heightText, psylliumColorLeft, psylliumColorRight, psylliumColorText, backButton)
};

} // namespace Orvel
