/*
 * Opens dialogs, scenarios and movies for the tutorial, or holds it until a screen of the game is
 * ready. A step that opens a view listens for that view's exit, uncovers the screen while the view
 * is up, and on finishing puts the guide's cover back as it found it. The waiting steps either
 * poll the state of the top view or set isEnd from a message. Several also block taps meanwhile,
 * so that the player cannot leave the screen that is being waited for.
 */
#include "base/log.h"
#include "common/arguments/movie_properties.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/movie_utility.h"
#include "common/notices/open_unit_avatar.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "media/scenario/scenario_properties.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/account.h"
#include "town/archive/archive_member_page.h"
#include "town/lottery/gacha_messages.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/sequence/events/tutorial_events.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "tutorial/sequence/sequence_views.h"
#include "view/view_director.h"
#include "view/view_messages.h"

// The steps that open a screen of their own, or wait for one of the game's screens.

namespace Orvel::SequenceKinds {
namespace {

template <class T>
Ref<T> TopProperties()
{
    const Ref<View> top = ViewDirector::Current().TopView();
    return top ? top->Properties.template As<T>() : nullptr;
}

MovieSkipState StoredMovieSkipState()
{
    // The setting is read anew on each call, which is how a choice made in the confirmation dialog
    // reaches Movie.
    return static_cast<MovieSkipState>(StoredSettings::GetInt(StoredSettingsKeys::CanSkipAllTutorialMovies()));
}

} // namespace

REGISTER_TUTORIAL_EVENT(TextDialog);
REGISTER_TUTORIAL_EVENT(TipsDialog);
REGISTER_TUTORIAL_EVENT(Adv);
REGISTER_TUTORIAL_EVENT(Movie);
REGISTER_TUTORIAL_EVENT(WaitOpenDialog);
REGISTER_TUTORIAL_EVENT(WaitArchiveAnimation);
REGISTER_TUTORIAL_EVENT(WaitGachaValid);
REGISTER_TUTORIAL_EVENT(WaitGachaTop);
REGISTER_TUTORIAL_EVENT(WaitGachaEffect);
REGISTER_TUTORIAL_EVENT(WaitCloseAllOpenUnitAvatarDialog);
REGISTER_TUTORIAL_EVENT(SelectGacha);

void ViewOpeningEvent::OnStart(TutorialAfterSignupType)
{
    isEnd = false;
    // OpenedViewName must name the very view that Open pushes, or the exit goes unrecognised and
    // the step never ends. Listening starts before the opening, so that even an immediate exit is
    // heard.
    Broker::Receive<ViewExit>().Subscribe(subscriptions, [this](const ViewExit& exit) {
        if (IsNamed(exit.View, OpenedViewName()))
            Finish();
    });
    Open();
    // The cover's state has to be read before UncoverScreen, which sets it to false; read later,
    // there would be nothing left for Finish to restore.
    isKeepDisplay = IsTutorialGuideCoverKept();
    UncoverScreen();
}

void ViewOpeningEvent::UncoverScreen()
{
    Broker::Publish(HideTutorialGuideMessage{});
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{false});
}

void ViewOpeningEvent::Finish()
{
    isEnd = true;
    // Puts back the state from before the opening: a cover that was kept is kept again, and one
    // that was not stays off.
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{isKeepDisplay});
}

void TextDialog::Open()
{
    // The properties are filled in before the push, as the view receives them with it.
    const auto properties = New<TutorialTextDialogProperties>();
    properties->SetDialogType(dialogType);
    ViewDirector::Current().Push(ViewNames::TutorialTextDialog, properties);
}

std::string_view TextDialog::OpenedViewName() const
{
    return ViewNames::TutorialTextDialog;
}

void TipsDialog::Open()
{
    const auto properties = New<TutorialTipsDialogProperties>();
    properties->SetTipsType(tipsType);
    ViewDirector::Current().Push(ViewNames::TutorialTipsDialog, properties);
}

std::string_view TipsDialog::OpenedViewName() const
{
    return ViewNames::TutorialTipsDialog;
}

// The scenario is shown in the same view that OpenGvgMemberSelect closes when the guild war
// overtakes its tutorial.
void Adv::Open()
{
    const auto properties = New<ScenarioProperties>();
    properties->SetFileName(ResourcePath(advType));
    ViewDirector::Current().Push(ViewNames::ScenarioPop, properties);
}

