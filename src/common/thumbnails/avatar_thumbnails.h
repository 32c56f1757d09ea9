#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "masterdata/units/unit_interfaces.h"
#include "network/apis/units/deck_elements.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarFragmentFrame;
class AvatarRarityBase;
class ColorAmount;
class CommonPushButton;
class Graphic;
class IAvatarThumbnailBonus;
class IDeckUnit;
class Texture;
class UILocalizationText;
class UITextureLoader;
class UnitRarityIcon;
class UnitTypeIcon;
struct SubUnitAvatarData;

/// A member's face, whole or as a fragment. With `isCenter` it is that of her centre photo, if she has one set.
class AvatarThumbnail final : public Component {
public:
    /// An override path names a raw file to show instead.
    void Setup(int avatarId, UnitType unitType, bool isFragment = false, bool isResumeReload = true,
               bool isFadeAnimation = true, std::string_view overrideRawAssetsPath = {}, bool isCenter = false);
    /// With her rarity in place of her type.
    void Setup(int avatarId, AvatarRarity avatarRarity, bool isResumeReload = true,
               std::string_view overrideRawAssetsPath = {}, bool isCenter = false);
    void Setup(const IAvatarThumbnail& model, bool isFragment = false, bool isResumeReload = true,
               bool isCenter = false);
    /// The placeholder of an empty centre slot.
    void SetupDefaultCenter();
    /// Readies her picture in the normal look, held by `keep`, so that a set-up with her shows it at once.
    void PrepareThumbnail(int avatarId, bool isCenter, Owner owner, std::function<void(Ref<Texture>)> keep);

private:
    void SetActiveObject(bool isFragment);
    /// False when the picture is already the one shown.
    bool LoadThumbnail(int avatarId, bool isResumeReload, bool isFadeAnimation, std::string_view overrideRawAssetsPath,
                       bool isCenter);
    void SetupFragmentFrameIfNeeded(int avatarId, bool isFragment);

    Handle<EngineObject> mask;
    Handle<EngineObject> frame;
    Handle<EngineObject> defaultCenterIcon;
    Handle<UITextureLoader> thumbnail;
    Handle<UnitTypeIcon> typeIcon;
    Handle<UnitRarityIcon> rarityIcon;
    Handle<EngineObject> fragmentMask;
    Handle<UITextureLoader> fragmentThumbnail;
    Handle<AvatarFragmentFrame> fragmentFrame;
    FIELDS(mask, frame, defaultCenterIcon, thumbnail, typeIcon, rarityIcon, fragmentMask, fragmentThumbnail,
           fragmentFrame)

    Handle<UITextureLoader> useUITextureLoader;
};

/// The member whose thumbnail was tapped.
struct AvatarThumbnailTap {
    int UnitId = 0;
    int AvatarId = 0;
};

/// A member with her rarity and her place in a deck. Its tap is heard on `OnTapped`, by the cell or the screen that
/// shows it.
class AvatarThumbnailCell final : public InfiniteGridCell {
public:
    struct TeamTypeParameter {
        TeamType teamType{};
        Color orderColor;
        FIELDS(teamType, orderColor)
    };

    void Setup(const IAvatarThumbnailBonus& model, bool isCenter = false);
    /// With no deck unit she is waiting.
    void Setup(const Row<IAvatarThumbnailCell>& model, bool isInteractable, const Ref<IDeckUnit>& deckUnit,
               bool isBonus, bool isCenter);
    void Setup(const Row<IAvatarThumbnailCell>& model, bool isInteractable, TeamType teamType, int position,
               bool isBonus, bool isCenter);
    void Setup(const Row<IAvatarThumbnailCell>& model, int unitId, UnitType unitType, bool isInteractable,
               TeamType teamType, int position, bool isBonus, bool isCenter);

    // The next two leave the bonus mark, and the ids that a tap reports, as they are.
    void Setup(const SubUnitAvatarData& avatar, bool isInteractable);
    /// One who supports in a battle, counted from 0.
    void SetupBattleAvatar(const IBattleUnitAvatar& avatar, int position);

    // The next two show a picture and nothing of a deck.
    void SetupDefaultCenter();
    void SetupDefaultSubUnit(const SubUnitAvatarData& avatar);

    /// Otherwise it is greyed, and a tap does nothing.
    void SetInteractable(bool value);
    Stream<AvatarThumbnailTap> OnTapped() const { return tapped; }

    void OnWake() override;

private:
    void SetAvatar(int avatarId, UnitType unitType, bool isCenter);
    void SetRarity(AvatarRarity rarity);
    void SetTeamType(TeamType teamType);
    void SetPosition(TeamType teamType, int position);
    void HideDeckInformation();
    void OnClickUp();

    std::vector<TeamTypeParameter> teamTypeParameters;
    Handle<ColorAmount> colorAmount;
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<CommonPushButton> button;
    Handle<AvatarRarityBase> rarityBase;
    Handle<EngineObject> bonusObject;
    Handle<UILocalizationText> orderText;
    Handle<EngineObject> joinObject;
    Handle<EngineObject> frontIcon;
    Handle<EngineObject> supportIcon;
    Handle<Graphic> joinImage;
    FIELDS(teamTypeParameters, colorAmount, avatarThumbnail, button, rarityBase, bonusObject, orderText, joinObject,
           frontIcon, supportIcon, joinImage)

    AvatarThumbnailTap tapIds;
    bool isClickable = false;
    Subject<AvatarThumbnailTap> tapped;
};

/// A member's cell with her name under it. As a list's own cell it reports her tap as its own.
class AvatarThumbnailName final : public InfiniteGridCell {
public:
    void Setup(const IAvatarThumbnailBonus& model);
    void Setup(const Row<IAvatarThumbnailCell>& model, bool isInteractable);
    void SetupBattleAvatar(const IBattleUnitAvatar& avatar, int number);
    Stream<AvatarThumbnailTap> OnTapped() const;

    void OnWake() override;

private:
    Handle<AvatarThumbnailCell> cell;
    Handle<UILocalizationText> labelText;
    FIELDS(cell, labelText)
};

/// One choice of a member picker.
struct CharacterThumbnailCellModel {
    NESTED_ENUM(ThumbnailType, Character, All, None);

    bool IsSelected = false;
    /// A character's id.
    int MemberId = 0;
    std::string Name;
    ThumbnailType Type = ThumbnailType::Character;
};

/// A member, or the choice of all or none. The selected choice cannot be tapped.
class CharacterThumbnail final : public Component {
public:
    using ThumbnailType = CharacterThumbnailCellModel::ThumbnailType;

    void Setup(const CharacterThumbnailCellModel& model)
    {
        Setup(model.MemberId, model.Name, model.IsSelected, model.Type);
    }
    void Setup(int characterId, std::string_view name, bool isSelected, ThumbnailType type);
    Handle<CommonPushButton> Button() const { return button; }

private:
    Handle<UITextureLoader> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<CommonPushButton> button;
    FIELDS(thumbnail, nameText, button)
};

/// Its thumbnail's tap is the cell's.
class CharacterThumbnailCell final : public InfiniteGridCell {
public:
    void Setup(const CharacterThumbnailCellModel& model) { thumbnail->Setup(model); }
    void OnWake() override;

private:
    Handle<CharacterThumbnail> thumbnail;
    FIELDS(thumbnail)
};

} // namespace Orvel
