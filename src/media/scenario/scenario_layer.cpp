/*
 * Plays a story scene from loading to closing. When the layer first appears it loads the shared
 * settings and the scene's book, boots the scenario engine from both, jumps to the start label and
 * waits until the engine reports the end, then pops itself. Around that path stand the menu, the
 * hiding of the interface, movies, and views pushed over the scene. A push is prepared by
 * OnBeforePushView and undone by OnAfterPopView, so the two must stay a pair. A command that holds
 * the story, for a movie or a pushed screen, is kept in a field until its Next is called.
 */
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/tutorial/starting_members.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/files/raw_asset.h"
#include "core/objects/component_locator.h"
#include "core/objects/prefab_spawner.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "media/scenario/adv_command_handler.h"
#include "media/scenario/custom_commands.h"
#include "media/scenario/presenters.h"
#include "media/scenario/scenario_assets.h"
#include "media/scenario/scenario_constants.h"
#include "media/scenario/scenario_menu.h"
#include "media/scenario/scenario_messages.h"
#include "media/scenario/scenario_movie.h"
#include "media/scenario/scenario_properties.h"
#include "messages/back_button_messages.h"
#include "messages/global_menu_messages.h"
#include "view/screen_transition.h"
#include "view/view_layer.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

constexpr std::string_view ScenarioLabel = "Start";
// Has to stay below BgDefaultSortingOrder, -10 against -1, if either number is changed.
constexpr int ScreenBlurSortingOrder = -10;
constexpr int BgDefaultSortingOrder = -1;
constexpr std::string_view SkipAdvDialogName = "Skip";
constexpr std::string_view SkipMovieDialogName = "SkipMovie";

/// Plays one story scene: loads its book with the common settings, boots the engine, and closes at the end.
class ScenarioLayer final : public ViewLayerOf<ScenarioProperties> {
public:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Bound to buttons of the scene.
    void OnSkip();
    void OnTapMovieScreen();
    void OnRewindCloseMenu();

private:
    void OnLayerAppearOnce() override;
    void OnLayerExit() override;
    void OnLayerPause() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    // Static, with a handle to the layer, because the layer can be destroyed while the files load;
    // the handle is tested after the waits, before any member is touched. The name is taken by
    // value so that it lives in the routine's own frame.
    static Routine LoadAndPlayScenario(Handle<ScenarioLayer> self, std::string fileName);
    Routine PlayScenario(Ref<ScenarioSet> scenarios);
    Routine InitializeAsync(Ref<ScenarioSet> scenario);
    Routine WaitForEndScenario();
    /// The player's name and the members of her unit, whom the tutorial's scenes speak of.
    void SetTutorialParameters();
    bool CanSkip(const ScenarioSet& scenario) const;

    void InitButton();
    void OpenMenu();
    void CloseMenu();
    void ShowMenuAndMessage();
    void HideMenuAndMessage();
    void EnableTap(bool state);
    void OnBeforePushView();
    void OnAfterPopView();
    void DispScreenCamera(bool disp);
    void OnTransitionExit(const TransitionExit& message);

    bool ContainsMovie() const;
    void JumpToPlayMovie();
    void OnPlayMovie(const Ref<AdvCommandPlayMovie>& command);
    void StartMovie(const std::string& path);
    void OnEndMovie();
    void OnSkipAnswer(bool isMovie, bool isPrimary);
    void PushSkipDialog(std::string viewName, std::string title, std::string message, std::string back,
                        std::string primary);
    void ExitLayer();
    // The label of the next movie that has not begun. OnPlayMovie raises the index, so this gives
    // "PlayMovie1" at first and "PlayMovie2" once the first movie's command has arrived.
    std::string PlayMovieScenarioLabel() const { return fmt::format("PlayMovie{0}", playMovieLabelIndex); }

