#pragma once

#include "town/member/top/member_top_avatar_icon_model.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class AvatarRarityBase;
class AvatarThumbnail;
class CommonBadge;
class CommonPushButton;
class TweenAnimation;

/// One member of the member top's list, or an empty slot. A tap publishes `MemberTopAvatarIconMessage`.
class MemberTopAvatarIcon final : public Component {
public:
    void Setup(const Ref<MemberTopAvatarIconModel>& shown);
    void SetSelected(bool isSelected);
    void OnClickButton();
    static void DOPlayBackwards(const std::vector<Handle<TweenAnimation>>& animations);
    static void SetActive(const std::vector<Handle<EngineObject>>& objects, bool isActive);

    void OnWake() override;

private:
    Handle<AvatarThumbnail> thumbnail;
    Handle<AvatarRarityBase> rarity;
    Handle<CommonPushButton> button;
    Handle<EngineObject> blankObject;
    std::vector<Handle<EngineObject>> selectedAnimations;
    Handle<CommonBadge> badge;
    FIELDS(thumbnail, rarity, button, blankObject, selectedAnimations, badge)

    Ref<MemberTopAvatarIconModel> model;
};

/// One page of the member top's list.
class MemberTopAvatarListCell final : public InfiniteGridCell {
public:
    int IconCount() const { return static_cast<int>(icons.size()); }
    void Setup(const MemberTopAvatarIconModels& models);

private:
    std::vector<Handle<MemberTopAvatarIcon>> icons;
    FIELDS(icons)
};

} // namespace Orvel
