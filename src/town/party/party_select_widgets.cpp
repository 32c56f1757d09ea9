/*
 * Fills and animates the widgets of a screen that shows one deck and, in a second view, a grid of
 * members to pick from. The cells, thumbnails and tab cursor subscribe to their buttons in OnWake;
 * the cell and thumbnail handlers read what the latest Setup stored, so a widget can be set up
 * again without subscribing again. Taps go out through streams or ReportTap, while a hold in the
 * grid opens a detail view directly. The tween component works apart from them and swaps the two
 * views in one sequence, blocking taps meanwhile.
 */
#include "town/party/party_select_widgets.h"

#include "common/arguments/member_detail_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/other_player_model.h"
#include "common/thumbnails/party_select_batch_thumbnail_model.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/gesture_buttons.h"
#include "common/widgets/notices/common_lock.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mask.h"
#include "masterdata/units/character.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/apis/units/unit_records.h"
#include "town/party/party_sort_filter.h"
#include "ui/text/ui_localization_text.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void PartySelectTopThumbnail::OnWake()
{
    // Reads the model when the tap comes, not when the subscription is made, so a slot that was
    // set up again reports its new content. A null model publishes nothing, but a model without an
    // avatar is still published, so listeners must expect one.
    const auto report = [this](const Subject<Ref<IPartySelectBatchThumbnail>>& stream) {
        if (model)
            stream.Publish(model);
    };
    cellButton->OnClicked().Subscribe(this, [this, report] { report(tapped); });
    emptyButton->OnClickUp().Subscribe(this, [this, report] { report(tapped); });
    cellButton->OnHoldOnce().Subscribe(this, [this, report] { report(held); });
}

void PartySelectTopThumbnail::Setup(const Ref<IPartySelectBatchThumbnail>& shown)
{
    // A null model gives an unselected, unlocked slot with rank 0, which the private overload then
    // shows as empty. Its empty frame stays pressable, because isOther is false.
    Setup(shown, shown && shown->IsSelected(), shown && shown->IsLocked(), shown ? shown->FromRank() : 0, false,
          shown && shown->IsMainUnit());
}

void PartySelectTopThumbnail::Setup(const Ref<OtherPlayerModel>& shown)
{
    // With isOther set, an empty slot of another player cannot be pressed; isCenter is false here
    // whatever the member is.
    Setup(shown, shown && shown->IsSelected(), shown && shown->IsLocked(), shown ? shown->FromRank() : 0, true, false);
}

void PartySelectTopThumbnail::Setup(const Ref<IPartySelectBatchThumbnail>& shown, bool isSelected, bool isLocked,
                                    int fromRank, bool isOther, bool isCenter)
{
    // The model has to be stored before SetSelected, which writes the flag into whichever model is
    // held at that moment. In the other order the previous model would receive this slot's
    // selection.
    model = shown;
    SetSelected(isSelected);
    commonLock->SetActive(isLocked);
    if (isLocked)
        commonLock->Setup(fromRank);
    // A model without an avatar counts as empty, just as a null one does. The lock plays no part
    // in this, so a locked slot without a member has both the lock and the empty frame active.
    const bool isEmpty = !model || !model->Avatar();
    emptyObject->SetActive(isEmpty);
    emptyButton->SetInteractable(!(isOther && isEmpty));

    // Three states: no value when the slot is empty, locked or has no memoria, otherwise whether
    // the exclusive skill effect is activated for this unit. An empty optional equals neither
    // false nor true, so both icons below go off in the first state, and exactly one is on in the
    // other two.
    std::optional<bool> activated;
    if (!isEmpty && !isLocked && model->SubUnitMemoria())
        activated = model->SubUnitMemoria()->HasActivatedExclusiveSkillEffect(model->DeckSubPlayerUnit());
    const bool isShown = !isLocked && !isEmpty;
    avatarThumbnailCell->SetActive(isShown);
    subUnitMemoriaIconObject->SetActive(activated == false);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(activated == true);
    // Dereferences the model, which isShown guarantees to be non-null through isEmpty.
    if (isShown)
        avatarThumbnailCell->Setup(*model, isCenter);
}

