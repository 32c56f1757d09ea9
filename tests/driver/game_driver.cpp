#include "tests/driver/game_driver.h"

#include "common/tutorial/tutorial_manager.h"

#include "app/boot/boot_caution.h"
#include "app/boot/bootstrap_director.h"
#include "app/boot/player_initialize_task.h"
#include "app/scenes/scene_loaders.h"
#include "base/containers/collections.h"
#include "base/text/format.h"
#include "base/text/text.h"
#include "base/time/date_time.h"
#include "common/notices/resume_result.h"
#include "common/toast/item_toast.h"
#include "common/toast/toast.h"
#include "common/tutorial/tutorial_manager.h"
#include "content/download/download_workers.h"
#include "content/download/downloader.h"
#include "core/objects/component_locator.h"
#include "core/tasks/task_queue.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/workers.h"
#include "engine/timeline/timeline_director.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/error_table.h"
#include "masterdata/master_data_manager.h"
#include "network/api_request_task.h"
#include "network/apis/player/home.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/rewards/login_bonus_entity.h"
#include "realtime/zemps_session.h"
#include "town/home/home_events.h"
#include "town/home/home_properties.h"
#include "view/overlays/tap_blocker.h"

#include <algorithm>
#include <chrono>

namespace Orvel {
namespace {

/// Longer than a dialog takes to close, and than the back key stays deaf.
constexpr double QuietSeconds = 0.5;
constexpr double LongestSettleSeconds = 10;
/// A tween or timeline no longer than this is a screen on its way to rest: an entrance, an exit, a panel that slides
/// in, a short count. A longer one is a show, as the title's opening, a reveal, a dance or a battle is, which a player
/// may skip and a case pictures at a moment of its own choosing.
constexpr double LongestMotionSeconds = 2;
/// How long, once nothing else keeps a screen busy, what moves may take to come to rest: long enough for a few motions
/// that follow on from each other.
constexpr double LongestStillingSeconds = 10;
/// In real time, for a transfer.
constexpr double PatienceSeconds = 60;
constexpr int PollMilliseconds = 5;
/// Four of the display's frames.
constexpr double RoadFrameSeconds = 4 * UiDriver::FrameSeconds;
/// Of the frames that the clock moves on by: the display's, or the road's while a driver takes it.
double frameSeconds = UiDriver::FrameSeconds;

double RealSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

GameDriver::SlowFrames::SlowFrames(double seconds) : usual(std::exchange(frameSeconds, seconds)) {}

GameDriver::SlowFrames::~SlowFrames()
{
    frameSeconds = usual;
}

GameDriver& GameDriver::Launch()
{
    Engine::Shutdown();
    Input::Reset();
    MasterDataManager::Instance() = {};
    if (launches++ == 0)
        beforeFirstLaunch();
    BootstrapDirector::Launch();
    isLaunched = true;
    return *this;
}

GameDriver& GameDriver::StartAtCaution()
{
    if (!isLaunched)
        Launch();
    Until([this] { return IsAtCaution(); }, "the caution screen");
    Until([this] { return !IsBusy(); }, "the boot to end");
    if (launches == 1 && !std::exchange(hasBooted, true))
        afterFirstBoot();
    return Settle();
}

GameDriver& GameDriver::StartAtTitle()
{
    StartAtCaution().Tap("screenButton");
    return UntilView(ViewNames::TitleTop);
}

void GameDriver::BootToNoScene()
{
    StartAtCaution().Press(PointOn("screenButton")).Release();
    Until(BootstrapDirector::IsInitialized, "the caution screen to end");
    TaskQueue::Instance()->Clear();
}

GameDriver& GameDriver::ArriveInTown()
{
    BootToNoScene();
    AddToTaskQueue(New<PlayerInitializeTask>());
    const auto town = New<TownLoader>();
    if (!playsProduce)
        town->HeldViews = {ViewNames::TownResidentProduce};
    const auto arrival = QueueSceneSwitch(town);
    Until([&] { return arrival->IsDone(); }, "the town");
    // What the produce would have asked for first, and what the home's start-up waits for.
    if (!playsProduce)
        StartProduceStage();
    return *this;
}

void GameDriver::StartProduceStage()
{
    // A live that the last session left open is refused until it is ended; the produce ends it and starts again.
    QueueRequest(ProduceStageStartRequest(), Forever, {}, [](const Row<ErrorData>& error) {
        if (!error || error->Logic != ErrorLogicType::UniqueHandle)
            return;
        QueueRequest(ProduceStageEndRequest());
        QueueRequest(ProduceStageStartRequest());
    });
}

GameDriver& GameDriver::StartInTown()
{
    // The road into the town is not what such a case tests, and most of it is the curtain, the pause after the sign-in
    // and the home's entrance, which play for a set time: its frames are longer, and each still runs all that a frame
    // does, a timeline still meets every cue that it passes, and a transfer still stands the clock.
    const double usualFrameSeconds = std::exchange(frameSeconds, RoadFrameSeconds);
    const struct Restore {
        double usual;
        ~Restore() { frameSeconds = usual; }
    } restore{usualFrameSeconds};

    ArriveInTown();

    // The introduction then leads straight to the last steps, past the one that asks for the home's data.
    ViewDirector::Current().Views().front()->Properties.As<HomeProperties>()->SetCurrentStep(HomeStartStep::BonusShop);
    QueueRequest(HomeRequest());
    // The day's login bonuses count as seen, or the home would show them again when a late campaign is asked for.
    EntityRepository::Get<LoginBonusEntity>()->FinishStep();

    const auto events = ComponentLocator::Get<HomeEventsManager>();
    for (const EventAdvData& event : Table<EventAdvData>())
        events->AddHomeAdventureId(event.Id);
    events->Clear();

    // The eyecatches are put aside meanwhile.
    const auto photos = EntityRepository::Get<PlayerHomePhotoEntity>();
    const auto galleries = Concat(photos->Galleries(), photos->EyecatchGalleries());
    photos->SetGallery(photos->Galleries());
    PassStartUp();
    photos->SetGallery(galleries);
    return *this;
}

GameDriver& GameDriver::CloseReportOfALiveCutShort()
{
    // A report of more, the lives that the produce played while she was away or a bulk run's, is what a case of it
    // reads, and stays.
    const auto report = ComponentLocator::GetOrNull<ResumeResult>();
    const auto produce = EntityRepository::GetOrNull<ProduceEntity>();
    if (!report || !(report->IsWaitUntilShow() || report->IsShow()) || !produce || !produce->LastBatchBattleResult ||
        produce->LastBatchBattleResult->battle_count != 1)
        return *this;
    Until([&] { return report->IsShow(); }, "the report of the live cut short");
    // It may be closed once its entrance has played. A question that the start-up raised over it, which she answers
    // first, leaves it to the case.
    constexpr std::string_view Close = "ResumeResult.showObject.closeButton";
    Advance(1.3);
    try {
        PointOn(Close);
    } catch (const DriverError&) {
        return *this;
    }
    return Tap(Close);
}

GameDriver& GameDriver::PassStartUp(std::string_view stopAtView)
{
    const auto popAndLook = [&] {
        // What the bonuses granted is shown for a while, over whatever comes next.
        if (FindOrNull("ItemToast.backgroundButton"))
            return false;
        if (!IsStartingUp() || Stands(stopAtView))
            return true;
        ViewDirector& director = ViewDirector::Current();
        if (!director.IsIdle() || director.IsCurrentHome())
            return false;
        // The login bonuses go on by the back key, as each top's next or close button does, to the end that clears
        // what they showed. A frame passes before the next look, in which the key is taken.
        if (director.TopView()->Name() == ViewNames::TownLoginBonus)
            Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape});
        else
            director.Pop();
        return false;
    };
    Until(popAndLook, "the home's start-up to end");
    Settle();
    if (closesReportOfALiveCutShort && (stopAtView.empty() || !Stands(stopAtView)))
        CloseReportOfALiveCutShort();
    return *this;
}

