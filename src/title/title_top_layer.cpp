/*
 * Runs the title screen and decides where a tap leads. A player who has finished the tutorial
 * signs in first, while others are asked only for the state of the terms. Both may pass through
 * the terms dialog, then through a check for missing content, and end in the town or the tutorial.
 * Each dialog reports back through OnResult, and an unfavourable answer leaves the player on the
 * title, free to tap again. Someone who skips the tutorial enters a name, and signs in when that
 * dialog gives way to this layer.
 */
#include "base/containers/collections.h"
#include "common/arguments/tutorial_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/downloads/dlc_utility.h"
#include "common/links/dynamic_link_manager.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/scenes/scene_transition.h"
#include "core/settings/environment.h"
#include "core/settings/launch_information.h"
#include "core/settings/world_settings.h"
#include "core/system/app_global_settings.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/input/input.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/social/worlds.h"
#include "messages/application_messages.h"
#include "messages/back_button_messages.h"
#include "messages/overlay_messages.h"
#include "network/api_request_task.h"
#include "network/apis/agreement.h"
#include "network/apis/player/sign_in_state.h"
#include "network/entities/player/player_entity.h"
#include "sound/se_playback.h"
#include "title/title_content.h"
#include "title/title_effector.h"
#include "title/title_properties.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "tutorial/tutorial_input_name_properties.h"
#include "view/scene_names.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

constexpr float UrlSchemeDelaySeconds = 0.3f;

/// The title screen. A tap leads through the terms and whatever must be downloaded, to the town or, in a world that is
/// new to the player, to the tutorial.
class TitleTopLayer final : public ViewLayerOf<TitleProperties> {
    bool HasLoaded() override;
    void OnLayerAppearOnce() override;
    void OnLayerRestore() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void OnStartAnimation();
    void SetupMenu();
    void OnClickMenu();
    /// The version, the id and the world.
    void ShowLabels();
    void SetTitleLabels();
    void SetupServerText();
    void UrlSchemeTask();
    Routine DelayDynamicLinkInitialize();

    void OnTapTitle();
    void PlayerInitialize();
    void OnInitializeTask(ITask& task);
    Routine CheckUpdateDlcPhase();
    void CheckDlcForTown() { CoroutineRunner::Run(CheckUpdateDlcPhase()); }
    void CheckDlcForTownIfTutorialSkip();
    void NextSceneToTown();
    void OnAgreementStatusResponse(const AgreementStatusResponse& status);
    void PushTermsConfirm(bool isFirstAgree, int agreementId, int privacyPolicyId);
    void CheckTutorialSkipConfirm();
    void CheckDlcForTutorial();
    /// Goes to the town once the download has completed.
    void PushDownload(std::string_view viewName, Ref<Properties> download);

    Handle<TitleEffector> effector;
    Handle<Button> tapScreen;
    Handle<Text> playerId;
    Handle<Text> versionHash;
    Handle<CommonPushButton> copyIdButton;
    /// It plays from the open menu to the closed one.
    Handle<TweenAnimation> menuTweener;
    Handle<CommonPushButton> menuButton;
    Handle<CommonPushButton> inquiryButton;
    Handle<CommonPushButton> addDeviceButton;
    Handle<CommonPushButton> downloadButton;
    Handle<CommonPushButton> serverChangeButton;
    Handle<Text> serverNameText;
    FIELDS(effector, tapScreen, playerId, versionHash, copyIdButton, menuTweener, menuButton, inquiryButton,
           addDeviceButton, downloadButton, serverChangeButton, serverNameText)

    bool isOnce = false;
    // Starts as false to match SetupMenu, which puts the tween at its closed end.
    bool isOpen = false;
};

bool IsTutorialEnd()
{
    return TutorialManager::Instance()->IsTutorialEnd();
}

bool HasBegunTutorial()
{
    // A return point other than the first step shows that the player has already got somewhere, so
    // there is progress to resume.
    return TutorialManager::Instance()->GetReturnPointStep() != TutorialStepType::Start;
}

void OpenApplicationQuitConfirmDialog()
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("BackKeyDialog-TitleTop-Title"));
    box->SetMessage(LocalizationText::Get("BackKeyDialog-TitleTop-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    // This free function has no component to tie the subscription to, hence Forever.
    box->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Primary)
            ApplicationUtility::ApplicationQuit();
    });
    box->SetIsLockOpened(true);
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
}

void ReplaceTutorialStartFlow(bool hasDlc)
{
    const auto arguments = New<TutorialStartFlowProperties>();
    // With nothing to download, the start flow only has its movie to show.
    arguments->SetIsMovieOnly(!hasDlc);
    ViewDirector::Current().Replace(ViewNames::TutorialStartFlow, arguments);
}

