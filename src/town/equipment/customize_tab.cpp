/*
 * Runs the tab that customizes an equipment's status lines, for money when no line is locked and
 * for coins when one is. Tapping a line's lock flips it and publishes a message, on which the tab
 * counts the locks, limits further ones and recolours both buttons. A tap on a button is checked
 * against the shortage flags that UpdateView stored, then sent with the locked attributes. No
 * answer is handled here: new values arrive through Setup, where each unlocked line compares them
 * with its last.
 */
#include "town/equipment/customize_tab.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/status/parameters.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/graphic.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/player/player_entity.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_messages.h"
#include "view/view_names.h"

namespace Orvel::Equipment {

REGISTER_COMPONENT(CustomizeButton);
REGISTER_COMPONENT(CustomizeParameter);
REGISTER_COMPONENT(CustomizeTab);

namespace {

// Lines publish their lock changes here. The tab hears them only if its own Broker() is the same
// one.
MessageBroker& TownOrGlobal()
{
    return TownBroker::CurrentOrGlobal();
}

} // namespace

void CustomizeButton::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish(type); });
}

// `satisfy` only colours the button. It still takes taps, so that OnClickCustomize can say in a
// toast why it refuses. `isShorten` colours the price alone: money may suffice while a lock makes
// `satisfy` false.
void CustomizeButton::Setup(int64_t value, bool satisfy, bool isShorten)
{
    needValue->SetLocalizationKey(formatSeparatorKey);
    needValue->Set(value);
    needValue->SetColor(isShorten ? shortenTextColor : defaultTextColor);
    button->SetColor(satisfy);
}

void CustomizeParameter::Visuals::SetBalloonText(std::string text)
{
    // Only one former text is kept. Locking a line saves its balloon, say a rise of 4, and
    // unlocking brings it back.
    savedBalloonTextValue = balloonText->Graphic()->GetText();
    balloonText->SetDirectText(text);
}

void CustomizeParameter::Visuals::RevertBalloonText()
{
    balloonText->SetDirectText(savedBalloonTextValue);
}

void CustomizeParameter::OnWake()
{
    checkButton->OnClickUp().Subscribe(this, [this] { OnCheck(); });
}

// Call it only when the state changes: a second lock in a row would save Lock itself as the style
// to return to.
void CustomizeParameter::SetIsLock(bool value)
{
    isLock = value;
    if (value) {
        savedStyleType = styleType;
        ApplyStyle(VisualStyleType::Lock, true);
    } else {
        ApplyStyle(savedStyleType, true);
    }
    checkButton->SetIsOn(value);
}

bool CustomizeParameter::Interactable() const
{
    return checkButton->IsInteractable();
}

void CustomizeParameter::SetInteractable(bool value)
{
    checkButton->SetInteractable(value);
}

void CustomizeParameter::Setup(EquipmentAttributeType type, int value, bool reset, bool isMainStatus)
{
    // Forgets the former values and the lock, so the next value shows a question and is not
    // compared with another piece's.
    if (reset) {
        initializeOnce = false;
        isLock = false;
        savedStyleType = VisualStyleType::Question;
        checkButton->SetIsOn(false);
    }
    SetActive(true);
    // A locked line keeps what it shows: the server kept its value.
    if (isLock)
        return;
    attributeType = type;
    visuals.parameter->Setup({.Title = ToName(type),
                              .Value = static_cast<float>(value),
                              .IsActiveTag = isMainStatus,
                              .TagText = isMainStatus ? LocalizationText::Get("base_parameter_main") : ""});
    // The first value after a reset has nothing to be compared with; the exchange sets the flag,
    // so later ones are compared.
    if (!std::exchange(initializeOnce, true))
        ApplyStyle(VisualStyleType::Question, false);
    else
        Compare(value);
    // Stored after Compare, which needs the former value: 10 followed by 14 shows a rise of 4, and
    // then 14 is kept.
    savedValue = value;
}

void CustomizeParameter::Compare(int value)
{
    // The amount passed on is never negative, as the style and its text tell the direction: 14
    // followed by 9 gives Down with 5.
    if (value > savedValue)
        SetBalloonValue(VisualStyleType::Up, value - savedValue);
    else if (value < savedValue)
        SetBalloonValue(VisualStyleType::Down, savedValue - value);
    else
        SetBalloonValue(VisualStyleType::Keep, 0);
}

void CustomizeParameter::SetBalloonValue(VisualStyleType type, int value)
{
    // Keep shares the text for Up, with 0.
    visuals.SetBalloonText(LocalizationText::Format(
        type == VisualStyleType::Down ? "CustomizeParameter-BalloonValueDown" : "CustomizeParameter-BalloonValueUp",
        value));
    ApplyStyle(type, false);
}