// Changes the model as well as the frame, so everyone who holds the same model sees the new
// selection. With no model only the frame changes.
void PartySelectTopThumbnail::SetSelected(bool isSelected)
{
    selectedObject->SetActive(isSelected);
    if (model)
        model->SetSelected(isSelected);
}

void PartySelectTopParticipateCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void PartySelectTopParticipateCell::Setup(GameMode mode, bool isSelected, int shownDeckNumber)
{
    gameMode = mode;
    deckNumber = shownDeckNumber;
    // For the stage the caller's isSelected is ignored and the deck number decides: deck 1 is on
    // and coloured, deck 2 is off and uncoloured. In the other modes the colour stays on and only
    // the state follows isSelected.
    if (gameMode == GameMode::stage) {
        const bool isFirst = deckNumber == FirstDeckNumber;
        button->SetStateOn(isFirst, true);
        button->SetColor(isFirst);
    } else {
        button->SetStateOn(isSelected, true);
        button->SetColor(true);
    }
    titleText->SetLocalizationKey(localizationKey + ToString(gameMode));
}

void PartySelectTopParticipateCell::OnClick()
{
    // A stage tap is never reported, since its deck cannot be chosen. The state is set from the
    // deck number again, so deck 1 stays on and another deck stays off after its toast.
    if (gameMode == GameMode::stage) {
        if (deckNumber != FirstDeckNumber)
            ShowLocalizedToast(this, "PartySelectTopParticipateCell-GameModeStageToast");
        button->SetStateOn(deckNumber == FirstDeckNumber, true);
        return;
    }
    // Turns on without asking the current state, so a second tap does not turn the button off,
    // though it is reported again.
    button->SetStateOn(true, true);
    ReportTap();
}

void PartySelectBatchThumbnail::OnWake()
{
    button->OnClicked().Subscribe(this, [this] {
        if (model)
            ReportTap();
    });
    button->OnHoldOnce().Subscribe(this, [this] {
        // Covers a cell that has not been set up yet as well as a model without an avatar; neither
        // opens a view.
        const Ref<AvatarThumbnailCellAvatar> avatar = model ? model->Avatar() : nullptr;
        if (!avatar)
            return;
        // A main unit is looked up by its unit id and a sub unit by its avatar id, so the two
        // detail views take different arguments.
        if (avatar->GetIsMainUnit()) {
            const auto arguments = New<TownMemberCenterUnitDetailProperties>();
            arguments->SetUnitId(avatar->GetUnitId());
            ViewDirector::Current().Push(ViewNames::TownMemberCenterUnitDetail, arguments);
            return;
        }
        const auto arguments = New<TownMemberSubUnitDetailProperties>();
        arguments->SetSubUnitAvatarId(avatar->GetAvatarId());
        arguments->SetIsUnlock(true);
        ViewDirector::Current().Push(ViewNames::TownMemberSubUnitDetail, arguments);
    });
}

// The model must not be null, as it is dereferenced at once. The caption follows sortType: total
// power or generation when the unit has a character, otherwise the avatar's short name. Get and
// Syllabary therefore show the name, as does a number outside the enumeration.
void PartySelectBatchThumbnail::Setup(const Ref<PartySelectBatchThumbnailModel>& shown, int sortType)
{
    model = shown;
    cell->Setup(*model, false);
    const Ref<UnitCharacter> character = model->PlayerUnit() ? model->PlayerUnit()->Character() : nullptr;
    const auto sort = static_cast<PartySortFilterManager::SortType>(sortType);
    if (sort == PartySortFilterManager::SortType::TotalPower && character) {
        labelText->SetLocalizationKey(totalBattlePointKey);
        labelText->Set(character->total_battle_point);
    } else if (sort == PartySortFilterManager::SortType::Period && character) {
        // A character id without a master data row leaves the caption blank instead of falling
        // back to the name.
        const Row<CharacterData> row = Table<CharacterData>().FirstOrDefault(character->character_id);
        labelText->SetDirectText(row ? row->GetGenerationName() : "");
    } else {
        labelText->SetDirectText(model->Avatar() ? model->Avatar()->ShortName() : "");
    }
    std::optional<bool> activated;
    if (model->SubUnitMemoria())
        activated = model->SubUnitMemoria()->HasActivatedExclusiveSkillEffect(model->DeckSubPlayerUnit());
    subUnitMemoriaIconObject->SetActive(activated == false);
    activatedSubUnitMemoriaExclusiveIconObject->SetActive(activated == true);
}

