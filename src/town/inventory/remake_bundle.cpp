/*
 * Remakes all spare pieces of the ticked grades in one request and remembers the ticks in stored
 * settings. When the dialog opens, it loads the stored states into the check box group, or stores
 * the group's own states if there are none. Each status update is compared with the last known
 * states, and just the differences are saved. The remake button either sends the request directly
 * or goes through a confirm box when the pieces call for a warning; both ways end in the same
 * reward step.
 */
#include "town/inventory/remake_bundle.h"

#include "base/containers/collections.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/equipment_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_disposal.h"
#include "sound/se_playback.h"
#include "town/inventory/grade_filter.h"
#include "town/inventory/remake.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Inventory {

REGISTER_COMPONENT(RemakeBundleSettings);

// Changes the grade's entry in place or appends one if it has none, so updating a grade twice does
// not create a second entry.
void GradeTypeSettingList::Update(EquipmentGradeType gradeType, bool isOn)
{
    for (auto& setting : settings) {
        if (setting.GradeType() == gradeType) {
            setting.isOn = isOn;
            return;
        }
    }
    settings.push_back({ToInt(gradeType), isOn});
}

// With nothing stored the list becomes empty, which the dialog takes as the sign to store its
// first states.
void RemakeBundleSettings::Load()
{
    const auto stored = StoredSettingsJson::GetPrefs<GradeTypeSettingList>(StoredSettingsKeys::RemakeBundle);
    settingList = stored ? *stored : GradeTypeSettingList{};
}

void RemakeBundleSettings::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::RemakeBundle, settingList);
    StoredSettings::Save();
}

// Makes no check of its own: it appends to whatever is there. The caller has to make sure the list
// is empty first, or grades would be entered twice.
void RemakeBundleSettings::InitializeIfNeeded(const States& states)
{
    for (const auto& [grade, isOn] : states)
        settingList.Add({ToInt(grade), isOn});
    Save();
}

// Grades not named in changedStates keep their stored value, so callers may pass only what
// differs.
void RemakeBundleSettings::UpdateSettings(const States& changedStates)
{
    for (const auto& [grade, isOn] : changedStates)
        settingList.Update(grade, isOn);
    Save();
}

RemakeBundleSettings::States RemakeBundleSettings::ToStates() const
{
    return Select(settingList.Settings(), &GradeTypeSetting::ToValueTupple);
}

