/*
 * Shows one member card in full and, in a second dialog, the level-up bonuses of all types.
 * Refresh is the centre of the detail dialog: it rebuilds the models from the held record, or from
 * the master row in MaxStatus mode, and fills the header and tabs from them. It runs at start,
 * after a level-up, after another card is put on, and when an update message names this card;
 * while the view is not active that message just sets a flag, which the next resume settles.
 * Awakening, changing and the photo open in views of their own.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/photos.h"
#include "messages/memoria_messages.h"
#include "messages/wallet_messages.h"
#include "network/api_request_task.h"
#include "network/apis/cards/sub_unit_memoria.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/unit_update_difference.h"
#include "town/archive/still_full_screen_properties.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_detail_tabs.h"
#include "town/memoria/sub_unit_memoria/sub_unit_memoria_dialog_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view.h"
#include "view/view_layer.h"
#include "view/view_names.h"

#include <utility>

namespace Orvel::SubUnitMemoria {
namespace {

using DetailDialogType = SubUnitMemoriaDetailProperties::DetailDialogType;

/// One member card: its picture, level, fragments and level-up bonus, and on three tabs its information, its
/// levelling and its awakening. A card that a member of a deck carries can also be taken off her or changed.
class TownSubUnitMemoriaDetailDialogLayer final : public ViewLayerOf<SubUnitMemoriaDetailProperties> {
public:
    // The order must match the buttons of the side menu, because OnChangeSideMenu casts a button's
    // position to this type.
    NESTED_ENUM(TabType, Information, Strengthen, Awakening);

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerDisappear() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    // Equipped is the mode with a deck member behind it; MaxStatus shows the card fully grown from
    // master data, whether or not it is held.
    DetailDialogType Mode() const { return GetProperties()->DialogType(); }
    void Refresh();
    void OnChangeSideMenu(int index);
    void UpdateLevelText();
    void UpdateBonusText();
    void UpdateWalletBar() const;
    void OnClickDialog(ButtonType buttonType);
    /// The change dialog's answer: another card is worn, or none, which closes this one.
    void OnChanged(const PopSubUnitMemoriaChangeProperties& change);
    void RequestRemoveEquipment();
    void OnClickStrengthen();
    Routine AfterLevelUp(Ref<SubUnitMemoriaEnhanceResponse> response);
    void OnClickAwakening() const;
    void OnClickExpanding() const;
    void OnClickBonusInformation() const;
    void OnClickAwakeningInformation() const;
    void FindUnit();
    void KeepOnlyTheFirstButton();

    Handle<CommonUniqueDialog> dialog;
    Handle<SubUnitMemoriaThumbnail> thumbnail;
    Handle<CommonPushButton> thumbnailButton;
    Handle<UILocalizationText> levelText;
    std::string defaultLevelColorCode = "#3A3550";
    std::string increasedMaxLevelColorCode = "#E0488A";
    Handle<CommonPushButton> expandingButton;
    Handle<EngineObject> goFragmentCount;
    Handle<UILocalizationText> fragmentCountText;
    Handle<EngineObject> goMaxAwaked;
    Handle<CommonPushButton> bonusInformationButton;
    Handle<UILocalizationText> bonusTitleText;
    Handle<UILocalizationText> bonusValueText;
    Color bonusUpTextColor;
    std::vector<Handle<ParticleEmitter>> bonusParticleEffect;
    // How long the level-up effect plays before the parameter box and the new values appear.
    double parameterBoxDelaySeconds = 0.5;
    Handle<TweenAnimation> enhanceEffect;
    Handle<CommonPushButton> awakeningInformationButton;
    std::string maxStatusFragmentCountLocalization;
    std::string maxStatusBonusValueLocalization;
    Handle<CommonPushButtonGroup> sideMenuButtonGroup;
    Handle<InformationTab> informationTab;
    Handle<StrengthenTab> strengthenTab;
    Handle<AwakeningTab> awakeningTab;
    FIELDS(dialog, thumbnail, thumbnailButton, levelText, defaultLevelColorCode, increasedMaxLevelColorCode,
           expandingButton, goFragmentCount, fragmentCountText, goMaxAwaked, bonusInformationButton, bonusTitleText,
           bonusValueText, bonusUpTextColor, bonusParticleEffect, parameterBoxDelaySeconds, enhanceEffect,
           awakeningInformationButton, maxStatusFragmentCountLocalization, maxStatusBonusValueLocalization,
           sideMenuButtonGroup, informationTab, strengthenTab, awakeningTab)

    Ref<SubUnitMemoriaDetailModel> model;
    // Null in MaxStatus mode, like awakeningTabModel. The two tabs preview different growth, so
    // each has a model of its own.
    Ref<StrengthenModel> strengthenTabModel;
    Ref<StrengthenModel> awakeningTabModel;
    // The count on which the awakening information opens: the card's current one, or the maximum
    // in MaxStatus mode.
    int awakeningCount = 0;
    // The member who carries the card; null outside Equipped mode or when the deck no longer has
    // her.
    Ref<TeamUnit> unit;
    TabType selectTabType = TabType::Information;
    Color defaultBonusTextColor;
    // An update arrived while another view was in front; the next resume rebuilds the card.
    bool isNeedRefresh = false;
    // Set by OnChanged when its result leaves nothing to redraw; the following resume consumes it.
    bool isResumeSettled = false;
};

void TownSubUnitMemoriaDetailDialogLayer::InitializeOnce()
{
    // Taken before the Refresh below, since UpdateBonusText recolours this text and needs the
    // original to return to.
    defaultBonusTextColor = bonusValueText->GetColor();
    // Kept still until a level-up raises the bonus.
    for (const auto& particles : bonusParticleEffect)
        particles->Stop();

    sideMenuButtonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        const auto& buttons = sideMenuButtonGroup->Buttons();
        const auto at = std::ranges::find(buttons, button);
        if (at != buttons.end())
            OnChangeSideMenu(static_cast<int>(at - buttons.begin()));
    });
    thumbnailButton->OnClickUp().Subscribe(this, [this] { OnClickExpanding(); });
    expandingButton->OnClickUp().Subscribe(this, [this] { OnClickExpanding(); });
    bonusInformationButton->OnClickUp().Subscribe(this, [this] { OnClickBonusInformation(); });
    awakeningInformationButton->OnClickUp().Subscribe(this, [this] { OnClickAwakeningInformation(); });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type != ButtonType::Back)
            OnClickDialog(type);
    });
    // Picking another target level alters the previewed bonus, which the header shows outside the
    // tab.
    strengthenTab->OnChange().Subscribe(this, [this] {
        UpdateBonusText();
        UpdateLevelText();
    });
    strengthenTab->OnStrengthen().Subscribe(this, [this] { OnClickStrengthen(); });
    awakeningTab->OnAwaken().Subscribe(this, [this] { OnClickAwakening(); });
    // Messages about other cards are ignored. For example, if this card is updated while the
    // awakening dialog lies on top, this view is not active, so the rebuild waits for
    // OnLayerResumeFrom.
    Broker::Receive<UpdateSubUnitMemoriaMessage>().Subscribe(this, [this](const UpdateSubUnitMemoriaMessage& message) {
        if (message.SubUnitMemoriaId != GetProperties()->SubUnitMemoriaId())
            return;
        if (GetView() && GetView()->State == ViewState::Active)
            Refresh();
        else
            isNeedRefresh = true;
    });

    // Closes both ways to the full-screen photo when the caller does not permit it for this
    // display.
    if (Mode() == DetailDialogType::MaxStatus && !GetProperties()->CanDisplayPhotoForMaxStatus()) {
        thumbnailButton->SetInteractable(false);
        expandingButton->SetActive(false);
    }
    // The member must be known before Refresh, which builds the models with her.
    if (Mode() == DetailDialogType::Equipped)
        FindUnit();
    awakeningTab->SetBadgeActive(false);
    Refresh();
}

void TownSubUnitMemoriaDetailDialogLayer::FindUnit()
{
    // The deck is looked up anew each time, and unit is cleared before the search, so a deck or
    // member that has gone does not leave a stale one behind.
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(GetProperties()->DeckNumber());
    unit = nullptr;
    if (!deck)
        return;
    const auto found = std::ranges::find_if(
        deck->SubUnits(), [&](const Ref<TeamUnit>& subUnit) { return subUnit->UnitId() == GetProperties()->UnitId(); });
    if (found != deck->SubUnits().end())
        unit = *found;
}

// Leaves early when there is no row or no opened record, keeping the model it had. On the first
// run that means null, which OnLayerAppearOnce takes as nothing to show.
void TownSubUnitMemoriaDetailDialogLayer::Refresh()
{
    isNeedRefresh = false;
    const auto& arguments = *GetProperties();
    // 0 stands for no member.
    const int targetUnitId = unit ? unit->UnitId() : 0;
    const Ref<IUnitPlayerSubUnit> equippedUnit = unit ? Ref<IUnitPlayerSubUnit>(unit->SubPlayerUnit()) : nullptr;
    if (Mode() == DetailDialogType::MaxStatus) {
        const auto row = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(arguments.SubUnitMemoriaId());
        if (!row)
            return;
        // The growth tabs are not set up on this branch, which is why their buttons are disabled
        // in this mode.
        model = New<SubUnitMemoriaDetailModel>(row, equippedUnit);
        model->SetupMaxDisplay();
        awakeningCount = row->MaxAwakeningCount();
    } else {
        const auto record = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(arguments.SubUnitMemoriaId());
        if (!record || !record->IsOpen())
            return;
        model = New<SubUnitMemoriaDetailModel>(*record, equippedUnit);
        // Both models start again from the card's present state, so a target chosen before a
        // level-up does not survive it.
        strengthenTabModel = New<StrengthenModel>(model, targetUnitId);
        awakeningTabModel = New<StrengthenModel>(model, targetUnitId);
        awakeningCount = model->AwakeningCount;
        strengthenTab->Setup(strengthenTabModel);
        awakeningTab->Setup(awakeningTabModel);
    }

    // Has to be set before the information tab and the thumbnail are given the model.
    model->IsFragment = arguments.IsFragment();
    informationTab->Setup(*model, equippedUnit);
    thumbnail->Setup(*model);
    bonusTitleText->SetDirectText(model->SubUnitMemoria->GetLevelUpBonusName());
    if (Mode() == DetailDialogType::MaxStatus) {
        goFragmentCount->SetActive(true);
        goMaxAwaked->SetActive(false);
        // The card may not be held in this mode, so a missing record counts as 0 fragments.
        // Otherwise a fixed text takes the place of the number.
        if (arguments.IsDisplayFragmentCount()) {
            const auto record = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(arguments.SubUnitMemoriaId());
            fragmentCountText->Set(record ? record->fragment_quantity : 0);
        } else {
            fragmentCountText->SetDirectText(LocalizationText::Get(maxStatusFragmentCountLocalization));
        }
        bonusValueText->SetDirectText(LocalizationText::Get(maxStatusBonusValueLocalization));
    } else {
        // The count and the full mark exclude each other: once the card is fully awakened, the
        // mark replaces its fragment count.
        goMaxAwaked->SetActive(model->IsMaxAwakening());
        goFragmentCount->SetActive(!model->IsMaxAwakening());
        fragmentCountText->Set(model->FragmentQuantity);
        UpdateBonusText();
    }
    UpdateLevelText();
}

void TownSubUnitMemoriaDetailDialogLayer::OnLayerAppearOnce()
{
    if (!model) {
        // Nothing to show is no reason to stand in the way: say so, and let the player out.
        LogError("TownSubUnitMemoriaDetailDialog: no member memoria to show ({0})",
                 GetProperties()->SubUnitMemoriaId());
        // Opened and closed again so that the close handler pops the view.
        dialog->Open();
        KeepOnlyTheFirstButton();
        dialog->Close();
        return;
    }
    if (Mode() == DetailDialogType::MaxStatus) {
        const auto& buttons = sideMenuButtonGroup->Buttons();
        // Starts at 1 to leave the information tab usable; the others have no models in this mode.
        for (int i = 1; i < Count(buttons); ++i)
            buttons[i]->SetInteractable(false);
    }
    sideMenuButtonGroup->SelectedIndex(ToInt(TabType::Information));
    // Called directly too, so that the tabs, texts and wallet bar are right even if the group does
    // not report this selection.
    OnChangeSideMenu(ToInt(TabType::Information));
    dialog->Open();
    // Only a card that a member carries can be taken off her or changed.
    if (Mode() != DetailDialogType::Equipped)
        KeepOnlyTheFirstButton();
}

void TownSubUnitMemoriaDetailDialogLayer::KeepOnlyTheFirstButton()
{
    dialog->SetButtons({{.buttonType = ButtonType::Back, .labelNameLocalization = "dialog_button_close"}});
}

void TownSubUnitMemoriaDetailDialogLayer::OnLayerDisappear()
{
    // The bar is shared with other screens, so it is switched off on leaving; OnLayerResumeFrom
    // brings it back if the current tab needs it.
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
}

void TownSubUnitMemoriaDetailDialogLayer::OnLayerResumeFrom(const std::string& /*viewName*/,
                                                            const Ref<Properties>& /*result*/)
{
    // Reading the flag also resets it, so it covers a single resume. When the dialog is about to
    // close, this keeps the wallet bar from being switched on again.
    if (std::exchange(isResumeSettled, false))
        return;
    if (isNeedRefresh)
        Refresh();
    UpdateWalletBar();
}

