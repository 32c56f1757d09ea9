/*
 * Fills the panel that presents a page's selected pickup, with a gauge of tiers in its place for a
 * rank-up lottery. GachaPickUpInformation::Setup branches on the pickup's item type to fill the
 * thumbnail, name and fragment gauge, then switches the areas of the layout on or off. A tap on a
 * rarity cell changes the selection in the shared list model, redraws the avatar part and
 * publishes the change. The detail buttons either publish a signal or open an item tooltip,
 * depending on the type.
 */
#include "town/lottery/widgets/gacha_pickup_information.h"

#include "base/numbers/numeric.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "messages/tooltip_messages.h"
#include "messages/town_broker.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/lottery/gacha_messages.h"
#include "town/lottery/models/detail_models.h"
#include "town/lottery/models/pickup_models.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Lottery {

void GachaLotteryMarker::Setup(const GachaRankupGachaTier& tier, bool isNext)
{
    effect->SetActive(isNext);
    count->Set(tier.total_tier_count);
    // Lights at most one icon. If two entries of the layout both lie close enough to the tier's
    // rate, the first wins and the later one is switched off.
    bool isFound = false;
    for (const GachaLotteryMarkerIcon& icon : lotteryMarkerIcons) {
        const bool isShown = !isFound && Approximately(icon.rate, tier.bonus_appearance_rate);
        icon.rateImageResource->SetActive(isShown);
        isFound = isFound || isShown;
    }
}

void GachaLottery::OnWake()
{
    // The original serves as the template that Setup clones. It stays hidden, which is why each
    // clone is activated explicitly after it is filled.
    originalGachaLotteryMarker->SetActive(false);
}

void GachaLottery::Setup(const RankupGachaDetailModel& model)
{
    Clear();
    // Sorts a copy, so the model keeps its own order. The gauge needs ascending tiers because the
    // last one's play count becomes its upper end; without tiers that end is 0.
    auto tiers = model.Tiers;
    std::ranges::sort(tiers, {}, [](const auto& tier) { return tier->tier_number; });
    const int last = tiers.empty() ? 0 : tiers.back()->total_tier_count;
    lotteryGageSlider->SetRange(0, static_cast<float>(last));
    lotteryGageSlider->SetValueWithoutNotify(static_cast<float>(model.TotalPlayedCount));
    const float width = gachaLotteryMarkerParent->GetRectTransform()->GetRect().width;
    std::string text;
    for (const auto& tier : tiers) {
        const auto marker = Instantiate(originalGachaLotteryMarker, gachaLotteryMarkerParent->GetTransform());
        marker->Setup(*tier, tier->tier_number == model.CurrentTierNumber);
        marker->SetActive(true);
        // Places the marker along the parent's width, measured from its middle. With tiers at 10,
        // 30 and 50 plays and a width of 400, the second has the ratio 0.6 and stands at 400 * 0.6
        // - 200 = 40. An end of 0 gives the ratio 0, which avoids a division by zero.
        const float ratio = last == 0 ? 0 : std::clamp(static_cast<float>(tier->total_tier_count) / last, 0.0f, 1.0f);
        const auto transform = marker->GetRectTransform();
        const Vector3 at = transform->LocalPosition();
        transform->SetLocalPosition({width * ratio - width * 0.5f, at.y, 0});
        cloneMarkers.push_back(marker->GetObject());
        // The first count stands bare and each later one goes through the localized format, so the
        // text does not open with whatever that format puts between counts.
        text += text.empty() ? std::to_string(tier->total_tier_count)
                             : LocalizationText::Format(commentLocalizationKey, tier->total_tier_count);
    }
    comment->SetText(text);
}

// Destroys the clones and forgets their handles, leaving the template alone. Without it, a second
// Setup would add its markers to the old ones.
void GachaLottery::Clear()
{
    for (const Handle<EngineObject>& marker : cloneMarkers)
        Destroy(marker);
    cloneMarkers.clear();
}

