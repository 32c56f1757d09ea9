#pragma once

#include "common/center_member/visual_menu_models.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class ScrollRect;
class VisualMenuGallerySlot;

/// A strip of slots that the player fills, swaps and empties. Either a slot is selected or a content is picked, and
/// tapping one of the other kind completes an edit.
class VisualMenuGalleryListBase : public Component {
public:
    static constexpr int DeselectedIndex = -1;

    /// The slots that hold something, in order.
    std::vector<VisualMenuGalleryModel> SettingModels() const;
    /// A content of its list was tapped: it is placed in the selected slot, or picked, or let go.
    void TapContent(const Ref<IVisualMenuContentModel>& content);

protected:
    /// Entries for which there is no slot are dropped.
    void Fill(const std::vector<Ref<PlayerGallery>>& entries);
    /// Hears the taps on its slots.
    void Listen();
    /// The ids of the placed movies that are, or are not, eyecatches.
    std::vector<int> PlacedMovieIds(bool isEyecatch) const;

    virtual void AnnounceSlot(int index) const = 0;
    virtual void AnnounceContent(const Ref<IVisualMenuContentModel>& content) const = 0;
    virtual void Remove(int index);

    Handle<ScrollRect> scroll;
    std::vector<Handle<VisualMenuGallerySlot>> galleries;
    Handle<CommonPushButton> topButton;
    Handle<CommonPushButton> bottomButton;
    /// With no more slots than this, the two buttons stay hidden.
    int lowerLimitNumber = 0;
    FIELDS(scroll, galleries, topButton, bottomButton, lowerLimitNumber)

private:
    void TapSlot(int index);
    void Place(int index, const IVisualMenuContentModel& content);
    void CrossFade(int index);
    void FinishEdit();
    void SelectSlot(int index);
    void Pick(const Ref<IVisualMenuContentModel>& content);
    void ShowScrollButtons(float position);
    void JumpTo(float position);

    std::vector<VisualMenuGalleryModel> models;
    int selectedIndex = 0;
    Ref<IVisualMenuContentModel> selectedContent;
};

/// The stills and movies of the home's slideshow, of which there is always at least one.
class VisualMenuGalleryList final : public VisualMenuGalleryListBase {
public:
    void Initialize();
    std::vector<int> SettingStillIds() const;
    std::vector<int> SettingMovieIds() const { return PlacedMovieIds(false); }

private:
    void AnnounceSlot(int index) const override;
    void AnnounceContent(const Ref<IVisualMenuContentModel>& content) const override;
    void Remove(int index) override;
};

/// The movies that may greet the player at launch.
class VisualMenuEyecatchGalleryList final : public VisualMenuGalleryListBase {
public:
    VisualMenuEyecatchGalleryList() { lowerLimitNumber = 6; }

    void Initialize();
    std::vector<int> SettingEyecatchMovieIds() const { return PlacedMovieIds(true); }

private:
    void AnnounceSlot(int index) const override;
    void AnnounceContent(const Ref<IVisualMenuContentModel>& content) const override;

    Handle<CommonPushButton> informationButton;
    FIELDS_WITH_BASE(VisualMenuGalleryListBase, informationButton)
};

} // namespace Orvel
