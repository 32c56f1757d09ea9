/*
 * Lists the event lives that can be replayed and starts the chosen one. CreateEventLiveDemoModels
 * turns table rows into display models, and the dialog layer keeps them in currentModels, which
 * feeds both the grid's cells and the tap handler. A tap goes through Play, which checks ownership
 * and assets, and then Launch, which pushes the live scene, directly or as the callback of a
 * download. When that scene returns, the models are built again so that locks and badges are up to
 * date.
 */
#include "town/archive/event_live_demo.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/badges/archive_badge_manager.h"
#include "common/downloads/dlc_utility.h"
#include "common/downloads/download_spot_view.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/download_requirements.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/sounds.h"
#include "media/live_demo/live_demo_scene_properties.h"
#include "network/entities/player/item_possession.h"
#include "ui/effects/color_amount.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <set>

namespace Orvel::Archive {

bool OwnsSong(const BattleMusicData& song)
{
    return ToPossession(ItemType::music, song.Id) > 0;
}

std::vector<EventLiveDemoModel> CreateEventLiveDemoModels(const Rows<EventLiveDemoData>& demos)
{
    // Collected once as a set of resource names, so each demo's song needs just one lookup by its
    // SoundName instead of a walk through the expired rows.
    std::set<std::string> expired;
    for (const auto& row : JasracUtility::GetExpireBgm())
        expired.insert(row->ResourceId);
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    std::vector<EventLiveDemoModel> models;
    const auto valid = Where(demos, [](const auto& demo) { return demo->IsValid(); });
    // Newest first means highest id first: demos 3, 8 and 5 are listed as 8, 5, 3.
    for (const auto& demo : OrderByDescending(valid, [](const auto& row) { return row->Id; })) {
        const auto song = Table<BattleMusicData>().FirstOrDefault(demo->BattleMusicId);
        if (!song) {
            // A broken row: the demo is left out rather than shown without its song.
            LogError("Event live {0} has no song {1}", demo->Id, demo->BattleMusicId);
            continue;
        }
        // Unlike a missing song, one that is not valid or has expired is an ordinary case, so its
        // demo is dropped without a log entry.
        if (!song->IsValid() || expired.contains(song->SoundName))
            continue;
        // The title is the demo's own name if it has one, otherwise the song's. A song that is not
        // giveable counts as unlocked even when the player does not own it; Play applies the same
        // rule.
        models.push_back({demo->Id, song->Id, song->ThumbnailId,
                          demo->OverrideName.empty() ? song->Title : demo->OverrideName,
                          OwnsSong(*song) || !song->IsGiveable, badges->IsNewEventLiveBadgeInfoList(demo->Id)});
    }
    return models;
}

namespace {

class ArchiveEventLiveDemoCell final : public InfiniteGridCell {
public:
    void UpdateCell(const EventLiveDemoModel& model)
    {
        badge->SetActive(model.IsBadge);
        // Only the looks depend on the lock. The button still reports taps on a locked demo, and
        // Play answers them with a toast.
        playIconObject->SetActive(model.IsUnlocked);
        if (model.IsUnlocked)
            thumbnailColor->SetAmount(1);
        else
            thumbnailColor->SetAmount();
        LoadIfChanged(thumbnail, ResourcePaths::Format(PathType::MusicTitleThumbnails, model.ThumbnailId));
        eventLiveName->SetText(model.Title);
    }

private:
    void OnWake() override
    {
        playButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

    Handle<CommonPushButton> playButton;
    Handle<CommonBadge> badge;
    Handle<EngineObject> playIconObject;
    Handle<UITextureLoader> thumbnail;
    Handle<ColorAmount> thumbnailColor;
    Handle<Text> eventLiveName;
    FIELDS(playButton, badge, playIconObject, thumbnail, thumbnailColor, eventLiveName)
};

/// The event lives to watch again, newest first, performed by their own members or by the player's event deck.
class TownArchiveEventLiveDemoDialogLayer final : public ViewLayer {
public:
    /// The toggle's button for the demo's own performers.
    static constexpr int DemoButtonIndex = 0;

private:
    void InitializeOnce() override;
    // Coming back from the live scene is the one return that rebuilds the list, since Launch has
    // just reported the demo to the badge manager that the models ask.
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&) override
    {
        if (viewName == ViewNames::CommonLiveDemoScene)
            UpdateList();
    }