void NextTutorialFlow(bool hasDlc)
{
    // Missing content always leads to the start flow, even for a player who is midway. With
    // nothing missing, a newcomer gets the start flow as movie only, and a player who has begun
    // goes straight to the tutorial scene.
    if (hasDlc || !HasBegunTutorial())
        return ReplaceTutorialStartFlow(hasDlc);
    AddToTaskQueue(New<TutorialInitializeTask>());
    QueueSceneSwitchTo(Names::Scenes::Tutorial);
    PlaySe(SeType::MoveTitle);
}

void TitleTopLayer::CheckDlcForTutorial()
{
    // A tune may be required by both sets. Distinct keeps it from being counted twice in the size
    // shown to the player.
    const DownloadList missing = Distinct(Concat(DlcUtility::CheckDlc(DlcRequiredTimingType::Tutorial).entries,
                                                 DlcUtility::CheckDlc(DlcRequiredTimingType::JasracMusic).entries),
                                          &DownloadInformation::Identity);
    const int64_t bytes = GetTotalSizeInBytes(missing);
    // Skips the question when nothing is missing or when DlcUtility says that this size needs
    // none. In the second case the list is not empty, so true is passed on and the start flow
    // still handles the download.
    if (missing.empty() || DlcUtility::IsSkipDownloadConfirm(bytes))
        return NextTutorialFlow(!missing.empty());

    const auto arguments = New<TutorialDownloadConfirmProperties>();
    arguments->SetDownloadBytes(bytes);
    const auto answered = [](const PopTutorialDownloadConfirmProperties& offer) {
        // Declining leaves the player on the title. Nothing has been changed by then, and the next
        // tap asks again.
        if (!offer.IsClickOk)
            return;
        TutorialManager::Instance()->SendPassingPointLog(TutorialLogPassingPointType::ConfirmTutorialDlc);
        ReplaceTutorialStartFlow(true);
    };
    Director().Push(ViewNames::TutorialDownloadConfirmDialog, arguments).OnResult(this, answered);
}

void TitleTopLayer::CheckTutorialSkipConfirm()
{
    // The offer to skip is only for those who have not begun. Others go on from where they
    // stopped.
    if (HasBegunTutorial())
        return CheckDlcForTutorial();

    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TutorialSkipConfirm-Title"));
    box->SetMessage(LocalizationText::Get("TutorialSkipConfirm-Message"));
    box->SetBackButton(LocalizationText::Get("dialog_button_no"));
    box->SetPrimaryButton(LocalizationText::Get("dialog_button_yes"));
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& skip) {
        // Back is labelled "no" here, so it means playing the tutorial, while the other answer
        // skips it and prepares for the town.
        skip.ClickButtonType() == ViewButtonType::Back ? CheckDlcForTutorial() : CheckDlcForTownIfTutorialSkip();
    });
}

void TitleTopLayer::PushTermsConfirm(bool isFirstAgree, int agreementId, int privacyPolicyId)
{
    const auto terms = New<TermsConfirmProperties>();
    terms->SetIsFirstAgree(isFirstAgree);
    terms->SetLatestAgreementId(agreementId);
    terms->SetLatestPrivacyPolicyId(privacyPolicyId);
    Director().Push(ViewNames::TitleTermsConfirm, terms).OnResult(this, [this](const TermsConfirmProperties& answer) {
        // Serves both routes into the terms. A player who came from sign-in has finished the
        // tutorial and goes on to the town's check, and one who came from the status request has
        // not. Without agreement neither goes further.
        if (answer.IsAgreed())
            IsTutorialEnd() ? CheckDlcForTown() : CheckTutorialSkipConfirm();
    });
}

void TitleTopLayer::OnAgreementStatusResponse(const AgreementStatusResponse& status)
{
    // Only players who have not finished the tutorial get here, so the way on is the tutorial in
    // both branches. The sign-in route has its own check in OnInitializeTask.
    if (status.IsNeedSignAgreement())
        PushTermsConfirm(status.IsFirstAgree(), status.latest_agreement_id, status.latest_privacy_policy_id);
    else
        CheckTutorialSkipConfirm();
}

void TitleTopLayer::PushDownload(std::string_view viewName, Ref<Properties> download)
{
    Director().Push(viewName, std::move(download)).OnResult(this, [this](const DownloadProperties& done) {
        // A download that was left unfinished keeps the player on the title, and the next tap
        // checks again what is missing.
        if (done.IsCompleted)
            NextSceneToTown();
    });
}

