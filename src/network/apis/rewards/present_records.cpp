/*
 * Completes present records and gives access to the members of a present party. Dates are parsed
 * once after reading, and IsExpired depends on that. Member details come from master data through
 * a cached lookup, while points change through UpdatePoint, which announces them.
 */
#include "network/apis/rewards/present_records.h"

#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "masterdata/guild/present_party.h"
#include "messages/game_event_messages.h"
#include "network/api.h"

namespace Orvel {

void PresentPresent::OnAfterDeserialize()
{
    ExpireAt = ServerDateOrDefault(expire_at);
    InsertedAt = ServerDateOrDefault(inserted_at);
    ReceivedAt = ServerDateOrDefault(received_at);
}

bool PresentPresent::IsExpired() const
{
    // A present whose deadline is exactly now has not expired yet.
    return ExpireAt < ServerDateTime::Now();
}

Row<PresentPartyMemberData> PresentPartyMember::Member() const
{
    return member.Lookup(member_id);
}

std::string PresentPartyMember::Name() const
{
    const auto row = Member();
    // An unknown member_id gives an empty name instead of a null access. Phonetic and Generation
    // fall back likewise.
    return row ? row->Name() : "";
}

std::string PresentPartyMember::Phonetic() const
{
    const auto row = Member();
    return row ? row->Phonetic() : "";
}

int PresentPartyMember::Generation() const
{
    const auto row = Member();
    return row ? row->Generation() : 0;
}

void PresentPartyMember::UpdatePoint(int newPoint)
{
    // Stored before publishing, so that subscribers who read the member find the new value. The
    // message goes out even if the number is unchanged.
    point = newPoint;
    Broker::Publish(UpdatePresentPartyMemberPointMessage{RefTo(this)});
}

} // namespace Orvel