void PartySelectTweenAnimation::OnStart()
{
    // Puts the screen in its deck view: the selection panel stands at its resting x, keeping its
    // y, and all that belongs to the batch view is transparent. PlayForward starts from these
    // values.
    avatarSelectBase->SetAnchoredPosition({avatarSelectBaseTopX, avatarSelectBase->AnchoredPosition().y});
    if (partySelectBackground) {
        // The alpha is set after the colour, because a colour brings an alpha of its own.
        partySelectBackground->SetColor(Color::White());
        partySelectBackground->SetAlpha(0);
    }
    buttonsBatch->SetAlpha(0);
    footerBatch->SetAlpha(0);
    avatarSelectBaseAlpha->SetAlpha(0);
    SetBatchActive(false);
}

void PartySelectTweenAnimation::OnDestroy()
{
    Block(false);
}

// Remembers in isBlocking whether this component really holds a block, so a release without one,
// as in OnDestroy after a finished animation, does nothing. Without a blocker the flag stays false
// and no Unblock follows.
void PartySelectTweenAnimation::Block(bool isBlocked)
{
    const auto blocker = ComponentLocator::GetOrNull<TapBlocker>();
    if (isBlocked && blocker)
        blocker->Block(this);
    else if (!isBlocked && isBlocking && blocker)
        blocker->Unblock(this);
    isBlocking = isBlocked && blocker;
}

void PartySelectTopTabCursor::OnWake()
{
    // The count that switches scrolling on is inclusive: with useContentCount 5, four tabs stand
    // still and five scroll.
    isActive = static_cast<int>(buttonGroup->Buttons().size()) >= useContentCount;
    scroll->SetEnabled(isActive);
    if (mask)
        mask->SetEnabled(isActive);
    leftButton->SetActive(isActive);
    rightButton->SetActive(isActive);
    if (!isActive)
        return;
    leftButton->OnClickUp().Subscribe(this, [this] { scroll->SetNormalizedPosition(Axis::Horizontal, 0); });
    rightButton->OnClickUp().Subscribe(this, [this] { scroll->SetNormalizedPosition(Axis::Horizontal, 1); });
    scroll->OnValueChanged().Subscribe(this, [this](Vector2 position) { SetCursor(position.x); });
    // Sets the buttons for the starting position, before any scroll event has arrived.
    SetCursor(scroll->NormalizedPosition().x);
}

void PartySelectTopTabCursor::SetCursor(float x)
{
    // SetCursor is public, so this keeps a call from outside from showing buttons on a strip that
    // does not scroll.
    if (!isActive)
        return;
    // With a threshold of 0.1, x = 0.05 hides the left button and shows the right one, x = 0.5
    // shows both, and x = 0.95 hides the right one.
    leftButton->SetActive(x > scrollThreshold);
    rightButton->SetActive(1 - x > scrollThreshold);
}

void PartySelectTweenAnimation::SetBatchActive(bool isActive)
{
    buttonsBatch->SetActive(isActive);
    footerBatch->SetActive(isActive);
}

void PartySelectTweenAnimation::SetTopActive(bool isActive)
{
    buttonsTop->SetActive(isActive);
    footerTop->SetActive(isActive);
}