void PushTutorialInputName()
{
    const auto arguments = New<TutorialInputNameProperties>();
    // No result is awaited here. OnLayerResumeFrom recognises the return from this dialog by its
    // view name.
    arguments->SetIsSelectedSkipTutorial(true);
    ViewDirector::Current().Push(ViewNames::TutorialInputNameDialog, arguments);
}

bool TitleTopLayer::HasLoaded()
{
    // The first call starts the effector's set-up, and later calls only ask whether it is done.
    // Starting it again would draw another movie and repeat the download.
    if (!std::exchange(isOnce, true))
        effector->Initialize(GetProperties()->CharacterId(), false);
    return effector->IsInitialized();
}

void TitleTopLayer::OnLayerAppearOnce()
{
    // First limits this to one curtain, so that a later one does not play the opening again.
    Broker::Receive<FinishedCurtainRising>().First().Subscribe(this, [this] { OnStartAnimation(); });
    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        // The message is broadcast, so a title that is hidden must leave it to others.
        if (IsActiveInHierarchy())
            OpenApplicationQuitConfirmDialog();
    });
    tapScreen->OnClick().Subscribe(this, [this] { OnTapTitle(); });
    // Links are dealt with only once the opening is over, so that no dialog opens on top of it.
    effector->CompletedHandler.Subscribe(this, [this] { UrlSchemeTask(); });
    // The present-code dialog is opened by the link that the game was launched with.
    DynamicLinkManager::Instance()->OnSerialPresentOpened().Subscribe(this, [this](const PushedView& dialog) {
        dialog.OnResult(this, [this](const PopSerialPresentProperties& present) {
            if (!present.IsDecision())
                return;
            // The chosen world is already current, so the labels are refreshed, and the player
            // then goes on as if the title had been tapped.
            ShowLabels();
            OnTapTitle();
        });
    });

    SetupMenu();
    ShowLabels();
    // The id and the world are read from the settings, which may have been unreadable a moment ago.
    StoredSettings::OnReadAgain().Subscribe(this, [this] { ShowLabels(); });
}

void TitleTopLayer::OnLayerRestore()
{
    // A restored effector is ready at once, with no downloads to await, which is why PlayStart can
    // follow directly.
    effector->Initialize(GetProperties()->CharacterId(), true);
    effector->PlayStart(true);
}

void TitleTopLayer::OnStartAnimation()
{
    PlaySe(SeType::InTitle);
    effector->PlayStart(false);
}

void TitleTopLayer::SetupMenu()
{
    menuButton->OnClickUp().Subscribe(this, [this] { OnClickMenu(); });
    // Jumps to the end of the tween, which is the closed menu, without showing it close.
    menuTweener->Complete();

    inquiryButton->OnClickUp().Subscribe(this, [] { Director().Push(ViewNames::CommonContactDialog); });
    addDeviceButton->OnClickUp().Subscribe(this, [] { Director().Push(ViewNames::TitleAddDevice); });
    downloadButton->OnClickUp().Subscribe(this,
                                          [] { Broker::Publish(CacheClearConfirmMessage{.IsMountDialog = false}); });
    serverChangeButton->OnClickUp().Subscribe(this, [this] {
        Director()
            .Push(ViewNames::TitleServerChangeDialog)
            .OnResult(this, [this](const PopServerChangeProperties& world) {
                // The id is that of the account in the world now chosen.
                if (world.IsChange())
                    ShowLabels();
            });
    });

    copyIdButton->OnClickUp().Subscribe(this, [this] {
        // The button is hidden while there is no id, so an empty text is not copied.
        TextInput::SetClipboard(PlayerEntity::PlayerShortId());
        ShowLocalizedToast(this, "TitleTopLayer-IdCopy-Toast");
    });
}

void TitleTopLayer::OnClickMenu()
{
    isOpen = !isOpen;
    if (isOpen)
        menuTweener->Rewind();
    else
        menuTweener->Restart();
}

void TitleTopLayer::ShowLabels()
{
    SetTitleLabels();
    SetupServerText();
}

void TitleTopLayer::SetTitleLabels()
{
    // The parts are joined with no separator but the tag's own dash: version "1.2.0", short name
    // "s" and index version "v5_20230401" give "1.2.0s-2023". Before an index version is known,
    // the tag is empty.
    versionHash->SetText(Application::Version() + Environment::Current.ShortName +
                         TitleContent::VersionTag(LaunchInformation::IndexVersion.value_or("")));
    playerId->SetText(PlayerEntity::PlayerShortId());
    copyIdButton->SetActive(!PlayerEntity::PlayerShortId().empty());
}