// `toggling` is true when a lock is set or released. A line released to Up, Down or Keep then gets
// its saved balloon back; otherwise SetBalloonValue has already written the new one.
void CustomizeParameter::ApplyStyle(VisualStyleType type, bool toggling)
{
    const auto style = std::find_if(styles.begin(), styles.end(),
                                    [&](const VisualStyle& candidate) { return candidate.styleType == type; });
    // Leaves before styleType changes, so the line keeps its former look and style.
    if (style == styles.end()) {
        LogError("No Style for VisualStyleType {0}\n", ToInt(type));
        return;
    }
    styleType = type;
    visuals.parameter->ChangeValueColorWithFont(style->parameterValueColor, style->parameterValueFont);
    if (type == VisualStyleType::Question)
        visuals.SetBalloonText(LocalizationText::Get("CustomizeParameter-Question"));
    else if (type == VisualStyleType::Lock)
        visuals.SetBalloonText(LocalizationText::Get("CustomizeParameter-Lock"));
    else if (toggling)
        visuals.RevertBalloonText();
    if (const Handle<Text> balloon = visuals.balloonText->Graphic()) {
        balloon->SetWeight(style->balloonFont);
        balloon->SetAlignment(style->ballonTextAnchor);
    }
    visuals.balloonBase->SetColor(style->balloonColor);
}

void CustomizeParameter::OnCheck()
{
    // The toggle turned itself at the tap; the line says whether it is locked.
    checkButton->SetIsOn(isLock);
    // At the limit a free line cannot be locked, but a locked one can still be released.
    if (isMax && !isLock)
        return;
    SetIsLock(!isLock);
    // Published after the change, because the tab counts the locks when it hears this.
    TownOrGlobal().Publish(EquipmentCustomizeParameterCheckedMessage{Handle<CustomizeParameter>(this)});
}

void CustomizeTab::OnWake()
{
    for (const Handle<CustomizeButton>& button : {customizeButton, specialCustomizeButton})
        button->OnTapped().Subscribe(this, [this](EquipmentCustomizeType type) { OnClickCustomize(type); });
    Broker().Receive<EquipmentCustomizeParameterCheckedMessage>().Subscribe(this, [this] { CheckLockable(); });
    lockButton->OnClickUp().Subscribe(this, [this] {
        ShowLocalizationFormatToast(this, "CustomizeTab-Lock",
                                    GetTargetRank(PlayerRankBonusType::unlock_equipment_customize));
    });
    Orvel::Broker::Receive<PlayerRankUpMessage>().Subscribe(this, [this] {
        // Comes before UpdateView, as it colours the whole page and the buttons need their own
        // colours put back.
        UpdateRankLock();
        if (equipment)
            UpdateView();
    });
    // Another screen may have spent or brought money and coins, so the prices and shortage flags
    // are worked out again.
    Orvel::Broker::Receive<LayerResume>().Subscribe(this, [this] {
        if (equipment)
            UpdateView();
    });
}

bool CustomizeTab::IsCustomizable() const
{
    return equipment && equipment->Customizable();
}

// The constant is taken off the number of statuses: if it were 1, a piece with 4 could have 3
// locked. The result can fall below 0, so UpdateView shows at least 0.
int CustomizeTab::LockableCount() const
{
    return equipment ? equipment->AdditionalStatusCount() - MaxLockableCount : 0;
}

// Hidden lines are left out, so a lock remaining on one does not count.
int CustomizeTab::LockCount() const
{
    return static_cast<int>(std::count_if(parameters.begin(), parameters.end(),
                                          [](const auto& line) { return line->IsActiveSelf() && line->IsLock(); }));
}

void CustomizeTab::Setup(Ref<EquipmentEquipment> shown, bool reset, bool ignore)
{
    equipment = std::move(shown);
    UpdateRankLock();
    const bool customizable = IsCustomizable();
    customizableRoot->SetActive(customizable);
    noCustomizable->SetActive(!customizable);
    if (!customizable)
        return UpdateView();
    // The lines keep what they show. The buttons are coloured again: reading the rank lock has just given its colour to
    // the whole page, theirs with it, and whatever changed the piece may have spent what they cost.
    if (ignore)
        return UpdateView();
    for (const auto& line : parameters)
        line->Hide();
    const auto& lines = equipment->CustomizableParameters();
    // Stops at the shorter of the two lists. Lines beyond the piece's parameters stay hidden, as
    // only a line's Setup shows it again.
    for (int i = 0; i < Count(lines) && i < Count(parameters); ++i) {
        const auto& line = lines[i];
        parameters[i]->Setup(line.Type, line.Value, reset, IsMainStatus(line.Type, equipment->unit_id));
    }
    // Comes after the lines are set up, since it counts active and locked ones. It also updates
    // the buttons.
    CheckLockable();
}

