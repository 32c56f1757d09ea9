/*
 * Runs the options dialog and its five pages for sound, graphics, downloads, notifications and
 * vibration. The dialog hands its group of tab buttons to the pages, and selecting a tab makes the
 * matching page show itself and read its settings while the others hide. Pages subscribe to their
 * controls once in Bind and fill them in Refresh, where a flag keeps a switch being filled from
 * counting as a tap. Leaving by the back button first sends the noted push settings, then closes
 * the frame, and the closed frame pops the view.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/downloads/download_properties.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "core/reports/notification_manager.h"
#include "core/system/app_global_settings.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/download_requirements.h"
#include "messages/application_messages.h"
#include "messages/suppress_messages.h"
#include "network/entities/player/push_notification_entity.h"
#include "sound/se_playback.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "stage/graphics/graphics_settings.h"
#include "town/home/menu/menu_option_properties.h"
#include "ui/text/ui_localization_text.h"
#include "ui/touch/vibrate_utils.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// A page of the options. It reads its settings each time that it is shown, and writes a change at once.
class MenuOptionTabBase : public Component {
public:
    /// From now on it is shown exactly while its own tab is selected.
    void Follow(const Handle<CommonPushButtonGroup>& buttonGroup)
    {
        // Binding comes before the tab subscription, so the controls are wired before the first
        // Refresh. Call Follow once per page: a second call would subscribe all handlers again,
        // and each tap would then be handled twice.
        Bind();
        buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& selected) {
            const bool isMine = selected->Index == ToInt(tabType);
            SetActive(isMine);
            if (isMine)
                Refresh();
        });
    }

    // The dialog calls this on the page that is shown, with the name of the view that has just
    // closed over it.
    virtual void LayerResumeFrom(const std::string& /*viewName*/) {}

protected:
    /// A switch is a group of two buttons: on, and then off.
    using Switch = Handle<CommonPushButtonGroup>;
    static constexpr int ActiveIndex = 0;
    static constexpr int InactiveIndex = 1;

    // Subscriptions belong here, since Follow calls it once. Refresh runs at each selection of the
    // tab, where they would pile up.
    virtual void Bind() {}
    virtual void Refresh() = 0;

    /// Showing a value is no change by the player.
    void ShowSwitch(const Switch& group, bool isOn)
    {
        // Selecting a button by code can notify the same listeners as a tap. The flag covers just
        // the time of the call, so it relies on the listeners being told before SelectedIndex
        // returns.
        isShowingValue = true;
        group->SelectedIndex(isOn ? ActiveIndex : InactiveIndex);
        isShowingValue = false;
    }

    // Passes on the player's own changes: a tap on the first button has index 0 and gives
    // change(true), the second gives change(false). Handlers add up, so two calls for one group
    // both run.
    void OnSwitched(const Switch& group, std::function<void(bool isOn)> change)
    {
        group->OnUpdateSelectButton().Subscribe(this, [this, change](const Handle<CommonPushButton>& selected) {
            if (!isShowingValue)
                change(selected->Index == ActiveIndex);
        });
    }

    // Ties the page to its tab button by number: a page set to Download is shown when the button
    // with index 2 is selected.
    MenuOptionTabType tabType = MenuOptionTabType::Sound;
    FIELDS(tabType)

private:
    // One flag serves all switches of the page, which is enough because ShowSwitch sets and clears
    // it around a single selection.
    bool isShowingValue = false;
};

// Volumes are applied while a slider moves. Effects and voice also play a sample, so that the
// player can judge the new level.
class MenuOptionSound final : public MenuOptionTabBase {
    static Handle<SoundManager> Sound() { return ComponentLocator::Get<SoundManager>(); }

    void Bind() override
    {
        // The samples hang on the plus and minus buttons and on letting go of the slider, not on
        // the change of value, or a drag would start one at every step.
        const auto playEffect = [] { PlaySe(SeType::Ok); };
        const auto playVoice = [] { PlayVoiceEarphones(Sound(), 0); };
        seVolumeSlider->OnClickPlusOrMinus = playEffect;
        voiceVolumeSlider->OnClickPlusOrMinus = playVoice;
        seUpTrigger->onPointerUp.Subscribe(this, playEffect);
        voiceUpTrigger->onPointerUp.Subscribe(this, playVoice);
    }