void TownSubUnitMemoriaDetailDialogLayer::OnChangeSideMenu(int index)
{
    // Stored first, because the three updates at the end read it.
    selectTabType = static_cast<TabType>(index);
    informationTab->SetActive(selectTabType == TabType::Information);
    strengthenTab->SetActive(selectTabType == TabType::Strengthen);
    awakeningTab->SetActive(selectTabType == TabType::Awakening);
    UpdateLevelText();
    UpdateWalletBar();
    UpdateBonusText();
}

void TownSubUnitMemoriaDetailDialogLayer::UpdateLevelText()
{
    if (!model)
        return;
    int maxLevel = model->MaxLevel();
    std::string colorCode = defaultLevelColorCode;
    // On the awakening tab the header previews the raised cap. A level 40 card whose cap would go
    // from 40 to 50 reads 40 of 50 in the highlight colour; on the other tabs, or with no gain, it
    // reads 40 of 40 in the default one.
    if (selectTabType == TabType::Awakening && awakeningTabModel && awakeningTabModel->DiffAfterMaxLevel() > 0) {
        maxLevel = awakeningTabModel->AfterMaxLevel();
        colorCode = increasedMaxLevelColorCode;
    }
    levelText->Format(model->Level, maxLevel, colorCode);
}

void TownSubUnitMemoriaDetailDialogLayer::UpdateBonusText()
{
    // In MaxStatus mode Refresh has put a fixed text here, which must not be overwritten when a
    // tab is selected.
    if (!model || Mode() == DetailDialogType::MaxStatus)
        return;
    // The previewed value is shown just while the strengthen tab is open; leaving the tab brings
    // back the present value and its colour.
    const bool isRaised = selectTabType == TabType::Strengthen && strengthenTab->IsActiveAddBonus();
    bonusValueText->Format(isRaised ? strengthenTab->LevelUpBonusValue() : model->GetLevelUpBonusValue());
    bonusValueText->SetColor(isRaised ? bonusUpTextColor : defaultBonusTextColor);
}

