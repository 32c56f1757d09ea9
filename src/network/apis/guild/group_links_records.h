#pragma once

#include "masterdata/guild/group_links.h"
#include "network/apis/other_player_profile.h"
#include "network/apis/player/item_records.h"

namespace Orvel {

/// A card of the boards that the player owns, or has fragments of.
struct GroupLinksPlayerGroupLinksCard {
    int fragment_quantity = 0;
    int group_links_card_id = 0;
    int level = 0;
    /// Empty until it is opened.
    std::string open_at;
    FIELDS(fragment_quantity, group_links_card_id, level, open_at)

    Row<GroupLinksCardData> Card() const { return card.Lookup(group_links_card_id); }
    int MaxLevel() const;
    /// None at the top level.
    Row<GroupLinksCardLevelData> NextLevel() const;
    /// A card that is not open goes by a stand-in name.
    std::string CardName() const;
    bool IsOpen() const { return !open_at.empty(); }
    bool IsBrowseForSelfPlayer() const { return IsOpen(); }
    bool Equals(const Ref<GroupLinksPlayerGroupLinksCard>& other) const;

    /// Has the card's row looked up again.
    void Refresh() { card = {}; }

private:
    CachedRow<GroupLinksCardData> card;
};

/// A card that another member lends to one of the player's boards.
struct GroupLinksBorrowingCard {
    int group_links_card_id = 0;
    /// The board.
    int group_links_id = 0;
    int level = 0;
    /// The lender.
    std::string player_id;
    int world_id = 0;
    FIELDS(group_links_card_id, group_links_id, level, player_id, world_id)

    Row<GroupLinksCardData> Card() const { return card.Lookup(group_links_card_id); }
    int MaxLevel() const;
    std::string CardName() const;
    /// The same card on the same board.
    bool Equals(const Ref<GroupLinksBorrowingCard>& other) const;

private:
    CachedRow<GroupLinksCardData> card;
};

/// A borrowed card that has gone back to its lender.
struct GroupLinksReturnedBorrowingCard {
    int group_links_card_id = 0;
    int group_links_id = 0;
    FIELDS(group_links_card_id, group_links_id)

    bool IsValid() const { return group_links_card_id > 0 && group_links_id > 0; }
};

/// The player's own request for fragments.
struct GroupLinksRequestInfo {
    int group_links_card_id = 0;
    bool is_group_links_fragment_requestable = false;
    std::string next_requestable_at;
    FIELDS(group_links_card_id, is_group_links_fragment_requestable, next_requestable_at)
};

/// What the server has changed since the guild's information was last fetched.
struct GroupLinksModifies {
    std::vector<Ref<GroupLinksBorrowingCard>> borrowing_cards;
    std::vector<Ref<ItemConvertedItem>> converted_items;
    std::vector<Ref<GroupLinksPlayerGroupLinksCard>> opened_player_group_links_cards;
    std::vector<Ref<GroupLinksReturnedBorrowingCard>> returned_borrowing_cards;
    std::vector<Ref<ItemUpdatedItem>> updated_items;
    FIELDS(borrowing_cards, converted_items, opened_player_group_links_cards, returned_borrowing_cards, updated_items)
};

/// The boards, as they come with the guild's information.
struct GuildGroupLinks {
    std::vector<Ref<GroupLinksBorrowingCard>> borrowing_cards;
    Ref<GroupLinksModifies> modifies;
    std::vector<int> open_fragment_request_ids;
    std::vector<Ref<GroupLinksPlayerGroupLinksCard>> player_group_links_cards;
    Ref<GroupLinksRequestInfo> request_info;
    FIELDS(borrowing_cards, modifies, open_fragment_request_ids, player_group_links_cards, request_info)
};

/// A member who asks for fragments or gives them.
struct GroupLinksOtherPlayer : IOtherPlayerProfile {
    int emblem_id = 0;
    std::string name;
    std::string player_id;
    int profile_icon_frame_id = 0;
    int profile_icon_id = 0;
    int world_id = 0;
    FIELDS(emblem_id, name, player_id, profile_icon_frame_id, profile_icon_id, world_id)

    int WorldId() const override { return world_id; }
    std::string PlayerId() const override { return player_id; }
    std::string PlayerName() const override { return name; }
    int ThumbnailId() const override { return profile_icon_id; }
    int ThumbnailFrameId() const override { return profile_icon_frame_id; }
    int EmblemId() const override { return emblem_id; }
};

/// A member's copy of a card, which the player may borrow.
struct GroupLinksGuildMemberCard {
    int level = 0;
    std::string name;
    std::string player_id;
    int world_id = 0;
    FIELDS(level, name, player_id, world_id)
};

/// A member's request for fragments.
struct GroupLinksGuildMemberRequest {
    /// How many are asked for.
    int denom = 0;
    std::string end_at;
    int fragment_request_id = 0;
    int group_links_card_id = 0;
    /// How many have been given.
    int numer = 0;
    Ref<GroupLinksOtherPlayer> player;
    /// How many of them by the player.
    int player_donated_count = 0;
    FIELDS(denom, end_at, fragment_request_id, group_links_card_id, numer, player, player_donated_count)
};

/// One member's donation to the player's request.
struct GroupLinksReceiveInfo {
    Ref<GroupLinksOtherPlayer> player;
    int quantity = 0;
    FIELDS(player, quantity)
};

/// One way to pay for a draw.
struct GroupLinksGachaRedeemingItem {
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    int priority = 0;
    int redeeming_item_detail_id = 0;
    FIELDS(item_id, item_quantity, item_type, priority, redeeming_item_detail_id)
};

/// So many draws at once, and the ways to pay for them.
struct GroupLinksGachaPaymentUnit {
    int execute_count = 0;
    int payment_unit_id = 0;
    std::vector<Ref<GroupLinksGachaRedeemingItem>> redeeming_items;
    FIELDS(execute_count, payment_unit_id, redeeming_items)
};

struct GroupLinksGachaDetail {
    std::string body_text_id;
    std::string end_at;
    int group_links_gacha_id = 0;
    std::string group_links_gacha_name;
    std::vector<Ref<GroupLinksGachaPaymentUnit>> payment_units;
    std::string pickup_select_background_resource_name;
    int remaining_count = 0;
    FIELDS(body_text_id, end_at, group_links_gacha_id, group_links_gacha_name, payment_units,
           pickup_select_background_resource_name, remaining_count)
};

/// A lottery, and the cards that it can give.
struct GroupLinksGachaGachaInfo {
    Ref<GroupLinksGachaDetail> detail;
    std::vector<int> group_links_card_ids;
    FIELDS(detail, group_links_card_ids)
};

struct GroupLinksGachaRewardInfo {
    int appeal_effect_type = 0;
    Ref<ItemEntity> gain_item;
    bool is_special = false;
    FIELDS(appeal_effect_type, gain_item, is_special)
};

} // namespace Orvel