namespace {

/// Remakes every spare piece of the ticked grades at once; the ticks stay on the device.
class TownInventoryRemakeBundleMountDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        normalButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                OnClickRemakeBundle();
        });
        // Subscribed ahead of the group's Setup below, so that a change raised during it can
        // already reach the button.
        filterCheckBoxGroup->SubscribeExecutable(this, [this](bool executable) {
            if (normalButton)
                normalButton->GetButton()->SetColor(executable);
        });
        filterCheckBoxGroup->OnUpdateStatus().Subscribe(this, [this] { SaveSettingsIfNeeded(); });
        const auto settings = Settings();
        if (settings->SettingList().Settings().empty())
            settings->InitializeIfNeeded(filterCheckBoxGroup->GetStates());
        // Has to be set before Setup, as SaveSettingsIfNeeded compares against it. Against an
        // empty baseline every ticked grade would look changed.
        initialStates = settings->ToStates();
        filterCheckBoxGroup->Setup(true, initialStates);
        dialog->OnClosed().Subscribe(this, [this] {
            PopOwnView();
            HideWalletBar();
        });
        dialog->Open();
        Broker::Publish(ActiveWalletBar{.IsActive = true,
                                        .WalletItems = {{ItemType::remake_point, 0}},
                                        .IsEnabledBgImage = true,
                                        .IsInteractableChargeButton = true});
        // Sets the group up again when pieces are added or removed. The ticks survive because
        // SaveSettingsIfNeeded keeps initialStates in step with them.
        const auto recount = [this] { filterCheckBoxGroup->Setup(true, initialStates); };
        Broker::Receive<IAddPlayerEquipmentMessage>().Subscribe(this, recount);
        Broker::Receive<IRemovePlayerEquipmentMultipleMessage>().Subscribe(this, recount);
    }

    static Handle<RemakeBundleSettings> Settings() { return ComponentLocator::Get<RemakeBundleSettings>(); }
    static void HideWalletBar() { Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true}); }

    // Collects the grades whose tick differs from initialStates. If one grade was on and another
    // off, and both are now on, only the second is saved. A grade without a stored entry counts as
    // off, so it is written once ticked.
    void SaveSettingsIfNeeded()
    {
        RemakeBundleSettings::States changedList;
        for (const auto& [grade, isOn] : filterCheckBoxGroup->GetStates()) {
            const auto stored = std::ranges::find(initialStates, grade, &std::pair<EquipmentGradeType, bool>::first);
            const bool wasOn = stored != initialStates.end() && stored->second;
            if (wasOn != isOn)
                changedList.emplace_back(grade, isOn);
        }
        if (changedList.empty())
            return;
        Settings()->UpdateSettings(changedList);
        // Moves the baseline forward; without this, unticking a grade just ticked would look like
        // no change and not be saved.
        initialStates = Settings()->ToStates();
    }

    // The two refusals are told apart by order: first nothing ticked, then grades ticked with
    // nothing to remake.
    void OnClickRemakeBundle()
    {
        if (filterCheckBoxGroup->GetCheckedCheckBoxes().empty())
            return ShowLocalizedToast(this, "TownInventorySellBundleDialogLayer-NotSelectedGrade");
        if (!filterCheckBoxGroup->Executable())
            return ShowLocalizedToast(this, "TownInventoryRemakeBundleMountDialogLayer-NoRamakable");
        // Gathered only to decide on a warning; the request itself names grades, not pieces.
        EquipmentList targets;
        for (const auto& box : filterCheckBoxGroup->GetCheckedCheckBoxes())
            Append(targets, box->GetSelectionEquipments());
        EquipmentRemakeGradeTypesRequest request;
        request.grade_types = filterCheckBoxGroup->GetCheckedGradeTypes();
        if (const auto confirm = RemakeConfirmUtility::CheckAndGetRemakeConfirmDialogProperties(targets, false)) {
            // Moving the request is fine here because this branch returns before the direct send
            // below could use it.
            const auto task = APIRequestTask::ToTask(std::move(request), true);
            task->OnResponse(
                this, [this](const Ref<EquipmentRemakeGradeTypesResponse>& response) { remakeResponse = response; });
            confirm->SetPrimaryButtonActionAsync(task);
            // The rewards follow a remake that went through; a box left by its back button changes nothing.
            Director().Push(ViewNames::CommonDialog, confirm).OnResult(this, [this] {
                if (remakeResponse)
                    ShowRewards(*std::exchange(remakeResponse, nullptr));
            });
            return;
        }
        // Reached only when there is nothing to warn about. The rewards are shown straight from
        // the response, without the member.
        QueueRequest(request, this,
                     [this](const Ref<EquipmentRemakeGradeTypesResponse>& response) { ShowRewards(*response); });
    }

    void ShowRewards(const EquipmentRemakeResponse& response)
    {
        PlaySe(SeType::Remake);
        // With nothing of the ticked grades left to remake, the inventory is all there is to go back to.
        Director().Push(ViewNames::CommonGetRewardDialog, RemakeRewards(response)).OnResult(this, [this] {
            // While the ticked grades still have pieces to remake, the dialog stays open for
            // another round.
            if (!filterCheckBoxGroup->NotExistsExecutableEquipments())
                return;
            Director().PopTo(ViewNames::TownInventory, false, nullptr);
            HideWalletBar();
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<GradeFilterCheckBoxGroup> filterCheckBoxGroup;
    FIELDS(dialog, filterCheckBoxGroup)

    Handle<CommonDialogButton> normalButton;
    // Holds the response from the task's callback until the confirm box returns, and is emptied
    // when the rewards are shown.
    Ref<EquipmentRemakeGradeTypesResponse> remakeResponse;
    // The ticks as last loaded or saved, not just those at opening.
    RemakeBundleSettings::States initialStates;
};

} // namespace

REGISTER_COMPONENT(TownInventoryRemakeBundleMountDialogLayer);

} // namespace Orvel::Inventory
