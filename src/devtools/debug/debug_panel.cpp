/*
 * Drives the debug menu and the small tool windows that belong to it. One panel at a time
 * registers itself in a static handle, and the screenshot, replay and play windows reach it there
 * to close the menu before they capture the screen or open something else. Hiding the overlays
 * hands control to a separate observer object, which watches the application's focus and shows the
 * panel again. The remaining windows subscribe to their controls on waking and pass changes to the
 * time scale or to the development paths.
 */
#include "devtools/debug/debug_panel.h"

#include "base/containers/collections.h"
#include "base/time/date_time.h"
#include "core/objects/component_locator.h"
#include "core/system/app_global_settings.h"
#include "devtools/canned/event_result_fixtures.h"
#include "devtools/debug/debug_book.h"
#include "devtools/paths/development_path.h"
#include "devtools/random_play/random_click_publisher.h"
#include "devtools/replay/replay_drive_manager.h"
#include "devtools/replay/replay_manager.h"
#include "devtools/report/post_slack_dialog.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/avatar.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Development::DebugMenu {

REGISTER_COMPONENT(DebugPanel);
REGISTER_METHOD(DebugPanel, ShowPage);
REGISTER_COMPONENT(DebugAvatarSelector);
REGISTER_COMPONENT(DebugTimeScaleSlider);
REGISTER_COMPONENT(DebugUIRedisplayObserver);
REGISTER_COMPONENT(DebugScreenShot);
REGISTER_COMPONENT(DebugReplayWindow);
REGISTER_COMPONENT(DebugPlayWindow);
REGISTER_COMPONENT(DebugDevelopmentCopies);

void DebugPanel::OnWake()
{
    // A second panel destroys itself and returns before it takes the handle or subscribes to a
    // button, so the first one stays in charge.
    if (instance && instance.Get() != this) {
        Destroy(GetObject());
        return;
    }
    instance = Handle<DebugPanel>(this);
    GetObject()->KeepAcrossScenes();
    buttonOpen->OnClick().Subscribe(this, [this] { OnClickOpen(); });
    buttonClose->OnClick().Subscribe(this, [this] { OnClickClose(); });
    shortcutsButton->OnClick().Subscribe(this, [this] { OpenShortcuts(); });
    // Hidden, the overlays come back after the application has been away long enough.
    hideButton->OnClick().Subscribe(this, [] {
        // The observer gets an object of its own because the panel is inactive while hidden and
        // the observer must outlast that.
        EngineObject::Create("DebugUIRedisplayObserver")->AddComponent<DebugUIRedisplayObserver>()->HideDebugUI();
    });
    menu->SetActive(false);
}

void DebugPanel::OnDestroy()
{
    // A duplicate destroyed on waking also passes through here, and it must not clear the handle
    // of the panel that stays.
    if (instance.Get() == this)
        instance = {};
}

void DebugPanel::OnClickOpen()
{
    menu->SetActive(true);
    buttonOpen->SetActive(false);
}

void DebugPanel::OnClickClose()
{
    menu->SetActive(false);
    buttonOpen->SetActive(true);
}

void DebugPanel::OpenShortcuts()
{
    // The menu lies above every screen, the list too.
    OnClickClose();
    ViewDirector::Current().Push(ViewNames::DevViewsShortcut);
}

void DebugPanel::ShowPage(std::string_view pageName)
{
    if (const auto book = ComponentLocator::GetOrNull<DebugPage::DebugBook>())
        book->ShowPage(pageName);
}

void DebugAvatarSelector::OnWake()
{
    // The id comes first because Current() cuts it back out of the caption: id 12 with the name
    // "A_B" is listed as "12_A_B".
    dropDown->SetOptions(Select(Table<SubUnitAvatarData>(), [](const SubUnitAvatarData& avatar) {
        return fmt::format("{}_{}", avatar.Id, avatar.Name);
    }));
}

std::string DebugAvatarSelector::Current() const
{
    const std::string caption(AtOrDefault(dropDown->Options(), dropDown->Value()));
    // Cuts at the first underscore, so underscores in the name do no harm: "12_A_B" gives "12". A
    // caption without one comes back whole, since find then returns npos.
    return caption.substr(0, caption.find('_'));
}