GameDriver& GameDriver::StartInTutorial()
{
    BootToNoScene();
    // The start-up's world list counts the stand-in's player as done with the tutorial, which would resume it at its
    // last return point.
    TutorialManager::Instance()->ClearProgressInformation();
    const auto arrival = QueueSceneSwitch(New<TutorialLoader>());
    Until([&] { return arrival->IsDone(); }, "the tutorial");
    return Settle();
}

GameDriver& GameDriver::Open(std::string_view segment, Ref<Properties> properties)
{
    if (!isLaunched)
        StartInTown();
    // Opening a view is the case's act, as an input is: what stood before it is no longer to be waited for.
    Forget();
    const Ref<View> view = ViewDirector::CreateView(segment, std::move(properties));
    if (!view->GetIndexEntry())
        throw DriverError(fmt::format("No view is named \"{}\"", view->Name()));

    ViewDirector::Current().Push(view);
    Until([&] { return view->AreLayersLoaded() || view->State == ViewState::Terminated; },
          fmt::format("{} to load", segment));
    return Settle();
}

GameDriver& GameDriver::Settle()
{
    const Deadline limit(LongestSettleSeconds, TimeMode::Real);
    Deadline quiet(QuietSeconds, TimeMode::Real);
    while (!quiet.HasPassed() && !limit.HasPassed()) {
        StepFrame();
        if (IsBusy())
            quiet = Deadline(QuietSeconds, TimeMode::Real);
    }
    return *this;
}

