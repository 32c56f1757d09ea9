/*
 * Answers what a screen asks about an item from its kind and id: name, description, category,
 * thumbnail, validity and box contents. Most rules are a switch that picks the table for the kind
 * and reads one column through TextOf or asks one rule through Holds. Coins are split off before
 * the switch and shown from view rows, as are other kinds such as the points. A new kind has to be
 * added to each switch that should serve it, and the defaults differ: names, descriptions and
 * thumbnails log an error, while IsValid answers true.
 */
#include "masterdata/item_rules.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/cards/equipment_set.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/guild/group_links.h"
#include "masterdata/item_views.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/stage_awards.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/media/movies.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/player/profile.h"
#include "masterdata/tables/shop/shop.h"
#include "masterdata/tables/social/chat.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/voice.h"

namespace Orvel {

namespace {

/// A column or a rule of the item's row, as text. None, after an error in the log, when the row is missing.
template <class Record, class Member>
std::optional<std::string> TextOf(int id, Member Record::* member)
{
    const auto row = Table<Record>().FirstOrDefaultWithErrorLog(id);
    if (!row)
        return std::nullopt;
    // std::invoke reads a data member and calls a member function in the same form, so callers may
    // pass either. Format then turns whatever comes back into text.
    return Format("{0}", std::invoke(member, *row));
}

/// False, after an error in the log, when the row is missing.
template <class Record>
bool Holds(int id, bool (Record::*rule)() const)
{
    const auto row = Table<Record>().FirstOrDefaultWithErrorLog(id);
    // The null test comes first, so the rule is only asked of a row that exists.
    return row && std::invoke(rule, *row);
}

// The callers ask IsCoin first, so of all kinds only the plain coin reaches the default. CoinView
// throws rather than return null, which is why they use the result without a test.
Row<ViewCoinData> CoinViewOf(ItemType type)
{
    switch (type) {
    case ItemType::paid_coin: return CoinView(ItemViewCoinType::Paid);
    case ItemType::common_coin: return CoinView(ItemViewCoinType::Common);
    case ItemType::free_coin: return CoinView(ItemViewCoinType::Free);
    default: return CoinView(ItemViewCoinType::Normal);
    }
}

// A memoria fragment has a row of its own that leads on to the card, so the id here is the
// fragment's and not the card's. Null when the fragment's row is missing.
Row<MemoriaData> MemoriaOfFragment(int id)
{
    const auto fragment = Table<MemoriaFragmentData>().FirstOrDefaultWithErrorLog(id);
    return fragment ? fragment->Memoria() : nullptr;
}

std::string MemoriaFragmentDescription(int id)
{
    const auto memoria = MemoriaOfFragment(id);
    if (!memoria)
        return {};
    // The number of fragments needed goes in before the name. The other two fragment descriptions
    // keep the same order, and the localized texts have to fit it.
    return LocalizationText::Format("memoria_fragment_description", memoria->RequiredFragment(), memoria->FullName);
}

std::string AvatarFragmentDescription(int id)
{
    // Unlike a memoria fragment, an avatar fragment carries the id of the avatar it belongs to, so
    // the avatar's table is searched directly. Fragments of sub-unit memoria work the same way.
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(id);
    if (!avatar)
        return {};
    return LocalizationText::Format("avatar_fragment_description", avatar->RequiredFragment,
                                    UnitAvatar::GetAvatarFullName(id));
}

std::string SubUnitMemoriaFragmentDescription(int id)
{
    const auto memoria = Table<SubUnitMemoriaData>().FirstOrDefaultWithErrorLog(id);
    if (!memoria)
        return {};
    return LocalizationText::Format("sub_unit_memoria_fragment_description", memoria->RequiredFragmentCountToOpen(),
                                    memoria->Name);
}

// Gives an empty key for a kind without a category text, such as memoria or profile_icon.
// ToCategoryName turns that into an empty name.
std::string_view CategoryKey(ItemType type)
{
    using enum ItemType;
    switch (type) {
    case coin: return "ItemTypeCategoryName-Coin";
    case money: return "ItemTypeCategoryName-Money";
    case paid_coin: return "ItemTypeCategoryName-PaidCoin";
    case common_coin: return "ItemTypeCategoryName-CommonCoin";
    case free_coin: return "ItemTypeCategoryName-FreeCoin";
    case gem: return "ItemTypeCategoryName-Gem";
    case memoria_fragment: return "ItemTypeCategoryName-MemoriaFragment";
    case equipment: return "ItemTypeCategoryName-Equipment";
    case equipment_fragment: return "ItemTypeCategoryName-EquipmentFragment";
    case remake_point: return "ItemTypeCategoryName-RemakePoint";
    case avatar_fragment: return "ItemTypeCategoryName-AvatarFragment";
    case legend_point: return "ItemTypeCategoryName-LegendPoint";
    // The key is not always the enumerator's name: this one drops "Profile", and
    // group_links_card_fragment becomes "GroupLinks". They therefore have to be listed and cannot
    // be built from the enum.
    case profile_icon_frame: return "ItemTypeCategoryName-IconFrame";
    case emblem: return "ItemTypeCategoryName-Emblem";
    case medal: return "ItemTypeCategoryName-Medal";
    case music: return "ItemTypeCategoryName-Music";
    case vip_point: return "ItemTypeCategoryName-VipPoint";
    case movie: return "ItemTypeCategoryName-Movie";
    case voice: return "ItemTypeCategoryName-Voice";
    case still: return "ItemTypeCategoryName-Still";
    case stamp: return "ItemTypeCategoryName-Stamp";
    case group_links_card_fragment: return "ItemTypeCategoryName-GroupLinks";
    case profile_frame: return "ItemTypeCategoryName-ProfileFrame";
    case sub_unit_memoria_fragment: return "ItemTypeCategoryName-SubUnitMemoriaFragment";
    default: return {};
    }
}

template <class Content>
std::vector<ItemPair> ContentsOf(int boxId)
{
    // Keeps only the kind and id of each content row. A box without rows gives an empty list,
    // which GetBoxInItems passes on as a value, distinct from the none it returns for other
    // effects.
    return Select(Table<Content>().Where(&Content::BoxItemId, boxId),
                  [](const Row<Content>& content) { return ItemPair{content->ItemType, content->ItemId}; });
}

} // namespace

bool IsCoin(ItemType type)
{
    using enum ItemType;
    return type == coin || type == paid_coin || type == common_coin || type == free_coin;
}

std::optional<std::string> ToName(ItemType type, int id)
{
    using enum ItemType;
    // The id plays no part for coins: paid_coin with id 5 and with id 0 both get the name of the
    // Paid view.
    if (IsCoin(type))
        return CoinViewOf(type)->Name;
    switch (type) {
    // Money and gems take their names from the localized texts, but their descriptions and
    // thumbnails from OtherView.
    case money: return LocalizationText::Get("money");
    case gem: return LocalizationText::Get("gem");
    case remake_point:
    case legend_point:
    case vip_point: return OtherView(type)->Name;
    case consumable_item: return TextOf(id, &ConsumableItemData::Name);
    case equipment: return TextOf(id, &EquipmentData::Name);
    case equipment_fragment: return TextOf(id, &EquipmentFragmentData::Name);
    case profile_icon_frame: return TextOf(id, &ProfileIconFrameData::Name);
    case emblem: return TextOf(id, &ProfileEmblemData::Name);
    case medal: return TextOf(id, &MedalData::Name);
    case music: return TextOf(id, &BattleMusicData::Title);
    case movie: return TextOf(id, &MovieData::Name);
    case voice: return TextOf(id, &VoiceData::Name);
    case still: return TextOf(id, &PhotoData::Name);
    case profile_icon: return TextOf(id, &ProfileIconData::Name);
    case stage_up_pass: return TextOf(id, &StageUpPassData::Name);
    case stamp: return TextOf(id, &ChatStampData::Name);
    case profile_frame: return TextOf(id, &ProfileFrameData::Name);
    case archive_photo: return TextOf(id, &ArchivePhotoData::Name);
    // A card drawn whole, as a lottery's history lists it.
    case memoria: return TextOf(id, &MemoriaData::FullName);
    case memoria_fragment: {
        const auto fragment = Table<MemoriaFragmentData>().FirstOrDefaultWithErrorLog(id);
        // FullName is itself optional, so none can also come from a fragment whose row was found.
        return fragment ? fragment->FullName() : std::nullopt;
    }
    case avatar_fragment:
        return Format(LocalizationText::Get("avatar_fragment_name"), UnitAvatar::GetAvatarFullName(id));
    case group_links_card_fragment:
        return Format(LocalizationText::Get("group_links_fragment_name"), TextOf(id, &GroupLinksCardData::BrowseName));
    case sub_unit_memoria_fragment:
        return Format(LocalizationText::Get("sub_unit_memoria_fragment_name"), TextOf(id, &SubUnitMemoriaData::Name));
    // Returns an optional that holds an empty text, not none, so a caller can tell an unserved
    // kind from a missing row. Of the present kinds, jewel, passport and mission_pass end here.
    default: LogError("ToName does not support ItemType ({0})", type); return "";
    }
}

std::optional<std::string> ToDescription(ItemType type, int id)
{
    using enum ItemType;
    if (IsCoin(type))
        return CoinViewOf(type)->Tooltip;
    switch (type) {
    case money:
    case gem:
    case remake_point:
    case legend_point:
    case vip_point: return OtherView(type)->Tooltip;
    case consumable_item: return TextOf(id, &ConsumableItemData::Description);
    case equipment: return TextOf(id, &EquipmentData::Text);
    case equipment_fragment: return TextOf(id, &EquipmentFragmentData::Text);
    case profile_icon_frame: return TextOf(id, &ProfileIconFrameData::Description);
    case emblem: return TextOf(id, &ProfileEmblemData::Description);
    case medal: return TextOf(id, &MedalData::Description);
    case music: return TextOf(id, &BattleMusicData::Tooltip);
    case movie: return TextOf(id, &MovieData::Description);
    case voice: return TextOf(id, &VoiceData::Description);
    case still: return TextOf(id, &PhotoData::Description);
    case profile_icon: return TextOf(id, &ProfileIconData::Description);
    case stage_up_pass: return TextOf(id, &StageUpPassData::Description);
    case stamp: return TextOf(id, &ChatStampData::Description);
    case group_links_card_fragment: return TextOf(id, &GroupLinksCardData::Description);
    case profile_frame: return TextOf(id, &ProfileFrameData::Description);
    case archive_photo: return TextOf(id, &ArchivePhotoData::Description);
    case memoria: return TextOf(id, &MemoriaData::AppealText);
    // The fragment descriptions are composed from a localized text and the row's numbers, not read
    // from a column. Their helpers return a plain string, so the optional made from it always
    // holds a value.
    case memoria_fragment: return MemoriaFragmentDescription(id);
    case avatar_fragment: return AvatarFragmentDescription(id);
    case sub_unit_memoria_fragment: return SubUnitMemoriaFragmentDescription(id);
    default: LogError("ToDescription does not support ItemType ({0})", type); return "";
    }
}

std::string ToCategoryName(ItemType type)
{
    // Logs but does not return: the kind has no key in CategoryKey, so the result is an empty
    // name.
    if (type == ItemType::consumable_item)
        LogError("Use ConsumableItemEffectType's ToCategoryName.");
    const std::string_view key = CategoryKey(type);
    // An empty key is answered here and never looked up among the localized texts.
    return key.empty() ? "" : LocalizationText::Get(key);
}

std::string ToThumbnailId(ItemType type, int id)
{
    using enum ItemType;
    if (IsCoin(type))
        return CoinViewOf(type)->ThumbnailId;
    switch (type) {
    case money:
    case gem:
    case remake_point:
    case legend_point:
    case vip_point:
    // A stage-up pass shares one thumbnail for all ids, although its name and description come
    // from its own row.
    case stage_up_pass: return OtherView(type)->ThumbnailId;
    // The return type has no room for none, so a missing row, already logged by TextOf, becomes an
    // empty id.
    case consumable_item: return TextOf(id, &ConsumableItemData::ThumbnailId).value_or("");
    case equipment_fragment: return TextOf(id, &EquipmentFragmentData::ThumbnailId).value_or("");
    case medal: return TextOf(id, &MedalData::ThumbnailId).value_or("");
    case music: return TextOf(id, &BattleMusicData::ThumbnailId).value_or("");
    // Stills and stamps have their ResourceId serve as the thumbnail id.
    case still: return TextOf(id, &PhotoData::ResourceId).value_or("");
    case stamp: return TextOf(id, &ChatStampData::ResourceId).value_or("");
    case sub_unit_memoria_fragment: return TextOf(id, &SubUnitMemoriaData::ThumbnailId).value_or("");
    // Has a case of its own to stay out of the default: an empty id is the normal answer for this
    // kind and must not be logged as an error.
    case group_links_card_fragment: return {};
    default: LogError("ToThumbnailId does not support ItemType ({0})", type); return {};
    }
}

bool IsValid(ItemType type, int id)
{
    using enum ItemType;
    switch (type) {
    case consumable_item: return Holds(id, &ConsumableItemData::IsValid);
    case avatar_fragment: return Holds(id, &SubUnitAvatarData::IsValid);
    case emblem: return Holds(id, &ProfileEmblemData::IsValid);
    // Medals are judged by their period alone, through a rule with another name than the rest.
    case medal: return Holds(id, &MedalData::IsWithinPeriod);
    case music: return Holds(id, &BattleMusicData::IsValid);
    case movie: return Holds(id, &MovieData::IsValid);
    case voice: return Holds(id, &VoiceData::IsValid);
    case still: return Holds(id, &PhotoData::IsValid);
    case stamp: return Holds(id, &ChatStampData::IsValid);
    case group_links_card_fragment: return Holds(id, &GroupLinksCardData::IsValid);
    case profile_frame: return Holds(id, &ProfileFrameData::IsValid);
    case sub_unit_memoria_fragment: return Holds(id, &SubUnitMemoriaData::IsValid);
    // A fragment has no validity of its own here; it follows the card it belongs to, and is not
    // valid when that card cannot be found.
    case memoria_fragment: {
        const auto card = MemoriaOfFragment(id);
        return card && card->IsValid();
    }
    // Kinds without a rule, such as coins, money and equipment, count as valid at any time. Their
    // id is not looked up.
    default: return true;
    }
}

bool IsBox(ItemType type, int id)
{
    // Leaves before the lookup, because the id of another kind means nothing in the consumable
    // table and could log a false error.
    if (type != ItemType::consumable_item)
        return false;
    using enum ConsumableItemEffectType;
    // These are the same five effects that GetBoxInItems serves. A new box effect has to be added
    // in both places, or a box would be recognized without contents, or the reverse.
    constexpr std::array BoxEffects{select_box, lottery_box, hybrid_box, fixed_box, lottery_box_ex};
    const auto item = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(id);
    return item && Contains(BoxEffects, item->EffectType);
}

std::optional<std::vector<ItemPair>> GetBoxInItems(ConsumableItemEffectType effect, int id)
{
    using enum ConsumableItemEffectType;
    // Select, hybrid and fixed boxes share one content table, while the two lottery effects each
    // have their own. The caller passes the effect, so the item's row is not read again.
    switch (effect) {
    case select_box:
    case hybrid_box:
    case fixed_box: return ContentsOf<TreasureBoxSelectData>(id);
    case lottery_box: return ContentsOf<TreasureBoxLotteryData>(id);
    case lottery_box_ex: return ContentsOf<TreasureBoxLotteryExData>(id);
    default: return std::nullopt;
    }
}

} // namespace Orvel