    void Refresh() override
    {
        ShowVolume(SoundType::Bgm, bgmVolumeSlider, bgmVolumeText);
        ShowVolume(SoundType::Se, seVolumeSlider, seVolumeText);
        ShowVolume(SoundType::Voice, voiceVolumeSlider, voiceVolumeText);
    }

    // The handles are taken by value and copied into the callback, because the slider keeps it
    // after this returns; references to the parameters would dangle.
    static void ShowVolume(SoundType type, Handle<CommonSlider> slider, Handle<UILocalizationText> text)
    {
        slider->Initialize(SoundSettings::MinVolume, SoundSettings::MaxVolume, Sound()->GetMainVolume(type), [=] {
            Sound()->SetMainVolume(type, slider->Value());
            text->Set(slider->Value());
        });
        // Set here as well, so the first text does not depend on Initialize running the callback.
        text->Set(slider->Value());
    }

    Handle<CommonSlider> bgmVolumeSlider, seVolumeSlider, voiceVolumeSlider;
    Handle<UILocalizationText> bgmVolumeText, seVolumeText, voiceVolumeText;
    Handle<EventTrigger> seUpTrigger, voiceUpTrigger;
    FIELDS_WITH_BASE(MenuOptionTabBase, bgmVolumeSlider, seVolumeSlider, voiceVolumeSlider, bgmVolumeText, seVolumeText,
                     voiceVolumeText, seUpTrigger, voiceUpTrigger)
};

// The sliders move over positions in the two arrays below, not over the levels' own values.
class MenuOptionGraphics final : public MenuOptionTabBase {
    // The order is that of the slider, from low to high. Its upper end is the count less one, so a
    // level added here lengthens the slider by itself.
    static constexpr std::array EffectLevels{GraphicsLevel::VeryLow, GraphicsLevel::Medium, GraphicsLevel::Ultra};
    static constexpr std::array ScaleLevels{GraphicsRenderScaleLevel::VeryLow, GraphicsRenderScaleLevel::Low,
                                            GraphicsRenderScaleLevel::Normal};

    static Handle<GraphicsSettings> Settings() { return ComponentLocator::Get<GraphicsSettings>(); }

    void Bind() override
    {
        OnSwitched(lightWeightModeGroup, [](bool isOn) { Settings()->ChangeLightweightMode(isOn); });
    }

    void Refresh() override
    {
        ShowSwitch(lightWeightModeGroup, Settings()->IsLightweightMode());
        ShowLevels();
        // With three levels the slider runs from 0 to 2. Moving it to 1 picks Medium from the
        // array, applies it, and then renews the texts.
        slider->Initialize(0, Count(EffectLevels) - 1, IndexOf(EffectLevels, Settings()->ActiveProfile()->level),
                           [this] {
                               Settings()->ChangeEffectLevel(At(EffectLevels, slider->Value()));
                               ShowLevels();
                           });
        renderScaleSlider->Initialize(
            0, Count(ScaleLevels) - 1, IndexOf(ScaleLevels, Settings()->RenderScaleLevel()), [this] {
                Settings()->ChangeRenderScaleLevel(At(ScaleLevels, renderScaleSlider->Value()));
                ShowLevels();
            });
    }

    // Reads both levels back from the settings and not from the sliders, so it has to run after a
    // change, or the texts would show the old level.
    void ShowLevels()
    {
        graphicsLevelText->SetLocalizationKey(ToLocalizationKey(Settings()->ActiveProfile()->level));
        renderScaleLevelText->SetLocalizationKey(ToLocalizationKey(Settings()->RenderScaleLevel()));
    }

    Handle<CommonSlider> slider, renderScaleSlider;
    Handle<UILocalizationText> graphicsLevelText, renderScaleLevelText;
    Switch lightWeightModeGroup;
    FIELDS_WITH_BASE(MenuOptionTabBase, slider, renderScaleSlider, graphicsLevelText, renderScaleLevelText,
                     lightWeightModeGroup)
};

class MenuOptionDownload final : public MenuOptionTabBase {
    void Bind() override
    {
        downloadAllButton->OnClickUp().Subscribe(this, [this] { DownloadAll(); });
        // Nothing is cleared here; the message only asks for the confirmation.
        cacheClearButton->OnClickUp().Subscribe(
            this, [] { Broker::Publish(CacheClearConfirmMessage{.IsMountDialog = true}); });
        // Greys the button out without counting again. The next Refresh makes a fresh count.
        Broker::Receive<DownloadFinishMessage>().Subscribe(this, [this] { downloadAllButton->SetInteractable(false); });
    }