    std::string skipDialogTitleLocalization = "ScenarioLayer-SkipTitle";
    std::string skipDialogBodyLocalization = "ScenarioLayer-SkipMessage";
    std::string skipDialogCloseButtonNameLocalization = "ScenarioLayer-SkipCancel";
    std::string skipDialogSkipButtonNameLocalization = "ScenarioLayer-SkipOk";
    Handle<ScenarioEngine> engine;
    Handle<CustomScenarioUguiMainGame> scenarioMain;
    Handle<CommandRoot> commandRoot;
    Handle<PrefabSpawner> spawner;
    Handle<CommonPushButton> openButton;
    Handle<CommonPushButton> closeButton;
    Handle<EngineObject> openMenuObject;
    Handle<EngineObject> closeMenuObject;
    Handle<TweenAnimation> MenuAnimation;
    Handle<CommonPushButton> skipButton;
    Handle<EngineObject> skipDisableObject;
    Handle<CommonPushButton> visibleButton;
    Handle<Button> fullScreenTap;
    Handle<CanvasGroup> uiGraphicsLaycaster;
    OptionalHandle<Camera> scenarioCamera;
    // Switched off while a view lies over the scene, when the main camera draws the scenario
    // layers instead.
    std::vector<Handle<Camera>> beforePushHiddenCameras;
    Handle<ScenarioMovie> movie;
    FIELDS(skipDialogTitleLocalization, skipDialogBodyLocalization, skipDialogCloseButtonNameLocalization,
           skipDialogSkipButtonNameLocalization, engine, scenarioMain, commandRoot, spawner, openButton, closeButton,
           openMenuObject, closeMenuObject, MenuAnimation, skipButton, skipDisableObject, visibleButton, fullScreenTap,
           uiGraphicsLaycaster, scenarioCamera, beforePushHiddenCameras, movie)

    std::unique_ptr<AdvCommandHandler> commandHandler;
    // Whether the message window was open when the interface was hidden, so that showing the
    // interface again does not bring up a window the scene had closed.
    bool isShowingMessageWindow = false;
    Ref<AdvCommandPlayMovie> movieMessage;
    Ref<AdvCommandPushScreen> pushScreenCommand;
    int playMovieLabelIndex = 1;
    Handle<RawImage> capturedImage;
    float orthographicSize = 0;
    Ref<ScenarioSet> scenarios;
    // True from RegisterFindAsset until UnregisterFindAsset, so that a layer destroyed before it
    // woke does not remove a hook it never set.
    bool hasAssetHook = false;
};

void ScenarioLayer::OnWake()
{
    ViewLayerOf::OnWake();
    commandHandler = std::make_unique<AdvCommandHandler>(engine, spawner, commandRoot);
    commandHandler->Register();
    engine->OnEndCommand().Subscribe(this, [] { Broker::Publish(AdvEndCommand{}); });
    ScenarioHelper::RegisterFindAsset();
    hasAssetHook = true;

    Broker::Receive<Ref<AdvCommandPlayMovie>>().Subscribe(
        this, [this](const Ref<AdvCommandPlayMovie>& command) { OnPlayMovie(command); });
    Broker::Receive<Ref<AdvCommandPushScreen>>().Subscribe(this, [this](const Ref<AdvCommandPushScreen>& command) {
        // Stored before the view changes, because OnAfterPopView looks for it to let the story go
        // on.
        pushScreenCommand = command;
        OnBeforePushView();
        Director().Go(command->Arg1);
    });
    Broker::Receive<EndMovieMessage>().Subscribe(this, [this] { OnEndMovie(); });
    // Switching skip on publishes nothing; switching it off, from wherever that happens, makes the
    // menu reset its fast button.
    engine->Config().OnSkipChanged = [this](bool isSkip) {
        if (!isSkip)
            Broker::Publish(AdvFastModeExitMessage{engine});
    };

    openButton->OnClickUp().Subscribe(this, [this] { OpenMenu(); });
    closeButton->OnClickUp().Subscribe(this, [this] { CloseMenu(); });
    skipButton->OnClickUp().Subscribe(this, [this] { OnSkip(); });
    visibleButton->OnClickUp().Subscribe(this, [this] { HideMenuAndMessage(); });
    fullScreenTap->OnClick().Subscribe(this, [this] { ShowMenuAndMessage(); });
    MenuAnimation->OnRewind().Subscribe(this, [this] { OnRewindCloseMenu(); });

    Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
        if (!IsActiveInHierarchy())
            return;
        // The log stands over the menu: the key closes it as its own close button does, and leaves the menu as it is.
        if (engine->UiStatus() == ScenarioUiStatus::Backlog) {
            engine->SetUiStatus(ScenarioUiStatus::Default);
            return;
        }
        // Whichever of the two buttons is visible decides between opening and closing; with
        // neither visible the key does nothing. The key does not pass through the button, so the
        // button's sound is played by hand.
        if (openButton->IsActiveInHierarchy()) {
            openButton->PlaySe();
            OpenMenu();
        } else if (closeButton->IsActiveInHierarchy()) {
            closeButton->PlaySe();
            CloseMenu();
        }
    });
}

