#include "network/models/unit_update_difference.h"

#include "common/widgets/notices/parameter_box_helper.h"
#include "network/apis/units/unit_records.h"

namespace Orvel {

void UnitUpdateDifference::ShowParameterBox() const
{
    if (BeforeMain && AfterMain)
        ParameterBoxHelper::ShowParameterBox(*BeforeMain, *AfterMain);
    if (BeforeSub && AfterSub)
        ParameterBoxHelper::ShowParameterBox(*BeforeSub, *AfterSub);
}

} // namespace Orvel
