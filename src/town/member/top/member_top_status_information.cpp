/*
 * Fills the member panel from one member model and the deck, and turns the taps inside it into
 * streams that its owner subscribes to. Setup is the entry point: it passes the model on to the
 * status block, the skill rows, the memoria slots and the sub-unit memoria card, then picks a tab.
 * The member's avatar is kept between setups and serves the name check, the sub-unit skill lookup
 * and the mission dialog, so Setup has to run before the mission button is used. A tab choice goes
 * to the stored settings and out as a message.
 */
#include "town/member/top/member_top_status_information.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/cards/sub_unit_memoria_detail_model.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/photos.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/member/badges/center_skill_badge_manager.h"
#include "town/member/status/member_status_information.h"
#include "town/member/status/member_status_messages.h"
#include "town/member/top/member_top_avatar_icon.h"
#include "town/member/top/member_top_avatar_icon_model.h"
#include "town/member/top/member_top_messages.h"
#include "town/member/top/member_top_skill_set_icon.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel {

REGISTER_COMPONENT(MemberTopMemoriaSlot);
REGISTER_COMPONENT(MemberTopSubUnitMemoria);
REGISTER_COMPONENT(MemberTopStatusInformation);

Stream<MemoriaThumbnailTap> MemberTopStatusInformation::OnMemoriaTapped() const
{
    return MemoriaSlotThumbnail::MemoriaTapsOf(Select(memoriaSlots, &MemberTopMemoriaSlot::Thumbnail));
}

// Two sources end in one stream: a tap on the status block's detail button yields Status, and a
// tap on the skill button, relayed through skillTapped, yields Skill. The subscriber needs only
// one handler and learns from the value which tab to open.
Stream<MemberStatusTabType> MemberTopStatusInformation::OnStatusDetailTapped() const
{
    return statusInformation->OnStatusDetailTapped()
        .Select([](Signal) { return MemberStatusTabType::Status; })
        .Merge(skillTapped.Select([](Signal) { return MemberStatusTabType::Skill; }));
}

Stream<bool> MemberTopStatusInformation::OnAutoSetTapped() const
{
    return statusInformation->OnAutoSetTapped();
}

Stream<EquipmentSlotTap> MemberTopStatusInformation::OnEquipmentTapped() const
{
    return statusInformation->OnEquipmentTapped();
}

Stream<MemoriaSlotType> MemberTopStatusInformation::OnEmptyMemoriaSlotTapped() const
{
    return MemoriaSlotThumbnail::EmptyTapsOf(Select(memoriaSlots, &MemberTopMemoriaSlot::Thumbnail));
}

MemoriaSlotType MemberTopMemoriaSlot::SlotType() const
{
    return thumbnail->SlotType();
}

// The thumbnail is set up with or without a card, while the two texts take their empty keys and
// stop there if the slot has none. With a card, the key is set first and Format then supplies the
// numbers: a card at level 30 of 80 passes 30 and 80 to the level text.
void MemberTopMemoriaSlot::Setup(const DeckPlayerDeckMemoria& deckMemoria)
{
    thumbnail->Setup(deckMemoria, MemoriaLimitedBonusUtility::GetLimitedType(deckMemoria.memoria_id));
    const Ref<MemoriaMemoria> memoria = deckMemoria.Memoria();
    levelText->SetLocalizationKey(memoria ? levelLocalization : emptyLevelLocalization);
    awakeningText->SetLocalizationKey(memoria ? awakeningLocalization : emptyAwakeningLocalization);
    if (!memoria)
        return;
    levelText->Format(memoria->level, memoria->Memoria()->MaxLevel());
    awakeningText->Format(memoria->awakening_count);
}

void MemberTopSubUnitMemoria::OnWake()
{
    changeButton->OnClickUp().Subscribe(this, [this] { OnClickChange(); });
    recommendButton->OnClickUp().Subscribe(this, [this] { OnClickRecommend(); });
    // These three stay hidden until Setup has a member to judge them by.
    goBadge->SetActive(false);
    goActivatedSkillEffect->SetActive(false);
    goStill->SetActive(false);
}