void CustomizeTab::UpdateRankLock()
{
    const int target = GetTargetRank(PlayerRankBonusType::unlock_equipment_customize);
    const bool locked =
        IsLocked(PlayerRankBonusType::unlock_equipment_customize, EntityRepository::Get<PlayerEntity>()->Player->rank);
    lockButton->SetActive(locked);
    if (!locked)
        return lockColorAmount->SetAmount(1);
    lockColorAmount->SetAmount();
    commonLock->Set(target);
}

void CustomizeTab::CheckLockable()
{
    const int lockable = LockableCount();
    const int locked = LockCount();
    for (const auto& line : parameters) {
        // With 2 lockable and 2 locked, the free lines stop responding and the locked two can
        // still be released. Releasing one opens the others again.
        line->SetIsMax(locked == lockable);
        line->SetInteractable(locked != lockable || line->IsLock());
    }
    UpdateView();
}

// This and NecessaryCoin read the equipment unchecked; callers test IsCustomizable first.
int64_t CustomizeTab::NecessaryMoney() const
{
    return equipment->NextLevelNecessaryCustomizeMoney();
}

int64_t CustomizeTab::NecessaryCoin() const
{
    // The price depends on the number of locks, so UpdateView has to follow each change of a lock.
    return equipment->NecessaryCustomizeCoin(LockCount());
}

void CustomizeTab::UpdateView()
{
    lockableText->Format(LockCount(), std::max(LockableCount(), 0));
    if (!IsCustomizable()) {
        customizeButton->Setup(0, false, false);
        specialCustomizeButton->Setup(0, false, false);
        return;
    }
    const int64_t money = NecessaryMoney();
    isShortenMoneyCustomize = IsShortenMoney(money);
    // The two buttons are never lit together: any lock turns this one off and is what the other
    // requires.
    customizeButton->Setup(money, !IsAnyLocked() && !isShortenMoneyCustomize, isShortenMoneyCustomize);
    const int64_t coin = NecessaryCoin();
    isShortenCoinCustomize = IsShortenCoin(coin);
    specialCustomizeButton->Setup(coin, IsAnyLocked() && !isShortenCoinCustomize, isShortenCoinCustomize);
}

void CustomizeTab::OnClickCustomize(EquipmentCustomizeType type)
{
    if (!IsCustomizable())
        return ShowLocalizedToast(this, "CustomizeCannotExecuteBecauseNotCustomizable");
    // Stored on the tab because SendCustomize may run only later, when the dialog is answered.
    customizeType = type;
    if (type == EquipmentCustomizeType::high_grade) {
        if (!IsAnyLocked())
            return ShowLocalizedToast(this, "SpecialCustomizeCannotExecuteBecauseNotLocked");
        if (isShortenCoinCustomize)
            return ShowLocalizedToast(this, "SpecialCustomizeCannotExecuteBecauseCoinShorten");
        // After one confirmed purchase the dialog is skipped for as long as the flag stays set.
        if (isCheckedCustomize)
            return SendCustomize();
        const int64_t coin = NecessaryCoin();
        const auto confirm = New<CommonCoinConfirmDialogProperties>();
        confirm->SetConfirmMessage(
            LocalizationText::Format("CommonEquipmentDialogLayer-CustomizeTabConfirmMessage", coin));
        confirm->SetQuantity(coin);
        ViewDirector::Current()
            .Push(ViewNames::CommonCoinConfirmDialog, confirm)
            .OnResult(this, [this](const PopCommonCoinConfirmDialogProperties& answer) {
                // Published for a refusal as well, and before anything is sent.
                coinConfirmAnswered.Publish(answer.IsOk());
                if (!answer.IsOk())
                    return;
                SetIsCheckedCustomize(true);
                SendCustomize();
            });
        return;
    }
    if (IsAnyLocked())
        return ShowLocalizedToast(this, "CustomizeCannotExecuteBecauseLocked");
    if (isShortenMoneyCustomize)
        return ShowLocalizedToast(this, "CustomizeCannotExecuteBecauseMoneyShorten");
    SendCustomize();
}

void CustomizeTab::SendCustomize()
{
    // The dialog's answer comes later than the tap, so the equipment is checked again.
    if (!equipment)
        return;
    EquipmentCustomizeRequest request;
    request.customize_type = ToInt(customizeType);
    for (const auto& line : parameters)
        if (line->IsActiveSelf() && line->IsLock())
            request.locked_attributes.push_back(ToInt(line->AttributeType()));
    request.player_equipment_id = equipment->player_equipment_id;
    QueueRequest(request, this);
}

} // namespace Orvel::Equipment