void GachaPickUpInformationAvatarCell::OnWake()
{
    // A cell that has not been given an avatar ignores the tap.
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            tapped.Publish(model->AvatarId);
    });
}

void GachaPickUpInformationAvatarCell::Setup(Ref<PickUpAvatarModel> avatar, bool isSelected)
{
    model = std::move(avatar);
    SetSelect(isSelected);
}

void GachaPickUpInformationAvatarCell::SetSelect(bool isSelected)
{
    selected->SetActive(isSelected);
    notSelected->SetActive(!isSelected);
}

int GachaPickUpInformationAvatarCell::AvatarId() const
{
    return model ? model->AvatarId : 0;
}

void GachaPickUpInformation::OnWake()
{
    changeButton->OnClickUp().Subscribe(this, [this] { changeTapped.Publish({}); });
    // The fragment, item and lottery areas have a detail button each, but they share one handler,
    // which decides by the pickup's type and not by the button.
    for (const auto& button : {fragmentDetailButton, itemDetailButton, lotteryDetailButton})
        button->OnClickUp().Subscribe(this, [this] { OnClickDetail(); });
    for (const Handle<GachaPickUpInformationAvatarCell>& cell : avatarCells)
        cell->OnTapped().Subscribe(this, [this](int avatarId) { OnClickAvatarCell(avatarId); });
}

// Markers of an earlier page are cleared before the pickup is checked, so they go even when the
// panel is hidden for lack of a pickup or the new page is no rank-up lottery.
void GachaPickUpInformation::Setup(Ref<PickUpListModel> list, const RankupGachaDetailModel* rankupModel, bool isResult)
{
    model = std::move(list);
    const auto pickup = model->SelectPickUpModel;
    selectThumbnail->SetEnableTooltip(false);
    lottery->Clear();
    if (!pickup)
        return SetActive(false);
    const ItemType type = pickup->ItemType;
    if (type == ItemType::memoria_fragment) {
        fragmentNameText->SetText(pickup->Name);
        const auto memoria = pickup->MemoriaModel() ? pickup->MemoriaModel()->Memoria() : nullptr;
        const auto fragment = memoria ? memoria->FragmentData() : nullptr;
        selectThumbnail->Setup(ItemType::memoria_fragment, fragment ? fragment->Id : pickup->ItemId);
        selectThumbnail->HideOuterBottom();
        const int required = memoria ? memoria->RequiredFragment() : 0;
        // A memoria already open shows a full gauge whatever is held: with 50 required and 12 held
        // it reads 50 of 50 when open, 12 of 50 when not. Without a memoria row the requirement is
        // 0 and SetFragment hides the gauge.
        SetFragment(memoria && IsOpen(*memoria) ? required : (fragment ? HeldQuantity(*fragment) : 0), required);
    } else if (type == ItemType::avatar_fragment) {
        SetSelectAvatar();
        const auto models = model->SelectPickUpModels();
        const auto selectedAvatar = pickup->AvatarModel();
        for (const Handle<GachaPickUpInformationAvatarCell>& cell : avatarCells) {
            // Each cell has a fixed rarity from the layout and takes the first offered pickup
            // whose avatar has it. A cell without a match is hidden and not set up again.
            const auto match = std::find_if(models.begin(), models.end(), [&](const Ref<PickUpModel>& candidate) {
                const auto avatar = candidate->AvatarModel();
                const auto record = avatar ? avatar->SubUnitAvatar() : nullptr;
                return record && record->Rarity == cell->AvatarRarity();
            });
            cell->SetActive(match != models.end());
            if (match != models.end())
                cell->Setup((*match)->AvatarModel(), (*match)->AvatarModel() == selectedAvatar);
        }
    } else {
        itemNameText->SetText(pickup->Name);
        selectThumbnail->Setup(type, pickup->ItemId);
        selectThumbnail->HideOuterBottom();
        SetFragment(0, 0);
    }
    const bool isFragment = type == ItemType::memoria_fragment || type == ItemType::avatar_fragment;
    if (rankupModel)
        lottery->Setup(*rankupModel);
    lottery->SetActive(rankupModel != nullptr);
    fragmentBase->SetActive(!rankupModel && isFragment);
    itemBase->SetActive(!rankupModel && !isFragment);
    pickupText->SetActive(!rankupModel);
    avatarFragmentTitleText->SetActive(type == ItemType::avatar_fragment);
    // With a single pickup on offer there is nothing to choose between, so the rarity cells stay
    // hidden.
    selectAvatarRarity->SetActive(type == ItemType::avatar_fragment && model->SelectPickUpModels().size() > 1);
    // Has to come last: it hides the rarity choice that the line above may just have shown.
    if (isResult)
        SetupResult();
}

