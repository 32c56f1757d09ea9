#pragma once

#include "base/json/json_value.h"
#include "common/tutorial/tutorial_gacha_info.h"
#include "engine/scene/lifetime.h"
#include "masterdata/item_type.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/member_top_properties.h"
#include "town/memoria/memoria_list_properties.h"
#include "tutorial/sequence/tutorial_sequence.h"

namespace Orvel {

/// The kinds of step, as the sequence list names them.
NAMED_ENUM(TutorialEventType, Wait, Guide, TextDialog, TipsDialog, Adv, RequestCompletedTutorial,
           GuideAndClickRequestCompletedTutorial, GuidePossessionMemoriaType, GuideSelectMember,
           GuideSelectMemberStatusTab, WaitOpenDialog, PlayEventList, ReplaceView, ClearFilter, KeepDisplayCover,
           GuideInventoryTab, SelectGacha, WaitGachaValid, WaitGachaEffect, WaitCloseAllOpenUnitAvatarDialog, Movie,
           MessageWindow, WaitArchiveAnimation, GoToGachaTop, CheckSetMemoria, WaitGachaTop, GlobalMenuButtonActive,
           GvgClearSelectMember, CheckItemPossession, GuideMemoriaListTab, HideWalletBar);

/// What the player chose to do with every tutorial movie, as it is stored.
NAMED_ENUM(MovieSkipState, None, Skip, Play);

// Some kinds share their names with other things of the game, such as a routine's wait, so the kinds have a namespace.
namespace SequenceKinds {

/// A step that ends when something sets its flag.
class FlaggedEvent : public BaseEvent {
public:
    Routine OnDoing() override;
    void OnEnd() override { subscriptions.DropAll(); }

protected:
    bool isEnd = false;
    Lifetime subscriptions;
};

/// Blocks taps for a while of real time, whatever the game's speed.
class Wait final : public BaseEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::Wait; }
    Routine OnDoing() override;

    /// Seconds.
    float timer = 0;
    FIELDS_WITH_BASE(BaseEvent, timer)
};

/// Points at something, and lets nothing else be tapped until the player taps it.
class Guide : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::Guide; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
    void OnEnd() override;

    std::string focusId;
    FIELDS_WITH_BASE(BaseEvent, focusId)

protected:
    /// Guides the tap on that target; an empty id guides nothing.
    void Focus(const std::string& id);
    /// Hears the tap on that target, and gives the tutorial up when the target goes away while it is guided.
    void ListenFor(const std::string& id);
    /// Guides the tap on a tab of the screen on top, unless that already shows it.
    template <class Screen, class Tab>
    void FocusTab(std::string_view notThereError, Tab (Screen::*shownTab)() const, Tab wanted);
    /// Once the guide is in place.
    virtual void OnClick() { isEnd = true; }
};

/// The player's memoria of the lowest slot type.
class GuidePossessionMemoriaType final : public Guide {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GuidePossessionMemoriaType; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// On the member top, a main unit or one of the supporting members.
class GuideSelectMember final : public Guide {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GuideSelectMember; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
    Routine OnDoing() override;

    bool isMainUnit = false;
    FIELDS_WITH_BASE(BaseEvent, isMainUnit)

private:
    Ref<TownMemberProperties> properties;
    std::string guidedId;
};

class GuideSelectMemberStatusTab final : public Guide {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GuideSelectMemberStatusTab; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    MemberTopTabType tabType{};
    FIELDS_WITH_BASE(BaseEvent, tabType)
};

class GuideInventoryTab final : public Guide {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GuideInventoryTab; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    InventoryTabType tabType = InventoryTabType::Equipment;
    FIELDS_WITH_BASE(BaseEvent, tabType)
};

class GuideMemoriaListTab final : public Guide {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GuideMemoriaListTab; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    MemoriaListTabType tabType{};
    FIELDS_WITH_BASE(BaseEvent, tabType)
};

/// Guides a tap, and then tells the server that the tutorial is finished.
class GuideAndClickRequestCompletedTutorial final : public Guide {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GuideAndClickRequestCompletedTutorial; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

protected:
    void OnClick() override;

private:
    TutorialAfterSignupType tutorialType{};
};

/// Tells the server that the tutorial is finished. The sequence plays on.
class RequestCompletedTutorial final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::RequestCompletedTutorial; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// Ends the tutorial, as finished, for a player whom it does not fit.
class TutorialCheckEvent : public FlaggedEvent {
public:
    Routine OnDoing() override;

protected:
    /// When not `isApplicable`, reports the tutorial finished and abandons the sequence.
    void Check(bool isApplicable, TutorialAfterSignupType tutorialType);
};

/// The player holds too few of an item.
class CheckItemPossession final : public TutorialCheckEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::CheckItemPossession; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    Orvel::ItemType itemType{};
    int itemId = 0;
    int needQuantity = 1;
    FIELDS_WITH_BASE(BaseEvent, itemType, itemId, needQuantity)
};

/// The produce deck already holds memoria.
class CheckSetMemoria final : public TutorialCheckEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::CheckSetMemoria; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// A step that acts as it starts, and is over on its first frame.
class InstantEvent : public BaseEvent {
public:
    Routine OnDoing() override;
};

