/*
 * Drives the view director through pushes, pops, replacements and URLs, and compares the steps its
 * layers go through, the answers handed back and the stack that results. Views made by Diary are
 * drawn by one template layer, whose script the fixture swaps for a DiaryLayer after a scene has
 * loaded. Each diary writes to the shared list `steps`, which tests often clear midway so that a
 * single move is compared. Requests take time to be carried out, so tests call Settle, or wait for
 * a condition, before they read the outcome.
 */
#include "base/containers/collections.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/canvas.h"
#include "tests/support/expected_errors.h"
#include "tests/support/view_test.h"
#include "view/effects/blurred_capture.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"
#include "view/view_layer_queue.h"

#include <gmock/gmock.h>

#include <functional>

namespace Orvel {
namespace {

using testing::ElementsAre;

// Global because the diaries are created inside a load handler, where a test has no chance to hand
// them a list. The constructor of Views empties it for each test.
std::vector<std::string> steps;

/// Notes each step of its life after its view's name.
class DiaryLayer final : public ViewLayer {
    void Note(std::string_view step) { steps.push_back(fmt::format("{} {}", GetView()->Name(), step)); }

    void InitializeOnce() override { Note("initialize"); }
    void OnLayerEnter() override { Note("enter"); }
    void OnLayerResume() override { Note("resume"); }
    void OnLayerRestore() override { Note("restore"); }
    void OnLayerAppearOnce() override { Note("first"); }
    void OnLayerPause() override { Note("pause"); }
    void OnLayerExit() override { Note("exit"); }
    void OnFinishAppearAnimation() override { Note("shown"); }
    /// It may hear one transition more than once.
    void OnLayerTransitionEnterName(const std::string& viewName) override
    {
        // Only a repetition directly after the same name is skipped, so a return to an earlier
        // view is still recorded, as in A, a dialog, A.
        if (towards.empty() || towards.back() != viewName)
            towards.push_back(viewName);
    }
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override
    {
        // A dash stands for no result, so "A from B -" and "A from B picked=3" can be told apart.
        Note(fmt::format("from {} {}", viewName, result ? result->ToString() : "-"));
    }
    void OnRefreshRequested() override { Note("refresh"); }

public:
    std::vector<std::string> towards;
};

struct Views : ViewTest {
    Views() { steps.clear(); }

    /// A view of that name, whatever its kind, drawn by a diary.
    static Ref<View> Diary(std::string_view name)
    {
        const Ref<View> view = ViewDirector::CreateView(name);
        // The layer is replaced but the name is kept, so popups and residents still behave
        // according to their kind while drawing the same plain template.
        view->SetLayerNames({"TemplateViewLayer"});
        return view;
    }

    void SetUp() override
    {
        Scenes::OnLoaded().Subscribe(this, [] {
            // Each load searches all layers again, inactive ones included, so the check for
            // DiaryLayer below is what keeps those already swapped from losing their diary.
            for (const Handle<Layer>& layer : FindComponents<Layer>(Inactive::Include)) {
                const Handle<ViewLayer> script = layer->GetComponent<ViewLayer>();
                if (layer->ObjectName() == "TemplateViewLayer" && !script.As<DiaryLayer>()) {
                    // Destroyed at once and not at the end of the frame, so that the object does
                    // not carry two ViewLayer scripts when the diary is added.
                    DestroyImmediate(script);
                    layer->AddComponent<DiaryLayer>();
                }
            }
        });
    }