// Redraws the avatar part from the list's current selection; both Setup and a tap on a cell come
// through here. An open avatar shows a full gauge, like an open memoria.
void GachaPickUpInformation::SetSelectAvatar()
{
    const auto avatar = model->SelectPickUpModel ? model->SelectPickUpModel->AvatarModel() : nullptr;
    if (!avatar)
        return;
    selectThumbnail->Setup(ItemType::avatar_fragment, avatar->AvatarId);
    selectThumbnail->HideOuterBottom();
    const auto record = avatar->SubUnitAvatar();
    if (!record)
        return;
    SetFragment(IsOpen(*record) ? record->RequiredFragment : HeldFragment(*record), record->RequiredFragment);
    avatarFragmentTitleText->SetText(record->Title);
    fragmentNameText->SetText(LocalizationText::Format(avatarfragmentLocalizationKey, record->Name));
}

// A requirement of 0 or less hides the whole gauge, which Setup uses by passing (0, 0) for items
// that are not collected in pieces.
void GachaPickUpInformation::SetFragment(int value, int requiredValue)
{
    fragmentRoot->SetActive(requiredValue > 0);
    if (requiredValue <= 0)
        return;
    fragmentText->Format(value, requiredValue);
    fragmentSlider->SetRange(0, static_cast<float>(requiredValue));
    fragmentSlider->SetValueWithoutNotify(static_cast<float>(value));
}

void GachaPickUpInformation::SetChangeable(bool isChangeable)
{
    changeButton->SetActive(isChangeable);
}

void GachaPickUpInformation::SetupResult()
{
    for (const auto& button : {changeButton, fragmentDetailButton, itemDetailButton, lotteryDetailButton})
        button->SetActive(false);
    selectAvatarRarity->SetActive(false);
}

void GachaPickUpInformation::OnClickAvatarCell(int avatarId)
{
    // The model changes first because SetSelectAvatar reads the new selection from it. The signal
    // goes out last, when the panel already shows the choice.
    model->ChangePickupByItemId(ItemType::avatar_fragment, avatarId);
    SetSelectAvatar();
    // Hidden cells are passed over: they can still hold the avatar of an earlier Setup.
    for (const Handle<GachaPickUpInformationAvatarCell>& cell : avatarCells)
        if (cell->IsActiveInHierarchy())
            cell->SetSelect(cell->AvatarId() == avatarId);
    avatarChanged.Publish();
}

void GachaPickUpInformation::OnClickDetail()
{
    const auto pickup = model ? model->SelectPickUpModel : nullptr;
    if (!pickup)
        return;
    // The item rules explain no memoria: a featured one, like its fragments, has a detail screen instead.
    if (pickup->ItemType == ItemType::avatar_fragment || pickup->ItemType == ItemType::memoria_fragment ||
        pickup->ItemType == ItemType::memoria)
        return detailTapped.Publish({});
    Broker::Publish(ActiveCommonTooltipMessage(selectThumbnail->GetRectTransform(), TooltipType::Item, pickup->ItemId,
                                               pickup->ItemType, tooltipOffset));
}

REGISTER_COMPONENT(GachaLotteryMarker);
REGISTER_COMPONENT(GachaLottery);
REGISTER_COMPONENT(GachaPickUpInformationAvatarCell);
REGISTER_COMPONENT(GachaPickUpInformation);

} // namespace Orvel::Lottery
