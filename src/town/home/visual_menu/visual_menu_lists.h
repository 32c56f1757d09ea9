#pragma once

#include "common/center_member/visual_menu_models.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButtonGroup;
class InfiniteGridScroll;
class UITextureLoader;

/// The avatar tab: those that the player has, beside a large picture of the chosen one.
class VisualMenuAvatar final : public Component {
public:
    void Initialize();
    void Refresh(int chosenAvatarId, int characterId);
    Possession GetPossession() const;
    /// The avatar of each cell that is tapped.
    Stream<Ref<VisualMenuAvatarModel>> OnAvatarTapped() const;

private:
    Handle<UITextureLoader> textureLoader;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> goAlertMessage;
    FIELDS(textureLoader, scroll, goAlertMessage)

    std::vector<Ref<VisualMenuAvatarModel>> models;
    std::vector<Ref<VisualMenuAvatarModel>> filterModels;
    /// Absent until the first refresh.
    std::optional<int> filterId;
    int avatarId = 0;
};

/// A grid of stills or movies, which marks those that are placed and the one that is picked.
class VisualMenuContentList : public Component {
public:
    using Contents = std::vector<Ref<IVisualMenuContentModel>>;

    void Refresh(const std::vector<int>& placedIds, int characterId);
    void Redraw();
    Possession GetPossession() const;
    /// The content of each cell that is tapped where it may be placed.
    Stream<Ref<IVisualMenuContentModel>> OnContentTapped() const;
    /// The content of each cell that is held, to be shown in full.
    Stream<Ref<IVisualMenuContentModel>> OnContentHeld() const;

protected:
    /// `PickMessage` is how the list's gallery tells what is picked.
    template <class PickMessage>
    void Start(Contents contents);
    /// The contents that concern a member or everybody, in the order shown.
    virtual Contents Filter(int characterId) const = 0;
    /// The content of each cell that reports that action.
    Stream<Ref<IVisualMenuContentModel>> OnContent(std::string_view action) const;

    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> goAlertMessage;
    FIELDS(scroll, goAlertMessage)

    Contents models;

private:
    Contents filterModels;
    /// Absent until the first refresh.
    std::optional<int> filterId;
};

class VisualMenuStillList final : public VisualMenuContentList {
public:
    void Initialize();
    VisualMenuStillTabType MenuTabType() const { return menuTabType; }

private:
    Contents Filter(int characterId) const override;

    VisualMenuStillTabType menuTabType = VisualMenuStillTabType::AvatarPhoto;
    FIELDS_WITH_BASE(VisualMenuContentList, menuTabType)
};

/// The still tab, which has a list for each group of stills.
class VisualMenuStill final : public Component {
public:
    void Initialize();
    void Refresh(const std::vector<int>& homePhotoIds, int characterId);
    /// Of the list that is shown.
    Possession GetPossession() const;
    /// The content of each cell of its lists that is tapped where it may be placed.
    Stream<Ref<IVisualMenuContentModel>> OnContentTapped() const { return contentTapped; }
    /// The content of each cell of its lists that is held.
    Stream<Ref<IVisualMenuContentModel>> OnContentHeld() const { return contentHeld; }

private:
    void Show(VisualMenuStillTabType tabType);

    Handle<CommonPushButtonGroup> tabGroup;
    std::vector<Handle<VisualMenuStillList>> stillMenuLists;
    /// The group that is shown first.
    VisualMenuStillTabType currentMenuTabType = VisualMenuStillTabType::AvatarPhoto;
    FIELDS(tabGroup, stillMenuLists, currentMenuTabType)
    Subject<Ref<IVisualMenuContentModel>> contentTapped;
    Subject<Ref<IVisualMenuContentModel>> contentHeld;
};

class VisualMenuMovie final : public VisualMenuContentList {
public:
    void Initialize();

private:
    Contents Filter(int characterId) const override;
};

class VisualMenuEyecatch final : public VisualMenuContentList {
public:
    void Initialize();
    /// The content of each cell that is tapped while its movie is not on the device.
    Stream<Ref<IVisualMenuContentModel>> OnDownloadTapped() const;

    /// A download in the background can bring a movie at any moment.
    void OnUpdate() override;

private:
    Contents Filter(int characterId) const override;
};

} // namespace Orvel
