#pragma once

#include "common/toast/toast.h"
#include "tests/driver/ui_driver.h"
#include "view/view_director.h"

namespace Orvel {

/// Plays the whole client, headless, against whichever servers are configured.
///
/// The clock stands while a transfer is in flight, so nothing depends on how fast the servers are. Each gesture is
/// followed by `Settle`, and so its outcome can be checked on the next line.
///
/// A case starts where it tests, and only the road there is short. `Open`, unless the client is running, and
/// `StartInTown` bring a returning player into the town: the caution screen passed with a tap, the title left out, the
/// home's start-up steps already seen, and the produce held (`playsProduce`). From there on every tap goes through the
/// real hit testing to the real stand-in. A case of the start-up itself takes the whole road: `Launch`,
/// `StartAtCaution`, `StartAtTitle`, `ArriveInTown` and `PassStartUp`.
class GameDriver final : public DriverOf<GameDriver> {
public:
    /// How many transfers are being kept waiting on purpose. The clock runs on for those.
    std::function<int()> heldTransfers = [] { return 0; };
    /// How many answers are awaited on a realtime link. The clock stands for those too.
    std::function<int()> realtimeTransfers = [] { return 0; };
    /// Whether `StartInTown` and `ArriveInTown` load the resident produce, the town's heaviest view by far, which most
    /// cases never show. Held, it has had its first answer from the stand-in, which the home waits for, and runs no
    /// stage. A case that goes to the produce sets this before the town loads. A town that is reached through the title
    /// always has it.
    bool playsProduce = false;
    /// Whether a run of the same inputs replays frame for frame: while a transfer stands the clock, each frame waits
    /// until every exchange in flight is over, and each frame waits for the download workers and for every realtime
    /// link's answers too (`Zemps::WaitUntilAnswered`), so that the frames follow from what was sent and not from how
    /// fast it came. It needs nothing held (`heldTransfers`); random play sets it.
    bool isReplayable = false;
    /// Whether `PassStartUp` closes the report of the one live that a relaunch in its middle cut short, which the
    /// produce's start tells over whatever she comes back to, as a player who comes back closes it. A case of that
    /// report clears it.
    bool closesReportOfALiveCutShort = true;
    /// Run once each: before the first launch, and when that launch's boot has ended at the caution screen.
    std::function<void()> beforeFirstLaunch = [] {};
    std::function<void()> afterFirstBoot = [] {};

    /// Starts the client as a new process would, with whatever is in its data directory. No frame has run yet.
    GameDriver& Launch();
    /// Each of these launches the client if it has not been, and ends settled.
    GameDriver& StartAtCaution();
    GameDriver& StartAtTitle();
    /// Signs in and loads the town, leaving out the title and all that the home would open on arrival. It ends idle.
    GameDriver& StartInTown();
    /// Signs in and loads the town. It ends unsettled, with the home's whole start-up still to come.
    GameDriver& ArriveInTown();
    /// Pops whatever the home's start-up opens, until the home is idle or the view of that name stands.
    GameDriver& PassStartUp(std::string_view stopAtView = {});
    /// Taps away the report of the one live that a relaunch in its middle cut short, unless a question that the
    /// start-up raised stands over it: she answers that first, and then closes it with this.
    GameDriver& CloseReportOfALiveCutShort();
    /// Loads the tutorial's scene in the same way, with no sign-in, for a player who has not begun it.
    GameDriver& StartInTutorial();

    /// While it stands, every frame that a driver steps is that long, as a busy device's are: longer than the game's
    /// clock steps at most (1/30 s), so that the clock falls behind real time. Transfers are waited for as ever.
    class SlowFrames {
    public:
        explicit SlowFrames(double seconds);
        ~SlowFrames();
        SlowFrames(const SlowFrames&) = delete;
        SlowFrames& operator=(const SlowFrames&) = delete;

    private:
        double usual;
    };