    void UpdateList();
    void Play(int id);
    void Launch(int id);

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<CommonPushButtonGroup> toggleButton;
    FIELDS(dialog, gridScroll, toggleButton)

    bool isEventDeck = false;
    std::vector<EventLiveDemoModel> currentModels;
};

void TownArchiveEventLiveDemoDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->Open();
    toggleButton->OnUpdateSelectButton().Subscribe(this, [this](Handle<CommonPushButton> button) {
        // Button 0 stands for the demo's own performers, and another button selects the event
        // deck. The choice is only stored here; Launch reads it.
        isEventDeck = IndexOf(toggleButton->Buttons(), button) != DemoButtonIndex;
    });
    gridScroll->Initialize();
    // The index refers to currentModels as it is at the time of the tap, so the grid and that list
    // must keep the same order.
    gridScroll->OnCellTapped().Subscribe(this, [this](int index) { Play(At(currentModels, index).Id); });
    UpdateList();
}

void TownArchiveEventLiveDemoDialogLayer::UpdateList()
{
    currentModels = CreateEventLiveDemoModels(Table<EventLiveDemoData>().All());
    if (currentModels.empty())
        return;
    // The callback reads currentModels through this when a cell is drawn, not a copy taken at
    // binding. The range check therefore skips a cell whose index no longer fits the list.
    gridScroll->BindCells(Count(currentModels), [this](InfiniteGridCell& cell) {
        if (const auto typed = dynamic_cast<ArchiveEventLiveDemoCell*>(&cell);
            typed && IsInRange(currentModels, cell.Index()))
            typed->UpdateCell(At(currentModels, cell.Index()));
    });
    gridScroll->Refresh();
}

void TownArchiveEventLiveDemoDialogLayer::Play(int id)
{
    const auto model = TryFirst(currentModels, [id](const EventLiveDemoModel& shown) { return shown.Id == id; });
    if (!model)
        return;
    const auto song = Table<BattleMusicData>().FirstOrDefault(model->BattleMusicId);
    if (!song)
        return;
    // Ownership is asked again at the tap instead of trusting IsUnlocked, which dates from the
    // last UpdateList.
    if (!OwnsSong(*song) && song->IsGiveable) {
        ShowLocalizedToast(this, "TownArchiveEventLiveDemoDialogLayer-Lock");
        return;
    }
    // With the assets present the scene starts at once. Otherwise the download view gets Launch as
    // its callback, and the id is captured by value because Play has returned by then.
    if (HasMusicAssets(ItemType::music, song->Id))
        return Launch(id);
    ComponentLocator::Get<DownloadSpotView>()->DownloadLinkedToMusicIfNeeded(song->Id, this,
                                                                             [this, id] { Launch(id); });
}

void TownArchiveEventLiveDemoDialogLayer::Launch(int id)
{
    ComponentLocator::Get<ArchiveBadgeManager>()->AddEventLiveId(id);
    const auto live = New<LiveDemoSceneProperties>();
    live->SetEventLiveDemoId(id);
    live->SetIsHomeAdv(false);
    // Taken at launch, so if the toggle is changed while a download is running, the later choice
    // counts.
    live->SetIsUseEventDeck(isEventDeck);
    Director().Push(ViewNames::CommonLiveDemoScene, live);
}

} // namespace

REGISTER_COMPONENT(ArchiveEventLiveDemoCell);
REGISTER_COMPONENT(TownArchiveEventLiveDemoDialogLayer);

} // namespace Orvel::Archive