// Keeps the member for the two button handlers, which do nothing until this has run. Whatever
// needs a card is switched by hasDetail, so the early return can leave the rarity and the count
// unfilled: their objects have just been hidden.
void MemberTopSubUnitMemoria::Setup(const Ref<MemberTopAvatarIconModel>& shown)
{
    model = shown;
    const Ref<SubUnitMemoriaDetailModel> detail = model->SubUnitMemoriaDetailModel();
    const bool hasDetail = static_cast<bool>(detail);
    goBadge->SetActive(model->IsSubUnitMemoriaBadge());
    goStill->SetActive(hasDetail);
    awakiningCount->SetActive(hasDetail);
    rarityIcon->SetActive(hasDetail);
    levelText->SetLocalizationKey(hasDetail ? levelLocalization : levelEmptyLocalization);
    // It stays pressable, so that a tap can say why there is nothing to recommend.
    recommendButton->SetColor(model->IsEnableRecommendSubUnitMemoria);
    if (!hasDetail) {
        // The line that normally sets this effect is below the return, so it has to be cleared
        // here or it would stay lit from the member shown before.
        goActivatedSkillEffect->SetActive(false);
        return;
    }

    const SubUnitMemoriaData& card = *detail->SubUnitMemoria;
    levelText->Format(detail->Level, detail->MaxLevel());
    rarityIcon->Setup(card.RarityType);
    awakiningCount->Setup(detail->AwakeningCount, card.MaxAwakeningCount());
    // Only the first of the card's photo groups supplies the picture, so the card's data needs at
    // least one.
    const auto photo = At(card.PhotoGroups(), 0)->Photo();
    stillMiddle->LoadAssetBundle(ResourcePaths::Format(PathType::StillMiddle, photo->ResourceId), true, true, this);
    goActivatedSkillEffect->SetActive(detail->HasActivatedExclusiveSkillEffect);
}

void MemberTopSubUnitMemoria::OnClickChange()
{
    if (model)
        changeTapped.Publish(model);
}

void MemberTopSubUnitMemoria::OnClickRecommend()
{
    if (!model)
        return;
    if (!model->IsEnableRecommendSubUnitMemoria) {
        // The reason is read from what she wears: a non-zero id means that she already has a card
        // on and gives the already-equipped text, and zero gives the text for having no unequipped
        // card.
        ShowLocalizedToast(this, model->SubUnitMemoriaId() != 0 ? alreadyEquippedToastLocalization
                                                                : notHaveUnequippedToastLocalization);
        return;
    }
    recommendTapped.Publish(model);
}

void MemberTopStatusInformation::OnWake()
{
    unitDetailButton->OnClickUp().Subscribe(this, [this] { OnClickUnitDetail(); });
    missionButton->OnClickUp().Subscribe(this, [this] { OnClickMission(); });
    recommendationButton->OnClickUp().Subscribe(this, [this] { recommendationTapped.Publish(); });
    skillButton->OnClickUp().Subscribe(this, [this] { OnClickSkill(); });
    buttonGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { OnUpdateButtonSelect(button); });
}

// The order of the first steps matters. SetCharacter compares the new model with the avatar of the
// previous setup, so avatar may be replaced only after it; otherwise the member would be compared
// with herself and the old name would stay up. SetupSkillIcons reads the new avatar, so it has to
// come later still.
void MemberTopStatusInformation::Setup(const Ref<MemberTopAvatarIconModel>& model, const Deck& deck,
                                       const std::vector<Ref<DeckPlayerDeckMemoria>>& memorias)
{
    SetCharacter(*model);
    avatar = model->Avatar();
    missionBadge->SetActive(model->IsSubUnitMissionBadge());
    generationText->SetText(model->GenerationName());
    unitTypeText->SetText(ToName(model->UnitType()));
    statusInformation->Setup(*model->PlayerUnit());
    statusInformation->SetEquipments(model->UnitType(), model->Equipments());
    SetupSkillIcons(*model, deck);

    // Entries are matched by slot type and not by position, so the two lists may differ in order.
    // The first match wins, and a slot without an entry keeps what it showed before.
    for (const auto& slot : memoriaSlots) {
        const auto deckMemoria = FirstOrDefault(memorias, [&](const auto& entry) {
            return static_cast<MemoriaSlotType>(entry->slot_type) == slot->SlotType();
        });
        if (deckMemoria)
            slot->Setup(*deckMemoria);
    }

    const bool isMainUnit = model->IsMainUnit();
    MemberTopAvatarIcon::SetActive(mainUnitObjects, isMainUnit);
    MemberTopAvatarIcon::SetActive(subUnitObjects, !isMainUnit);
    goTab->SetActive(model->TeamType() != TeamType::Waiting);
    memoriaTabBadge->SetActive(model->IsMemoriaBadge || model->IsSubUnitMemoriaBadge());
    equipmentTabBadge->SetActive(model->IsEquipmentBadge());
    if (!isMainUnit)
        subUnitMemoria->Setup(model);
    SelectTab(*model);
}