void ScenarioLayer::OnUpdate()
{
    if (commandHandler)
        commandHandler->Update(*engine);
}

void ScenarioLayer::OnLayerAppearOnce()
{
    Broker::Publish(GlobalMenuActiveMessage{false});
    Broker::Receive<TransitionExit>().Subscribe(this,
                                                [this](const TransitionExit& message) { OnTransitionExit(message); });
    CoroutineRunner::Run(LoadAndPlayScenario(this, GetProperties()->FileName()));
}

Routine ScenarioLayer::LoadAndPlayScenario(Handle<ScenarioLayer> self, std::string fileName)
{
    const std::string commonPath =
        ResourcePaths::Format(PathType::AdventureScenario, ScenarioConstants::CommonSettingsFileName);
    // Both loads are requested before the first wait, so the second does not have to wait for the
    // first to finish.
    const auto common = AssetBundleSpawner::LoadAsync<TextAsset>(commonPath);
    const auto book = AssetBundleSpawner::LoadAsync<TextAsset>(fileName);
    co_await common;
    co_await book;
    if (!self)
        co_return;
    // Without its book the scene cannot play; it closes rather than leave the player looking at nothing.
    if (!common->Result || !book->Result) {
        LogError("The scenario {} cannot be loaded", fileName);
        co_return self->ExitLayer();
    }
    // The settings become a chapter of one book, which is joined with the scene's own book into
    // the set the engine boots from.
    auto settings = New<ScenarioChapter>();
    settings->Name = std::string(ScenarioConstants::CommonSettingsFileName);
    settings->Books = {ParseScenarioBook(common->Result->text, commonPath)};
    co_await self->PlayScenario(
        ScenarioHelper::CreateAdvImportScenarios(settings, ParseScenarioBook(book->Result->text, fileName)));
}

Routine ScenarioLayer::PlayScenario(Ref<ScenarioSet> set)
{
    // The story starts after this has finished, so the parameters and layers are in place before
    // its first row runs.
    co_await InitializeAsync(set);
    co_await WaitForEndScenario();
}

Routine ScenarioLayer::InitializeAsync(Ref<ScenarioSet> scenario)
{
    scenarios = scenario;
    engine->AssetFiles().CurrentLoadType = ScenarioAssetFileManager::LoadType::Local;
    engine->BootFromScenarios(scenario, "");
    const bool canSkip = CanSkip(*scenario);
    skipButton->SetActive(canSkip);
    skipDisableObject->SetActive(!canSkip);
    co_await NextFrame();

    if (GetProperties()->IsTutorial())
        SetTutorialParameters();
    InitButton();

    // The layers of pictures are drawn in their sorting order, which is their order among siblings: the entering
    // transition's blurred capture stays behind them all.
    const Handle<ScenarioGraphicManager> graphics = engine->GraphicManager();
    graphics->FindOrCreateLayer("Bg Default", ScenarioLayerType::Bg, BgDefaultSortingOrder)
        ->SetSortingOrder(BgDefaultSortingOrder);
    // If OnTransitionExit has stored no capture by now, the blur layer is not created. Otherwise
    // the picture is moved under that layer and its local position cleared, so that it sits at the
    // layer's origin.
    if (capturedImage) {
        const Handle<ScenarioGraphicLayer> blur =
            graphics->FindOrCreateLayer("Screen Blur", ScenarioLayerType::Bg, ScreenBlurSortingOrder);
        capturedImage->GetTransform()->SetParent(blur->GetTransform());
        capturedImage->GetTransform()->SetLocalPosition({});
    }
}