std::string_view Adv::OpenedViewName() const
{
    return ViewNames::ScenarioPop;
}

void Movie::OnStart(TutorialAfterSignupType)
{
    isEnd = false;
    // Read before either path below, because Finish publishes this value even when no movie is
    // played.
    isKeepDisplay = IsTutorialGuideCoverKept();
    const MovieSkipState state = StoredMovieSkipState();
    // A choice stored earlier is followed without asking. Another value means that the player has
    // not chosen yet, and the dialog is opened.
    if (state == MovieSkipState::Play || state == MovieSkipState::Skip) {
        FollowChoice(state);
        return;
    }
    Broker::Receive<ViewExit>().Subscribe(subscriptions, [this](const ViewExit& exit) {
        // The dialog's exit carries no answer that is used here; the stored setting is read again
        // instead.
        if (IsNamed(exit.View, ViewNames::TutorialMoviePlaybackConfirmDialog))
            FollowChoice(StoredMovieSkipState());
    });
    ViewDirector::Current().Push(ViewNames::TutorialMoviePlaybackConfirmDialog);
}

void Movie::FollowChoice(MovieSkipState state)
{
    // A dialog closed without a choice counts as a skip, or the step would wait for ever.
    if (state == MovieSkipState::Play)
        Play();
    else
        Finish();
}

void Movie::Play()
{
    // When Play is called from the dialog's exit, that earlier listener is still subscribed. The
    // two listen to the same message and are kept apart by the view's name.
    Broker::Receive<ViewExit>().Subscribe(subscriptions, [this](const ViewExit& exit) {
        if (IsNamed(exit.View, ViewNames::TutorialMoviePlayer))
            Finish();
    });
    const auto movie = Table<TutorialMovieData>().FirstWhere(&TutorialMovieData::MovieType, movieType);
    // A type without a row ends the step here, before the guide and its cover are touched.
    if (!movie) {
        LogError("There is no tutorial movie of type {}", ToInt(movieType));
        Finish();
        return;
    }
    // A player who turns the download down goes on without the movie.
    if (const std::optional<PushedView> download = MovieUtility::PlayMovie(movie->FilePath, movie->IsPreInstall, true))
        download->OnResult(subscriptions, [this](const PopMovieDownloadProperties& answer) {
            if (answer.ClickButtonType() == ButtonType::Back)
                Finish();
        });
    Broker::Publish(HideTutorialGuideMessage{});
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{false});
}

void Movie::Finish()
{
    // Both a refused download and the exit of the player view can lead here, so only the first
    // call restores the cover.
    if (isEnd)
        return;
    isEnd = true;
    Broker::Publish(KeepDisplayTutorialGuideCoverMessage{isKeepDisplay});
}

Routine WaitOpenDialog::OnDoing()
{
    SetTapBlock(true);
    const Ref<View> view = TopScreenView();
    if (!view)
        co_return;
    // The layers are searched only once the view is active.
    co_await WaitUntil([view] { return view->State == ViewState::Active; });

    Handle<CommonUniqueDialog> dialog;
    for (const Handle<Layer>& layer : view->Layers()) {
        if (!layer)
            continue;
        // Inactive objects are searched too, so a dialog that has not been switched on yet is
        // found. An empty dialogName takes the first dialog in layer order; otherwise the object's
        // name has to match exactly.
        for (const Handle<CommonUniqueDialog>& found :
             layer->GetComponentsInChildren<CommonUniqueDialog>(Inactive::Include)) {
            if (dialogName.empty() || found->ObjectName() == dialogName) {
                dialog = found;
                break;
            }
        }
        // The break above leaves only the inner loop; this one stops the search through the
        // remaining layers.
        if (dialog)
            break;
    }
    if (!dialog) {
        LogWarning("No CommonUniqueDialog in {}", view->Name());
        co_return;
    }
    // A dialog that disappears before it has opened also ends the wait, since its state could no
    // longer be read.
    co_await WaitUntil([dialog] { return !dialog || dialog->State() == CommonDialogBase::DialogState::Opened; });
    SetTapBlock(false);
}

void WaitArchiveAnimation::OnStart(TutorialAfterSignupType)
{
    // The block is lifted in OnEnd and not in OnDoing, so the early returns there need not release
    // it.
    SetTapBlock(true);
}