GameDriver& GameDriver::UntilStill()
{
    const Deadline limit(LongestSettleSeconds, TimeMode::Real);
    Deadline quiet(QuietSeconds, TimeMode::Real);
    std::optional<Deadline> stilling;
    while (true) {
        if (!quiet.HasPassed()) {
            if (limit.HasPassed())
                return *this;
        } else {
            const std::vector<std::string> moving = Moving();
            if (moving.empty())
                return *this;
            if (!stilling)
                stilling.emplace(LongestStillingSeconds, TimeMode::Real);
            else if (stilling->HasPassed())
                throw DriverError(fmt::format("Still moving {} s after all else had settled: {}",
                                              LongestStillingSeconds, Join(moving, ", ")));
        }
        StepFrame();
        if (IsBusy())
            quiet = Deadline(QuietSeconds, TimeMode::Real);
    }
}

GameDriver& GameDriver::UntilView(std::string_view name, double limitSeconds)
{
    try {
        Until([&] { return Stands(name) || Contains(risen, name); }, name, limitSeconds);
    } catch (const DriverError& error) {
        throw DriverError(
            fmt::format("{}. The scene is {}, and the top view \"{}\"", error.what(), Scene(), TopView()));
    }
    // What came after it is still to be waited for; standing, it is the last time it came that counts.
    const auto found = Stands(name) ? std::find(risen.rbegin(), risen.rend(), name).base()
                                    : std::find(risen.begin(), risen.end(), name) + 1;
    risen.erase(risen.begin(), found);
    return Settle();
}

void GameDriver::Forget()
{
    risen.clear();
    toasted.clear();
    for (const ToastWatch* watch : {&textToast, &itemToast})
        if (watch->isIn)
            toasted.push_back(watch->read);
}

bool GameDriver::Toasted(std::string_view text) const
{
    return Any(toasted, [&](const std::string& read) { return ContainsText(read, text); });
}

void GameDriver::WatchToast(ToastWatch& watch, Handle<ToastQueue> toast)
{
    // One is in from its request until it begins to slide out. The next in the queue follows its exit, and one that is
    // skipped is followed at once.
    const bool isIn = toast && !toast->IsStandby() && toast->CurrentState() != ToastQueue::State::Out;
    const bool hasCome =
        isIn && (!watch.isIn || toast != watch.toast || (watch.lead && watch.lead->GetText() != watch.leadRead));
    watch.toast = toast;
    watch.isIn = isIn;
    if (!hasCome)
        return;
    std::string read;
    watch.lead = {};
    for (const Handle<Text>& text : toast->GetComponentsInChildren<Text>()) {
        if (text->GetText().empty())
            continue;
        if (!watch.lead)
            watch.lead = text;
        if (!read.empty())
            read += '\n';
        read += text->GetText();
    }
    watch.leadRead = watch.lead ? watch.lead->GetText() : std::string();
    watch.read = read;
    toasted.push_back(std::move(read));
}

bool GameDriver::Stands(std::string_view viewName) const
{
    return Contains(Standing(), viewName);
}

std::vector<std::string> GameDriver::Standing() const
{
    std::vector<std::string> names;
    if (const auto director = ComponentLocator::GetOrNull<ViewDirector>())
        for (const Ref<View>& view : director->AllViews())
            if (view->State == ViewState::Active)
                names.push_back(view->Name());
    return names;
}

bool GameDriver::StandsAsBefore() const
{
    const auto director = ComponentLocator::GetOrNull<ViewDirector>();
    if (!director)
        return standing.empty();
    size_t at = 0;
    for (const Ref<View>& view : director->AllViews())
        if (view->State == ViewState::Active && (at >= standing.size() || standing[at++] != view->Name()))
            return false;
    return at == standing.size();
}

std::string GameDriver::TopView() const
{
    const std::vector<std::string> stack = Stack();
    return stack.empty() ? "" : stack.back();
}

std::vector<std::string> GameDriver::Stack() const
{
    const auto director = ComponentLocator::GetOrNull<ViewDirector>();
    return director ? Select(director->Views(), &View::Name) : std::vector<std::string>();
}