    // Returns only after the view has settled. A test that needs OnResult calls the director
    // itself, to attach the handler before the transition runs.
    Ref<View> Push(std::string_view name)
    {
        const Ref<View> view = Diary(name);
        Director().Push(view);
        Settle();
        return view;
    }
};

TEST_F(Views, AResultTravelsBackToTheViewThatWasCovered)
{
    Push("A");
    Push("B");
    const auto result = New<Properties>();
    result->Set("picked", 3);
    Director().Pop(result);
    Settle();

    // B leaves before A resumes, and A hears of the result between its resume and the end of its
    // animation. A kept its layer, so neither "initialize" nor "first" comes a second time.
    EXPECT_THAT(steps,
                ElementsAre("A initialize", "A enter", "A first", "A shown", "A pause", "B initialize", "B enter",
                            "B first", "B shown", "B exit", "A resume", "A from B picked=3", "A shown"));
    EXPECT_EQ(FindComponents<DiaryLayer>(Inactive::Include).size(), 1u);
}

// Reads and writes the same "picked" key that PlainPick sets by hand, which is how an untyped bag
// can be taken for a Pick.
struct Pick : Properties {
    BAG_ENTRY(int, Picked, "picked")
};

Ref<Properties> PlainPick(int picked)
{
    const auto bag = New<Properties>();
    bag->Set("picked", picked);
    return bag;
}

TEST_F(Views, APopHandsItsResultToTheHandlerBeforeTheUncoveredViewHearsOfIt)
{
    const Ref<View> home = Push("A");
    const auto typed = New<Pick>();
    typed->SetPicked(3);
    // Three ways to answer: a Pick, an untyped bag with the same key, and nothing. The last still
    // calls the handler, once, with a Pick whose Picked() is 0.
    const std::pair<Ref<Properties>, int> results[] = {{typed, 3}, {PlainPick(4), 4}, {nullptr, 0}};
    for (const auto& [result, picked] : results) {
        steps.clear();
        Director().Push(Diary("B")).OnResult(home->GetLayerComponent<DiaryLayer>(), [](const Pick& answer) {
            steps.push_back(fmt::format("answer {}", answer.Picked()));
        });
        Settle();
        Director().Pop(result);
        Settle();
        EXPECT_THAT(steps, testing::IsSupersetOf({fmt::format("answer {}", picked)}));
        EXPECT_EQ(Count(steps, [](const std::string& step) { return step.starts_with("answer"); }), 1);
        EXPECT_LT(IndexOf(steps, fmt::format("answer {}", picked)),
                  FindIndex(steps, [](const std::string& step) { return step.starts_with("A from B"); }));
    }
}

// As a dialog whose frame closes while an answer opens another view over it: its own pop leaves that view alone, goes
// as soon as the view is left and before that view's answer opens anything, and is not repeated by a second close.
TEST_F(Views, AViewsOwnPopWaitsUnderWhatCoversItAndGoesBeforeTheCoversAnswerOpensAnything)
{
    Push("A");
    std::vector<std::string> answers;
    const Ref<View> own = Diary("B");
    Director().Push(own).OnResult(Forever,
                                  [&](const Pick& answer) { answers.push_back(fmt::format("B {}", answer.Picked())); });
    Settle();
    Director().Push(Diary("C")).OnResult(Forever, [&] {
        answers.push_back("C");
        Director().Push(Diary("D"));
    });
    // C covers B, so nothing moves yet. The first call's 2 is what B will answer; the 3 of the
    // second call is ignored.
    Director().PopOwn(own, PlainPick(2));
    Director().PopOwn(own, PlainPick(3));
    Settle();
    EXPECT_EQ(Director().Url(), "/A/B/C");
    EXPECT_TRUE(answers.empty());

    // Leaving C runs its handler, which asks for D. B's waiting pop is carried out before D opens,
    // so D stands directly on A; otherwise the URL would be /A/B/D.
    Director().Pop();
    Settle();
    EXPECT_EQ(Director().Url(), "/A/D");
    EXPECT_THAT(answers, ElementsAre("C", "B 2"));
    Director().PopOwn(own);
    Settle();
    EXPECT_EQ(Director().Url(), "/A/D") << "gone already";
}

TEST_F(Views, AViewThatAsksHasTheOneItUncoversReadItselfAgainAfterHearingOfIt)
{
    const Ref<View> home = Push("A");
    for (const bool asks : {false, true}) {
        steps.clear();
        const Ref<View> box = Diary("B");
        // The request for a refresh comes from inside the answer's handler, when the box is
        // already leaving, and must still reach the view below. It follows directly after that
        // view has heard where it resumes from.
        Director().Push(box).OnResult(home->GetLayerComponent<DiaryLayer>(), [&] {
            if (asks)
                box->RefreshTheViewUnder();
        });
        Settle();
        Director().Pop();
        Settle();
        const auto from = std::ranges::find(steps, "A from B -");
        ASSERT_NE(from, steps.end());
        if (asks)
            EXPECT_EQ(*std::next(from), "A refresh");
        EXPECT_EQ(Count(steps, [](const std::string& step) { return step == "A refresh"; }), asks ? 1 : 0);
    }
}

TEST_F(Views, AHandlerWhoseOwnerHasGoneOrWhoseViewWasReplacedIsDroppedUncalled)
{
    const Ref<View> home = Push("A");
    const Ref<View> dialog = Diary("B");
    std::vector<std::string> answers;
    // Each handler made by `note` holds a copy of this pointer, so its use count reveals at the
    // end whether a handler that was dropped has also been destroyed. One left over would make it
    // 3 instead of 2.
    const auto token = std::make_shared<int>();
    const auto note = [&answers, token](std::string_view who) {
        return [&answers, token, who](Pick& answer) { answers.push_back(fmt::format("{} {}", who, answer.Picked())); };
    };

    // The second dialog was asked by the first, which the same pop takes away.
    Director().Push(dialog).OnResult<Pick>(home->GetLayerComponent<DiaryLayer>(), note("B"));
    Settle();
    Director().Push(Diary("C")).OnResult<Pick>(dialog->GetLayerComponent<DiaryLayer>(), note("C"));
    Settle();
    // The 5 reaches B's handler, whose owner is A's layer. The owner of C's handler is B's layer,
    // which leaves in this very pop.
    Director().PopTo("A", false, PlainPick(5));
    Settle();
    EXPECT_THAT(answers, ElementsAre("B 5"));

    auto owner = std::make_unique<Lifetime>();
    Director().Push(Diary("D")).OnResult<Pick>(*owner, note("D"));
    Settle();
    // The owner ends while D is still open, so the 6 below finds no one to take it.
    owner.reset();
    Director().Pop(PlainPick(6));
    Settle();

    Director().Push(Diary("E")).OnResult<Pick>(Forever, note("E"));
    Settle();
    Director().Replace(Diary("F"));
    Settle();
    // Within the transaction the push and the pop of G cancel out: G does not open, and its
    // handler goes with it. The 7 is then popped from F, which did not inherit E's question.
    Director().Begin();
    Director().Push(Diary("G")).OnResult<Pick>(Forever, note("G"));
    Director().Pop();
    Director().Commit();
    Director().Pop(PlainPick(7));
    Settle();

    EXPECT_THAT(answers, ElementsAre("B 5"));
    EXPECT_EQ(token.use_count(), 2) << "only `note` itself still holds it";
    EXPECT_EQ(Director().Url(), "/A");
}

TEST_F(Views, AViewThatReplacesAnsweringAnswersWhoeverAskedForTheOneItReplacedAndAPlainReplaceStillDropsThem)
{
    const Ref<View> home = Push("A");
    DiaryLayer& asker = home->GetLayerComponent<DiaryLayer>();
    std::vector<std::string> answers;
    const auto note = [&answers](std::string_view who) {
        return [&answers, who](Pick& answer) { answers.push_back(fmt::format("{} {}", who, answer.Picked())); };
    };

    // A asks B; B gives way to C, which asks something of its own, and C to D.
    Director().Push(Diary("B")).OnResult<Pick>(asker, note("B"));
    Settle();
    // C takes over the question that was put to B and is asked one of its own. D inherits both, so
    // a single 8 answers twice, the latest question first.
    Director().ReplaceAnswering(Diary("C")).OnResult<Pick>(asker, note("C"));
    Settle();
    Director().ReplaceAnswering(Diary("D"));
    Settle();
    EXPECT_TRUE(answers.empty()) << "no one answers on the way";
    EXPECT_EQ(Director().Url(), "/A/D");
    Director().Pop(PlainPick(8));
    Settle();
    EXPECT_THAT(answers, ElementsAre("C 8", "B 8"));

    answers.clear();
    Director().Push(Diary("E")).OnResult<Pick>(asker, note("E"));
    Settle();
    Director().ReplaceAnswering(Diary("F"));
    Settle();
    // F had inherited E's question. The plain replacement does not pass it on, so popping G
    // answers nobody.
    Director().Replace(Diary("G"));
    Settle();
    Director().Pop(PlainPick(9));
    Settle();
    EXPECT_TRUE(answers.empty()) << "a plain replace drops what it was handed";
    EXPECT_EQ(Director().Url(), "/A");
}

/// Notes the pick that the view answers, or -1 where it leaves without one.
Routine AwaitPick(PushedView pushed, std::shared_ptr<std::optional<int>> heard)
{
    // The parameters are taken by value, so the coroutine keeps them for as long as it waits.
    // Through the shared pointer the test can look in meanwhile: an empty optional means that the
    // question is still open.
    const Ref<Pick> answer = co_await pushed.Answer<Pick>(Forever);
    *heard = answer ? answer->Picked() : -1;
}

TEST_F(Views, ARoutineWaitsThroughTheViewsThatAnswerInTheAskedOnesPlace)
{
    Push("A");
    const auto heard = std::make_shared<std::optional<int>>();
    RunRoutine(Forever, AwaitPick(Director().Push(Diary("B")), heard));
    Settle();
    Director().ReplaceAnswering(Diary("C"));
    Settle();
    EXPECT_FALSE(heard->has_value()) << "C answers for B";
    Director().Pop(PlainPick(4));
    Settle();
    EXPECT_EQ(*heard, 4);

    heard->reset();
    RunRoutine(Forever, AwaitPick(Director().Push(Diary("D")), heard));
    Settle();
    // The wait does not hang when the question is dropped: it ends with a null answer, noted as
    // -1.
    Director().Replace(Diary("E"));
    Settle();
    EXPECT_EQ(*heard, -1) << "a plain replace leaves the question unanswered";
}

// A screen above that the view did not open sends it an order by a pop to it: only a pop to it carries the order,
// after the answers of the views taken and before the view hears it resume.
TEST_F(Views, APopToHandsItsTypedResultToTheViewItComesDownTo)
{
    const Ref<View> home = Push("A");
    DiaryLayer& layer = home->GetLayerComponent<DiaryLayer>();
    home->OnPoppedTo<Pick>(layer, [](const Pick& order) { steps.push_back(fmt::format("order {}", order.Picked())); });
    const auto typed = [](int picked) {
        const auto pick = New<Pick>();
        pick->SetPicked(picked);
        return pick;
    };

    Director().Push(Diary("B")).OnResult<Pick>(layer, [](Pick& answer) {
        steps.push_back(fmt::format("answer {}", answer.Picked()));
    });
    Settle();
    Push("C");
    steps.clear();
    // The same Pick serves twice: as B's answer, because B is among the views taken, and as the
    // order to A. A then hears that it resumes from C, the view that was on top.
    EXPECT_TRUE(Director().PopTo("A", false, typed(3)));
    Settle();
    const auto at = [](std::string_view step) {
        return FindIndex(steps, [&](const auto& each) { return each.starts_with(step); });
    };
    ASSERT_GE(at("order 3"), 0);
    EXPECT_LT(at("answer 3"), at("order 3"));
    EXPECT_LT(at("order 3"), at("A from C"));

    // A plain pop, and a pop to it with a bag of another class or none, order nothing.
    for (const auto& pop : std::vector<std::function<void()>>{
             [&] { Director().Pop(typed(4)); },
             [&] { Director().PopTo("A", false, PlainPick(5)); },
             [&] { Director().PopTo("A", false); },
         }) {
        // Each pop gets a fresh view to leave, and the steps are cleared once it is up, so that
        // nothing from the push is counted.
        Push("B");
        steps.clear();
        pop();
        Settle();
        // The untyped bag with the "picked" key would do as an answer for OnResult, but an order
        // is matched by the class of the bag.
        EXPECT_EQ(Count(steps, [](const std::string& step) { return step.starts_with("order"); }), 0);
        EXPECT_EQ(Director().Url(), "/A");
    }
}

TEST_F(Views, TheLowestOfFourUnloadsAndIsRestoredButAPopupKeepsItsLayers)
{
    // The counter is shared by the whole process, so only its change since here is meaningful.
    const int releasesBefore = AssetBundleSpawner::UnusedAssetReleases();
    const Ref<View> lowest = Push("A");
    const Ref<View> popup = Push(ViewNames::CommonHelpDialog);
    EXPECT_EQ(AssetBundleSpawner::UnusedAssetReleases(), releasesBefore);
    Push("C");
    EXPECT_EQ(AssetBundleSpawner::UnusedAssetReleases(), releasesBefore + 1) << "the third view loaded released";
    EXPECT_FALSE(lowest->IsNeedsLoad());
    Push("D");
    Push("E");
    // E is the fourth view on the stack besides the popup, and with it A loses its layers. The
    // popup lies between them and keeps its own.
    EXPECT_TRUE(lowest->Layers().empty());
    EXPECT_EQ(popup->Layers().at(0)->CanvasPanel()->SortingOrder(), 20);

    steps.clear();
    // A name that is not on the stack is refused and moves nothing: the steps below begin with the
    // exit of E, which is still on top.
    EXPECT_FALSE(Director().PopTo("Z", false));
    EXPECT_TRUE(Director().PopTo("A", false));
    Settle();
    // A's layers are built anew, so "initialize" and "first" come again, with "resume" and
    // "restore" where a new view would have "enter". Of the views taken, only E notes an exit.
    EXPECT_THAT(steps,
                ElementsAre("E exit", "A initialize", "A resume", "A restore", "A first", "A from E -", "A shown"));
}

TEST_F(Views, AViewThatWaitsForAnAnswerKeepsItsLayersUnderThreeOthersAndHearsIt)
{
    const Ref<View> asker = Push("A");
    int heard = 0;
    // The handler's owner is a layer of A. Unloading A would destroy the owner and with it the
    // question, so A keeps its layers and B, higher on the stack, loses its own.
    Director().Push(Diary("B")).OnResult(asker->GetLayerComponent<DiaryLayer>(), [&](const Pick& answer) {
        heard = answer.Picked();
    });
    Settle();
    Push("C");
    Push("D");
    Push("E");
    EXPECT_FALSE(asker->Layers().empty()) << "its parts wait for B";
    EXPECT_TRUE(Director().Views().at(1)->Layers().empty()) << "B waits for nobody's answer";

    // B is loaded again on the way down, and the question put to it has survived that: its pop
    // still brings the 5 to A.
    EXPECT_TRUE(Director().PopTo("B", false));
    Settle();
    Director().Pop(PlainPick(5));
    Settle();
    EXPECT_EQ(heard, 5);
}

// A popup whose exit waits stays on the screen after it has left the stack; one that opens meanwhile, as the next of
// the home's start-up does when one closes, takes its still of the screen without it.
TEST_F(Views, APopupThatLeavesButStaysShownIsNotInTheStillBehindTheNext)
{
    Push("A");
    const Ref<View> closing = Push(ViewNames::CommonHelpDialog);
    closing->DelayDisappearAnimation();
    Director().Pop();
    // Waits for the state alone and not for everything to settle, because the check has to fall
    // between leaving the stack and the end of the delayed exit.
    ui.Until([&] { return closing->State == ViewState::Terminated; }, "the popup to leave the stack");
    ASSERT_FALSE(closing->Layers().empty()) << "its exit has yet to end";
    for (const Handle<Layer>& layer : closing->Layers()) {
        const Handle<LeftOutOfCaptures> leftOut = layer->GetComponent<LeftOutOfCaptures>();
        EXPECT_TRUE(leftOut && leftOut->IsActiveAndEnabled() && layer->GetComponent<CanvasGroup>())
            << layer->ObjectName();
    }
    Settle();
    const Ref<View> shown = Push(ViewNames::CommonHelpDialog);
    for (const Handle<Layer>& layer : shown->Layers())
        EXPECT_FALSE(layer->GetComponent<LeftOutOfCaptures>()) << "a popup on the stack is in the picture";
}

// A popup that another takes the place of is still on the screen as the transition begins, when the one that comes
// takes its still, and what lies under it is not drawn: the still is then of what it floated over, without it. A plain
// push keeps the popup below in the picture.
TEST_F(Views, APopupThatAnotherReplacesIsNotInTheStillBehindItButWhatItFloatedOverIs)
{
    Push("A");
    const Ref<View> replaced = Push(ViewNames::CommonHelpDialog);
    const auto isLeftOut = [](const Handle<Transform>& part) {
        const Handle<LeftOutOfCaptures> leftOut = part->GetComponent<LeftOutOfCaptures>();
        return leftOut && leftOut->IsActiveAndEnabled() && part->GetComponent<CanvasGroup>();
    };
    // Takes the children of the layers and not the layers themselves, because the popup's still
    // and its other parts are treated differently.
    const auto parts = [](const Ref<View>& view) {
        std::vector<Handle<Transform>> found;
        for (const Handle<Layer>& layer : view->Layers())
            Append(found, layer->GetTransform()->Children());
        return found;
    };
    const auto holdsStill = [](const Handle<Transform>& part) {
        return static_cast<bool>(part->GetComponentInChildren<BlurredCapture>(Inactive::Include));
    };
    ASSERT_TRUE(Any(parts(replaced), holdsStill)) << "the popup floats over a still";
    // Both kinds of part must be present, or the comparison further down would pass without having
    // tested one of them.
    ASSERT_TRUE(Any(parts(replaced), std::not_fn(holdsStill)));
    const auto atCapture = std::make_shared<std::vector<std::string>>();
    // The state is recorded while the transition begins, since the replaced popup is gone once
    // things have settled. The subscription comes after the first two pushes, so what is read
    // below stems from the replacement.
    Broker::Receive<TransitionEnter>().Subscribe(this, [=] {
        for (const Handle<Transform>& part : parts(replaced))
            atCapture->push_back(fmt::format("{} {}", holdsStill(part) ? "still" : "part", isLeftOut(part)));
    });

    Director().Replace(Diary(ViewNames::CommonHelpDialog));
    Settle();
    ASSERT_FALSE(atCapture->empty());
    // The popup's own still stays in the picture, because it shows what the popup floated over;
    // the remaining parts are left out.
    for (const std::string& part : *atCapture)
        EXPECT_TRUE(part == "still false" || part == "part true") << part;

    const Ref<View> below = Director().TopView();
    Push(ViewNames::CommonHelpDialog);
    EXPECT_FALSE(Any(parts(below), isLeftOut)) << "a popup that stays is in the picture";
}

TEST_F(Views, TransactionsMergeWaitTheirTurnAndMayBeBlocked)
{
    Director().HomeViewName = "Home";
    // What follows "@" are the view's parameters. The transaction is opened without settling
    // first, so it has to wait until A and B are up. Inside it, "Cancelled" and the pop cancel
    // out, and only C is pushed.
    Director().PushAll({"A", "B@x=1&y=2"});
    Director().Begin();
    Director().Push("Cancelled");
    Director().Pop();
    Director().Push("C");
    Director().Commit();
    Settle();
    EXPECT_EQ(Director().Url(), "/A/B@x=1&y=2/C");

    const Ref<View> kept = Director().Views().at(1);
    // The first URL gives B's parameters in another order and still means the B that stands, which
    // keeps its own spelling; C gives way to D. In the second, "@+" puts E on top of the current
    // stack instead of cutting it down to A.
    const std::pair<const char*, const char*> moves[] = {{"/A/B@y=2&x=1/D", "/A/B@x=1&y=2/D"},
                                                         {"/A/E@+", "/A/B@x=1&y=2/D/E"}};
    for (const auto& [url, outcome] : moves) {
        Director().Go(url);
        Settle();
        EXPECT_EQ(Director().Url(), outcome);
        EXPECT_EQ(Director().Views().at(1), kept);
    }

    Director().PopAll();
    // The pop was requested before the block and still leads to the home view. The push after it
    // is lost, not merely postponed.
    Director().IsBlockTransition = true;
    Director().Push("Dropped");
    Settle();
    // Long after, nothing has come of it.
    Advance(3.5);
    EXPECT_TRUE(Director().IsCurrentHome());
    // AllViews also holds a view that is not part of the stack, next to the home view that is.
    EXPECT_THAT(Select(Director().AllViews(), &View::Name), ElementsAre("CommonScreenTransition", "Home"));
}

TEST_F(Views, AListenerThatThrowsDoesNotStopTheNextScreenFromOpening)
{
    const ExpectedErrors errors("out of tune");
    const auto fail = [] { throw std::runtime_error("out of tune"); };
    // Listeners fail at three different points of a transition. The second push is needed for
    // ViewPause, which takes a view that gets covered.
    Broker::Receive<TransitionEnter>().Subscribe(this, fail);
    Broker::Receive<ViewPause>().Subscribe(this, fail);
    Broker::Receive<LayerEnter>().Subscribe(this, fail);
    Push("A");
    EXPECT_EQ(Push("B")->State, ViewState::Active);
}

TEST_F(Views, AResidentStaysOffTheStackAndHidesForTheViewsThatAsk)
{
    const DiaryLayer& menu = Push(ViewNames::CommonGlobalMenu)->GetLayerComponent<DiaryLayer>();
    const Ref<View> plain = Push("A");
    const Ref<View> training = Push(ViewNames::TownMemberTrainingDialog);
    Director().Pop();
    Settle();
    // The menu hears where each transition leads, including the return to A, but has no place in
    // the URL.
    EXPECT_THAT(menu.towards, ElementsAre("A", "TownMemberTrainingDialog", "A"));
    EXPECT_FALSE(plain->Hides(ViewNames::CommonGlobalMenu));
    EXPECT_TRUE(training->Hides(ViewNames::CommonGlobalMenu));
    EXPECT_EQ(Director().Url(), "/A");
}

TEST_F(Views, TapsAreBlockedFromTheLoadUntilTheViewHasEntered)
{
    Push("A");
    const Ref<View> view = Diary("B");
    view->DelayLoadFinish(1);
    Director().Push(view);
    // The load takes at least a second, so 0.8 seconds falls inside it. The tap has to fail here,
    // as the blocker stands in its way.
    Advance(0.8);
    EXPECT_TRUE(Director().AreViewsLoading());
    EXPECT_THROW(ui.Tap("backButton"), DriverError);

    Settle();
    EXPECT_NO_THROW(ui.Tap("backButton"));
}

TEST_F(Views, AQueueShowsEachViewOnceTheLastHasClosedAndThenGoes)
{
    Push("A");
    const Handle<ViewLayerQueue> queue = ComponentLocator::Create<ViewLayerQueue>();
    queue->Enqueue(Diary(ViewNames::CommonHelpDialog));
    queue->Enqueue(Diary("C"));
    // One call starts the queue. The second view then opens by itself once the first has been
    // popped, and after the last one the queue destroys itself.
    queue->Dequeue();

    for (const char* url : {"/A/CommonHelpDialog", "/A/C"}) {
        ui.Until([&] { return Director().Url() == url; }, url);
        Director().Pop();
    }
    Settle();
    EXPECT_FALSE(queue);
}

TEST(ViewIndex, HasEveryViewUnderItsExactName)
{
    const auto countOf = [](ViewType type) {
        return Count(ViewIndex::Entries(), [&](const auto& entry) { return entry.second.Type == type; });
    };
    // These are exact counts per kind, so adding a view to the index or removing one means
    // changing the number here.
    EXPECT_THAT((std::array{countOf(ViewType::General), countOf(ViewType::Resident), countOf(ViewType::Popup)}),
                ElementsAre(38, 11, 338))
        << "the index, and the developer tools' screen of samples";
    // The entry's name ends in a space, and the lookup does not trim: the same name without it
    // finds nothing.
    EXPECT_THAT(ViewIndex::Find("TownInventoryFilterDialog ")->LayerNames,
                ElementsAre("TownInventoryFilterDialogLayer"));
    EXPECT_FALSE(ViewIndex::Find("TownInventoryFilterDialog"));
}

} // namespace
} // namespace Orvel