    void Refresh() override
    {
        // Counts what is missing for the same timing type that DownloadAll requests. If the two
        // differed, the button could be enabled with nothing to load, or disabled with something
        // left.
        const DownloadList missing = ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcRequiredTimingType::All);
        LogInfo("DownloadInfoLength:{0}", missing.size());
        downloadAllButton->SetInteractable(!missing.empty());
    }

    void DownloadAll()
    {
        // Held back before the download view opens, and released in LayerResumeFrom when that view
        // closes. The two calls must stay a pair, or the pop-ups would remain held.
        SuppressPopups(true);
        const auto download = New<CommonDownloadProperties>();
        download->SetLoadMode(LoadMode::Required);
        download->SetRequiredTimingType(DlcRequiredTimingType::All);
        download->SetConfirmDialogTitleLocalization("TownHomeMenuOptionDialogLayer-17");
        download->SetConfirmDialogMessageLocalization("DownloadAllConfirmMessage");
        download->SetIsMountDialog(true);
        ViewDirector::Current().Push(ViewNames::CommonDownload, download);
    }

    void LayerResumeFrom(const std::string& viewName) override
    {
        // Other views can close over this page too, and they must not release a hold that they did
        // not cause.
        if (viewName == ViewNames::CommonDownload)
            SuppressPopups(false);
    }

    void SuppressPopups(bool isSuppress)
    {
        // Both messages carry this page beside the flag, so the release has to come from the same
        // page as the hold.
        Broker::Publish(ResumeResultSuppressMessage{{this, isSuppress}});
        Broker::Publish(PlayerRankUpSuppressMessage{{this, isSuppress}});
    }

    Handle<CommonPushButton> downloadAllButton, cacheClearButton;
    FIELDS_WITH_BASE(MenuOptionTabBase, downloadAllButton, cacheClearButton)
};

/// The server's switches are only noted here, and sent when the dialog closes.
class MenuOptionNotifications final : public MenuOptionTabBase {
    static Ref<PushNotificationEntity> Push() { return EntityRepository::Get<PushNotificationEntity>(); }

    // Pairs the switches with the local settings they stand for. Bind and Refresh both walk this
    // list, so a new local switch needs a field and one row here. The guild join request is absent
    // because its value comes from the entity.
    std::vector<std::pair<Switch, NotificationUserSettings::Switch>> LocalSwitches() const
    {
        using namespace NotificationUserSettings;
        return {{equipmentMaxSettingGroup, IsReceiveEquipmentMax},
                {regularRaidSettingGroup, IsReceiveRegularRaid},
                {midnightSettingGroup, IsReceiveMidnightSetting},
                {elapsedDaySettingGroup, IsReceiveElapsedOneDay},
                {backstageGaugeEmptySettingGroup, IsReceiveBackstageGaugeEmpty},
                {gvgDeclareWarSettingGroup, IsReceiveGvgDeclareWar},
                {gvgConquerSettingGroup, IsReceiveGvgConquer}};
    }

    void Bind() override
    {
        // The list is a temporary that ends with the loop, so each handler keeps its own copy of
        // the setting.
        for (const auto& [group, setting] : LocalSwitches())
            OnSwitched(group, [setting](bool isOn) { setting.Set(isOn); });
        // The second handler on this group: the loop above has the local setting written, and this
        // notes the same choice for the server. Refresh shows the local one.
        OnSwitched(midnightSettingGroup, [](bool isOn) { Push()->Update(PushNotificationType::midnight, isOn); });
        OnSwitched(pushNotificationSettingGroup,
                   [](bool isOn) { Push()->Update(PushNotificationType::guild_join_request, isOn); });
    }

    void Refresh() override
    {
        // These are stored at the tap, so reading them again at each showing cannot lose a change.
        for (const auto& [group, setting] : LocalSwitches())
            ShowSwitch(group, setting());
        // The entity answers with what the server last confirmed, which would undo a change that is still to be sent.
        if (!pushNotificationSettingGroup->SelectButton())
            ShowSwitch(pushNotificationSettingGroup,
                       Push()->CanPushNotification(PushNotificationType::guild_join_request));
    }

