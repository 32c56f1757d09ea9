#pragma once

#include "base/ref.h"

namespace Orvel {

struct UnitPlayerMainUnit;
struct UnitPlayerSubUnit;

/// A main unit or a sub unit, before and after its parameters changed.
class UnitUpdateDifference {
public:
    UnitUpdateDifference(Ref<UnitPlayerMainUnit> before, Ref<UnitPlayerMainUnit> after)
        : BeforeMain(std::move(before)), AfterMain(std::move(after))
    {
    }
    UnitUpdateDifference(Ref<UnitPlayerSubUnit> before, Ref<UnitPlayerSubUnit> after)
        : BeforeSub(std::move(before)), AfterSub(std::move(after))
    {
    }

    /// Publishes the change, for the parameter box to show.
    void ShowParameterBox() const;

    Ref<UnitPlayerMainUnit> BeforeMain;
    Ref<UnitPlayerMainUnit> AfterMain;
    Ref<UnitPlayerSubUnit> BeforeSub;
    Ref<UnitPlayerSubUnit> AfterSub;
};

} // namespace Orvel
