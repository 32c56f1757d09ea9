/*
 * Lets the player pick units for one site of the guild war and sends them as a team to the
 * attacking or the defending side. OnOpen sets up the site, its limits and a fresh
 * MemberSelection; taps on the roster and on the strip of picked units both change that selection,
 * and the counts and cells are redrawn from it. OnClickStandby sends the team through the
 * session's handler, and later messages confirm or refuse it. OnClose undoes what OnOpen set up
 * and tells the town whether the site changed hands. The open state lives in the layer's
 * properties, so that a restored layer can open again.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/common_setting.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/voice.h"
#include "messages/back_button_messages.h"
#include "messages/town_broker.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_site.h"
#include "network/models/gvg/gvg_units.h"
#include "sound/voice_playback.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_map_widgets.h"
#include "town/gvg/map_landmark_information_model.h"
#include "town/gvg/member_select/member_select_properties.h"
#include "town/gvg/member_select/member_selection.h"
#include "town/gvg/member_select/team_avatar_thumbnail.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/screen_transition.h"
#include "view/view_layer.h"

namespace Orvel {

/// One unit of the roster, or of the strip of those picked.
class MemberSelectAvatarCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        // The colour is read before UpdateSelected first changes it; afterwards the original could
        // no longer be told from the selected one.
        defaultActionCountColor = actionCountImage->GetColor();
        // One of the roster tells its list; one of the strip of those picked, which is no list, its own stream.
        button->OnClickUp().Subscribe(this, [this] {
            ReportTap();
            tapped.Publish();
        });
    }

    Stream<Signal> OnTapped() const { return tapped; }

    void Setup(const Ref<MemberSelectAvatarCellParameter>& parameter, bool isUpdateSelect)
    {
        // The parameter is stored first, as both update methods below read from it.
        Parameter = parameter;
        const GvgPlayerUnit& unit = *parameter->Unit;
        thumbnail->Setup(parameter->Unit, true);
        totalPowerText->Format(unit.TotalBattlePoint());
        const auto* avatar = dynamic_cast<const IBattleUnitAvatar*>(unit.Avatar().Get());
        // A cell is used for one unit after another, so a unit without a name clears the text
        // instead of leaving the last one's name.
        nameText->SetText(avatar ? avatar->GetName() : std::string());
        // The roster asks for the selection mark; the strip passes false, as whatever stands there
        // is picked anyway.
        if (isUpdateSelect)
            UpdateSelected();
        UpdateStandbyAndActionCount();
    }

    void UpdateSelected()
    {
        const bool isSelected = Parameter->IsSelected();
        selectedObject->SetActive(isSelected);
        actionCountImage->SetColor(isSelected ? selectedActionCountColor : defaultActionCountColor);
        if (isSelected)
            selectedText->Format(Parameter->SelectNumber);
    }

    void UpdateStandbyAndActionCount()
    {
        const int count = Parameter->Unit->UseableCount;
        // A unit that is standing by is greyed out whatever its count, with the standby mark
        // alone. The mark for having no action left appears just when the unit is not standing by
        // and its count is 0.
        const bool usable = !Parameter->IsStandingBy() && count > 0;
        button->SetInteractable(usable);
        grayOutObject->SetActive(!usable);
        standbyObject->SetActive(Parameter->IsStandingBy());
        cantActionObject->SetActive(!Parameter->IsStandingBy() && count == 0);
        actionCountImage->SetActive(usable);
        if (!usable)
            return;
        // The count itself is the index: with four sprites, counts 1 to 3 have a picture of their
        // own. A larger count is outside the list and relies on the text, where there is one.
        if (count >= 0 && count < Count(actionCountSprites))
            actionCountImage->SetSprite(actionCountSprites[static_cast<size_t>(count)]);
        if (actionCountText)
            actionCountText->Format(count);
    }

    // Open to the layer, which hands it on when a cell of the strip is tapped and compares it to
    // find a unit's cell in the grid.
    Ref<MemberSelectAvatarCellParameter> Parameter;

private:
    Handle<TeamAvatarThumbnail> thumbnail;
    Handle<UILocalizationText> totalPowerText;
    Handle<Text> nameText;
    Handle<EngineObject> selectedObject;
    Handle<UILocalizationText> selectedText;
    std::vector<Ref<Sprite>> actionCountSprites;
    Handle<Image> actionCountImage;
    /// The count itself, where no sprite is drawn for it.
    Handle<UILocalizationText> actionCountText;
    Color selectedActionCountColor;
    Handle<EngineObject> grayOutObject;
    Handle<EngineObject> cantActionObject;
    Handle<EngineObject> standbyObject;
    Handle<CommonPushButton> button;
    FIELDS(thumbnail, totalPowerText, nameText, selectedObject, selectedText, actionCountSprites, actionCountImage,
           actionCountText, selectedActionCountColor, grayOutObject, cantActionObject, standbyObject, button)

    Color defaultActionCountColor;
    Subject<Signal> tapped;
};

/// The flourish as a team is sent to one side.
class MemberSelectAddCountEffect final : public Component {
public:
    void Play()
    {
        // Restarting lets a second team, sent soon after the first, play the flourish from its
        // beginning.
        for (const auto& animation : animations)
            animation->Restart();
    }

private:
    std::vector<Handle<TweenAnimation>> animations;
    FIELDS(animations)
};

namespace {

/// Where the player picks units of her guild-war roster and sends them to one site, on the side her guild fights
/// for. It lies hidden in the map and the battle status until one of them asks it open.
class TownGvgMemberSelectLayer final : public ViewLayerOf<TownGvgMemberSelectProperties> {
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { OnClose(false); });
        // The key does what the close button does, including its sound, which the button would
        // otherwise make when tapped.
        BackKeyPressesFor(this).Subscribe(this, [this] {
            closeButton->PlaySe();
            OnClose(false);
        });
        standbyButton->OnClickUp().Subscribe(this, [this] { OnClickStandby(); });
        siteButton->OnClickUp().Subscribe(this, [this] { OnClickSite(); });
        auto& town = TownBroker::CurrentOrGlobal();
        // The map and the battle status each hold a layer like this one, and both hear the
        // message; the one in view answers it.
        town.Receive<OpenMemberSelectMessage>().Subscribe(this, [this](const OpenMemberSelectMessage& open) {
            if (IsActiveInHierarchy())
                OnOpen(open.MapLandmarkInformationModel, open.IsFromBattleStatus);
        });
        scroll->OnCellTapped().Subscribe(this, [this](int index) {
            // There is no selection while the layer is closed, and an index is checked against the
            // current roster before it is used.
            if (selection && IsInRange(selection->Parameters(), index))
                OnClickMemberSelectAvatarCell(selection->Parameters()[static_cast<size_t>(index)]);
        });
        for (const auto& picked : selectedAvatarCells)
            picked->OnTapped().Subscribe(this, [this, picked] { OnClickMemberSelectAvatarCell(picked->Parameter); });
        // Here the content is tested, not the layer: the layer stays active while its content is
        // hidden.
        town.Receive<ClearSelectMemberMessage>().Subscribe(this, [this] {
            if (content->IsActiveInHierarchy())
                ClearSelectMember();
        });
        auto& war = GvgZemMessageBroker::Broker();
        war.Receive<ZemReceivedUpdatePlayerUnitsMessage>().Subscribe(this, [this] {
            if (content->IsActiveInHierarchy() && selection)
                OnZemReceivedUpdateSiteUnits();
        });
        // A team that the server would not place is not on its way: its units may be picked again.
        war.Receive<ZemReceivedStackRefusedMessage>().Subscribe(this, [this] {
            if (content->IsActiveInHierarchy() && selection) {
                selection->ForgetRefused();
                Refresh();
            }
        });
        war.Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(this, [this] {
            if (content->IsActiveInHierarchy())
                directionTimerUI->UpdateUI();
        });
        scroll->Initialize();
        // The count texts take their colour as hexadecimal text, so the two strings are made once
        // here.
        normalCountColorString = ToUpper(ToHtmlStringRGB(normalCountColor));
        notCountColorString = ToUpper(ToHtmlStringRGB(notCountColor));
        // Just the content is hidden. The layer stays active, or it would not pass its own check
        // when asked to open.
        content->SetActive(false);
    }

    void OnLayerResume() override
    {
        // An empty message means that nothing was open, as OnClose leaves it so.
        const auto model = GetProperties()->OpenMessage().MapLandmarkInformationModel;
        if (!model)
            return;
        const auto war = EntityRepository::Get<GvgEntity>();
        const Ref<GvgSite> current = war->GetSite(model->SiteId());
        // Things may have changed while another screen lay on top: a site that is gone, takes no
        // more teams or has a settled owner closes the selection.
        if (!current || !war->CanMemberStack(model->SiteId()) || current->IsOwnerFixed)
            return OnClose(false);
        // It closes when both sides differ from those remembered. With guild 12 attacking 30 on
        // opening, 12 against 45 stays open, while 45 against 50 closes.
        if (current->AttackGuildId != GetProperties()->AttackGuildId() &&
            current->DefenseGuildId != GetProperties()->DefenseGuildId())
            return OnClose(false);
        if (content->IsActiveInHierarchy()) {
            if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>())
                zem->AddSiteTopic(model->SiteId());
            Refresh();
        }
    }

    // The message kept in the properties is enough to open the same site again; the units picked
    // before are not kept with it.
    void OnLayerRestore() override
    {
        const OpenMemberSelectMessage open = GetProperties()->OpenMessage();
        if (open.MapLandmarkInformationModel)
            OnOpen(open.MapLandmarkInformationModel, open.IsFromBattleStatus);
    }

    void OnOpen(const Ref<MapLandmarkInformationModel>& model, bool isFromBattleStatus)
    {
        if (!model)
            return;
        const auto war = EntityRepository::Get<GvgEntity>();
        siteInfo = war->GetSite(model->SiteId());
        if (!siteInfo) {
            LogError("Site ID 「{0}」 is not in the information.", model->SiteId());
            return;
        }
        site = model->Site;
        // The limits must be known before the selection is made below, as Maximum() reads them
        // from here.
        required = war->GetSiteTypeRequiredUnitSetting(site->SiteType);
        content->SetActive(true);
        if (const auto transitions = ComponentLocator::GetOrNull<CommonScreenTransition>()) {
            // The blurred picture is kept in a member because OnClose has to destroy it.
            screenTransition = transitions->CaptureBlurScreen(blurParent, 0);
            if (const auto blur = screenTransition ? screenTransition->GetComponentInChildren<ScreenBlur>() : nullptr)
                blur->SetFactorAndColor(3.0f, Color::Clear().WithAlpha(0.4f));
        }
        // A new selection replaces the old one, so nothing picked for an earlier site carries
        // over. Without a player the roster is simply empty.
        selection.emplace(war->Player ? war->Player->UnitInfos : std::vector<Ref<GvgPlayerUnit>>{}, Maximum());
        scroll->BindCells(Count(selection->Parameters()), [this](InfiniteGridCell& cell) {
            const auto index = static_cast<size_t>(cell.Index());
            // The callback outlives this method and may run after the selection has gone or become
            // shorter, so the index is checked on each call.
            if (selection && index < selection->Parameters().size())
                dynamic_cast<MemberSelectAvatarCell&>(cell).Setup(selection->Parameters()[index], true);
        });
        UpdateUIBySelectMember();
        // Opened from the battle status, the layer leaves the site's topic and the closing by
        // itself alone. OnClose uses the same flag, so that it removes a topic just where this
        // branch added one.
        if (!isFromBattleStatus) {
            if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>())
                zem->AddSiteTopic(site->Id);
            autoCloseDisposable = GvgUtility::CommonSubscribe(
                this, site->Id, [this](const GvgUtility::AutoClose& closed) { OnClose(closed.IsUpdateOwner()); },
                false);
        }
        // The properties are written before Refresh, which takes the marker's model from this
        // message.
        GetProperties()->SetOpenMessage(OpenMemberSelectMessage{model, isFromBattleStatus});
        GetProperties()->SetAttackGuildId(siteInfo->AttackGuildId);
        GetProperties()->SetDefenseGuildId(siteInfo->DefenseGuildId);
        Refresh();
        scroll->ScrollToTop();
        Broker::Publish(BackButtonScreenOverlayMessage{this, true, GetComponentInParent<Canvas>()});
    }

    // Without a settings row both limits are 0.
    int Minimum() const { return required ? required->MinimumUnitsRequiredForAction : 0; }
    int Maximum() const { return required ? required->MaximumUnitsRequiredForAction : 0; }
    bool CanStandby() const { return selection && Count(selection->Selected()) >= Minimum(); }

    // Needs a site and a selection, so it is called after OnOpen has set both.
    void Refresh()
    {
        scroll->Refresh(true);
        UpdateUIBySelectMember();
        commentText->Format(site->Name, Minimum());
        mapLandmarkInformation->Setup(GetProperties()->OpenMessage().MapLandmarkInformationModel);
        directionTimerUI->UpdateUI();
    }

    void UpdateActionCount()
    {
        const int remaining = selection->RemainingActions();
        // The limit is that of one unit times the size of the roster: 3 actions each and 20 units
        // give 60.
        const int limit = ToValue(CommonSettingType::gvg_unit_entry_limit) * Count(selection->Parameters());
        actionCountText->Format(remaining > 0 ? normalCountColorString : notCountColorString, remaining, limit);
    }

    void UpdateUIBySelectMember()
    {
        UpdateActionCount();
        const auto& selected = selection->Selected();
        selectCountText->Format(selected.empty() ? notCountColorString : normalCountColorString, Count(selected),
                                Maximum());
        totalPowerText->Format(selection->SelectedTotalBattlePoint());
        // The strip has a fixed number of cells, filled in the order of picking as the selection
        // gives it. With five cells and three units, the last two cells are hidden.
        for (size_t i = 0; i < selectedAvatarCells.size(); ++i) {
            const bool shown = i < selected.size();
            selectedAvatarCells[i]->SetActive(shown);
            if (shown)
                selectedAvatarCells[i]->Setup(selected[i], false);
        }
        // The button is just coloured, not disabled, so that a tap with too few units can still
        // explain the minimum in OnClickStandby.
        standbyButton->SetColor(CanStandby());
    }

    // The grid has cells for the part in view, so many units have none and null is an ordinary
    // answer. Those get their mark from Setup when they scroll into view.
    Handle<MemberSelectAvatarCell> GridCellOf(const Ref<MemberSelectAvatarCellParameter>& parameter) const
    {
        for (const auto& cell : scroll->GetCellList())
            if (const auto avatar = cell->GetComponent<MemberSelectAvatarCell>();
                avatar && avatar->IsActiveInHierarchy() && avatar->Parameter == parameter)
                return avatar;
        return nullptr;
    }

    void OnClickMemberSelectAvatarCell(const Ref<MemberSelectAvatarCellParameter>& parameter)
    {
        if (!selection || !parameter)
            return;
        // Tap reports the units it changed, and those cells alone are redrawn instead of the whole
        // grid.
        for (const auto& changed : selection->Tap(parameter))
            if (const auto shown = GridCellOf(changed))
                shown->UpdateSelected();
        UpdateUIBySelectMember();
    }

    void OnZemReceivedUpdateSiteUnits()
    {
        // The selection takes in the news first, so that the count and the cells are drawn from
        // the new state.
        selection->ConfirmStandingBy();
        UpdateActionCount();
        scroll->Refresh(true);
    }

    void ClearSelectMember()
    {
        selection->Clear();
        scroll->Refresh(true);
        UpdateUIBySelectMember();
    }

    void OnClickStandby()
    {
        if (!selection)
            return;
        if (!CanStandby())
            return ShowToast(this, LocalizationText::Format("TownGvgMemberSelectLayer-03", site->Name, Minimum()));
        const int guildId = EntityRepository::Get<GuildEntity>()->Guild->guild_id;
        const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>();
        // The player's guild decides the side; a guild that is on neither cannot send a team, and
        // the method stops before the selection is touched.
        const bool isAttacker = guildId == siteInfo->AttackGuildId;
        if (!isAttacker && guildId != siteInfo->DefenseGuildId) {
            LogError("Tried to enter a site in an area that cannot be entered. GuildId({0})", guildId);
            return;
        }
        // The characters are noted before Send, so that the voice does not depend on what the
        // selection holds afterwards.
        std::vector<int> characterIds;
        for (const auto& parameter : selection->Selected())
            characterIds.push_back(parameter->Unit->CharacterId());
        std::vector<int> uids;
        // Send fills the list of IDs for the request and says whether a team went out; the
        // flourish and the voice follow that answer.
        const bool isSent = selection->Send(uids);
        if (zem)
            isAttacker ? zem->RequestAttackerStack(uids) : zem->RequestDefenderStack(uids);
        if (isSent) {
            (isAttacker ? attackAddCountEffect : defenseAddCountEffect)->Play();
            PlayVoice(VoicePlayType::GvGStandby, characterIds);
        }
        scroll->Refresh(true);
        UpdateUIBySelectMember();
    }

    void OnClickSite()
    {
        // From the battle status, closing is enough to get back to it. From the map it is opened
        // on top, with the selection left open beneath, and OnLayerResume checks that selection on
        // return.
        if (GetProperties()->OpenMessage().IsFromBattleStatus)
            return OnClose(false);
        TownBroker::CurrentOrGlobal().Publish(OpenBattleStatusMessage{site->Id});
    }

    void OnClose(bool isUpdateOwner)
    {
        if (screenTransition)
            Destroy(screenTransition->GetObject());
        screenTransition = nullptr;
        autoCloseDisposable.Dispose();
        // The flag is read before the message is cleared further down, after which it would be
        // lost.
        const bool isFromBattleStatus = GetProperties()->OpenMessage().IsFromBattleStatus;
        if (!isFromBattleStatus)
            if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>())
                zem->RemoveSiteTopic();
        selection.reset();
        // Binding no cells also drops the callback that filled the roster.
        scroll->BindCells(0, [](InfiniteGridCell&) {});
        content->SetActive(false);
        GetProperties()->SetOpenMessage(OpenMemberSelectMessage{});
        if (siteInfo) {
            GetProperties()->SetAttackGuildId(siteInfo->AttackGuildId);
            GetProperties()->SetDefenseGuildId(siteInfo->DefenseGuildId);
        }
        // The site's ID goes out when it changed hands, otherwise 0, which the map takes as
        // nothing to play.
        TownBroker::CurrentOrGlobal().Publish(ClosedMemberSelectMessage{isUpdateOwner && site ? site->Id : 0});
        // This takes back the hold on the back button announced at the end of OnOpen.
        Broker::Publish(BackButtonScreenOverlayMessage{this, false, {}});
    }

    Handle<EngineObject> content;
    Handle<Transform> blurParent;
    Handle<MapLandmarkInformation> mapLandmarkInformation;
    Handle<GvgDirectionTimerUI> directionTimerUI;
    Handle<CommonPushButton> closeButton;
    Handle<CommonPushButton> standbyButton;
    Handle<CommonPushButton> siteButton;
    Handle<InfiniteGridScroll> scroll;
    // The cells of the strip are placed beforehand and shown as needed, unlike the roster's, which
    // the scroll provides.
    std::vector<Handle<MemberSelectAvatarCell>> selectedAvatarCells;
    Color normalCountColor;
    Color notCountColor;
    Handle<UILocalizationText> selectCountText;
    Handle<UILocalizationText> actionCountText;
    Handle<UILocalizationText> totalPowerText;
    Handle<UILocalizationText> commentText;
    Handle<MemberSelectAddCountEffect> attackAddCountEffect;
    Handle<MemberSelectAddCountEffect> defenseAddCountEffect;
    FIELDS(content, blurParent, closeButton, standbyButton, siteButton, scroll, selectedAvatarCells, normalCountColor,
           notCountColor, selectCountText, actionCountText, totalPowerText, commentText, attackAddCountEffect,
           defenseAddCountEffect, mapLandmarkInformation, directionTimerUI)

    Row<GvgSiteData> site;
    // The site's state in the war, with the guilds now on each side, whereas the row above holds
    // its fixed data.
    Ref<GvgSite> siteInfo;
    Row<GvgSiteTypeRequiredUnitSettingData> required;
    // Empty while the layer is closed, which is why the handlers test it before use.
    std::optional<MemberSelection> selection;
    Handle<ScreenTransition> screenTransition;
    // Set just when opened from the map; OnClose disposes of it in either case.
    Subscription autoCloseDisposable;
    std::string normalCountColorString;
    std::string notCountColorString;
};

} // namespace

REGISTER_COMPONENT(MemberSelectAvatarCell);
REGISTER_COMPONENT(MemberSelectAddCountEffect);
REGISTER_COMPONENT(TownGvgMemberSelectLayer);

} // namespace Orvel
