/*
 * Builds the floor-by-floor list of clear rewards for an encore event. The dialog layer finds the
 * quest group of a difficulty, turns its quests into cell models sorted by falling floor number,
 * and hands them to one of two lists. A list keeps its models and lends one to each cell its
 * scroll binds, and the cell then fills itself from that model. Each list is filled at most once,
 * when its difficulty is first shown; after that the layer only switches which list is active.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/point_reward_cell.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/events/encore_event.h"
#include "town/event/encore/encore_event_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// One floor's clear rewards, and whether the run has cleared it.
struct EncoreEventRewardCellModel {
    Row<RaidEncoreEventQuestData> Quest;
    bool IsCleared = false;
};

/// A floor of the clear-reward list. It clones as many reward pictures as the floor needs, and keeps them for the
/// floors shown after.
class EncoreEventRewardCell final : public InfiniteGridCell {
public:
    void Setup(const EncoreEventRewardCellModel& model)
    {
        questNameText->SetText(model.Quest->Name);
        const Rows<RaidEncoreEventClearRewardData> rewards = model.Quest->Rewards();
        // The pool has to be large enough before the loop, which walks the pool and not the
        // rewards. If an earlier floor left 5 pictures and this one has 3 rewards, pictures 0 to 2
        // are filled and 3 and 4 are hidden. With the pool too small, the rewards past its end
        // would not be drawn.
        WarmupThumbnailCount(static_cast<int>(rewards.size()));
        for (size_t i = 0; i < poolThumbnails.size(); ++i) {
            poolThumbnails[i]->SetActive(i < rewards.size());
            if (i < rewards.size())
                poolThumbnails[i]->Setup(*rewards[i]);
        }
        clearedOverlay->SetActive(model.IsCleared);
    }

    void WarmupThumbnailCount(int count)
    {
        // The template is only a source for clones and never joins the pool, so it stays hidden
        // itself.
        thumbnailTemplate->SetActive(false);
        // The pool grows and never shrinks: a count of 4 with 1 picture there adds 3, while a
        // count of 1 with 4 there adds none and leaves it to Setup to hide the surplus.
        while (static_cast<int>(poolThumbnails.size()) < count)
            poolThumbnails.push_back(Instantiate(thumbnailTemplate, thumbnailTemplate->GetTransform()->Parent()));
    }

private:
    Handle<Text> questNameText;
    Handle<EngineObject> clearedOverlay;
    Handle<CommonPointRewardItemThumbnail> thumbnailTemplate;
    FIELDS(questNameText, clearedOverlay, thumbnailTemplate)

    std::vector<Handle<CommonPointRewardItemThumbnail>> poolThumbnails;
};

REGISTER_COMPONENT(EncoreEventRewardCell);

/// The floors of one difficulty, the top floor first.
class EncoreEventRewardList final : public Component {
public:
    bool IsSetup() const { return isSetup; }

    /// Opens at the highest cleared floor, three rows below the top; with none cleared, at the lowest floors.
    void Setup(std::vector<EncoreEventRewardCellModel> given)
    {
        models = std::move(given);
        // Set even when the list is empty, so the dialog does not build the same difficulty again
        // on a later tab change.
        isSetup = true;
        scroll->Initialize();
        // The callback looks the floor up in the member each time a cell is bound, so the models
        // must be stored first and must keep their order for as long as the scroll is in use.
        scroll->BindCells(static_cast<int>(models.size()), [this](InfiniteGridCell& cell) {
            if (const auto floor = cell.GetComponent<EncoreEventRewardCell>())
                floor->Setup(models.at(static_cast<size_t>(cell.Index())));
        });
        scroll->Refresh();
        // The first match is the highest cleared floor only because the caller passes the top
        // floor first. A match at index 5 scrolls to index 2; one at index 1 would give -2 and is
        // held at 0.
        const auto cleared = std::ranges::find_if(models, &EncoreEventRewardCellModel::IsCleared);
        if (cleared == models.end())
            scroll->ScrollToBottom();
        else
            scroll->ScrollToViewIndex(std::max(0, static_cast<int>(cleared - models.begin()) - 3), true);
    }

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<EncoreEventRewardCellModel> models;
    bool isSetup = false;
};

REGISTER_COMPONENT(EncoreEventRewardList);

/// The clear rewards of every floor: both difficulties on tabs, or the run's own with its cleared floors marked.
class TownGameEventEncoreEventRewardDialogLayer final : public ViewLayerOf<EncoreEventRewardProperties> {
    void InitializeOnce() override
    {
        // Both lists start hidden, and Setup shows one of them once it has found a quest group.
        normalRewardList->SetActive(false);
        hardRewardList->SetActive(false);
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        const Ref<EncoreEventRewardProperties> bag = GetProperties();
        if (bag->IsShowOnlySelectedDifficulty()) {
            // With a single difficulty there is no tab change to wait for, so Setup is called
            // directly instead of from the tab callback.
            dialog->HideTabGroup();
            dialog->CurrentParameters().contentParameters.clear();
            Setup(bag->Difficulty());
        } else {
            // Tabs count from 0 and difficulties from 1, so a difficulty of 2 starts on tab 1, and
            // the callback below adds the 1 back. A difficulty of 0 is held at tab 0.
            dialog->CurrentParameters().startTabIndex = std::max(0, ToInt(bag->Difficulty()) - 1);
            dialog->OnTabChanged().Subscribe(this, [this](int index, bool isOn) {
                // A tab that is being switched off reports here too and must not fill or show
                // anything.
                if (isOn)
                    Setup(static_cast<RaidEncoreEventDifficulty>(index + 1));
            });
        }
        dialog->Open();
    }

    void Setup(RaidEncoreEventDifficulty difficulty)
    {
        const Ref<EncoreEventRewardProperties> bag = GetProperties();
        const int eventId = bag->EncoreEventId();
        const Row<RaidEncoreEventQuestGroupDifficultyData> group =
            Table<RaidEncoreEventQuestGroupDifficultyData>().FirstWhere(
                [&](const auto& row) { return row.EncoreEventId == eventId && row.Difficulty == difficulty; });
        // Leaves before either list is touched, so whatever was visible stays as it was.
        if (!group)
            return LogError(
                "The master of quest groups by difficulty has nothing for encore_event_id {0} with difficulty {1}",
                eventId, ToInt(difficulty));
        // The lists are switched before the check for a filled one, because a list that was filled
        // earlier still has to be shown again.
        normalRewardList->SetActive(difficulty == RaidEncoreEventDifficulty::normal);
        hardRewardList->SetActive(difficulty == RaidEncoreEventDifficulty::hard);
        const Handle<EncoreEventRewardList> list = GetList(difficulty);
        if (!list || list->IsSetup())
            return;
        // Only the run's own difficulty gets cleared marks. On the other tab every model stays
        // uncleared, which also makes that list open at its lowest floors.
        const bool isRunsDifficulty = difficulty == bag->Difficulty();
        const std::vector<int> cleared = bag->ClearedQuestIds();
        std::vector<EncoreEventRewardCellModel> models;
        for (const Row<RaidEncoreEventQuestData>& quest : group->Quests())
            models.push_back({quest, isRunsDifficulty && Contains(cleared, quest->Id)});
        // Floors 1, 2, 3 become 3, 2, 1. The list depends on this order to find the highest
        // cleared floor.
        list->Setup(
            Sorted(models, [](const auto& a, const auto& b) { return a.Quest->FloorNumber > b.Quest->FloorNumber; }));
    }

    // Gives a null handle for any other difficulty, after a line in the log, so the caller has to
    // test the result.
    Handle<EncoreEventRewardList> GetList(RaidEncoreEventDifficulty difficulty) const
    {
        switch (difficulty) {
        case RaidEncoreEventDifficulty::hard: return hardRewardList;
        case RaidEncoreEventDifficulty::normal: return normalRewardList;
        }
        LogError("Unsupported list of {0}", ToInt(difficulty));
        return {};
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EncoreEventRewardList> normalRewardList;
    Handle<EncoreEventRewardList> hardRewardList;
    FIELDS(dialog, normalRewardList, hardRewardList)
};

REGISTER_COMPONENT(TownGameEventEncoreEventRewardDialogLayer);

} // namespace
} // namespace Orvel
