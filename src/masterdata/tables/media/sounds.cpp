/*
 * Registers the sound tables and answers, by server time, whether a row of them can be used now.
 */
#include "masterdata/tables/media/sounds.h"

#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"

namespace Orvel {

MASTER_TABLE(BgmFee);
MASTER_TABLE(ExchangeBgm);
MASTER_TABLE(ExpireBgm);
MASTER_TABLE(SoundBgm);
MASTER_TABLE(SoundSe);
MASTER_TABLE(SoundVoice);
MASTER_TABLE(SwitchBgm);

bool ExchangeBgmData::IsValid() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Row<ExchangeBgmData> SwitchBgmData::ExchangeBgm() const
{
    return exchangeBgm.Lookup(ExchangeBgmId);
}

bool SwitchBgmData::IsHomePlayTarget() const
{
    if (!CanHomePlay)
        return false;
    if (!IsExchangeTarget())
        return ServerDateTime::IsValidWith(StartAt, EndAt);
    // An exchange id that finds no row makes the music unavailable. There is no falling back to
    // the row's own StartAt and EndAt.
    const auto exchange = ExchangeBgm();
    return exchange && exchange->IsValid();
}

bool ExpireBgmData::IsValidEndAt() const
{
    return ServerDateTime::IsValidEndAt(EndAt);
}

} // namespace Orvel