// A missing player name becomes an empty string. A centre without a MainUnitData row leaves her
// parameter unset, while the members' parameters are still filled in.
void ScenarioLayer::SetTutorialParameters()
{
    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    engine->SetParameterString(std::string(ScenarioConstants::PlayerNameParam),
                               tutorial->CurrentTutorialPlayerName().value_or(""));
    // Her scenes are told by the members of her unit: her centre, and the first members who join her.
    const int centreUnitId = tutorial->CurrentTutorialMainUnitId();
    if (const Row<MainUnitData> centre = Table<MainUnitData>().FirstOrDefault(centreUnitId))
        engine->SetParameterString(std::string(TutorialStartingMembers::CentreParam),
                                   TutorialStartingMembers::ScenarioLabel(centre->CharacterId));
    const std::vector<int> members = TutorialStartingMembers::AvatarIds(centreUnitId);
    // The place in the list picks the parameter: members[0] goes to MemberParams[0], members[1] to
    // MemberParams[1]. AvatarIds must therefore return no more ids than MemberParams has names.
    for (size_t order = 0; order < members.size(); ++order)
        engine->SetParameterString(
            std::string(TutorialStartingMembers::MemberParams[order]),
            TutorialStartingMembers::ScenarioLabel(UnitAvatar::AvatarIdToCharacterId(members[order])));
}

Routine ScenarioLayer::WaitForEndScenario()
{
    engine->JumpScenario(std::string(ScenarioLabel));
    co_await WaitUntil([this] { return engine->IsEndScenario(); });
    ExitLayer();
}

void ScenarioLayer::ExitLayer()
{
    Broker::Publish(AdvScenarioEndMessage{});
    Director().Pop();
}

// Skipping is refused when the player has something to decide: a choice between answers, or a
// pushed screen whose third cell names CommonCenterMemberSelect. The length is tested first
// because a shorter row has no index 2; a row of two cells is passed over and does not forbid the
// skip.
bool ScenarioLayer::CanSkip(const ScenarioSet& scenario) const
{
    if (ScenarioHelper::IsScenarioContainsSelection(scenario))
        return false;
    for (const ScenarioRow* row : ScenarioHelper::FindCommands(scenario, CustomCommandIds::PushScreenCommandId))
        if (row->Cells().size() >= 3 && row->Cells()[2].find("CommonCenterMemberSelect") != std::string::npos)
            return false;
    return true;
}

void ScenarioLayer::InitButton()
{
    scenarioMain->ResetMenuButton();
    scenarioMain->IsShowingMenuButton = true;
    openMenuObject->SetActive(true);
    closeMenuObject->SetActive(false);
    MenuAnimation->GetObject()->SetActive(false);
}

// The animated object is made active before it plays. The close button takes the open button's
// place at once, unlike in CloseMenu, where the change waits for the animation.
void ScenarioLayer::OpenMenu()
{
    MenuAnimation->GetObject()->SetActive(true);
    openMenuObject->SetActive(false);
    closeMenuObject->SetActive(true);
    MenuAnimation->PlayForward();
}

// Only starts the closing. The buttons change places in OnRewindCloseMenu, when the rewind is
// done, since hiding the animated object here would cut the motion off.
void ScenarioLayer::CloseMenu()
{
    scenarioMain->ResetMenuButton();
    scenarioMain->IsShowingMenuButton = true;
    MenuAnimation->PlayBackwards();
}

void ScenarioLayer::OnRewindCloseMenu()
{
    closeMenuObject->SetActive(false);
    openMenuObject->SetActive(true);
    MenuAnimation->GetObject()->SetActive(false);
}

// Handles the full-screen tap by what is on the screen. A playing movie asks whether to skip it.
// With the menu shown, the tap goes to the engine as story input. With the menu hidden, it brings
// the interface back and the story does not advance.
void ScenarioLayer::ShowMenuAndMessage()
{
    if (engine->IsPausedScenario())
        engine->ResumeScenario();
    if (movie->IsMoviePlaying()) {
        OnBeforePushView();
        PushSkipDialog(std::string(SkipMovieDialogName), "スキップ", "このムービーをスキップしてもよろしいですか？",
                       "キャンセル", "スキップ");
        return;
    }
    if (scenarioMain->IsShowingMenuButton) {
        Broker::Publish(AdvTapped{});
        engine->OnInput();
        return;
    }
    scenarioMain->ResetMenuButton();
    if (isShowingMessageWindow)
        engine->ShowMessageWindow();
    scenarioMain->IsShowingMenuButton = true;
    commandHandler->SetVisible(true);
}

void ScenarioLayer::HideMenuAndMessage()
{
    // A fade under way is held until the next full-screen tap resumes it.
    if (engine->IsFading())
        engine->PauseScenario();
    scenarioMain->ResetMenuButton();
    // Read before the window is hidden, or the answer would be lost.
    isShowingMessageWindow = engine->IsShowingMessageWindow();
    engine->HideMessageWindow();
    scenarioMain->IsShowingMenuButton = false;
    commandHandler->SetVisible(false);
}

