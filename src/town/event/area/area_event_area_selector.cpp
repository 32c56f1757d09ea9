/*
 * Draws a row of event areas as pooled cells and keeps one of them selected. The selector owns the
 * models, and a float position measured in cells drives the layout, so taps, jumps, drags and
 * tweens come down to writing position and calling LayOut. A cell renders one model and publishes
 * that model when tapped, and the selector passes the taps on through its own streams. Models and
 * cells are matched by index: UpdateModels grows the pool before anything indexes it, and there
 * are at least as many cells as models afterwards. Refreshing models does not redraw them;
 * RefreshView does that.
 */
#include "town/event/area/area_event_area_selector.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/items/item_cells.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvel {

REGISTER_COMPONENT(AreaEventAreaCell);
REGISTER_COMPONENT(AreaEventAreaSelector);

void AreaEventAreaCell::OnWake()
{
    pickupIconTemplate->SetActive(false);
    openingEffect->SetActive(false);
    cellButton->OnClickUp().Subscribe(this, [this] {
        if (model)
            tapped.Publish(model);
    });
    storyButton->OnClickUp().Subscribe(this, [this] {
        if (model)
            storyTapped.Publish(model);
    });
}

// Redraws the whole cell from the model, so it can be called again whenever the model's state
// changes. A null model leaves the last look in place, but taps then publish nothing.
void AreaEventAreaCell::UpdateContent(Ref<AreaEventAreaCellModel> value)
{
    model = std::move(value);
    if (!model)
        return;
    using State = AreaEventAreaCellModel::AreaState;
    const auto& area = *model->Area;
    // An area that has just opened can be unlocked in fact and still be held back by
    // IsLockedForDisplay until its opening is presented.
    const bool isShownUnlocked = !model->IsLocked() && !model->IsLockedForDisplay;
    areaName->SetText(area.Name);
    closeTimeRoot->SetActive(model->IsExistCloseAt && model->TargetAreaState != State::Closed);
    closedRoot->SetActive(model->TargetAreaState == State::Closed);
    if (model->IsExistCloseAt)
        closeTimeLabel->Format(ServerDateTime::MoveToServerTimeZone(area.ClosedAt));
    lockRoot->SetActive(model->TargetAreaState == State::ComingSoon || model->IsLocked());
    // The opening's mark is shown only while it plays.
    openingEffect->SetActive(isPlayingOpening);
    lockDetailIcon->SetActive(model->HasCondition);
    storyButton->SetActive(isShownUnlocked && model->HasStoryButton());
    // The path is remembered so that the frequent redraws do not load the same banner again.
    if (model->BannerRawAssetsPath != bannerPath) {
        bannerPath = model->BannerRawAssetsPath;
        bannerImage->LoadRawAsset(bannerPath, false);
    }
    const auto pickups = area.PickupItems();
    pickupItemsRoot->SetActive(!pickups.empty());
    // Icons are pooled: all are hidden first, then as many as there are pickups are shown again.
    // With four icons from an earlier model and two pickups now, the last two stay hidden.
    for (const auto& icon : pickupIcons)
        icon->SetActive(false);
    for (size_t i = 0; i < pickups.size(); ++i) {
        // Earlier passes have filled the pool up to i, so one new icon is enough here.
        if (i == pickupIcons.size())
            pickupIcons.push_back(Instantiate(pickupIconTemplate, pickupIconTemplate->GetTransform()->Parent()));
        pickupIcons[i]->SetActive(true);
        pickupIcons[i]->Setup(pickups[i]->ItemType, pickups[i]->ItemId);
    }
    lockLabel->SetActive(model->TargetAreaState == State::ComingSoon || !isShownUnlocked);
    if (model->TargetAreaState == State::ComingSoon) {
        lockLabel->SetLocalizationKey("AreaEventArea-OpenAt");
        lockLabel->Format(ServerDateTime::MoveToServerTimeZone(area.OpenableAt));
    } else if (!isShownUnlocked) {
        const auto type = model->ConditionType;
        // The zero value is spelled as a digit, which gives the key
        // AreaEventReleaseConditionType-0-LockLabel; other values use their names.
        const std::string name = static_cast<int>(type) == 0 ? std::string("0") : std::string(ToString(type));
        lockLabel->SetLocalizationKey("AreaEventReleaseConditionType-" + name + "-LockLabel");
        lockLabel->Format();
    }
}

