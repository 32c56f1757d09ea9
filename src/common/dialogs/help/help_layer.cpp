/*
 * Builds the help of one view from master data as an accordion of two levels. The layer makes a
 * parent cell for each primary entry of the view, and each parent makes a child cell for each of
 * its topics, both through HelpMenuController. A click on a title bar flips its state and runs the
 * animation. In a topic it also clears the new badge and records the change as seen with
 * HelpBadgeManager.
 */
#include "base/containers/collections.h"
#include "common/dialogs/help/help_badge_manager.h"
#include "common/dialogs/help/help_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/tables/guides/help.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Turns an entry's arrow, and fades its contents in.
class HelpAnimation final : public Component {
public:
    void OpenHelp(bool isAnimated)
    {
        contentsContainer->SetActive(true);
        TurnIcon(OpenAngle);
        // Joined to the turn that TurnIcon has just appended, so both run side by side for the
        // same duration.
        sequence.Join(Tweens::Fade(this, canvasGroup, 1, duration));
        // The same sequence is taken straight to its end, so the result does not depend on whether
        // it was animated.
        if (!isAnimated)
            sequence.Complete();
    }

    void CloseHelp(bool isAnimated)
    {
        contentsContainer->SetActive(false);
        TurnIcon(0);
        // Closing has no fade, as the contents are already hidden. The alpha is reset so that the
        // next opening fades in from nothing.
        canvasGroup->SetAlpha(0);
        if (!isAnimated)
            sequence.Complete();
    }

private:
    static constexpr float OpenAngle = -90;

    void TurnIcon(float degrees)
    {
        // Stops a turn that is still running, so that quick clicks do not leave two tweens pulling
        // at one icon. The new sequence has to exist before OpenHelp joins its fade to it.
        sequence.Kill();
        sequence = Sequence(this);
        sequence.Append(Tweens::Rotate(this, toggleIcon, {0, 0, degrees}, duration));
    }

    Handle<Transform> toggleIcon;
    Handle<CanvasGroup> canvasGroup;
    Handle<EngineObject> contentsContainer;
    float duration = 0.2f;
    FIELDS(toggleIcon, canvasGroup, contentsContainer, duration)

    Sequence sequence;
};

/// A title that opens and closes what lies under it.
class AccordionMenuBar final : public Component {
public:
    void SetTitle(std::string_view key) { titleText->SetLocalizationKey(key); }

    void OnWake() override
    {
        button->OnClickUp().Subscribe(this, [this] {
            // Flipped before the event, so listeners run with the new state already set but before
            // the animation starts.
            isOpen = !isOpen;
            OnClick.Invoke();
            ShowState(true);
        });
        // Puts the entry into its starting state without raising OnClick, so a topic that starts
        // open does not count as seen by that alone.
        ShowState(false);
    }

    Event<> OnClick;

private:
    void ShowState(bool isAnimated)
    {
        if (isOpen)
            helpAnimation->OpenHelp(isAnimated);
        else
            helpAnimation->CloseHelp(isAnimated);
    }

    Handle<UILocalizationText> titleText;
    Handle<CommonPushButton> button;
    Handle<HelpAnimation> helpAnimation;
    bool isOpen = false;
    FIELDS(titleText, button, helpAnimation, isOpen)
};

/// An entry of the help, at either level.
class HelpAccordionMenuCell : public Component {
protected:
    Handle<AccordionMenuBar> accordion;
    FIELDS(accordion)
};

/// Fills a column, which fits itself to them, with copies of one entry.
class HelpMenuController final : public Component {
public:
    // Cell must be the type that cellPrototype really has: the copy is made as the base type and
    // then cast to reach its Setup.
    template <class Cell, class Menu>
    void CreateList(const Rows<Menu>& menus)
    {
        for (const Row<Menu>& menu : menus) {
            const Handle<HelpAccordionMenuCell> cell = Instantiate(cellPrototype, content);
            // Switched on explicitly, so the prototype itself can be kept inactive.
            cell->SetActive(true);
            cell.As<Cell>()->Setup(menu);
        }
    }

private:
    Handle<HelpAccordionMenuCell> cellPrototype;
    Handle<Transform> content;
    FIELDS(cellPrototype, content)
};

