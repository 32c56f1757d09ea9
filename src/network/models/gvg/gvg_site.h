#pragma once

#include "masterdata/guild/gvg.h"
#include "network/gvg_protocol/forward.h"

namespace Orvel {

/// A site of the guild war's map, and who fights over it.
class GvgSite {
public:
    explicit GvgSite(const Protobufs::GvgSiteInfo& info) { Update(info); }

    void Update(const Protobufs::GvgSiteInfo& info);

    Row<GvgSiteData> Site() const { return site.Lookup(Id); }
    bool IsPreparationCounterAttack() const;

    int Id = 0;
    /// How many teams each side has. A guild id of 0 means none.
    int AttackEntriesCount = 0;
    int AttackGuildId = 0;
    int DefenseEntriesCount = 0;
    int DefenseGuildId = 0;
    /// It cannot change hands again in this war.
    bool IsOwnerFixed = false;
    /// When the guild that lost it may attack.
    DateTimeOffset CounterAttackStartAt;

private:
    CachedRow<GvgSiteData> site;
};

/// A time of the realtime server, in the server's zone. The minimum date when the message lacks it.
DateTimeOffset ToServerDate(bool isPresent, const google::protobuf::Timestamp& timestamp);

} // namespace Orvel