void TownSubUnitMemoriaDetailDialogLayer::UpdateWalletBar() const
{
    if (selectTabType == TabType::Information)
        Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
    else
        Broker::Publish(
            ActiveWalletBar{.IsActive = true, .WalletItems = {{ItemType::money, 0}}, .IsEnabledBgImage = true});
}

void TownSubUnitMemoriaDetailDialogLayer::OnClickDialog(ButtonType buttonType)
{
    if (Mode() != DetailDialogType::Equipped)
        return;
    if (buttonType == ButtonType::Normal1) {
        RequestRemoveEquipment();
    } else if (buttonType == ButtonType::Normal2) {
        // The deck may be null; the change dialog handles that with an empty state and a close
        // button.
        const auto deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(GetProperties()->DeckNumber());
        const auto arguments = New<SubUnitMemoriaChangeProperties>();
        arguments->SetDeck(deck);
        arguments->SetUnitId(GetProperties()->UnitId());
        // The change dialog sends the edit itself, so OnChanged has nothing left to request.
        arguments->SetIsRequest(true);
        Director()
            .Push(ViewNames::TownSubUnitMemoriaChangeDialog, arguments)
            .OnResult(this, [this](const PopSubUnitMemoriaChangeProperties& change) { OnChanged(change); });
    }
}

