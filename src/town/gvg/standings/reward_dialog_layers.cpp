/*
 * Fills two reward dialogs from models built out of the current season and the guild war entity.
 * The weekly one lists each class's places in rows of two heights, as the first place also carries
 * the class's header; the other lists the rewards for tour points and scrolls to a starting row.
 * Neither sends a request, so they show the entity as it stands when they open. Both keep their
 * models in the layer for the scroll's cells, and leave the screen only once the dialog reports
 * that it has closed.
 */
#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/standings/gvg_standing_models.h"
#include "town/gvg/standings/gvg_standing_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/scroll/scroll_settings.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// What one final place in one class pays. The first place of a class also carries the class's header, which its
/// layout hides until then.
class GvgWeeklyRewardCell final : public VariableScrollSizeCell {
public:
    // Sets the header on or off for every model, so a cell that is given another place does not
    // keep the header of the one before. The header's text is left alone when it is hidden.
    void UpdateCell(const GvgWeeklyRewardModel& model)
    {
        const std::string className = ToName(model.ClassType);
        classNameObject->SetActive(model.Ranking == 1);
        if (model.Ranking == 1)
            classPointRangeText->Format(className, model.PointRangeFrom, model.PointRangeTo);
        // The badge goes by class group, so the class is mapped to its group first.
        classIcon->Setup(ToClassGroupType(model.ClassType));
        SetupRewardItems(rewardItems, model.RewardItems);
        classDivisionNameText->SetText(className);
        rankingText->Format(model.Ranking);
    }

    // Applies a height from the list passed to BindCells, which differs between a first place and
    // the rest.
    void SetSize(Vector2 size) override { GetRectTransform()->SetSizeDelta(size); }

private:
    Handle<EngineObject> classNameObject;
    Handle<UILocalizationText> classPointRangeText;
    Handle<GvgClassIcon> classIcon;
    Handle<Text> classDivisionNameText;
    Handle<UILocalizationText> rankingText;
    std::vector<Handle<GvgRewardItem>> rewardItems;
    FIELDS(classNameObject, classPointRangeText, classIcon, classDivisionNameText, rankingText, rewardItems)
};

/// The weekly rewards of every class of one class group, by final place.
class TownGvgWeeklyRewardDialogLayer final : public ViewLayerOf<TownGvgWeeklyRewardDialogProperties> {
    // The grid is initialized here, ahead of the BindCells call made when the layer appears.
    void InitializeOnce() override { gridScroll->Initialize(); }

    void OnLayerAppearOnce() override
    {
        const GvgEntity& gvg = *EntityRepository::Get<GvgEntity>();
        // Held in a member, not a local, because the cell callback reads the models after this
        // method has returned.
        models = MakeWeeklyRewardModels(GetProperties()->ClassGroupType(), GvgUtility::CurrentSeasonId(),
                                        gvg.CurrentWeekNumber);
        // One size for each model, in the same order, so that index i means the same row in both
        // lists. A class with three places gives the heights cellSize.y, cellHeight, cellHeight.
        std::vector<Vector2> sizes;
        for (const GvgWeeklyRewardModel& model : models)
            sizes.push_back({cellSize.x, model.Ranking == 1 ? cellSize.y : cellHeight});
        gridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) {
            const auto row = cell.GetComponent<GvgWeeklyRewardCell>();
            // Cells of another type and indexes outside the models are passed over. With 5 models,
            // only 0 to 4 are filled.
            if (row && cell.Index() >= 0 && cell.Index() < Count(models))
                row->UpdateCell(models[static_cast<size_t>(cell.Index())]);
        });
        gridScroll->Refresh(true);
        // Subscribed before the dialog opens, so that its closing cannot be missed. The view is
        // popped from here and not by the button.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    // The width of every row, and the height of a row with the class's header.
    Vector2 cellSize{0};
    // The height of a row without the header.
    float cellHeight = 0;
    FIELDS(dialog, gridScroll, cellSize, cellHeight)

    std::vector<GvgWeeklyRewardModel> models;
};

/// A reward for so many tour points, stamped once received.
class GvgAchievementRewardCell final : public InfiniteGridCell {
public:
    // The cover and the stamp follow the same flag and are set either way, so a cell reused for an
    // unreceived reward loses both.
    void UpdateCell(const GvgAchievementRewardModel& model)
    {
        SetupRewardItems(rewardItems, model.RewardItems);
        pointText->Format(model.RequiredPoint);
        coverObject->SetActive(model.IsReceived);
        stampObject->SetActive(model.IsReceived);
    }

private:
    Handle<UILocalizationText> pointText;
    std::vector<Handle<GvgRewardItem>> rewardItems;
    Handle<EngineObject> coverObject;
    Handle<EngineObject> stampObject;
    FIELDS(pointText, rewardItems, coverObject, stampObject)
};

/// The player's rewards for the season's tour points, opened where the next one to reach is.
class TownGvgAchievementRewardDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        const GvgEntity& gvg = *EntityRepository::Get<GvgEntity>();
        // The ids of the rewards already received go into the models here, so the stamps reflect
        // the entity at this moment and do not follow later changes.
        models = MakeAchievementRewardModels(GvgUtility::CurrentSeasonId(), gvg.ReceivedPlayerRewardIds);
        currentPointText->Format(gvg.CurrentPlayerTourPoint);
        gridScroll->Initialize();
        gridScroll->Bind<GvgAchievementRewardCell>(
            models, [](GvgAchievementRewardCell& row, const auto& model) { row.UpdateCell(model); });
        // Comes after Bind, since the index counts the rows that Bind has just supplied.
        gridScroll->ScrollToViewIndex(AchievementStartIndex(models), true);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> currentPointText;
    FIELDS(dialog, gridScroll, currentPointText)

    std::vector<GvgAchievementRewardModel> models;
};

REGISTER_COMPONENT(GvgWeeklyRewardCell);
REGISTER_COMPONENT(TownGvgWeeklyRewardDialogLayer);
REGISTER_COMPONENT(GvgAchievementRewardCell);
REGISTER_COMPONENT(TownGvgAchievementRewardDialogLayer);

} // namespace
} // namespace Orvel