void DebugTimeScaleSlider::OnWake()
{
    // Shows the scale in force without notifying, so opening the window does not apply it again.
    timeScaleSlider->SetValueWithoutNotify(Time::Scale());
    timeScaleValue->SetText(fmt::format("{:.2f}", Time::Scale()));
    timeScaleSlider->OnValueChanged().Subscribe(this, [this](float value) { OnValueChanged(value); });
    closeButton->OnClick().Subscribe(this, [this] { OnClickClose(); });
}

void DebugTimeScaleSlider::OnValueChanged(float value)
{
    AppGlobalSettings::ApplyTimeScale(value);
    timeScaleValue->SetText(fmt::format("{:.2f}", value));
}

void DebugTimeScaleSlider::OnClickClose()
{
    Destroy(GetObject());
}

void DebugScreenShot::OnWake()
{
    reportButton->OnClick().Subscribe(this, [this] { TakeAndReport(); });
}

void DebugScreenShot::TakeAndReport()
{
    // Checked before anything else, so without a dialog the menu stays open and no picture is
    // taken.
    const auto dialog = Report::PostSlackDialog::Instance();
    if (!dialog)
        return;
    // The screen as the tester saw it before opening the menu, with the meter that lies on it.
    if (const auto panel = DebugPanel::Instance())
        panel->OnClickClose();
    // Taken before the dialog opens, which keeps the dialog out of its own picture.
    const std::string png = Renderer::CaptureScreen().EncodePng();
    // The time in the name goes down to the second: a shot at 15:04:05 ends in "_150405.png".
    const std::string fileName = fmt::format("screenshot_{}.png", DateTime::Now().ToString("yyyyMMdd_HHmmss"));
    dialog->Open(Report::UploadInfo{fileName, png, std::string(MimeType)}, Report::SlackApi::FromSettings());
}

void DebugReplayWindow::OnWake()
{
    using Aging::Replay::ReplayManager;
    // Looked up afresh on each use, as the manager may come or go after this window wakes. Without
    // a manager it gives null, and the switch then changes nothing.
    const auto recorder = [] {
        const auto replay = ReplayManager::Instance();
        return replay ? replay->ReplayRecorder() : nullptr;
    };
    if (const auto current = recorder())
        recordToggle->SetIsOnWithoutNotify(current->IsRecordEnable());
    recordToggle->OnValueChanged().Subscribe(this, [recorder](bool isOn) {
        if (const auto current = recorder())
            current->SetIsRecordEnable(isOn);
    });
    // The panels lie above the menu, which closes for them.
    const auto open = [](std::function<void()> show) {
        // Returns a new callback that closes the menu and then runs the given one. It owns the
        // given function by move, because it is called long after OnWake has returned.
        return [show = std::move(show)] {
            if (const auto panel = DebugPanel::Instance())
                panel->OnClickClose();
            show();
        };
    };
    playerButton->OnClick().Subscribe(this, open([] { ReplayManager::Open(ReplayManager::Mode::Player); }));
    saveRecordingButton->OnClick().Subscribe(this, open([this] {
                                                 // What was recorded so far is saved; the recording ends with it.
                                                 recordToggle->SetIsOn(false);
                                                 // Opened after the switch goes off, so the
                                                 // subscription above has already told the recorder
                                                 // to stop.
                                                 ReplayManager::Open(ReplayManager::Mode::Recording);
                                             }));
    deleteRecordButton->OnClick().Subscribe(this, open([] { ReplayManager::Open(ReplayManager::Mode::DeleteFile); }));
    driveButton->OnClick().Subscribe(this,
                                     open([] { Aging::Replay::GoogleDrive::ReplayRecordGoogleDriveManager::Open(); }));
}

void DebugUIRedisplayObserver::SetVisible(bool visible)
{
    // The frame-rate meter lies on the panel, and goes with it.
    if (const auto panel = DebugPanel::Instance())
        panel->SetActive(visible);
}

void DebugUIRedisplayObserver::HideDebugUI()
{
    SetVisible(false);
}

void DebugUIRedisplayObserver::OnWake()
{
    GetObject()->KeepAcrossScenes();
    // Starts the count at creation, so a focus gain that comes with no loss before it is measured
    // from the moment of hiding. Real time is used because the time scale can be slowed or stopped
    // from the debug menu.
    timer = Time::RealSinceStartup();
}