class ReplaceView final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::ReplaceView; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    std::string viewName;
    FIELDS_WITH_BASE(BaseEvent, viewName)
};

/// Back to the lottery top, from anywhere.
class GoToGachaTop final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GoToGachaTop; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// Forgets the filter that the player set on a list.
class ClearFilter final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::ClearFilter; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    std::string viewName;
    FIELDS_WITH_BASE(BaseEvent, viewName)
};

/// Keeps the guide's cover up between steps, or lets it go.
class KeepDisplayCover final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::KeepDisplayCover; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    bool isKeepDisplay = false;
    FIELDS_WITH_BASE(BaseEvent, isKeepDisplay)
};

/// Shows or hides the header's menu button.
class GlobalMenuButtonActive final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GlobalMenuButtonActive; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
    void OnEnd() override;

    bool isActive = false;
    FIELDS_WITH_BASE(BaseEvent, isActive)
};

class GvgClearSelectMember final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::GvgClearSelectMember; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

class HideWalletBar final : public InstantEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::HideWalletBar; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// Plays a list of steps that several sequences share, as steps of this one.
class PlayEventList final : public BaseEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::PlayEventList; }
    void OnStart(TutorialAfterSignupType type) override { tutorialType = type; }
    Routine OnDoing() override;
    /// Takes `eventList` out of the parameters.
    void ReadNested(JsonValue& parameters);

    Ref<TutorialEventList> eventList = New<TutorialEventList>();

private:
    TutorialAfterSignupType tutorialType{};
};

/// A line of the guide in its message window, perhaps pointing at something.
class MessageWindow final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::MessageWindow; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
    void OnEnd() override;

    TutorialMessageType messageType{};
    std::string focusId;
    FIELDS_WITH_BASE(BaseEvent, messageType, focusId)
};

/// Opens a view of its own, out from under the guide's cover, and ends when it closes.
class ViewOpeningEvent : public FlaggedEvent {
public:
    void OnStart(TutorialAfterSignupType tutorialType) override;

protected:
    virtual void Open() = 0;
    virtual std::string_view OpenedViewName() const = 0;
    void UncoverScreen();
    void Finish();

    /// Whether the cover was kept before the view opened.
    bool isKeepDisplay = false;
};

class TextDialog final : public ViewOpeningEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::TextDialog; }

    TutorialDialogType dialogType{};
    FIELDS_WITH_BASE(BaseEvent, dialogType)

protected:
    void Open() override;
    std::string_view OpenedViewName() const override;
};

class TipsDialog final : public ViewOpeningEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::TipsDialog; }

    TutorialTipsType tipsType{};
    FIELDS_WITH_BASE(BaseEvent, tipsType)

protected:
    void Open() override;
    std::string_view OpenedViewName() const override;
};

/// A scenario scene.
class Adv final : public ViewOpeningEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::Adv; }

    TutorialAdvType advType{};
    FIELDS_WITH_BASE(BaseEvent, advType)

protected:
    void Open() override;
    std::string_view OpenedViewName() const override;
};

/// A tutorial movie, unless the player chose to skip them all. It asks her first, until she has chosen.
class Movie final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::Movie; }
    void OnStart(TutorialAfterSignupType tutorialType) override;

    TutorialMovieType movieType{};
    FIELDS_WITH_BASE(BaseEvent, movieType)

private:
    void Play();
    void Finish();
    void FollowChoice(MovieSkipState state);

    bool isKeepDisplay = false;
};

/// Until a dialog of the top view has opened.
class WaitOpenDialog final : public BaseEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::WaitOpenDialog; }
    Routine OnDoing() override;

    /// Of the dialog's object; empty for the first one.
    std::string dialogName;
    FIELDS_WITH_BASE(BaseEvent, dialogName)
};

/// Until the archive's member page has slid into place.
class WaitArchiveAnimation final : public BaseEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::WaitArchiveAnimation; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
    Routine OnDoing() override;
    void OnEnd() override;
};

/// Until the lottery top can draw.
class WaitGachaValid final : public BaseEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::WaitGachaValid; }
    Routine OnDoing() override;
};

class WaitGachaTop final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::WaitGachaTop; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// Until the effect of the lottery's result is over.
class WaitGachaEffect final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::WaitGachaEffect; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// Until the new members' reveal has closed all its dialogs.
class WaitCloseAllOpenUnitAvatarDialog final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::WaitCloseAllOpenUnitAvatarDialog; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
};

/// Brings the lottery's side menu to the tutorial's lottery; a player who cannot draw it has the tutorial finished.
class SelectGacha final : public FlaggedEvent {
public:
    TutorialEventType EventType() const override { return TutorialEventType::SelectGacha; }
    void OnStart(TutorialAfterSignupType tutorialType) override;
    Routine OnDoing() override;

    TutorialGachaInfo tutorialGachaInfo;
    FIELDS_WITH_BASE(BaseEvent, tutorialGachaInfo)

private:
    TutorialAfterSignupType tutorialType{};
};

} // namespace SequenceKinds

} // namespace Orvel