    /// Pushes a view, and waits for it to stand. Unless the client has been launched, it starts in the town first.
    GameDriver& Open(std::string_view segment, Ref<Properties> properties = {});

    /// Steps until for a moment nothing has been loading, blocking taps or waiting for a server. A screen that is busy
    /// for long, as in a battle, is left to go on.
    GameDriver& Settle();
    /// Settles, and then steps until nothing moves on its way to rest: a tween, such as a dialog's entrance or exit, or
    /// a timeline, that plays to an end. What plays on until told, as a loop or an idle, is at rest, and so is a show
    /// longer than a screen takes to come in, as the title's opening or a dance. A screen that is still moving long
    /// after all else has settled throws, naming what moves. For a case that pictures or works a screen at rest.
    GameDriver& UntilStill();
    /// Until the view is on top, or stands beside the stack if it is resident; and then settles. A view that came to
    /// stand at some frame since the last input or `Open` counts too, though the game has covered or closed it by
    /// itself since, as a presentation is covered by the question that it asks a second later: the settle after a
    /// gesture may outlast it. Such a view counts once, and only after the one that the last wait found, so that a
    /// chain of waits still holds the order in which they came.
    GameDriver& UntilView(std::string_view name, double limitSeconds = 30);

    /// Whether a toast, of a text or of items, that reads this has been shown since the last input or `Open`, though it
    /// may have gone since: it stands for a few seconds, which the settles of a gesture and a wait after it may
    /// outlast. One that stood as the case acted counts, since it was seen after the act.
    bool Toasted(std::string_view text) const;

    bool Stands(std::string_view viewName) const;
    /// Empty when the stack is.
    std::string TopView() const;
    /// Bottom first.
    std::vector<std::string> Stack() const;
    std::string Scene() const;
    bool IsAtCaution() const;
    /// The home is on the stack, and has not finished its start-up.
    bool IsStartingUp() const;
    bool HasQuit() const;

private:
    /// A kind of toast, as it stood at the last frame.
    struct ToastWatch {
        Handle<ToastQueue> toast;
        bool isIn = false;
        /// Its first text, and what it read: another that a skip brings at once reads otherwise.
        Handle<Text> lead;
        std::string leadRead;
        /// All that the one in read, as `toasted` keeps it.
        std::string read;
    };
    void StepFrame() override;
    void OnInput() override { Forget(); }
    void OnActed() override { Settle(); }
    /// The engine's part of a frame.
    void StepEngine();
    /// What stood or came before the case's act, which a wait after it is not to find.
    void Forget();
    /// Notes a toast of that kind that comes in.
    void WatchToast(ToastWatch& watch, Handle<ToastQueue> toast);
    /// Which views stand, bottom first.
    std::vector<std::string> Standing() const;
    /// Whether the same views stand, in the same order, as at the last frame.
    bool StandsAsBefore() const;

    bool IsTransferring() const;
    bool IsBusy() const;
    /// What is on its way to rest, as `UntilStill` waits for it.
    std::vector<std::string> Moving() const;
    /// While replayable, before a frame.
    void AwaitRealtimeAnswers() const;
    /// Passes the caution screen, and drops the switch to the title that follows it.
    void BootToNoScene();
    /// Asks for the produce's stage start as the held produce would have, ending first a live left open.
    static void StartProduceStage();

    bool isLaunched = false;
    int launches = 0;
    bool hasBooted = false;
    /// By the real clock: since when the virtual one has stood.
    std::optional<double> stalledSince;
    /// As of the last frame.
    std::vector<std::string> standing;
    /// The views that came to stand since the last input and the last view that a wait found among them, in order.
    std::vector<std::string> risen;
    /// What the toasts read that came or stood since the last input, in order: each its texts, a line each.
    std::vector<std::string> toasted;
    ToastWatch textToast;
    ToastWatch itemToast;
};

} // namespace Orvel