void TitleTopLayer::SetupServerText()
{
    // A world that the table lacks is logged, and the label keeps its former text.
    if (const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(WorldSettings::CurrentWorldId()))
        serverNameText->SetText(world->Name);
}

void TitleTopLayer::UrlSchemeTask()
{
    // A waiting link is opened after a short pause, and otherwise the manager is set up at once.
    if (DynamicLinkManager::Instance()->IsExist())
        StartRoutine(DelayDynamicLinkInitialize());
    else
        DynamicLinkManager::Instance()->Initialize();
}

Routine TitleTopLayer::DelayDynamicLinkInitialize()
{
    // Taps are blocked during the pause, or the player could start for the town just before the
    // link opens its dialog.
    BlockTouch();
    co_await WaitSeconds(UrlSchemeDelaySeconds);
    UnblockTouch();
    DynamicLinkManager::Instance()->Initialize();
}

// A new player does not sign in here. The tutorial comes first, and signs them up at its end.
void TitleTopLayer::OnTapTitle()
{
    if (IsTutorialEnd())
        PlayerInitialize();
    else
        QueueRequest(AgreementStatusRequest(), this,
                     [this](const Ref<AgreementStatusResponse>& status) { OnAgreementStatusResponse(*status); });
}

void TitleTopLayer::PlayerInitialize()
{
    // A sign-in that is already under way must not be queued a second time by another tap.
    if (SignIn::HasProcess)
        return;
    PlaySe(SeType::CallTitle);
    Then(SignIn::Queue(), this, [this](const Ref<ITask>& task) { OnInitializeTask(*task); });
    // Stays in force through the content check that follows. A failed sign-in lifts it in
    // OnInitializeTask, and a successful one in NextSceneToTown.
    BlockTouch();
}

void TitleTopLayer::OnInitializeTask(ITask& task)
{
    // Failure only gives the touches back, so that the player can try again.
    if (task.TaskResult() != TaskResult::Success)
        UnblockTouch();
    else if (SignIn::IsNeedSignAgreement)
        PushTermsConfirm(SignIn::IsFirstAgree, SignIn::LatestAgreementId, SignIn::LatestPrivacyPolicyId);
    else
        CheckDlcForTown();
}

Routine TitleTopLayer::CheckUpdateDlcPhase()
{
    // Has to precede the check below. Files deleted here are then missing, and are fetched again
    // in the same pass.
    if (!LaunchInformation::IsSkipTitleCacheClear)
        co_await TitleContent::ClearDlcIfNeeded(this);

    // The same list goes to the check and to the download view, so what is fetched matches what
    // was judged to be needed.
    const DownloadList others = TitleContent::GetOtherDownloadInformation();
    if (!DlcUtility::CheckDlc(DlcRequiredTimingType::Title, others).isNeeded) {
        NextSceneToTown();
        co_return;
    }
    const auto download = New<DownloadProperties>();
    download->SetLoadMode(LoadMode::MultiRequired);
    download->SetRequiredTimingType(DlcRequiredTimingType::Title);
    download->SetDownloadInfomation(others);
    PushDownload(ViewNames::CommonDownload, download);
}

void TitleTopLayer::CheckDlcForTownIfTutorialSkip()
{
    // Skipping the tutorial still requires its minimum set, besides what the title itself needs.
    // The check's own entries are handed to the download view, so the two cannot disagree.
    const auto check = DlcUtility::CheckDlc({DlcRequiredTimingType::Title, DlcRequiredTimingType::TutorialMinimum},
                                            TitleContent::GetOtherDownloadInformation());
    if (!check.isNeeded)
        return NextSceneToTown();

    const auto download = New<TutorialDownloadProperties>();
    download->SetMinimumDownloadInformation(check.entries);
    PushDownload(ViewNames::TutorialDownload, download);
}

void TitleTopLayer::NextSceneToTown()
{
    PlaySe(SeType::MoveTitle);
    UnblockTouch();
    // The tutorial is still unfinished here only for a player who has just chosen to skip it. That
    // player gives a name first, and reaches this method again after the sign-in that follows.
    if (IsTutorialEnd())
        QueueSceneSwitchTo(Names::Scenes::Town);
    else
        PushTutorialInputName();
}

void TitleTopLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    if (viewName == ViewNames::TutorialInputNameDialog) {
        // The old sign-in state is dropped first, because PlayerInitialize returns at once while
        // SignIn::HasProcess is set. The new sign-in then leads through the usual checks to the
        // town.
        SignIn::Clear();
        PlayerInitialize();
    }
}

REGISTER_COMPONENT(TitleTopLayer);

} // namespace
} // namespace Orvel