std::string GameDriver::Scene() const
{
    // A layer's own scene may be the active one.
    const auto loaded = Scenes::Loaded();
    return loaded.empty() ? "" : loaded.front()->Name();
}

bool GameDriver::IsAtCaution() const
{
    const auto caution = ComponentLocator::GetOrNull<BootCaution>();
    return caution && caution->IsOpen() && !BootstrapDirector::IsInitialized();
}

bool GameDriver::IsStartingUp() const
{
    const auto director = ComponentLocator::GetOrNull<ViewDirector>();
    const Ref<View> home = director ? FindEquals(director->Views(), &View::Name, ViewNames::TownHome) : nullptr;
    return home && PropertiesAs<HomeProperties>(home->Properties)->CurrentStep() != HomeStartStep::None;
}

bool GameDriver::HasQuit() const
{
    return Engine::IsQuitRequested();
}

bool GameDriver::IsTransferring() const
{
    return Http::InFlightCount() + realtimeTransfers() > heldTransfers();
}

bool GameDriver::IsBusy() const
{
    if (IsTransferring() || Workers::PendingCount() > 0 || !ViewDirector::Current().IsIdle())
        return true;
    // What waits for a request that is being held will not end by itself, and nor will a task behind its dialog.
    if (heldTransfers() > 0)
        return false;
    const TaskQueue& queue = *TaskQueue::Instance();
    const bool isQueueMoving = queue.HasTasks(TaskAttributes::Default) && !queue.HasFailureTask();
    const auto blocker = ComponentLocator::GetOrNull<TapBlocker>();
    return isQueueMoving || Downloader::IsRunning() || SceneTransition::IsCurrentLoading() ||
           (blocker && blocker->IsCatching());
}

std::vector<std::string> GameDriver::Moving() const
{
    std::vector<std::string> moving = Tweens::EndingWithin(LongestMotionSeconds);
    for (const Handle<TimelineDirector>& timeline : FindComponents<TimelineDirector>()) {
        const bool isOnItsWay = timeline->IsPlaying() && timeline->IsActiveAndEnabled() &&
                                timeline->updateMode != DirectorUpdateMode::Manual &&
                                timeline->wrapMode != DirectorWrapMode::Loop && !timeline->IsRepeating() &&
                                timeline->Time() < timeline->Duration() && timeline->Duration() <= LongestMotionSeconds;
        if (isOnItsWay)
            moving.push_back(fmt::format("the timeline of {}", timeline->ObjectName()));
    }
    return moving;
}

void GameDriver::StepFrame()
{
    StepEngine();
    WatchToast(textToast, ComponentLocator::GetOrNull<CommonToast>());
    WatchToast(itemToast, ComponentLocator::GetOrNull<CommonItemToast>());
    // A frame at rest leaves the record as it was and allocates nothing, for the benchmarks count what a frame
    // allocates.
    if (StandsAsBefore())
        return;
    std::vector<std::string> now = Standing();
    for (const std::string& name : now)
        if (!Contains(standing, name))
            risen.push_back(name);
    standing = std::move(now);
}

void GameDriver::StepEngine()
{
    Workers::WaitUntilIdle();
    if (isReplayable)
        DownloadWorkers::WaitUntilIdle();
    if (!IsTransferring()) {
        stalledSince.reset();
        AwaitRealtimeAnswers();
        return Engine::Step(frameSeconds);
    }

    stalledSince = stalledSince.value_or(RealSeconds());
    if (RealSeconds() - *stalledSince > PatienceSeconds)
        throw DriverError("A transfer does not end");
    if (isReplayable && heldTransfers() == 0) {
        if (!Http::WaitUntilOver(static_cast<int>(PatienceSeconds * 1000)))
            throw DriverError("A transfer does not end");
    } else {
        Http::WaitForActivity(PollMilliseconds);
    }
    AwaitRealtimeAnswers();
    Engine::Step(0);
}

void GameDriver::AwaitRealtimeAnswers() const
{
    Zemps::HearOnlyWhatWasAwaited(isReplayable);
    if (!isReplayable)
        return;
    const int64_t clock =
        (DateTimeOffset::UtcNow() - DateTimeUtils::EpochTime()).Ticks() / TimeSpan::TicksPerMillisecond;
    if (!Zemps::WaitUntilAnswered(clock, static_cast<int>(PatienceSeconds * 1000)))
        throw DriverError("A realtime link's answer does not come");
}

} // namespace Orvel
