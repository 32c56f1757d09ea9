#pragma once

#include "base/time/date_time.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"

namespace Orvel {

struct PresentPartyMemberData;

NAMED_ENUM(PresentTabType, NoDeadline, HasDeadline);

/// One item in the present box.
struct PresentPresent {
    std::string expire_at;
    int id = 0;
    std::string inserted_at;
    int item_id = 0;
    int item_quantity = 0;
    int item_type = 0;
    std::string message;
    std::string received_at;
    FIELDS(expire_at, id, inserted_at, item_id, item_quantity, item_type, message, received_at)

    DateTimeOffset ExpireAt;
    DateTimeOffset InsertedAt;
    DateTimeOffset ReceivedAt;

    void OnAfterDeserialize();

    Orvel::ItemType ItemType() const { return static_cast<Orvel::ItemType>(item_type); }
    /// Also true of a present that has no deadline.
    bool IsExpired() const;
};

/// The points that the player's presents have given one member.
struct PresentPartyMember : Shared {
    int member_id = 0;
    int point = 0;
    FIELDS(member_id, point)

    Row<PresentPartyMemberData> Member() const;
    std::string Name() const;
    std::string Phonetic() const;
    int Generation() const;

    void UpdatePoint(int newPoint);

private:
    CachedRow<PresentPartyMemberData> member;
};

} // namespace Orvel