    Switch equipmentMaxSettingGroup, regularRaidSettingGroup, midnightSettingGroup, elapsedDaySettingGroup;
    Switch backstageGaugeEmptySettingGroup, gvgDeclareWarSettingGroup, gvgConquerSettingGroup;
    Switch pushNotificationSettingGroup;
    FIELDS_WITH_BASE(MenuOptionTabBase, equipmentMaxSettingGroup, regularRaidSettingGroup, midnightSettingGroup,
                     elapsedDaySettingGroup, backstageGaugeEmptySettingGroup, gvgDeclareWarSettingGroup,
                     gvgConquerSettingGroup, pushNotificationSettingGroup)
};

class MenuOptionOthers final : public MenuOptionTabBase {
    void Bind() override
    {
        // They would vibrate by the old setting.
        for (const Handle<CommonPushButton>& button : buttonVibrateGroup->Buttons())
            button->IsDisableVibrate = true;
        // The setting is stored before the vibration is asked for, so the sample goes by the new
        // choice.
        OnSwitched(buttonVibrateGroup, [](bool isOn) {
            VibrateSettings::SetVibrateButton(isOn);
            VibrateUtils::Execute(VibrateType::Weak);
        });
    }

    // Through ShowSwitch, since a plain selection would count as a tap and vibrate whenever the
    // page is shown.
    void Refresh() override { ShowSwitch(buttonVibrateGroup, VibrateSettings::IsVibrateButton()); }

    Switch buttonVibrateGroup;
    FIELDS_WITH_BASE(MenuOptionTabBase, buttonVibrateGroup)
};

/// The game's settings, a page to a tab.
class TownHomeMenuOptionDialogLayer final : public ViewLayerOf<MenuOptionProperties> {
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->OnOpened().Subscribe(this, [this] { GetProperties()->TellOpened(); });
        // The frame must wait for the push settings to be sent. Were it to close by itself, the
        // view would be popped while the request was still under way.
        dialog->IsClickBackButtonAutoClose = false;
        dialog->OnClickButton().Subscribe(this, [this](ButtonType button) {
            if (button == ButtonType::Back)
                SendAndClose();
        });
        // The pages have to follow the group before OnLayerAppearOnce selects the first tab, or
        // none would hear that selection.
        for (const auto& tab : tabs)
            tab->Follow(group);
    }

    void OnLayerAppearOnce() override
    {
        dialog->Open();
        // This selection is what shows and fills the first page and hides the rest. With Graphics
        // as the first tab it selects index 1.
        group->SelectedIndex(ToInt(GetProperties()->FirstSelectTab));
        // Hides the tab's button alone. The buttons are found by number, so hiding Download takes
        // the one at index 2 and leaves the others' numbers as they are.
        for (const MenuOptionTabType hidden : GetProperties()->HideTabs)
            At(group->Buttons(), ToInt(hidden))->SetActive(false);
    }

    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&) override
    {
        // If no page is active there is nobody to tell, and the name is dropped.
        if (const auto shown = FirstOrDefault(tabs, [](const auto& tab) { return tab->IsActiveSelf(); }))
            shown->LayerResumeFrom(viewName);
    }

    // Closing runs on through OnClosed, which pops the view, so nothing here pops it directly.
    // With a player, Close waits in the request's callback.
    void SendAndClose()
    {
        // The tutorial offers the options before there is a player.
        if (const auto push = EntityRepository::GetOrNull<PushNotificationEntity>())
            push->RequestPushNotificationSettings(this, [this] { dialog->Close(); });
        else
            dialog->Close();
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> group;
    // Their order does not matter, since each page goes by its own tabType; that of the group's
    // buttons does.
    std::vector<Handle<MenuOptionTabBase>> tabs;
    FIELDS(dialog, group, tabs)
};

// The pages are components of their own and need registering beside the dialog. MenuOptionTabBase
// cannot be created, as its Refresh is pure virtual.
REGISTER_COMPONENT(MenuOptionSound);
REGISTER_COMPONENT(MenuOptionGraphics);
REGISTER_COMPONENT(MenuOptionDownload);
REGISTER_COMPONENT(MenuOptionNotifications);
REGISTER_COMPONENT(MenuOptionOthers);
REGISTER_COMPONENT(TownHomeMenuOptionDialogLayer);

} // namespace
} // namespace Orvel
