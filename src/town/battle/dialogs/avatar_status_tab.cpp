/*
 * Draws the status tab and the dialog that filters it. The tab reads the stored filter at each
 * refresh, turns the unit's statuses into a list, and gives the scroll a size for each entry and a
 * callback that fills a cell by its index. The filter button opens the dialog, which edits the
 * filter as pending work, counts the statuses that pass, and then either saves that work or drops
 * it. Both listen for status updates of their own unit, and the tab also for its death.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/filter_panel.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/resource_paths.h"
#include "messages/town_broker.h"
#include "town/battle/battle_messages.h"
#include "town/battle/dialogs/avatar_status_dialog.h"
#include "town/battle/dialogs/avatar_status_sort_filter.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Battle {

namespace {

using AvatarStatusSortFilter::GetStatusList;

Ref<FilterData> StoredFilter()
{
    return ComponentLocator::Get<SortFilterDataManager>()->GetFilterData(AvatarStatusSortFilter::ViewName);
}

bool IsStatusUpdate(const UpdateAvatarThumbnail& message, const Ref<Avatar>& avatar)
{
    return message.Type == UpdateAvatarThumbnail::UpdateType::Status && message.Avatar == avatar;
}

/// A row of the status tab.
class AvatarStatusCell final : public VariableScrollSizeCell {
public:
    void SetSize(Vector2 size) override { GetRectTransform()->SetSize(size); }

    void Show(const Ref<AvatarStatusBase>& status)
    {
        // The exchange stores the new status and compares the old one with it. The picture and
        // name are redone only for a different status, while the description and the count below
        // are set on each call, as they can change during a status's life.
        if (std::exchange(statusBase, status) != status) {
            SetThumbnail();
            nameText->SetText(status->Name());
        }
        descriptionText->SetText(status->Description());
        countText->SetLocalizationKey(status->IsInfiniteEffect() ? infiniteLocalizationKey : turnLocalizationKey);
        if (!status->IsInfiniteEffect())
            countText->Format(status->RemainingActionCount());
    }

private:
    void SetThumbnail()
    {
        // The casts find which kind of status this is. Each of the four pictures is switched on or
        // off every time, because a reused cell may still show the kind it held before. The bonus
        // and group links pictures are only switched, with nothing to load.
        const auto state = statusBase.As<AvatarStatus>();
        const auto memoria = statusBase.As<AvatarMemoriaStatus>();
        thumbnail->SetActive(static_cast<bool>(state));
        memoriaThumbnail->SetActive(static_cast<bool>(memoria));
        avatarBonusThumbnail->SetActive(static_cast<bool>(statusBase.As<AvatarBonusStatus>()));
        groupLinksThumbnailObject->SetActive(static_cast<bool>(statusBase.As<AvatarGroupLinksStatus>()));

        if (state)
            thumbnail->LoadAssetBundle(
                ResourcePaths::Format(PathType::StatusEffectThumbnail, state->UnitState->ResourceId));
        else if (memoria)
            memoriaThumbnail->Setup(*memoria->MemoriaData(), true, memoria->AwakeningCount);
    }

    Handle<UITextureLoader> thumbnail;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<EngineObject> avatarBonusThumbnail, groupLinksThumbnailObject;
    /// The description grows with the cell, downwards.
    Handle<Text> nameText, descriptionText;
    Handle<UILocalizationText> countText;
    std::string turnLocalizationKey, infiniteLocalizationKey;
    FIELDS(thumbnail, memoriaThumbnail, avatarBonusThumbnail, groupLinksThumbnailObject, nameText, descriptionText,
           countText, turnLocalizationKey, infiniteLocalizationKey)

    Ref<AvatarStatusBase> statusBase;
};

/// Narrows the status tab. It stands in for the status dialog's frame while it is open.
class AvatarStatusFilterDialog final : public Component {
public:
    void OnWake() override
    {
        if (TownBroker* town = TownBroker::Current()) {
            town->Receive<CommonFilterUpdateFilterMessage>().Subscribe(
                this, [this](const CommonFilterUpdateFilterMessage& message) {
                    if (!IsActiveSelf())
                        return;
                    // A filter that was never saved is not in the store, and only the panel has it.
                    filterData = message.FilterData;
                    SetPossessionText();
                });
        }
        Broker::Receive<UpdateAvatarThumbnail>().Subscribe(this, [this](const UpdateAvatarThumbnail& message) {
            if (IsActiveSelf() && IsStatusUpdate(message, avatar))
                SetPossessionText();
        });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType button) {
            if (button == ButtonType::Normal1)
                OnClickAllClear();
            else if (button == ButtonType::Normal2)
                OnClickApply();
            else if (button == ButtonType::Back)
                OnClickCancel();
        });
        // The object is switched off when the frame reports that it has closed, not in Close or
        // OnClickApply themselves.
        dialog->OnClosed().Subscribe(this, [this] { SetActive(false); });
    }

    void Open(const Ref<Avatar>& unit)
    {
        avatar = unit;
        SetActive(true);
        dialog->Open();
        filterList->Initialize(AvatarStatusSortFilter::ViewName);
        filterData = StoredFilter();
        // Work begun here on each info is finished by EndWork in OnClickApply or by CancelWork in
        // Close.
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->BeginWork();
        Broker::Publish(ActiveSortFilterDialog{true});
        SetPossessionText();
    }

    /// Drops what has not been applied.
    void Close()
    {
        // This does not publish ActiveSortFilterDialog. OnClickCancel adds the message itself,
        // while ForceClose on the tab closes the dialog without it.
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->CancelWork();
        dialog->Close();
    }

private:
    void OnClickAllClear() { filterList->AllCategoryClear(); }

    void OnClickApply()
    {
        // The pending choices are ended on each info first, and only then does the panel save.
        for (const Ref<FilterInfo>& info : filterData->Infos())
            info->EndWork();
        filterList->SaveFilterData();
        dialog->Close();
        Broker::Publish(ActiveSortFilterDialog{false});
    }

    void OnClickCancel()
    {
        Close();
        Broker::Publish(ActiveSortFilterDialog{false});
    }

    void SetPossessionText()
    {
        // The first count goes through the filter being edited, the second through a default one
        // that stands for no filter. With 3 of 8 statuses passing, the text is given 3 and 8.
        possessionText->Format(Count(GetStatusList(*filterData, *avatar)), Count(GetStatusList({}, *avatar)));
    }

    Handle<CommonFilterList> filterList;
    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> possessionText;
    FIELDS(filterList, dialog, possessionText)

    Ref<Avatar> avatar;
    // Empty until Open sets it, and replaced when the panel reports a change. Close, OnClickApply
    // and SetPossessionText all dereference it, so Open must come first.
    Ref<FilterData> filterData;
};

/// The status tab: everything that acts on the unit at this moment.
class AvatarStatusContent final : public AvatarStatusContentBase {
public:
    void OnWake() override
    {
        Broker::Receive<UpdateAvatarThumbnail>().Subscribe(this, [this](const UpdateAvatarThumbnail& message) {
            // This calls OnRefresh directly and not Refresh, so it does not use up the base's
            // first-refresh flag. A hidden tab ignores the update.
            if (IsActiveInHierarchy() && IsStatusUpdate(message, avatar))
                OnRefresh(false);
        });
        Broker::Receive<AvatarUpdateAlive>().Subscribe(this, [this](const AvatarUpdateAlive& message) {
            // Unlike the status update, a death is recorded even while the tab is hidden. The
            // avatar is tested first because the message can arrive before a unit has been set.
            if (avatar && avatar->Uuid() == message.Id && !avatar->IsAlive())
                OnUpdateAliveMessage();
        });
        filterButton->OnClickUp().Subscribe(this, [this] { filterDialog->Open(avatar); });
        scroll->Initialize();
    }

    void ForceClose() override
    {
        if (filterDialog->IsActiveSelf())
            filterDialog->Close();
    }

private:
    // The only place that clears isDead, so after a death the list stays empty until the tab is
    // set up again.
    void OnSetup() override { isDead = false; }

    void OnRefresh(bool isRefreshOnce) override
    {
        const Ref<FilterData> filterData = StoredFilter();
        filterButton->SetIsOn(filterData->UseFilter());

        auto statuses = isDead ? AvatarStatusSortFilter::StatusList() : GetStatusList(*filterData, *avatar);
        // A list of the same length may still need other heights.
        if (std::exchange(statusList, statuses) != statuses || isRefreshOnce)
            scroll->BindCells(GetScrollSize(), [this](InfiniteGridCell& cell) {
                dynamic_cast<AvatarStatusCell&>(cell).Show(At(statusList, cell.Index()));
            });

        stateEmpty->SetActive(statusList.empty());
        if (statusList.empty())
            return;
        if (isRefreshOnce)
            scroll->ScrollToTop();
        // When the list has not changed, this is the only call that reaches the scroll, so it is
        // what a new count or description depends on.
        scroll->Refresh();
    }

    void OnUpdateAliveMessage()
    {
        // Set so that a later refresh gives an empty list too, whatever statuses the unit still
        // holds.
        isDead = true;
        statusList.clear();
        scroll->Clear();
        stateEmpty->SetActive(true);
    }

    std::vector<Vector2> GetScrollSize() const
    {
        const float width = targetPrototypeText->GetRectTransform()->Size().x;
        return Select(statusList, [&](const Ref<AvatarStatusBase>& status) {
            // Only the height varies. With the default base of 758 by 100, a description that
            // needs 32 more gives a cell of 758 by 132.
            const float extra = VariableScrollUtils::GetPreCalcTextHeightDiff(
                status->Description(), variableLine, lineHeightDiff, *targetPrototypeText, width);
            return baseCellSize + Vector2(0, extra);
        });
    }

    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> stateEmpty;
    Handle<CommonPushButton> filterButton;
    Handle<AvatarStatusFilterDialog> filterDialog;
    Vector2 baseCellSize{758, 100};
    /// Descriptions are measured in its style, and at its width.
    Handle<Text> targetPrototypeText;
    float lineHeightDiff = 16;
    int variableLine = 2;
    FIELDS(scroll, stateEmpty, filterButton, filterDialog, baseCellSize, targetPrototypeText, lineHeightDiff,
           variableLine)

    bool isDead = false;
    // The bound cells look up their status here by index, so a change of length needs a new
    // BindCells or a Clear along with it.
    AvatarStatusSortFilter::StatusList statusList;
};

} // namespace

REGISTER_COMPONENT(AvatarStatusCell);
REGISTER_COMPONENT(AvatarStatusFilterDialog);
REGISTER_COMPONENT(AvatarStatusContent);

} // namespace Orvel::Battle