/// A topic, which opens to its text. It is marked as new until it has been opened.
class HelpChildCell final : public HelpAccordionMenuCell {
public:
    void Setup(const Row<HelpSecondaryMenuData>& topic)
    {
        accordion->SetTitle(topic->TitleName);
        sentenceText->SetLocalizationKey(topic->Sentence);
        ShowNote(*topic);

        newBadgeObject->SetActive(ComponentLocator::Get<HelpBadgeManager>()->IsNew(*topic));
        // Closing clicks arrive here too, but MarkAsSeen does nothing once the badge is off.
        accordion->OnClick.Subscribe(this, [this, topic] { MarkAsSeen(*topic); });
    }

private:
    void ShowNote(const HelpSecondaryMenuData& topic)
    {
        // Null either when the topic claims no note or when the note's row is missing; both hide
        // the whole block.
        const auto note = topic.IsContainsTertiaryMenu()
                              ? Table<HelpTertiaryMenuData>().FirstOrDefaultWithErrorLog(topic.TertiaryMenuId)
                              : nullptr;
        grandchildObject->SetActive(note != nullptr);
        if (note) {
            grandchildTitleText->SetLocalizationKey(note->TitleName);
            grandchildSentenceText->SetLocalizationKey(note->Sentence);
        }
    }

    void MarkAsSeen(const HelpSecondaryMenuData& topic)
    {
        // The badge doubles as the record of whether anything is left to store, so one showing of
        // it writes the settings once. Its own flag is tested, which does not depend on whether a
        // parent is visible.
        if (!newBadgeObject->IsActiveSelf())
            return;
        // The date of the change is stored, not the time of the click. If a change of the 5th is
        // opened on the 9th, the 5th is kept, so a change dated the 7th that arrives on the 10th
        // still counts as new.
        ComponentLocator::Get<HelpBadgeManager>()->AddLastUpdateInfo(topic.Id, topic.LastUpdateAt());
        newBadgeObject->SetActive(false);
    }

    Handle<UILocalizationText> sentenceText;
    Handle<EngineObject> newBadgeObject;
    Handle<EngineObject> grandchildObject;
    Handle<UILocalizationText> grandchildTitleText;
    Handle<UILocalizationText> grandchildSentenceText;
    FIELDS_WITH_BASE(HelpAccordionMenuCell, sentenceText, newBadgeObject, grandchildObject, grandchildTitleText,
                     grandchildSentenceText)
};

/// A top entry, which opens to its topics.
class HelpParentCell final : public HelpAccordionMenuCell {
public:
    void Setup(const Row<HelpPrimaryMenuData>& menu)
    {
        accordion->SetTitle(menu->TitleName);
        // The topics are created together with the parent, not when it is first opened, so opening
        // only reveals cells that are already filled.
        helpMenuController->CreateList<HelpChildCell>(
            Table<HelpSecondaryMenuData>().Where(&HelpSecondaryMenuData::PrimaryMenuId, menu->Id));
    }

private:
    Handle<HelpMenuController> helpMenuController;
    FIELDS_WITH_BASE(HelpAccordionMenuCell, helpMenuController)
};

/// The help of one view.
class CommonHelpDialogLayer final : public ViewLayerOf<CommonHelpDialogProperties> {
    void OnLayerAppearOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        // A view without primary entries gets no cells, and the dialog opens empty.
        helpMenuController->CreateList<HelpParentCell>(
            Table<HelpPrimaryMenuData>().Where(&HelpPrimaryMenuData::ViewName, GetProperties()->TopViewName()));
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<HelpMenuController> helpMenuController;
    FIELDS(dialog, helpMenuController)
};

REGISTER_COMPONENT(HelpAnimation);
REGISTER_COMPONENT(AccordionMenuBar);
REGISTER_COMPONENT(HelpMenuController);
REGISTER_COMPONENT(HelpChildCell);
REGISTER_COMPONENT(HelpParentCell);
REGISTER_COMPONENT(CommonHelpDialogLayer);

} // namespace
} // namespace Orvel
