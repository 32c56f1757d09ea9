#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class GroupLinksRarityIcon;
class IGuild;
class Mask;
class UILocalizationText;
class UITextureLoader;
enum class GroupLinksRarity : int32_t;
struct GroupLinksCardData;

/// A guild's icon. A tap fetches the guild's information and opens it.
class GuildThumbnail final : public Component {
public:
    void Setup(const IGuild& guild, bool isButtonActive = true);
    void SetupIcon(int iconId);
    void SetButtonIsInteractable(bool isInteractable);
    /// The information opened from here closed, having found the player in a guild already.
    Stream<> OnAlreadyJoined() const { return alreadyJoined; }

    void OnWake() override;

private:
    void OpenInformation();

    Handle<UITextureLoader> guildIconLoader;
    Handle<CommonPushButton> button;
    bool isDetailDailogAutoCloseWhenJoined = false;
    FIELDS(guildIconLoader, button, isDetailDailogAutoCloseWhenJoined)

    std::optional<int> guildId;
    Subject<> alreadyJoined;
};

/// A card of the guild's collection board, or its fragment.
class CommonGroupLinksThumbnail final : public Component {
public:
    void Setup(bool isFragment, int id, int64_t fragmentNum = 0, bool canShowFragmentNum = true);
    void Setup(bool isFragment, const GroupLinksCardData& card, int64_t fragmentNum = 0,
               bool canShowFragmentNum = true);
    /// A card that may not be browsed shows a blank in place of its picture.
    void SetThumbnail(bool isFragment, int thumbnailId, bool isBrowseForSelfPlayer);
    void SetRarity(GroupLinksRarity rarity);
    void SetFragmentText(int64_t fragmentNum, bool canShowFragmentNum);
    Handle<CommonPushButton> Button() const { return button; }

private:
    Handle<UITextureLoader> thumbnail;
    Handle<GroupLinksRarityIcon> rarityIcon;
    Handle<EngineObject> fragmentTextRoot;
    Handle<UILocalizationText> fragmentText;
    Handle<EngineObject> groupLinksFrame;
    /// Stands before the count of a whole card, to say that it is of fragments.
    Handle<EngineObject> fragmentIcon;
    Handle<Mask> fragmentMask;
    Handle<EngineObject> fragmentPiece;
    Handle<EngineObject> graduationImage;
    Handle<CommonPushButton> button;
    FIELDS(thumbnail, rarityIcon, fragmentTextRoot, fragmentText, groupLinksFrame, fragmentIcon, fragmentMask,
           fragmentPiece, graduationImage, button)
};

} // namespace Orvel