void TownSubUnitMemoriaDetailDialogLayer::OnChanged(const PopSubUnitMemoriaChangeProperties& change)
{
    // Unchanged or closing, it is shown as it stands when it resumes.
    isResumeSettled = !change.IsChange() || change.SubUnitMemoriaId() == 0;
    if (!change.IsChange())
        return;
    if (change.SubUnitMemoriaId() == 0) {
        dialog->Close();
        return;
    }
    // The member is looked up again because the deck has been edited since. Her card is then read
    // from the deck, with the id in the answer as the fallback when she is not found.
    FindUnit();
    // Written back before Refresh, which finds its record by this id; the filter on update
    // messages compares with it as well.
    GetProperties()->SetSubUnitMemoriaId(unit ? unit->SubUnitMemoriaId() : change.SubUnitMemoriaId());
    Refresh();
}

void TownSubUnitMemoriaDetailDialogLayer::RequestRemoveEquipment()
{
    const auto deck = EntityRepository::Get<DeckEntity>()->GetDeckOrNull(GetProperties()->DeckNumber());
    // With no deck there is nothing to edit, and the dialog just closes.
    if (!deck) {
        dialog->Close();
        return;
    }
    const auto requestDeck = deck->Clone();
    // Id 0 takes the card off. The edit is made on the clone, and the dialog closes once the
    // answer is in.
    requestDeck->UpdateUnitEquippedSubUnitMemoria(GetProperties()->UnitId(), 0);
    deck->RequestUpdate(
        requestDeck, this, [this](const Ref<IDeckEditResponse>&) { dialog->Close(); }, true, false,
        GetProperties()->UnitId());
}