void PartySelectTweenAnimation::PlayForward(std::function<void()> onComplete)
{
    Play(true, std::move(onComplete));
}

void PartySelectTweenAnimation::PlayBackwards(std::function<void()> onComplete)
{
    Play(false, std::move(onComplete));
}

void PartySelectTweenAnimation::Play(bool isForward, std::function<void()> onComplete)
{
    // Taps stay blocked until the completion handler below. The panel that comes in is activated
    // first, because the end of the opposite run switched it off.
    Block(true);
    (isForward ? avatarSelectBase : participateContents)->SetActive(true);
    // The target alpha of the batch parts; the deck parts take 1 - f, so the two sets cross-fade.
    const float f = isForward ? 1.0f : 0.0f;
    // Going forward, the deck contents and the tabs get 0.6 of the value, 0.18 for a speed of 0.3;
    // going back they get the full 0.3.
    const float shortSpeed = isForward ? 0.6f * speed : speed;
    const Sequence sequence(this);
    const auto join = [&](const Tween& tween) { sequence.Join(tween.SetEase(Ease::Linear)); };
    if (partySelectBase) {
        join(Tweens::Resize(this, partySelectBase, isForward ? Vector2(807, 498) : Vector2(1057, 498), speed));
        join(Tweens::AnchoredMove(this, partySelectBase, Axis::Horizontal, isForward ? 637.0f : 413.0f, speed));
    }
    if (partySelectBackground)
        join(Tweens::Fade(this, partySelectBackground, f, speed));
    if (memoria)
        join(Tweens::AnchoredMove(this, memoria, Axis::Horizontal, isForward ? 250.0f : -20.0f, speed));
    if (centerSkillSettingButton)
        join(Tweens::AnchoredMove(this, centerSkillSettingButton, Axis::Horizontal, isForward ? 126.0f : -138.5f,
                                  speed));
    join(Tweens::AnchoredMove(this, participateContents, Axis::Horizontal,
                              isForward ? participateContentsBatchX : participateContentsTopX, shortSpeed));
    join(Tweens::Fade(this, participateContentsAlpha, 1 - f, speed));
    join(Tweens::AnchoredMove(this, avatarSelectBase, Axis::Horizontal,
                              isForward ? avatarSelectBaseBatchX : avatarSelectBaseTopX, speed));
    join(Tweens::Fade(this, avatarSelectBaseAlpha, f, speed));
    if (tabs)
        join(Tweens::AnchoredMove(this, tabs, Axis::Vertical, isForward ? -60.0f : 0.0f, shortSpeed));
    join(Tweens::Fade(this, buttonsBatch, f, speed));
    join(Tweens::Fade(this, buttonsTop, 1 - f, speed));
    join(Tweens::Fade(this, footerBatch, f, speed));
    join(Tweens::Fade(this, footerTop, 1 - f, speed));
    // Both button sets are active during the cross-fade; the outgoing one is switched off only on
    // completion, or it would vanish before fading.
    if (isForward)
        SetBatchActive(true);
    else
        SetTopActive(true);
    sequence.OnComplete([this, isForward, onComplete = std::move(onComplete)] {
        if (isForward) {
            participateContents->SetActive(false);
            SetTopActive(false);
        } else {
            avatarSelectBase->SetActive(false);
            SetBatchActive(false);
        }
        // Unblocks before the callback, so that a callback which starts another run keeps the
        // block that run takes. An empty callback is allowed.
        Block(false);
        if (onComplete)
            onComplete();
    });
    sequence.Play();
}

REGISTER_COMPONENT(PartySelectTopThumbnail);
REGISTER_COMPONENT(PartySelectBatchThumbnail);
REGISTER_COMPONENT(PartySelectTopTabCursor);
REGISTER_COMPONENT(PartySelectTweenAnimation);
REGISTER_COMPONENT(PartySelectTopParticipateCell);

} // namespace Orvel
