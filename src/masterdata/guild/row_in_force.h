#pragma once

#include "core/system/server_date_time.h"
#include "masterdata/table.h"

namespace Orvel {

/// Of the rows whose period holds now, the first with the highest `Priority`. None when no period holds.
template <class T>
Row<T> RowInForce(const Rows<T>& rows)
{
    Row<T> best;
    for (const Row<T>& row : rows) {
        if (ServerDateTime::IsValidWith(row->StartAt, row->EndAt) && (!best || row->Priority > best->Priority))
            best = row;
    }
    return best;
}

} // namespace Orvel