// A sub-unit gets the stored tab at each setup, or Equipment while her team type is Waiting, for
// which Setup also hides goTab. A centre gets a tab only once, and later setups leave the current
// one alone. That once, a single lit badge decides: equipment lit and memoria unlit opens
// Equipment, while both lit or both unlit opens the stored tab.
void MemberTopStatusInformation::SelectTab(const MemberTopAvatarIconModel& model)
{
    // Only this panel writes the index, but the store may have been damaged: what names no tab opens the first.
    const int stored =
        StoredSettings::GetInt(StoredSettingsKeys::MemberTopTabIndex) == static_cast<int>(MemberTopTabType::Memoria)
            ? static_cast<int>(MemberTopTabType::Memoria)
            : static_cast<int>(MemberTopTabType::Equipment);
    if (!model.IsMainUnit()) {
        buttonGroup->SelectedIndex(model.TeamType() == TeamType::Waiting ? static_cast<int>(MemberTopTabType::Equipment)
                                                                         : stored);
        return;
    }
    // The flag is read and cleared in one step. Sub-units have returned above, so showing one
    // first does not use up the centre's turn.
    if (!std::exchange(isSetupOnce, false))
        return;
    const bool isEquipmentBadge = model.IsEquipmentBadge();
    const bool isMemoriaBadge = model.IsMemoriaBadge;
    if (isEquipmentBadge != isMemoriaBadge)
        buttonGroup->SelectedIndex(
            static_cast<int>(isEquipmentBadge ? MemberTopTabType::Equipment : MemberTopTabType::Memoria));
    else
        buttonGroup->SelectedIndex(stored);
}

// An unchanged member keeps her name and plays no select animation. For another one the animation
// starts from the load callback, so that it does not run while the new name is still loading.
void MemberTopStatusInformation::SetCharacter(const MemberTopAvatarIconModel& model)
{
    if (avatar && avatar->GetUnitId() == model.UnitId())
        return;
    nameTexture->LoadAssetBundle(
        ResourcePaths::Format(PathType::CharacterName, model.PlayerUnit()->Character()->character_id), false, false,
        this, [this](bool) { DORestart(selectAnimations); });
}

void MemberTopStatusInformation::SetupSkillIcons(const MemberTopAvatarIconModel& model, const Deck& deck)
{
    if (model.IsMainUnit()) {
        skillBadge->SetActive(ComponentLocator::Get<CenterSkillBadgeManager>()->AnyBadge());
        mainUnitSkillGroup->SetupForMainUnit(model, deck);
        subUnitSkillGroup->Hide();
        return;
    }
    // The skill badge belongs to centres alone. The sub-unit is looked up by the avatar's id, and
    // if none is found both skill rows stay as they were.
    skillBadge->SetActive(false);
    if (const auto subUnit = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(avatar->GetUnitId())) {
        subUnitSkillGroup->SetupForSubUnit(*subUnit);
        mainUnitSkillGroup->Hide();
    }
}

void MemberTopStatusInformation::PlayAnimation(AnimationType type)
{
    switch (type) {
    case AnimationType::In: return DORestart(inAnimations);
    case AnimationType::Out: return DORestart(outAnimations);
    case AnimationType::Select: return DORestart(selectAnimations);
    }
}

void MemberTopStatusInformation::DORestart(const std::vector<Handle<TweenAnimation>>& animations)
{
    for (const auto& animation : animations)
        animation->Restart();
}

void MemberTopStatusInformation::DORewind(const std::vector<Handle<TweenAnimation>>& animations)
{
    for (const auto& animation : animations)
        animation->Rewind();
}

void MemberTopStatusInformation::OnClickUnitDetail()
{
    unitDetailTapped.Publish();
}

// The button's index, the tab's enum value and the position in tabContents are the same number, so
// a new tab has to keep all three in step. Index 1 stores 1, shows only tabContents[1] and
// announces the tab whose value is 1.
void MemberTopStatusInformation::OnUpdateButtonSelect(const Handle<CommonPushButton>& button)
{
    const int index = button->Index;
    StoredSettings::SetInt(StoredSettingsKeys::MemberTopTabIndex, index);
    for (int i = 0; i < Count(tabContents); ++i)
        tabContents[i]->SetActive(i == index);
    Broker::Publish(MemberTopTabChangedMessage{static_cast<MemberTopTabType>(index)});
}

void MemberTopStatusInformation::OnClickMission()
{
    const auto properties = New<TownMemberMissionDialogProperties>();
    properties->SetUnitId(avatar->GetUnitId());
    ViewDirector::Current().Push(ViewNames::TownMemberMissionDialog, properties);
}

void MemberTopStatusInformation::OnClickSkill()
{
    skillTapped.Publish();
}

} // namespace Orvel