Routine AreaEventAreaCell::PlayOpening()
{
    // UpdateContent reads this flag, so a redraw in the middle of the opening does not hide the
    // effect.
    isPlayingOpening = true;
    openingEffect->SetActive(true);
    const auto transform = openingEffect->GetTransform();
    transform->SetLocalScale({0.6f, 0.6f, 1});
    opening = Tweens::Scale(this, transform, {1.15f, 1.15f, 1}, openingDuration).SetEase(Ease::OutCubic);
    co_await opening;
    openingEffect->SetActive(false);
    isPlayingOpening = false;
}

void AreaEventAreaSelector::OnWake()
{
    cellTemplate->SetActive(false);
    FollowReferenceScale();
}

// Returns the position of the first equal entry, or InvalidIndex when the target is not in the
// row.
int AreaEventAreaSelector::IndexOf(const Ref<AreaEventAreaCellModel>& target) const
{
    const auto found = std::ranges::find(models, target);
    return found == models.end() ? InvalidIndex : static_cast<int>(found - models.begin());
}

void AreaEventAreaSelector::Setup(std::vector<Ref<AreaEventAreaCellModel>> value,
                                  const Ref<AreaEventAreaCellModel>& firstViewModel)
{
    UpdateModels(std::move(value));
    // A target that is not in the list gives -1, which max turns into 0, the first area.
    const int index = firstViewModel ? std::max(IndexOf(firstViewModel), 0) : 0;
    // JumpToCell ignores the index already selected. Clearing it lets the jump go through, and
    // ViewUpdated fire, even when the new list starts at the old index.
    selectedIndex = InvalidIndex;
    if (!models.empty())
        JumpToCell(models[static_cast<size_t>(index)]);
}

void AreaEventAreaSelector::UpdateModels(std::vector<Ref<AreaEventAreaCellModel>> value)
{
    models = std::move(value);
    // The pool only grows. Each cell is subscribed to once, when it is made, and spare cells are
    // hidden below rather than destroyed, so a longer list later reuses them without doubling the
    // taps.
    while (cells.size() < models.size()) {
        const Handle<AreaEventAreaCell> cell = Instantiate(cellTemplate, cellTemplate->GetTransform()->Parent());
        cell->OnTapped().Subscribe(this, [this](const Ref<AreaEventAreaCellModel>& area) { areaTapped.Publish(area); });
        cell->OnStoryTapped().Subscribe(this,
                                        [this](const Ref<AreaEventAreaCellModel>& area) { storyTapped.Publish(area); });
        cells.push_back(cell);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetActive(i < models.size());
        if (i < models.size())
            cells[i]->UpdateContent(models[i]);
    }
    LayOut();
}

// With the default interval of 620, reference scale of 1 and scaler of 1, a scale of 1.5 gives
// 930. The scaler plays no part at the reference scale itself.
float AreaEventAreaSelector::CellIntervalAt(float scale) const
{
    const float ratio = scale / referenceScale;
    const float tolerance = std::max(1e-6f, 8 * std::numeric_limits<float>::min());
    // Float rounding may leave the ratio a hair off 1; such a ratio still counts as the reference
    // scale.
    if (std::abs(ratio - 1) <= tolerance)
        return referenceCellInterval;
    return ratio * referenceCellInterval * cellIntervalScaler;
}

void AreaEventAreaSelector::OnUpdate()
{
    FollowReferenceScale();
}

void AreaEventAreaSelector::FollowReferenceScale()
{
    const Handle<Transform> reference = referenceTransform ? Handle<Transform>(referenceTransform) : GetTransform();
    const float scale = reference->LocalScale().x;
    // This runs each frame, so the row is laid out again only when the scale has changed.
    if (scale == lastScale)
        return;
    lastScale = scale;
    cellInterval = CellIntervalAt(scale);
    LayOut();
}

void AreaEventAreaSelector::LayOut()
{
    for (size_t i = 0; i < models.size(); ++i) {
        // Distance from the centre in cells: at position 1.5, cell 1 is at -0.5 and cell 2 at 0.5.
        const float offset = static_cast<float>(i) - position;
        const auto rect = cells[i]->GetRectTransform();
        rect->SetAnchoredPosition({offset * cellInterval, 0});
        // The centred cell has full size and shrinks evenly to 0.75 one cell away: an offset of
        // 0.5 gives 0.875, and offsets of 1 or more give 0.75.
        const float scale = std::max(0.75f, 1 - 0.25f * std::min(std::abs(offset), 1.0f));
        rect->SetLocalScale({scale, scale, 1});
    }
}