void TownSubUnitMemoriaDetailDialogLayer::OnClickStrengthen()
{
    // There is no model in MaxStatus mode, and a press that arrives after the tab has changed is
    // ignored.
    if (!strengthenTabModel || selectTabType != TabType::Strengthen)
        return;
    // Worked out before sending and captured by value, since the model may have been rebuilt or
    // given another target by the time the answer arrives.
    const bool hasBonusDifference = strengthenTabModel->GetLevelUpBonusDifference() > 0;
    SubUnitMemoriaEnhanceRequest request;
    request.sub_unit_memoria_id = model->SubUnitMemoria->Id;
    request.enhance_count = strengthenTabModel->StrengthenCount();
    // The level to be reached, sent along with the number of steps above.
    request.enhanced_level = strengthenTabModel->AfterLevel;
    request.use_items = strengthenTabModel->GetUseItemsForStrengthen();
    QueueRequest(request, this, [this, hasBonusDifference](const Ref<SubUnitMemoriaEnhanceResponse>& response) {
        enhanceEffect->Restart();
        if (hasBonusDifference) {
            for (const auto& particles : bonusParticleEffect)
                particles->Play();
        }
        // The effects are started first and run during the wait inside the routine.
        StartRoutine(AfterLevelUp(response));
    });
}

// The response is taken by value so that the routine holds its own reference across the wait,
// after the callback that passed it has returned.
Routine TownSubUnitMemoriaDetailDialogLayer::AfterLevelUp(Ref<SubUnitMemoriaEnhanceResponse> response)
{
    // Until the card is shown anew, a second level-up must wait.
    BlockTouch();
    co_await WaitSeconds(parameterBoxDelaySeconds);
    // Pairs with the BlockTouch above; any new way out of the wait has to release it too, or the
    // screen stays blocked.
    UnblockTouch();
    if (Mode() == DetailDialogType::Equipped && response->Diff)
        response->Diff->ShowParameterBox();
    // Rebuilds the strengthen model, so that the next level-up starts from the level just reached.
    Refresh();
}

void TownSubUnitMemoriaDetailDialogLayer::OnClickAwakening() const
{
    if (!model)
        return;
    const auto arguments = New<SubUnitMemoriaAwakeningDialogProperties>();
    arguments->SetSubUnitMemoriaId(model->SubUnitMemoria->Id);
    // The change in a member's parameters matters when she carries the card, so the box is asked
    // for in Equipped mode alone.
    arguments->SetIsShowParameterBox(Mode() == DetailDialogType::Equipped);
    // No result is awaited here; the card is redrawn through the update message handled in
    // InitializeOnce.
    Director().Push(ViewNames::TownSubUnitMemoriaAwakeningDialog, arguments);
}

// The card's photo belongs to the archive, which opens it full screen. A card without a photo group, or a group
// without its photo, opens nothing.
void TownSubUnitMemoriaDetailDialogLayer::OnClickExpanding() const
{
    if (!model)
        return;
    const auto group = FirstOrDefault(model->SubUnitMemoria->PhotoGroups());
    const auto photo = group ? group->Photo() : nullptr;
    if (!photo)
        return;
    PushStillFullScreen(photo);
}

