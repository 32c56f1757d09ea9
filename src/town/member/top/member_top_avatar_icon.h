#pragma once

#include "engine/reactive/stream.h"
#include "town/member/top/member_top_avatar_icon_model.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class AvatarRarityBase;
class AvatarThumbnail;
class CommonBadge;
class CommonPushButton;
class TweenAnimation;

/// One member of the member top's list, or an empty slot, which reports its tap on its own stream.
class MemberTopAvatarIcon final : public Component {
public:
    void Setup(const Ref<MemberTopAvatarIconModel>& shown);
    void SetSelected(bool isSelected);
    Stream<> OnTapped() const { return tapped; }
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
    Subject<> tapped;
};

/// One page of the member top's list. A tap on its icon of a place reports that place's action to the list
/// (`IconAction`), with the page's index.
class MemberTopAvatarListCell final : public InfiniteGridCell {
public:
    /// The action of the icon at that place of a page.
    static std::string IconAction(int place);

    int IconCount() const { return static_cast<int>(icons.size()); }
    void Setup(const MemberTopAvatarIconModels& models);

    void OnWake() override;

private:
    std::vector<Handle<MemberTopAvatarIcon>> icons;
    FIELDS(icons)
};

} // namespace Orvel