void ScenarioLayer::EnableTap(bool state)
{
    uiGraphicsLaycaster->SetBlocksRaycasts(state);
}

void ScenarioLayer::OnSkip()
{
    OnBeforePushView();
    PushSkipDialog(std::string(SkipAdvDialogName), LocalizationText::Get(skipDialogTitleLocalization),
                   LocalizationText::Get(skipDialogBodyLocalization),
                   LocalizationText::Get(skipDialogCloseButtonNameLocalization),
                   LocalizationText::Get(skipDialogSkipButtonNameLocalization));
}

void ScenarioLayer::OnTapMovieScreen()
{
    OnBeforePushView();
    PushSkipDialog(std::string(SkipMovieDialogName), "スキップ", "このムービーをスキップしてもよろしいですか？",
                   "キャンセル", "スキップ");
}

void ScenarioLayer::PushSkipDialog(std::string viewName, std::string title, std::string message, std::string back,
                                   std::string primary)
{
    // Worked out here because the name is moved away below; the callback carries it to tell the
    // two dialogs apart.
    const bool isMovie = viewName == SkipMovieDialogName;
    const auto box = New<CommonDialogProperties>();
    box->SetViewName(std::move(viewName));
    box->SetTitle(std::move(title));
    box->SetMessage(std::move(message));
    box->SetBackButton(std::move(back));
    box->SetPrimaryButton(std::move(primary));
    Director()
        .Push(ViewNames::CommonDialog, box)
        .OnResult(this, [this, isMovie](const PopCommonDialogProperties& answer) {
            // The scenario takes the screen back before it hears the answer.
            OnAfterPopView();
            OnSkipAnswer(isMovie, answer.ClickButtonType() == ViewButtonType::Primary);
        });
}

// Refusing to skip the story needs nothing more, since OnAfterPopView has already resumed it.
// Accepting jumps to the next movie if the scene has one and otherwise ends the scene. With
// "PlayMovie1" among the labels and no movie begun, a skip lands there; after that movie's
// command, a skip looks for "PlayMovie2".
void ScenarioLayer::OnSkipAnswer(bool isMovie, bool isPrimary)
{
    if (!isMovie) {
        if (!isPrimary)
            return;
        if (ContainsMovie())
            JumpToPlayMovie();
        else
            engine->EndScenario();
        return;
    }
    engine->SetUiStatus(ScenarioUiStatus::HideMessageWindow);
    if (isPrimary)
        movie->SendFinish();
    else
        movie->Resume();
}

void ScenarioLayer::OnLayerResumeFrom(const std::string& /*viewName*/, const Ref<Properties>& /*result*/)
{
    OnAfterPopView();
}

// Looks only in the scenario found under the start label; if there is none, the answer is no.
bool ScenarioLayer::ContainsMovie() const
{
    const Ref<ScenarioScenario> start = engine->Data().FindScenario(ScenarioLabel);
    return start && start->Labels.contains(PlayMovieScenarioLabel());
}

void ScenarioLayer::JumpToPlayMovie()
{
    Broker::Publish(FadeOutAllMessage{});
    engine->JumpScenario(PlayMovieScenarioLabel());
    engine->Page().EndPage();
}

// The index is raised as soon as the command arrives, so a skip during the download already aims
// past this movie.
void ScenarioLayer::OnPlayMovie(const Ref<AdvCommandPlayMovie>& command)
{
    movieMessage = command;
    ++playMovieLabelIndex;
    RawAsset::DownloadIfNeeded(command->MoviePath, this, [this](const std::optional<std::string>& devicePath) {
        if (devicePath)
            return StartMovie(*devicePath);
        // A movie that cannot be fetched must not hold the scene.
        OnEndMovie();
    });
}

// The object is made active first; OnLayerPause and OnLayerExit go by that state to tell whether
// there is a movie to pause or dispose of.
void ScenarioLayer::StartMovie(const std::string& path)
{
    engine->SetUiStatus(ScenarioUiStatus::HideMessageWindow);
    movie->GetObject()->SetActive(true);
    movie->PlayMovie(path);
}