void TownSubUnitMemoriaDetailDialogLayer::OnClickBonusInformation() const
{
    if (!model)
        return;
    const auto arguments = New<SubUnitMemoriaLevelBonusInformationProperties>();
    // The type travels as a number and is cast back by the bonus dialog.
    arguments->SetFocusBonusType(ToInt(model->SubUnitMemoria->GetLevelUpBonusType()));
    Director().Push(ViewNames::TownSubUnitMemoriaLevelBonusInformationDialog, arguments);
}

void TownSubUnitMemoriaDetailDialogLayer::OnClickAwakeningInformation() const
{
    if (!model)
        return;
    const auto arguments = New<SubUnitMemoriaAwakeningInformationDialogProperties>();
    arguments->SetSubUnitMemoriaId(model->SubUnitMemoria->Id);
    // The receiving dialog clamps this to the card's range before selecting a button.
    arguments->SetAwakeningCount(awakeningCount);
    Director().Push(ViewNames::TownSubUnitMemoriaAwakeningInformationDialog, arguments);
}

/// The level-up bonuses of every type, with the one asked for brought to the top.
class TownSubUnitMemoriaLevelBonusInformationDialogLayer final
    : public ViewLayerOf<SubUnitMemoriaLevelBonusInformationProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<LevelUpBonusCategory> levelUpBonusProduceExpUp;
    Handle<LevelUpBonusCategory> levelUpBonusProduceDropUp;
    Handle<LevelUpBonusCategory> levelUpBonusProduceTrainingLimitUp;
    Handle<ScrollRect> scroll;
    FIELDS(dialog, levelUpBonusProduceExpUp, levelUpBonusProduceDropUp, levelUpBonusProduceTrainingLimitUp, scroll)
};

void TownSubUnitMemoriaLevelBonusInformationDialogLayer::InitializeOnce()
{
    using enum SubUnitMemoriaLevelUpBonusEffectType;
    levelUpBonusProduceExpUp->Setup(produce_exp_up_ratio);
    levelUpBonusProduceDropUp->Setup(produce_drop_up_ratio);
    levelUpBonusProduceTrainingLimitUp->Setup(train_sub_unit_limit_up_ratio);
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
}

void TownSubUnitMemoriaLevelBonusInformationDialogLayer::OnLayerAppearOnce()
{
    using enum SubUnitMemoriaLevelUpBonusEffectType;
    // A type outside the three cases leaves this null, and the dialog opens with the list where it
    // stands.
    Handle<LevelUpBonusCategory> focused;
    switch (static_cast<SubUnitMemoriaLevelUpBonusEffectType>(GetProperties()->FocusBonusType())) {
    case produce_drop_up_ratio: focused = levelUpBonusProduceDropUp; break;
    case produce_exp_up_ratio: focused = levelUpBonusProduceExpUp; break;
    case train_sub_unit_limit_up_ratio: focused = levelUpBonusProduceTrainingLimitUp; break;
    }
    // The category's top edge comes to the top of the view, under the list's own padding, once the categories have
    // their sizes: its title is the first thing she reads.
    if (const auto category = focused ? focused->GetTransform().As<RectTransform>() : nullptr) {
        const auto content = scroll->Content();
        // The layout must be computed now; positions read before it would not yet reflect the
        // sizes of the categories.
        Arrangement::RebuildNow(content);
        // The local position is that of the pivot, so the rect's upper edge is added to get the
        // top whatever the pivot is.
        const float categoryTop = category->LocalPosition().y + category->GetRect().Max().y;
        const auto group = content->GetComponent<LayoutGroup>();
        const float padding = group ? group->GetPadding().top : 0;
        // The distance from where the category's top should be down to where it is. With the
        // content's top at 0, the category's top at -600 and a padding of 20, it is 0 + 600 - 20 =
        // 580. Moving the content up by 580 leaves the category 20 below the top of the view.
        const float below = content->GetRect().Max().y - categoryTop - padding;
        content->SetAnchoredPosition({content->AnchoredPosition().x, content->AnchoredPosition().y + below});
    }
    // Opened after the scroll, so that the list does not jump once it is visible.
    dialog->Open();
}

} // namespace

REGISTER_COMPONENT(TownSubUnitMemoriaDetailDialogLayer);
REGISTER_COMPONENT(TownSubUnitMemoriaLevelBonusInformationDialogLayer);

} // namespace Orvel::SubUnitMemoria
