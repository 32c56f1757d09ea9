/*
 * Shows four dialogs of the produce screens: the campaign calendar, an opponent list, a stage's
 * details and a friend list. Each opens its dialog when the layer first appears and fills it from
 * master data or from the properties it was pushed with. The view is popped from the dialog's
 * closed event, so code that wants to leave closes the dialog and lets the event do the rest. Only
 * the friend list alters its data and hands a result back.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "masterdata/produce/produce_campaign.h"
#include "masterdata/resource_paths.h"
#include "network/apis/guild/friend_records.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/stage_contents.h"
#include "town/produce/schedule/stage_summary.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel::Produce {
namespace {

/// The calendar of the weekday campaign that is running.
class TownProduceCampaignDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        // The first valid period decides the picture. When no period is valid the row is empty and
        // the normal calendar is loaded instead.
        const auto period =
            Table<ProduceCampaignWeekdayPeriodData>().FirstWhere([](const auto& row) { return row.IsValid(); });
        calenderTexture->LoadAssetBundle(
            ResourcePaths::Format(PathType::ProduceCampaignCalender, period ? period->ResourceId : normalResourceId));
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<UITextureLoader> calenderTexture;
    std::string normalResourceId = "Normal";
    FIELDS(dialog, calenderTexture, normalResourceId)
};

/// The opponents of one stage or lesson.
class TownProduceNpcListDialogLayer final : public ViewLayerOf<TownProduceNpcListDialogProperties> {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        npcList->Setup(GetProperties()->NpcDeckId());
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<NpcList> npcList;
    FIELDS(dialog, npcList)
};

/// One stage's figures, its boss's deck, and what the boss and its ordinary fights drop.
class TownProduceStageDetailDialogLayer final : public ViewLayerOf<TownProduceStageDetailDialogProperties> {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();

        const Row<ProduceStageData> stage =
            Table<ProduceStageData>().FirstOrDefaultWithErrorLog(GetProperties()->StageId());
        // For an unknown stage id the row is empty: the figures are hidden and the method returns
        // before anything reads the stage. The dialog is open by then and can still be closed as
        // usual.
        stageFigures->SetActive(stage != nullptr);
        if (!stage)
            return;
        stageFigures->Setup(*stage);
        npcList->Setup(stage->LoadNpcDeckId());
        bossDrops->SetupClearDrops(*stage, true);
        normalDrops->SetupNormalDrops(*stage);
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<StageFigures> stageFigures;
    Handle<NpcList> npcList;
    Handle<DropItemStrip> bossDrops, normalDrops;
    FIELDS(dialog, stageFigures, npcList, bossDrops, normalDrops)
};

/// The friends who have got as far as one stage. One who is blocked or unfriended from here leaves the list.
class TownProduceFriendListDialogLayer final : public ViewLayerOf<TownProduceFriendListDialogProperties> {
    void InitializeOnce() override
    {
        // This is a working copy that shrinks as friends leave. The list in the properties has to
        // stay whole, because the closing handler compares the two sizes.
        viewFriendList = GetProperties()->Friends();
        dialog->OnClosed().Subscribe(this, [this] {
            const auto result = New<PopTownProduceFriendListDialogProperties>();
            // Starting from 5 friends, one removal leaves 4, and 4 against 5 reports a removed
            // player. Equal sizes mean that nobody left.
            result->SetIsRemovedPlayer(viewFriendList.size() != GetProperties()->Friends().size());
            PopOwnView(result);
        });
        scroll->Initialize();
        scroll->OnCellAction(ProfileThumbnailDetailCell::PartedAction).Subscribe(this, [this](int index) {
            // An index outside the list is ignored, since erasing at such a position would be
            // undefined behaviour.
            if (index < 0 || index >= Count(viewFriendList))
                return;
            viewFriendList.erase(viewFriendList.begin() + index);
            // When the last friend goes, the dialog closes and the result is sent from its closed
            // event. Otherwise the scroll is bound again, so that the cells and the indexes they
            // report match the shortened list.
            viewFriendList.empty() ? dialog->Close() : ShowFriends();
        });
    }

    void OnLayerAppearOnce() override
    {
        dialog->Open();
        ShowFriends();
    }

    void ShowFriends()
    {
        // The callback carries its own copy of the game mode, so setting up a cell needs nothing
        // from this layer.
        scroll->Bind<ProfileThumbnailDetailCell>(
            viewFriendList,
            [mode = GetProperties()->GameMode()](auto& cell, const auto& friendRow) { cell.Setup(friendRow, mode); });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)

    FriendList viewFriendList;
};

REGISTER_COMPONENT(TownProduceCampaignDialogLayer);
REGISTER_COMPONENT(TownProduceNpcListDialogLayer);
REGISTER_COMPONENT(TownProduceStageDetailDialogLayer);
REGISTER_COMPONENT(TownProduceFriendListDialogLayer);

} // namespace
} // namespace Orvel::Produce