void DebugUIRedisplayObserver::OnAppFocus(bool focused)
{
    if (!focused) {
        // Each loss of focus restarts the count. Returning after 4 s leaves the overlays hidden,
        // and the next absence is counted from zero; returning after 10 s shows them.
        timer = Time::RealSinceStartup();
        return;
    }
    if (Time::RealSinceStartup() - timer < SecondsRequiredToRedisplay)
        return;
    SetVisible(true);
    // Its work is done once the overlays are back; hiding them again makes a new observer.
    Destroy(GetObject());
}

void DebugPlayWindow::OnWake()
{
    // The clicks go on across scenes, on an object of their own, until the switch goes off.
    randomClickToggle->OnValueChanged().Subscribe(this, [](bool isOn) {
        // Static, so that a window opened later controls the same publisher as the one that
        // started it. The object is made at the first change of the switch, and again if the
        // handle has become empty.
        static Handle<Aging::RandomClickPublisher> clicks;
        if (!clicks) {
            const auto host = EngineObject::Create("RandomClickPublisher");
            host->KeepAcrossScenes();
            clicks = host->AddComponent<Aging::RandomClickPublisher>();
        }
        isOn ? clicks->Play() : clicks->Stop();
    });
    fixtureDropdown->SetOptions({Fixtures.begin(), Fixtures.end()});
    eventResultButton->OnClick().Subscribe(this, [this] { OpenEventResult(); });
}

void DebugPlayWindow::OpenEventResult()
{
    // The menu makes way for the result screen, which opens on the fixture as on the server's answer.
    if (const auto panel = DebugPanel::Instance())
        panel->OnClickClose();
    Ref<Canned::DataslabProperties> fixture;
    // The numbers are positions in Fixtures, so the two must change together. Position 0, "Raid
    // won", falls to the default along with values outside the list, while 1 and 2 share one
    // fixture type and differ in the result set on it.
    switch (fixtureDropdown->Value()) {
    case 1:
    case 2: {
        const auto raid = New<Canned::GameEventLiveResultScriptableProperties>();
        fixtureDropdown->Value() == 1 ? raid->SetLoseResult() : raid->SetRankingEventWinResult();
        fixture = raid;
        break;
    }
    case 3: fixture = New<Canned::GameEventLiveResultAreaEventScriptableProperties>(); break;
    case 4: fixture = New<Canned::GameEventLiveResultGuildEventScriptableProperties>(); break;
    default: fixture = New<Canned::GameEventLiveResultScriptableProperties>(); break;
    }
    // Called before Properties() is read, so that whatever it prepares is in place when the view
    // receives them.
    fixture->OnBeforeInjectProperties();
    ViewDirector::Current().Push(ViewNames::TownGameEventLiveResultLayer, fixture->Properties());
}

void DebugDevelopmentCopies::OnWake()
{
    developmentToggle->OnValueChanged().Subscribe(this, [this](bool isOn) { Apply(isOn); });
    // Run once by hand, since subscribing reports no value: the paths and the text must match the
    // switch's initial state.
    Apply(developmentToggle->IsOn());
}

void DebugDevelopmentCopies::Apply(bool isOn)
{
    namespace Paths = DevelopmentPath::DevelopmentPathUtility;
    const auto selector = ComponentLocator::GetOrNull<DebugAvatarSelector>();
    const std::string avatar = selector ? selector->Current() : std::string();
    // Clears what an earlier call registered, so a previously chosen avatar does not linger.
    // Switching off needs nothing more than this.
    Paths::Reset();
    if (isOn) {
        Paths::AddDevelopment3dInfo({avatar, true, true, true, true, true});
        Paths::SetDevelopmentAnimation3dInfo({true, true});
        Paths::SetDevelopmentStage3dInfo({true, true, true, true});
        Paths::SetDevelopmentAccessoryFlag(true);
        Paths::SetDevelopmentSoundFlag(true);
    }
    // Builds the release path first, such as "<release path>/12/costume.prefab" for avatar 12, and
    // shows what the replacement makes of it. With the switch off the same call runs on freshly
    // reset paths.
    const std::string costume = fmt::format("{}/{}/costume.prefab", Paths::ReleaseUnitPath, avatar);
    pathText->SetText(Paths::Replace(DevelopmentPath::Development3dPath::Costume, avatar, costume));
}

} // namespace Orvel::Development::DebugMenu
