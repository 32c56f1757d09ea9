#pragma once

#include "view/view_director.h"

#include <string_view>

// What the conditions and the events of a sequence ask of the view stack.

namespace Orvel::SequenceKinds {

inline bool IsNamed(const Ref<View>& view, std::string_view name)
{
    return view && view->Name() == name;
}

/// Null when the stack is empty or its top is a resident view.
inline Ref<View> TopScreenView()
{
    const Ref<View> top = ViewDirector::Current().TopView();
    return top && !top->Is(ViewType::Resident) ? top : nullptr;
}

} // namespace Orvel::SequenceKinds