void ScenarioLayer::OnEndMovie()
{
    movie->GetObject()->SetActive(false);
    // The field is emptied before Next is called, so a second end message does not advance the
    // story again, and a new movie command that arrives during Next is not wiped out.
    if (const Ref<AdvCommandPlayMovie> waiting = std::exchange(movieMessage, nullptr))
        waiting->Next();
    engine->SetUiStatus(ScenarioUiStatus::Default);
}

// Gives the screen to a view that will lie over the scene. Taps on the scene are blocked, the main
// camera draws the scenario layers, and its size is replaced by the scenario camera's so that the
// picture keeps its scale. OnAfterPopView must run before this is called again, or the stored size
// would be the replaced one.
void ScenarioLayer::OnBeforePushView()
{
    if (engine->IsFading())
        engine->PauseScenario();
    scenarioMain->ResetMenuButton();
    if (const Handle<Camera> screen = Camera::Main(); screen && scenarioCamera) {
        orthographicSize = screen->orthographicSize;
        screen->orthographicSize = scenarioCamera->orthographicSize;
    }
    DispScreenCamera(true);
    EnableTap(false);
}

// Can run twice for one dialog, from its answer and from OnLayerResumeFrom. The second run sets
// the same values again, and the exchange below gives a waiting command its Next once.
void ScenarioLayer::OnAfterPopView()
{
    if (engine->IsPausedScenario())
        engine->ResumeScenario();
    if (const Handle<Camera> screen = Camera::Main(); screen && scenarioCamera)
        screen->orthographicSize = orthographicSize;
    DispScreenCamera(false);
    EnableTap(true);
    if (const Ref<AdvCommandPushScreen> waiting = std::exchange(pushScreenCommand, nullptr))
        waiting->Next();
}

// Adds the two scenario layers to the main camera's mask, or removes them, and leaves its other
// bits alone. If the layers were numbers 8 and 9, the value would be 256 + 512 = 768. The listed
// cameras are switched the opposite way, so that the scene is not drawn twice.
void ScenarioLayer::DispScreenCamera(bool disp)
{
    if (const Handle<Camera> screen = Camera::Main()) {
        const int32_t layers = (1 << RenderLayerNamed("Scenario")) | (1 << RenderLayerNamed("ScenarioUI"));
        screen->cullingMask = disp ? screen->cullingMask | layers : screen->cullingMask & ~layers;
    }
    for (const Handle<Camera>& camera : beforePushHiddenCameras)
        camera->SetEnabled(!disp);
}

void ScenarioLayer::OnTransitionExit(const TransitionExit& message)
{
    if (!message.ToView ||
        (message.ToView->Name() != ViewNames::Scenario && message.ToView->Name() != ViewNames::ScenarioPop))
        return;
    // Inactive objects are searched too, since the transition may already be switched off.
    const Handle<ScreenTransition> transition = GetComponentInChildren<ScreenTransition>(Inactive::Include);
    if (!transition)
        return;
    capturedImage = transition->CapturedImage();
    // The capture stays in the scene from here on and must not take its taps.
    if (capturedImage)
        capturedImage->SetRaycastTarget(false);
    if (const auto common = ComponentLocator::GetOrNull<CommonScreenTransition>())
        GetRectTransform()->SetSize(common->GetRectTransform()->Size());
}

void ScenarioLayer::OnLayerPause()
{
    if (movie->IsActiveInHierarchy())
        movie->Pause();
}

// Releases the player of a movie that is still up, and brings back the global menu that
// OnLayerAppearOnce hid.
void ScenarioLayer::OnLayerExit()
{
    if (movie->IsActiveInHierarchy())
        movie->DisposePlayer();
    Broker::Publish(GlobalMenuActiveMessage{true});
}

// Undoes OnWake. The fields are tested first because a layer can be destroyed before it woke.
void ScenarioLayer::OnDestroy()
{
    if (std::exchange(hasAssetHook, false))
        ScenarioHelper::UnregisterFindAsset();
    if (commandHandler)
        commandHandler->Unregister();
    if (engine)
        Destroy(engine->GetObject());
    ViewLayerOf::OnDestroy();
}

REGISTER_COMPONENT(ScenarioLayer);
REGISTER_METHOD(ScenarioLayer, OnSkip);
REGISTER_METHOD(ScenarioLayer, OnTapMovieScreen);

} // namespace
} // namespace Orvel
