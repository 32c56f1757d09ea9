#pragma once

#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"
#include "town/event/area/area_event_progress.h"

#include <functional>
#include <vector>

namespace Orvel {

class CommonItemIcon;
class CommonPushButton;
class Text;
class UILocalizationText;
class UITextureLoader;

/// One area of the carousel: its banner, lock, closing time, story button and pickup items.
class AreaEventAreaCell final : public Component {
public:
    void UpdateContent(Ref<AreaEventAreaCellModel> value);
    const Ref<AreaEventAreaCellModel>& Model() const { return model; }
    /// Shows the area being opened; ends when the presentation is over.
    Routine PlayOpening();
    bool IsPlayingOpening() const { return isPlayingOpening; }
    /// The area, at each tap on the cell.
    Stream<Ref<AreaEventAreaCellModel>> OnTapped() const { return tapped; }
    /// The area, at each tap on its story button.
    Stream<Ref<AreaEventAreaCellModel>> OnStoryTapped() const { return storyTapped; }

    void OnWake() override;

private:
    Handle<UITextureLoader> bannerImage;
    Handle<Text> areaName;
    Handle<CommonPushButton> cellButton;
    Handle<CommonPushButton> storyButton;
    Handle<EngineObject> lockRoot;
    Handle<UILocalizationText> lockLabel;
    Handle<EngineObject> closedRoot;
    Handle<EngineObject> closeTimeRoot;
    Handle<UILocalizationText> closeTimeLabel;
    Handle<EngineObject> lockDetailIcon;
    Handle<EngineObject> pickupItemsRoot;
    Handle<CommonItemIcon> pickupIconTemplate;
    Handle<EngineObject> openingEffect;
    float openingDuration = 1.2f;
    FIELDS(bannerImage, areaName, cellButton, storyButton, lockRoot, lockLabel, closedRoot, closeTimeRoot,
           closeTimeLabel, lockDetailIcon, pickupItemsRoot, pickupIconTemplate, openingEffect, openingDuration)

    Ref<AreaEventAreaCellModel> model;
    std::vector<Handle<CommonItemIcon>> pickupIcons;
    std::string bannerPath;
    bool isPlayingOpening = false;
    Tween opening;
    Subject<Ref<AreaEventAreaCellModel>> tapped, storyTapped;
};

/// The horizontal row of areas, highest display order first, which always comes to rest on one and reports it.
class AreaEventAreaSelector final : public Component, public IDragHandler {
public:
    static constexpr int InvalidIndex = -1;

    /// Jumps to `firstViewModel`, or to the first area without one.
    void Setup(std::vector<Ref<AreaEventAreaCellModel>> models, const Ref<AreaEventAreaCellModel>& firstViewModel);
    /// Keeps the selected index.
    void UpdateModels(std::vector<Ref<AreaEventAreaCellModel>> models);
    /// Scrolls there; `onComplete` once it rests. Nothing for the selected area or one not shown.
    void SelectCell(const Ref<AreaEventAreaCellModel>& target, std::function<void()> onComplete = {});
    void JumpToCell(const Ref<AreaEventAreaCellModel>& target);
    void RefreshModels(std::span<const int> clearedQuestIds);
    void RefreshView();
    /// Plays the opening of each of these areas; ends when all are over.
    Routine PlayAreaOpen(std::vector<int> openedAreaIds);

    const Ref<AreaEventAreaCellModel>& SelectionModel() const { return selectionModel; }
    int SelectedIndex() const { return selectedIndex; }
    bool IsScrolling() const { return isScrolling; }
    const std::vector<Ref<AreaEventAreaCellModel>>& Models() const { return models; }
    float CellInterval() const { return cellInterval; }
    /// After every change of the selection.
    std::function<void(const Ref<AreaEventAreaCellModel>&)> ViewUpdated;
    /// The area of each cell that is tapped.
    Stream<Ref<AreaEventAreaCellModel>> OnAreaTapped() const { return areaTapped; }
    /// The area of each story button that is tapped.
    Stream<Ref<AreaEventAreaCellModel>> OnStoryTapped() const { return storyTapped; }

    void OnWake() override;
    void OnUpdate() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    int IndexOf(const Ref<AreaEventAreaCellModel>& target) const;
    void UpdateSelection(int index);
    void LayOut();

    /// The space between cells follows the local x scale of the reference (this object when none is set): the
    /// reference interval at the reference scale, else in proportion, times the scaler.
    float CellIntervalAt(float scale) const;
    void FollowReferenceScale();

    Handle<AreaEventAreaCell> cellTemplate;
    float referenceCellInterval = 620;
    float referenceScale = 1;
    OptionalHandle<Transform> referenceTransform;
    float cellIntervalScaler = 1;
    float scrollDuration = 0.35f;
    FIELDS(cellTemplate, referenceCellInterval, referenceScale, referenceTransform, cellIntervalScaler, scrollDuration)

    float cellInterval = 620;
    /// None seen yet, so the first frame works the interval out.
    float lastScale = 0;

    std::vector<Ref<AreaEventAreaCellModel>> models;
    std::vector<Handle<AreaEventAreaCell>> cells;
    Ref<AreaEventAreaCellModel> selectionModel;
    int selectedIndex = InvalidIndex;
    /// In cells from the first.
    float position = 0;
    bool isScrolling = false;
    bool isDragging = false;
    Tween glide;
    Subject<Ref<AreaEventAreaCellModel>> areaTapped, storyTapped;
};

} // namespace Orvel
