#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButtonGroup;
class SortData;

/// The body of a sort dialog. `Initialize`, and on apply `SaveSortData` and read `IsChanged`.
class CommonSortList final : public Component {
public:
    /// A list that has never been sorted starts with the first key, descending.
    void Initialize(const std::string& viewName);
    void SaveSortData();

    /// The places of the selected buttons, which are also the sort type and the sort order.
    int SortButtonIndex() const;
    int OrderButtonIndex() const;
    bool IsChanged() const { return isChanged; }

private:
    Handle<CommonPushButtonGroup> sortButtonGroup;
    Handle<CommonPushButtonGroup> orderButtonGroup;
    FIELDS(sortButtonGroup, orderButtonGroup)

    Ref<SortData> sortData;
    bool isChanged = false;
};

} // namespace Orvel
