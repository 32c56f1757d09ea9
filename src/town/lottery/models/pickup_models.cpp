/*
 * Builds the lineups of a lottery page from the server's answer and keeps track of which one is
 * chosen. Each list constructor makes a group of models per lineup group, or a single group on a
 * duplication page, and `Initialize` then selects the first group's default. Later changes go
 * through `Select`, which sets group and model together so that they stay in step. Member and
 * memoria details are looked up in the tables on first use and kept. Kinds of item that the client
 * does not define are left out, so much of the code depends on `IsEnableItem`.
 */
#include "town/lottery/models/pickup_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/apis/lottery/gacha_detail_records.h"
#include "network/entities/units/player_avatar_entity.h"
#include "town/lottery/models/display_models.h"
#include "town/lottery/models/payment_model.h"

namespace Orvel::Lottery {

ImageGachaBackgroundDisplay::ImageGachaBackgroundDisplay(GachaBackgroundDisplayType type, std::string resourceId)
    : type(type), resourceId(std::move(resourceId))
{
}

MovieGachaBackgroundDisplay::MovieGachaBackgroundDisplay(GachaBackgroundDisplayType type, std::string resourceId,
                                                         Row<SubUnitAvatarData> avatar)
    : type(type), resourceId(std::move(resourceId)), avatar(std::move(avatar))
{
    // The parameter of the same name has been moved from, so the member must be read through
    // `this`. Without an avatar or a character the name path stays empty.
    if (this->avatar)
        if (const auto character = this->avatar->Character())
            nameImagePath = ResourcePaths::Format(PathType::CharacterNameCursive, character->Id);
}

PickUpAvatarModel::PickUpAvatarModel(int avatarId) : AvatarId(avatarId)
{
    const auto avatar = SubUnitAvatar();
    IsFirstCollected = avatar && IsOpenable(*avatar);
}

Row<SubUnitAvatarData> PickUpAvatarModel::SubUnitAvatar() const
{
    // The optional tells "not looked up yet" from "looked up and missing": a missing row is stored
    // as a null inside it, so the lookup is not repeated on later calls.
    if (!subUnitAvatar)
        subUnitAvatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(AvatarId);
    return *subUnitAvatar;
}

bool PickUpAvatarModel::IsInteractable() const
{
    const auto avatar = SubUnitAvatar();
    if (!avatar)
        return false;
    if (IsOpen(*avatar))
        return true;
    const auto previous = avatar->GetPreviousSubUnitAvatar();
    // Members open in order. If the first is open and the second and third are closed, the first
    // two answer true and the third false, because the one before it is still closed.
    return !previous || IsOpen(*previous);
}

Row<MemoriaData> PickUpMemoriaModel::Memoria() const
{
    if (!memoria) {
        const auto fragment = Table<MemoriaFragmentData>().FirstOrDefaultWithErrorLog(MemoriaFragmentId);
        // A missing fragment is stored as a null row, so it too is looked up just once.
        memoria = fragment ? fragment->Memoria() : nullptr;
    }
    return *memoria;
}

// Takes the raw number from the answer, which may be a kind that the enum does not define; callers
// check it before they build a model on that item.
bool PickUpModel::CheckEnableItemType(int itemType)
{
    return IsDefined(static_cast<Orvel::ItemType>(itemType));
}

// Must run before `SetBackgroundDisplays` and before any use of `AvatarModel` or `MemoriaModel`,
// which read the kind and id set here. An unknown kind leaves `ItemType`, `ItemId` and `Name` at
// their defaults.
void PickUpModel::SetItemByGachaPickup(const GachaPickup& pickup)
{
    IsEnableItem = CheckEnableItemType(pickup.item_type);
    if (!IsEnableItem)
        return;
    // Inside this class the plain name finds the member `ItemType`, so the cast has to spell out
    // the enum's namespace. Before `::`, as in `ItemType::memoria`, lookup passes over the member
    // and finds the enum.
    ItemType = static_cast<Orvel::ItemType>(pickup.item_type);
    ItemId = pickup.item_id;
    // The item rules name no memoria: its own table does, as the history's cells read it.
    if (ItemType == ItemType::memoria) {
        const auto memoria = Table<MemoriaData>().FirstOrDefaultWithErrorLog(ItemId);
        Name = memoria ? memoria->FullName : std::string();
    } else {
        Name = ToName(ItemType, ItemId).value_or("");
    }
}

void PickUpModel::SetBackgroundDisplays(const std::vector<Ref<GachaBackgroundDisplayInfo>>& displays)
{
    for (const auto& display : displays) {
        const auto type = static_cast<GachaBackgroundDisplayType>(display->background_display_type);
        // A movie needs a member for its name image, so a video on any other pickup is dropped.
        // The same test is what makes `AvatarModel()` non-null on the line that uses it.
        if (type == GachaBackgroundDisplayType::video && ItemType == ItemType::avatar_fragment && IsEnableItem)
            BackgroundDisplays.push_back(
                New<MovieGachaBackgroundDisplay>(type, display->display_id, AvatarModel()->SubUnitAvatar()));
        else if (type == GachaBackgroundDisplayType::image)
            BackgroundDisplays.push_back(New<ImageGachaBackgroundDisplay>(type, display->display_id));
    }
}

void PickUpModel::SetSubUnitMemoriaIds(const GachaPickup& pickup, std::vector<int> ids)
{
    // The key is false for the pickup's own id, and false sorts before true. With ids 11, 12, 13
    // and a pickup of 12 the result is 12, 11, 13. An id that is not in the list is not added.
    if (pickup.item_type == ToInt(ItemType::sub_unit_memoria_fragment))
        ids = OrderBy(ids, [&](int id) { return id != pickup.item_id; });
    SubUnitMemoriaIds = std::move(ids);
}

PickUpModel::PickUpModel(const GachaSwitchingGachaLineup& lineup, const GachaPlayLimitInfo* playLimit,
                         const Ref<CouponModel>& couponModel)
    : LineupId(lineup.lineup_id), IsExistTreasureChest(lineup.is_exist_treasure_chest)
{
    // The pickup comes first because the backgrounds below depend on its kind.
    if (lineup.pickup)
        SetItemByGachaPickup(*lineup.pickup);
    if (lineup.bonus_item_entity && CheckEnableItemType(lineup.bonus_item_entity->type))
        BonusItemModel = New<Lottery::BonusItemModel>(*lineup.bonus_item_entity);
    // A free text needs no item; any other scenario gets a balloon only if its item is of a known
    // kind.
    if (const auto& scenario = lineup.scenario)
        if (scenario->is_freetext || (scenario->item_entity && CheckEnableItemType(scenario->item_entity->type)))
            BalloonModel = New<Lottery::BalloonModel>(*scenario);
    // The position in the answer becomes the button's `Index`. The play limit and the coupon are
    // the page's, shared by all its buttons.
    for (int index = 0; index < static_cast<int>(lineup.payment_units.size()); ++index)
        PaymentModels.push_back(New<PaymentModel>(index, *lineup.payment_units[index], playLimit, couponModel));
    SetBackgroundDisplays(lineup.background_display_info);
    // A buff without magnification candidates makes no model, so readers must expect a null
    // `LuckyBuffModel`.
    if (lineup.lucky_buff_info && !lineup.lucky_buff_info->magnification_candidates.empty())
        LuckyBuffModel = New<Lottery::LuckyBuffModel>(lineup.lucky_buff_info);
    if (lineup.pickup)
        SetSubUnitMemoriaIds(*lineup.pickup, lineup.sub_unit_memoria_ids);
}

// No payment models are made here, so `PaymentModels` stays empty; the step number in the balloon
// is the page's, the same for each lineup.
PickUpModel::PickUpModel(const GachaStepupGachaLineup& lineup, const GachaStepupGachaDetail& detail)
    : LineupId(lineup.lineup_id), IsExistTreasureChest(lineup.is_exist_treasure_chest)
{
    if (lineup.pickup)
        SetItemByGachaPickup(*lineup.pickup);
    if (lineup.bonus_item_entity && CheckEnableItemType(lineup.bonus_item_entity->type))
        BonusItemModel = New<Lottery::BonusItemModel>(*lineup.bonus_item_entity);
    if (!lineup.appeal_text.empty())
        BalloonModel = New<Lottery::BalloonModel>(lineup.appeal_text, detail.current_step_number);
    SetBackgroundDisplays(lineup.background_display_info);
    if (lineup.pickup)
        SetSubUnitMemoriaIds(*lineup.pickup, lineup.sub_unit_memoria_ids);
}

PickUpModel::PickUpModel(const GachaRankupGachaLineupGroup& group, const GachaRankupGachaDetail& detail)
    : LineupId(group.lineup_id), IsExistTreasureChest(group.is_exist_treasure_chest)
{
    if (group.pickup) {
        SetItemByGachaPickup(*group.pickup);
        if (CheckEnableItemType(group.pickup->item_type))
            BalloonModel = New<Lottery::BalloonModel>(*group.pickup, detail);
    }
    SetBackgroundDisplays(group.background_display_info);
}

// There is no pickup here, so `IsEnableItem` stays false and, of the backgrounds, only images are
// kept.
PickUpModel::PickUpModel(const GachaDuplicationGachaDetail& detail) : LineupId(defaultLineupId)
{
    if (detail.duplication_info && CheckEnableItemType(detail.duplication_info->item_type))
        BonusItemModel = New<Lottery::BonusItemModel>(*detail.duplication_info);
    SetBackgroundDisplays(detail.background_display_info);
}

Ref<PickUpAvatarModel> PickUpModel::AvatarModel() const
{
    // Made on the first call and then shared, so its `IsFirstCollected` dates from that call. A
    // null result is not remembered, so a call made before the pickup is set does no harm.
    if (!avatarModel && IsEnableItem && ItemType == ItemType::avatar_fragment)
        avatarModel = New<PickUpAvatarModel>(ItemId);
    return avatarModel;
}

Ref<PickUpMemoriaModel> PickUpModel::MemoriaModel() const
{
    if (!memoriaModel && IsEnableItem && ItemType == ItemType::memoria_fragment)
        memoriaModel = New<PickUpMemoriaModel>(ItemId);
    return memoriaModel;
}

namespace {

AvatarRarity RarityOf(const PickUpModel& model)
{
    const auto avatar = model.AvatarModel() ? model.AvatarModel()->SubUnitAvatar() : nullptr;
    return avatar ? avatar->Rarity : AvatarRarity::none;
}

/// Members from the least rare; the server's order among equals.
void SortByRarity(std::vector<Ref<PickUpModel>>& models)
{
    // The first model speaks for the whole group: if it is not a member, the server's order is
    // left alone.
    if (models.empty() || !models.front()->AvatarModel())
        return;
    models = OrderBy(models, [](const Ref<PickUpModel>& model) { return ToInt(RarityOf(*model)); });
}

} // namespace

bool PickUpListModel::PickUpDetail::CanChangeAvatarRarity() const
{
    return !Models.empty() && Models.front()->ItemType == ItemType::avatar_fragment;
}

Ref<PickUpModel> PickUpListModel::PickUpDetail::DefaultSelectModel() const
{
    if (Models.empty())
        return nullptr;
    if (Models.front()->ItemType != ItemType::avatar_fragment)
        return Models.front();
    Ref<PickUpModel> rarest;
    for (const auto& model : Models) {
        const auto avatar = model->AvatarModel();
        if (!avatar || !avatar->IsInteractable())
            continue;
        // Strictly greater, so the earlier of two equally rare members wins. If the rarest member
        // is not open to draws yet, the next rarest that is gets chosen.
        if (!rarest || ToInt(RarityOf(*model)) > ToInt(RarityOf(*rarest)))
            rarest = model;
    }
    // With no member that may be drawn, the first stands, so that the page can still be shown.
    return rarest ? rarest : Models.front();
}

PickUpListModel::PickUpListModel(const GachaSwitchingGachaDetail& detail, const Ref<CouponModel>& couponModel)
{
    for (size_t i = 0; i < detail.lineup_groups.size(); ++i) {
        const auto& group = *detail.lineup_groups[i];
        auto pickUpDetail = New<PickUpDetail>();
        for (const auto& lineup : group.lineups)
            pickUpDetail->Models.push_back(New<PickUpModel>(*lineup, detail.play_limit_info.Get(), couponModel));
        SortByRarity(pickUpDetail->Models);
        // The id is the group's position counted from 1, so the first group is 1 and the second 2.
        // Reordering the groups would change what a remembered id points to.
        pickUpDetail->LineupGroupId = static_cast<int>(i) + 1;
        pickUpDetail->PickupSelectBackgroundResourceName = detail.pickup_select_background_resource_name;
        if (group.gacha_pr_text)
            pickUpDetail->PublicRelationsTextInfo =
                PickUpPublicRelationsTextInfo{group.gacha_pr_text->text1, group.gacha_pr_text->text2};
        PickUpDetails.push_back(pickUpDetail);
    }
    if (!PickUpDetails.empty())
        Initialize();
}

PickUpListModel::PickUpListModel(const GachaStepupGachaDetail& detail)
{
    for (const auto& group : detail.lineup_groups) {
        auto pickUpDetail = New<PickUpDetail>();
        for (const auto& lineup : group->lineups)
            pickUpDetail->Models.push_back(New<PickUpModel>(*lineup, detail));
        SortByRarity(pickUpDetail->Models);
        // Here the id is the server's own, not a position as on a switching page.
        pickUpDetail->LineupGroupId = group->id;
        pickUpDetail->PickupSelectBackgroundResourceName = detail.pickup_select_background_resource_name;
        PickUpDetails.push_back(pickUpDetail);
    }
    if (!PickUpDetails.empty())
        Initialize();
}

PickUpListModel::PickUpListModel(const GachaRankupGachaDetail& detail)
{
    // Each group holds a single model, so there is nothing to sort by rarity.
    for (const auto& group : detail.lineup_groups) {
        auto pickUpDetail = New<PickUpDetail>();
        pickUpDetail->Models.push_back(New<PickUpModel>(*group, detail));
        pickUpDetail->LineupGroupId = group->lineup_group_id;
        PickUpDetails.push_back(pickUpDetail);
    }
    Initialize();
}

PickUpListModel::PickUpListModel(const GachaDuplicationGachaDetail& detail)
{
    auto pickUpDetail = New<PickUpDetail>();
    pickUpDetail->Models.push_back(New<PickUpModel>(detail));
    PickUpDetails.push_back(pickUpDetail);
    Initialize();
}

// Also called after construction, by `GetDefaultLineupGroupIdIfNeeded`, where it replaces the
// current choice. With no groups it leaves the selection null.
void PickUpListModel::Initialize()
{
    if (PickUpDetails.empty())
        return;
    Select(PickUpDetails.front(), PickUpDetails.front()->DefaultSelectModel());
    IsChange = PickUpDetails.size() > 1;
}

void PickUpListModel::Select(const Ref<PickUpDetail>& detail, const Ref<PickUpModel>& model)
{
    SelectPickUpDetail = detail;
    SelectPickUpModel = model;
}

std::vector<Ref<PickUpModel>> PickUpListModel::SelectPickUpModels() const
{
    // Returns a copy of the list with the same models in it, so adding or removing entries does
    // not alter the group.
    return SelectPickUpDetail ? SelectPickUpDetail->Models : std::vector<Ref<PickUpModel>>{};
}

bool PickUpListModel::IsPickUpItem() const
{
    return !PickUpDetails.empty() && SelectPickUpModel && SelectPickUpModel->IsEnableItem;
}

// Searches the groups in order and takes the first match, so an item featured in two groups
// selects the earlier one. With no match the choice stays as it was.
void PickUpListModel::ChangePickupByItemId(Orvel::ItemType itemType, int itemId)
{
    for (const auto& detail : PickUpDetails)
        for (const auto& model : detail->Models)
            if (model->ItemType == itemType && model->ItemId == itemId)
                return Select(detail, model);
    LogError("Item ID {0} is not in the pickup", itemId);
}

void PickUpListModel::ChangePickupByLineupId(int lineupId)
{
    for (const auto& detail : PickUpDetails)
        for (const auto& model : detail->Models)
            if (model->LineupId == lineupId)
                return Select(detail, model);
    LogError("Line-up ID {0} is not in the pickup", lineupId);
}

void PickUpListModel::ChangeDefaultPickupByLineupGroupId(int lineupGroupId)
{
    // The default is worked out at the time of the call, so a member who has become open to draws
    // since the page was built can now be chosen.
    for (const auto& detail : PickUpDetails)
        if (detail->LineupGroupId == lineupGroupId)
            return Select(detail, detail->DefaultSelectModel());
    LogError("Line-up group ID {0} is not in the pickup", lineupGroupId);
}

void PickUpListModel::ChangeStepupPickupByLineupGroupId(int lineupGroupId, Orvel::ItemType itemType, int itemId)
{
    for (const auto& detail : PickUpDetails) {
        if (detail->LineupGroupId != lineupGroupId)
            continue;
        for (const auto& model : detail->Models)
            if (model->ItemType == itemType && model->ItemId == itemId)
                return Select(detail, model);
        // The group was found but lacks the item: the choice stays, and nothing is logged, unlike
        // in the other searches.
        return;
    }
}

// With groups 1 and 2, asking for 2 answers 0 and changes nothing, while asking for 5 selects
// group 1's default and answers 1. The call can thus change the selection, not just report on it.
int PickUpListModel::GetDefaultLineupGroupIdIfNeeded(int lineupGroupId)
{
    for (const auto& detail : PickUpDetails)
        if (detail->LineupGroupId == lineupGroupId)
            return 0;
    LogWarning("Line-up group ID {0} is not in the pickup", lineupGroupId);
    if (PickUpDetails.empty())
        return 0;
    Initialize();
    return PickUpDetails.front()->LineupGroupId;
}

} // namespace Orvel::Lottery
