/*
 * Runs the dialog that shows one card on tabbed pages and, for a deck slot, edits that slot. Once
 * the appear animation ends, SetupSituation picks the card and the allowed pages from the
 * properties, SetContent chooses the page, and UpdateUI hands the card to the pages and draws the
 * current one. Tabs and card updates go through the same methods later. Deck edits are made on
 * copies; RequestUpdate turns them into the exit properties, sends them if asked to, and closes
 * the dialog, after which OnClosed pops the view with that result.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/notices/open_unit_avatar.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/cards/memoria.h"
#include "messages/memoria_messages.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"
#include "messages/wallet_messages.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/deck.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/memoria/awakening/memoria_awakening_properties.h"
#include "town/memoria/detail/memoria_awakening_page.h"
#include "town/memoria/detail/memoria_component.h"
#include "town/memoria/detail/memoria_detail_dialog.h"
#include "town/memoria/detail/memoria_dialog_base.h"
#include "ui/effects/color_amount.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Memoria::DetailDialog {
namespace {

/// One card, on pages chosen by tabs. From a deck's slot it also takes the card out or puts another in.
class TownMemoriaDetailDialogLayer final : public ViewLayerOf<TownMemoriaDetailDialogProperties> {
public:
    // Ties a page type to the component that draws it and to an optional badge on its tab. The
    // list may hold fewer pages than the enum, and ActivateContents leaves out those that are
    // missing.
    struct Content {
        DetailDialog::ContentType ContentType = ContentType::Information;
        Handle<MemoriaComponent> Component;
        OptionalHandle<EngineObject> BadgeObject;
        FIELDS(ContentType, Component, BadgeObject)
    };

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnFinishAppearAnimation() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnChanged(const TownMemoriaExitProperties& answer);

    bool SetupSituation();
    bool IsPreview() const;
    void ActivateContents(std::vector<DetailDialog::ContentType> types);
    void SetContent(DetailDialog::ContentType type);
    void UpdateUI();
    void OnClickButton(ButtonType buttonType);
    void RequestUpdate();
    void UpdateModel(const std::vector<int>& memoriaIds);
    void OnAchievement(const MemoriaAchievementMessage& message);
    void OnClosed();

    // SetContent picks between these two button sets: the equipped one when the properties say
    // that the card is removable, the default one otherwise.
    std::vector<CommonDialogBase::ButtonParameters> defaultParameters;
    std::vector<CommonDialogBase::ButtonParameters> equippedParameters;
    Handle<CommonUniqueDialog> dialog;
    Handle<MemoriaDialogBase> dialogBase;
    Handle<EngineObject> allReceivedObject;
    Handle<CommonPushButtonGroup> buttonGroup;
    std::vector<Content> contents;
    FIELDS(defaultParameters, equippedParameters, dialog, dialogBase, allReceivedObject, buttonGroup, contents)

    std::vector<DetailDialog::ContentType> activatedContents;
    // Set only when the dialog is opened for a deck slot; the update request is made through it.
    Ref<BaseDeck> deck;
    // A clone of the deck that takes the new ids and is sent. It is made only when the properties
    // ask for a request.
    Ref<BasePlayerDeck> requestDeck;
    // Copies of the deck's cards, which removal edits. Empty outside the deck case, which
    // RequestUpdate takes to mean that there is nothing to hand back.
    DeckMemoriaList models;
    // Null until SetContent first succeeds, so handlers that can run earlier test it.
    Handle<MemoriaComponent> currentContent;
    Ref<MemoriaMemoria> model;
    // Stays null until RequestUpdate fills it, so a dialog that closes without a deck pops with a
    // null result.
    Ref<TownMemoriaExitProperties> exitProperties;
};

/// A card that is shown as it can become, and not as the player has it.
Ref<MemoriaMemoria> AtItsBest(int memoriaId)
{
    // Built anew from the id, so raising its level and awakening does not touch the player's own
    // record. The id must be in the card table, since the row is dereferenced at once; both
    // callers check that first.
    const auto card = New<MemoriaMemoria>(memoriaId);
    card->SetLevel(card->Memoria()->MaxLevel());
    card->SetAwakeningCount(card->Memoria()->MaxAwakening());
    return card;
}

void TownMemoriaDetailDialogLayer::InitializeOnce()
{
    // May arrive before a card has been chosen; UpdateUI then returns without drawing.
    Broker::Receive<UpdateMemoriaMessage>().Subscribe(this, [this] { UpdateUI(); });
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] {
        if (currentContent)
            currentContent->UpdateItemsByUpdatedWallet();
    });
    // The awakening page only reports the press. Opening the awakening dialog is done here, with
    // the id that the page published.
    for (const Content& content : contents)
        if (const auto awakening = content.Component.As<MemoriaAwakening>())
            awakening->OnAwakeningTapped().Subscribe(this, [](int memoriaId) {
                const auto arguments = New<TownMemoriaAwakeningDialogProperties>();
                arguments->SetMemoriaId(memoriaId);
                Director().Push(ViewNames::TownMemoriaAwakeningDialog, arguments);
            });
    // There may be no current town broker, and then the achievement message is simply not listened
    // to.
    if (TownBroker* town = TownBroker::Current())
        town->Receive<MemoriaAchievementMessage>().Subscribe(
            this, [this](const MemoriaAchievementMessage& message) { OnAchievement(message); });
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        const auto& buttons = buttonGroup->Buttons();
        const auto at = std::ranges::find(buttons, button);
        if (at == buttons.end())
            return;
        // A button's place in the group is the page type's value: the third button is at index 2,
        // which is Awakening. The order of the buttons in the layout must therefore follow the
        // enum.
        SetContent(static_cast<DetailDialog::ContentType>(at - buttons.begin()));
        // Comes after SetContent, because UpdateUI draws only the current page and that has just
        // changed.
        UpdateUI();
    });
    // The footer's back button decides for itself whether the frame closes: a deck may have to be sent first.
    dialog->IsClickBackButtonAutoClose = false;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });
    dialog->OnClosed().Subscribe(this, [this] { OnClosed(); });
}

void TownMemoriaDetailDialogLayer::OnLayerAppearOnce()
{
    // The frame opens before a card is chosen, which happens only when the animation ends. Until
    // then OnClickButton answers nothing but Back.
    dialog->Open();
}

void TownMemoriaDetailDialogLayer::OnFinishAppearAnimation()
{
    // Must come first: everything below needs the card and the list of activated pages that it
    // sets.
    if (!SetupSituation()) {
        LogError("TownMemoriaDetailDialog: no memoria to show");
        dialog->Close();
        return;
    }
    if (model->IsBadgeForAwakening())
        EntityRepository::Get<MemoriaEntity>()->SaveOpenMemoriaAwakeningId(model->id);
    // The starting page comes from the properties. If this card does not have that page,
    // SetContent logs an error and leaves no page current.
    SetContent(static_cast<DetailDialog::ContentType>(GetProperties()->ContentType()));
    UpdateUI();
    if (const auto unveiling = ComponentLocator::GetOrNull<OpenUnitAvatar>())
        unveiling->IsPause = true;
}

bool TownMemoriaDetailDialogLayer::IsPreview() const
{
    const auto& arguments = *GetProperties();
    // The list case outranks the other flags, in the same order as the branches of SetupSituation.
    return !arguments.IsMemoriaList() &&
           (arguments.IsFragment() || arguments.IsBonus() || arguments.IsMemoriaLibrary());
}

/// Answers whether there is a card to show.
bool TownMemoriaDetailDialogLayer::SetupSituation()
{
    using enum DetailDialog::ContentType;
    const auto& arguments = *GetProperties();
    // Cleared first, so a branch that finds no card makes the method answer false.
    model = nullptr;
    models.clear();
    if (arguments.IsMemoriaList()) {
        ActivateContents({Information, Enhance, Awakening, Achievement});
        // This is the entity's own record and not one raised to its best, so the page shows the
        // card as the player has it.
        model = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(arguments.MemoriaId());
    } else if (arguments.IsFragment()) {
        ActivateContents({Information, Achievement});
        const auto fragment = EntityRepository::Get<MemoriaFragmentEntity>()->GetOrNull(arguments.FragmentId());
        const auto row = fragment ? fragment->Fragment() : nullptr;
        if (row && row->Memoria()) {
            // The properties came with a fragment's id only, so the card's id is stored for later
            // readers of MemoriaId.
            GetProperties()->SetMemoriaId(row->TargetMemoriaId);
            model = AtItsBest(row->TargetMemoriaId);
        }
    } else if (arguments.IsBonus() || arguments.IsMemoriaLibrary()) {
        ActivateContents({Information, Achievement});
        if (Table<MemoriaData>().FirstOrDefault(arguments.MemoriaId()))
            model = AtItsBest(arguments.MemoriaId());
    } else {
        ActivateContents({Information, Enhance, Awakening, Achievement});
        deck = arguments.Deck();
        // Without a deck the card stays null, and the caller closes the dialog.
        if (deck) {
            if (arguments.IsRequest())
                requestDeck = deck->Clone();
            // Cloned, so taking a card out here does not alter the deck's own cards before an
            // update is sent.
            models = CloneMemorias(deck->BasePlayerDeck()->Memorias());
            UpdateModel(arguments.MemoriaIds());
        }
    }
    if (IsPreview()) {
        dialogBase->DisableFavoriteButtons();
        // Set before UpdateUI runs, as MemoriaScroll reads this flag when it sets its favorite
        // icon.
        for (const Content& content : contents)
            content.Component->DisableFavoriteIcon = true;
    }
    return model != nullptr;
}

void TownMemoriaDetailDialogLayer::ActivateContents(std::vector<DetailDialog::ContentType> types)
{
    // A page that the layout does not hold cannot be shown.
    activatedContents = Where(types, [this](DetailDialog::ContentType type) {
        return std::ranges::any_of(contents, [&](const Content& content) { return content.ContentType == type; });
    });
    const auto& buttons = buttonGroup->Buttons();
    for (int i = 0; i < Count(buttons); ++i) {
        // For a fragment, the tabs at 0 and 3 can be pressed and those at 1 and 2 cannot, provided
        // the layout holds both pages.
        const bool isActivated = Contains(activatedContents, static_cast<DetailDialog::ContentType>(i));
        buttons[i]->SetInteractable(isActivated);
        // A page that this card does not have stands faded. The tab's shade is its own, not the button's, so the
        // chosen tab, which cannot be pressed either, keeps its full looks.
        if (const auto shade = buttons[i]->GetComponent<ColorAmount>())
            shade->SetAmount(isActivated ? 1.0f : shade->DefaultAmount());
    }
}

// Needs ActivateContents to have run. A page that is not activated is refused and the current one
// stays.
void TownMemoriaDetailDialogLayer::SetContent(DetailDialog::ContentType type)
{
    if (activatedContents.empty())
        return;
    if (!Contains(activatedContents, type)) {
        LogError("Content not enabled ({0})", ToInt(type));
        return;
    }
    // Kept in the properties, so they name the page now shown and not the one first asked for.
    GetProperties()->SetContentType(ToInt(type));
    // Hides all other pages. One is sure to match, because ActivateContents keeps only types that
    // have a page, so currentContent is set when it is used below.
    for (const Content& content : contents) {
        const bool isShown = content.ContentType == type;
        content.Component->SetActive(isShown);
        if (isShown)
            currentContent = content.Component;
    }
    // The layout may have fewer tabs than there are page types; the page is then shown with no tab
    // selected.
    if (ToInt(type) < Count(buttonGroup->Buttons()))
        buttonGroup->SelectedIndex(ToInt(type));
    // The new page decides about the wallet bar: the awakening page may show it, and the default
    // hides it.
    currentContent->ActivateContent();
    dialog->SetButtons(GetProperties()->IsRemovable() ? equippedParameters : defaultParameters);
}

// Sets up every page but draws only the current one. The hidden pages need their Setup too, since
// their badges depend on it.
void TownMemoriaDetailDialogLayer::UpdateUI()
{
    if (!model)
        return;
    const auto& arguments = *GetProperties();
    // Another player's card gets 0, so the player's own center unit does not decide which
    // parameters are tagged as main.
    const int unitId = arguments.CanActiveMainTag() && !arguments.IsOtherPlayer()
                           ? EntityRepository::Get<DeckEntity>()->CenterUnitId()
                           : 0;
    // A library card is passed to the pages as a fragment, though the dialog base below is told
    // only of real fragments.
    const bool isFragmentShown = arguments.IsFragment() || arguments.IsMemoriaLibrary();
    for (const Content& content : contents) {
        content.Component->Setup(model, isFragmentShown, arguments.IsBonus(), unitId);
        // Asked after Setup, since the awakening page answers from the items model that Setup
        // builds. Previews show no badge at all.
        if (content.BadgeObject)
            content.BadgeObject->SetActive(!IsPreview() && content.Component->IsBadge());
    }
    if (currentContent)
        currentContent->UpdateUI();
    dialogBase->Setup(model, arguments.IsFragment(), arguments.IsOtherPlayer(), arguments.LimitedType());
}

void TownMemoriaDetailDialogLayer::OnClickButton(ButtonType buttonType)
{
    if (!model) {
        // Nothing to show, but never a view with no way out.
        if (buttonType == ButtonType::Back)
            dialog->Close();
        return;
    }
    const auto& arguments = *GetProperties();
    if (buttonType == ButtonType::Normal2) {
        const auto change = New<TownMemoriaChangeDialogProperties>();
        change->SetIsRequest(arguments.IsRequest());
        change->SetDeck(arguments.Deck());
        change->SetSlotType(arguments.SlotType());
        change->SetMemoriaId(arguments.MemoriaId());
        // Passes the ids from the working copies and not from the deck itself.
        change->SetMemoriaIds(ToIds(models));
        change->SetIsShowParameterBox(arguments.IsShowParameterBox());
        Director()
            .Push(ViewNames::TownMemoriaChangeDialog, change)
            .OnResult(this, [this](const TownMemoriaExitProperties& answer) { OnChanged(answer); });
    } else if (buttonType == ButtonType::Normal1) {
        // Only the working copy loses the card here; RequestUpdate then hands back or sends what
        // is left.
        Remove(models, arguments.SlotType());
        RequestUpdate();
    } else if (buttonType == ButtonType::Back) {
        // Back takes the same path as removal, so a change that is still to be sent goes out
        // before the frame closes.
        RequestUpdate();
    }
}

// There are three ways out. With no deck cards it closes without a result, without a request it
// closes with the ids, and with a request it closes from the response callback.
void TownMemoriaDetailDialogLayer::RequestUpdate()
{
    if (models.empty()) {
        dialog->Close();
        return;
    }
    const auto& arguments = *GetProperties();
    // Filled before any Close below, because OnClosed passes this object on as the view's result.
    exitProperties = New<TownMemoriaExitProperties>();
    exitProperties->SetIsUpdated(arguments.IsUpdated());
    exitProperties->SetMemoriaIds(ToIds(models));
    if (!arguments.IsRequest()) {
        dialog->Close();
        return;
    }
    // The clone exists here: models are filled only from a deck, and SetupSituation clones that
    // deck under the same IsRequest flag.
    SetIds(requestDeck->Memorias(), ToIds(models));
    deck->RequestUpdate(
        requestDeck, this,
        [this](const Ref<IDeckEditResponse>& response) {
            // Only ever turns the flag on, so an update already noted in the properties is not
            // lost when this response reports none.
            if (response->IsUpdated)
                exitProperties->SetIsUpdated(true);
            dialog->Close();
        },
        arguments.IsShowParameterBox(), true, 0);
}

void TownMemoriaDetailDialogLayer::UpdateModel(const std::vector<int>& memoriaIds)
{
    SetIds(models, memoriaIds);
    // An empty slot gives a null card, and SetupSituation then answers that there is nothing to
    // show.
    const auto slot = GetBySlotType(models, GetProperties()->SlotType());
    model = slot ? slot->Memoria() : nullptr;
}

void TownMemoriaDetailDialogLayer::OnAchievement(const MemoriaAchievementMessage& message)
{
    // The card is tested first, as the message may come before one is chosen. The mark also needs
    // a card with an awakening bonus, and previews do not show it.
    allReceivedObject->SetActive(model && model->Memoria()->AwakeningBonus() && !IsPreview() &&
                                 message.IsReceivedMaxEnhance);
}

void TownMemoriaDetailDialogLayer::OnClosed()
{
    // The awakening page may have turned the wallet bar on, so it is turned off before the view
    // goes.
    Broker::Publish(ActiveWalletBar{.IsActive = false, .IsEnabledBgImage = true});
    PopOwnView(exitProperties);
}

void TownMemoriaDetailDialogLayer::OnChanged(const TownMemoriaExitProperties& answer)
{
    // Left without a choice, it answers nothing.
    const std::vector<int> ids = answer.MemoriaIds();
    if (ids.empty())
        return;
    const auto arguments = GetProperties();
    // Once true it stays true, even if a later answer reports no update.
    arguments->SetIsUpdated(arguments->IsUpdated() || answer.IsUpdated());
    arguments->SetMemoriaIds(ids);
    // Slot types count from 1 and the ids from 0. With slot type 2 and ids 11, 12, 13 the index is
    // 1 and the id 12; a slot outside the list gives 0.
    const int slot = ToInt(arguments->SlotType()) - 1;
    const int id = slot >= 0 && slot < Count(ids) ? ids[slot] : 0;
    arguments->SetMemoriaId(id);
    // Worked out again from the new id, since the stored value belonged to the card that was there
    // before.
    arguments->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(id));
}

void TownMemoriaDetailDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // What opened above may have set the wallet bar for itself.
    if (currentContent)
        currentContent->ActivateContent();
    // Lifts the pause that OnFinishAppearAnimation set. Coming back from any other view leaves it
    // as it is.
    if (viewName == ViewNames::CommonItemReceivedDialog) {
        if (const auto unveiling = ComponentLocator::GetOrNull<OpenUnitAvatar>())
            unveiling->IsPause = false;
    }
}

} // namespace

REGISTER_COMPONENT(TownMemoriaDetailDialogLayer);

} // namespace Orvel::Memoria::DetailDialog