// Changes the selection without moving the row; the callers do the moving. The selection is stored
// and the cells redrawn before ViewUpdated runs, so its handler already reads the new state.
void AreaEventAreaSelector::UpdateSelection(int index)
{
    if (index == selectedIndex || !IsInRange(models, index))
        return;
    selectedIndex = index;
    selectionModel = models[static_cast<size_t>(index)];
    RefreshView();
    if (ViewUpdated)
        ViewUpdated(selectionModel);
}

void AreaEventAreaSelector::SelectCell(const Ref<AreaEventAreaCellModel>& target, std::function<void()> onComplete)
{
    const int index = IndexOf(target);
    // onComplete is dropped without being called in both of these cases, so a caller must not wait
    // for it.
    if (index == InvalidIndex || index == selectedIndex)
        return;
    // The selection changes as the glide starts, not when it ends; onComplete marks the arrival.
    UpdateSelection(index);
    // Two tweens must not write position at the same time.
    glide.Kill();
    isScrolling = true;
    glide = Tweens::Value(this, position, static_cast<float>(index), scrollDuration,
                          [this](float value) {
                              position = value;
                              LayOut();
                          })
                .SetEase(Ease::OutCubic)
                .OnComplete([this, done = std::move(onComplete)] {
                    isScrolling = false;
                    if (done)
                        done();
                });
}

void AreaEventAreaSelector::JumpToCell(const Ref<AreaEventAreaCellModel>& target)
{
    const int index = IndexOf(target);
    if (index == InvalidIndex || index == selectedIndex)
        return;
    glide.Kill();
    isScrolling = false;
    // The row is in place before UpdateSelection reports the change.
    position = static_cast<float>(index);
    LayOut();
    UpdateSelection(index);
}

// Updates the models' state only; the cells show it after RefreshView.
void AreaEventAreaSelector::RefreshModels(std::span<const int> clearedQuestIds)
{
    for (const auto& model : models)
        model->Refresh(clearedQuestIds);
}

void AreaEventAreaSelector::RefreshView()
{
    for (size_t i = 0; i < models.size(); ++i)
        cells[i]->UpdateContent(models[i]);
}

Routine AreaEventAreaSelector::PlayAreaOpen(std::vector<int> openedAreaIds)
{
    std::vector<Handle<AreaEventAreaCell>> playing;
    for (size_t i = 0; i < models.size(); ++i)
        if (Contains(openedAreaIds, models[i]->Area->Id)) {
            // The openings run side by side, so the wait below lasts as long as the longest one.
            // With no matching area it ends at once.
            RunRoutine(cells[i], cells[i]->PlayOpening());
            playing.push_back(cells[i]);
        }
    co_await WaitWhile([playing] {
        // The handle is tested first because a cell may be destroyed while its opening plays.
        return std::ranges::any_of(playing, [](const auto& cell) { return cell && cell->IsPlayingOpening(); });
    });
}

void AreaEventAreaSelector::OnBeginDrag(const PointerEvent&)
{
    // A drag that begins during a glide is refused as a whole: OnDrag and OnEndDrag do nothing
    // while this flag is false.
    isDragging = !isScrolling && !models.empty();
    if (isDragging)
        glide.Kill();
}

void AreaEventAreaSelector::OnDrag(const PointerEvent& event)
{
    if (!isDragging)
        return;
    // Dragging left moves on to later areas: at an interval of 620, a delta of -62 adds 0.1. The
    // row can be pulled 0.3 of a cell past either end, so three areas allow -0.3 to 2.3.
    position = std::clamp(position - event.delta.x / cellInterval, -0.3f, static_cast<float>(models.size()) - 0.7f);
    LayOut();
}

void AreaEventAreaSelector::OnEndDrag(const PointerEvent&)
{
    if (!std::exchange(isDragging, false))
        return;
    // Settles on the nearest cell: 1.4 goes to 1 and 1.5 to 2. The clamp keeps the index within
    // the row.
    const int index = std::clamp(static_cast<int>(std::lround(position)), 0, static_cast<int>(models.size()) - 1);
    UpdateSelection(index);
    // The glide runs even if the selection stays the same, since the row still has to return from
    // where it was let go.
    isScrolling = true;
    glide = Tweens::Value(this, position, static_cast<float>(index), scrollDuration,
                          [this](float value) {
                              position = value;
                              LayOut();
                          })
                .SetEase(Ease::OutCubic)
                .OnComplete([this] { isScrolling = false; });
}

} // namespace Orvel
