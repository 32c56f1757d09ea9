#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"

namespace Orvel {

class UITextureLoader;
enum class ItemType : int32_t;

/// Fades in a picture of a bundle, unless the loader was last asked for that very one.
void LoadIfChanged(const Handle<UITextureLoader>& loader, const std::string& path, bool isResumeReload = true);

/// Of the small picture that stands beside a price.
std::string MiniThumbnailPath(ItemType itemType, int itemId);

/// A member's large picture.
class AvatarLargeMask final : public Component {
public:
    void Setup(int avatarId, bool isResumeReload = true, bool isCenter = false);
    void SetupCenterAvatar();
    void ClearTexture();

private:
    Handle<UITextureLoader> textureLoader;
    FIELDS(textureLoader)

    /// The picture last asked for, which is not loaded again.
    std::string pathCache;
};

class ChatStamp final : public Component {
public:
    void Setup(int stampResourceId) { Setup(std::to_string(stampResourceId)); }
    void Setup(std::string_view stampResourceId);

private:
    Handle<UITextureLoader> textureLoader;
    FIELDS(textureLoader)
};

/// The frame of a profile card, in small.
class ProfileFrameThumbnail final : public Component {
public:
    /// As it looks with the member on the player's own card.
    void Setup(int id);
    void Setup(int id, int characterId);

private:
    Handle<UITextureLoader> textureLoader;
    FIELDS(textureLoader)
};

class SkillIcon final : public Component {
public:
    /// `MainUnit` is the skill that a main unit has by her type.
    NESTED_ENUM(Type, Battle, Passive, MainUnit);

    /// The empty id shows nothing.
    void Setup(Type type, int64_t skillId, bool isFadeAnimation = true);
    void LoadBattleSkillThumbnail(int thumbnailId, bool isFadeAnimation = true);

private:
    Handle<UITextureLoader> textureLoader;
    FIELDS(textureLoader)

    Type shownType = Type::Battle;
    int64_t shownSkillId = 0;
};

} // namespace Orvel