Routine WaitArchiveAnimation::OnDoing()
{
    const Ref<View> view = TopScreenView();
    if (!view)
        co_return;
    co_await WaitUntil([view] { return view->State == ViewState::Active; });
    // The test is for a missing answer, not for false: an empty optional means that the view has
    // no such page, while false means that the animation is still running and is waited for below.
    if (!IsArchiveMemberAnimationCompleted(*view)) {
        LogError("Not TownArchiveMemberLayer");
        co_return;
    }
    // A page that goes meanwhile has nothing more to wait for.
    co_await WaitUntil([view] { return IsArchiveMemberAnimationCompleted(*view).value_or(true); });
}

void WaitArchiveAnimation::OnEnd()
{
    SetTapBlock(false);
}

Routine WaitGachaValid::OnDoing()
{
    SetTapBlock(true);
    const auto properties = TopProperties<Lottery::TownGachaTopProperties>();
    if (!properties) {
        LogError("Not TownGacha");
        co_return;
    }
    // The routine holds on to the properties themselves, so it goes on asking the same screen even
    // if another view comes on top.
    co_await WaitUntil([properties] { return properties->IsGachaValidState(); });
    SetTapBlock(false);
}

void WaitGachaTop::OnStart(TutorialAfterSignupType)
{
    isEnd = false;
    if (TownBroker* broker = TownBroker::Current())
        broker->Receive<Lottery::GachaTopEnableMessage>().Subscribe(subscriptions, [this] { isEnd = true; });
}

void WaitGachaEffect::OnStart(TutorialAfterSignupType)
{
    // The check comes first, so that the end of the effect is listened for only on a lottery
    // screen.
    if (!TopProperties<Lottery::TownGachaPropertiesBase>()) {
        LogError("Not TownGacha");
        return;
    }
    isEnd = false;
    Broker::Receive<Lottery::FinishResultEffectMessage>().Subscribe(subscriptions, [this] { isEnd = true; });
}

void WaitCloseAllOpenUnitAvatarDialog::OnStart(TutorialAfterSignupType)
{
    if (!TopProperties<OpenUnitAvatarProperties>()) {
        LogError("Not CommonOpenUnitAvatarViewLayer");
        return;
    }
    isEnd = false;
    Broker::Receive<CloseAllDialogMessage>().Subscribe(subscriptions, [this] { isEnd = true; });
}

void SelectGacha::OnStart(TutorialAfterSignupType type)
{
    // Kept for the callback below, which needs the type to report the tutorial's progress after
    // this call has returned.
    tutorialType = type;
    const Ref<View> top = ViewDirector::Current().TopView();
    const auto properties = TopProperties<Lottery::TownGachaPropertiesBase>();
    if (!properties) {
        // The dynamic type of the properties goes into the log. The null test is needed because
        // there may be no top view, and typeid needs an object to look at.
        const Properties* shown = top ? top->Properties.Get() : nullptr;
        LogError("Not TownGachaLayer {}", shown ? TypeName(typeid(*shown)) : std::string());
        return;
    }
    TownBroker* broker = TownBroker::Current();
    // Scrolling is asked for only when another menu is showing and there is a town broker to carry
    // the message.
    if (properties->MenuId() != tutorialGachaInfo.menuGroupId && broker) {
        broker->Receive<Lottery::SuccessScrollSideMenuMessage>().Subscribe(subscriptions, [this](const auto& scrolled) {
            if (scrolled.Succeed) {
                isEnd = true;
                return;
            }
            // The player cannot draw the tutorial's lottery, so it is over for her.
            PlayerTutorialProgressRequest request;
            request.tutorial_id = ToInt(tutorialType);
            // The cancel is sent from the answer to the request, so the progress has been reported
            // before the sequence is abandoned.
            QueueRequest(std::move(request), subscriptions, [this](const auto&) {
                Broker::Publish(TutorialSequenceCancelMessage{});
                isEnd = true;
            });
        });
        // Published after the subscription, so that a reply sent at once is still heard.
        broker->Publish(Lottery::ScrollSideMenuMessage{tutorialGachaInfo.menuGroupId});
    }
    isEnd = true;
}

// Wraps the usual wait for isEnd in a tap block, which is lifted as soon as the flag is seen.
Routine SelectGacha::OnDoing()
{
    SetTapBlock(true);
    co_await FlaggedEvent::OnDoing();
    SetTapBlock(false);
}

} // namespace Orvel::SequenceKinds
