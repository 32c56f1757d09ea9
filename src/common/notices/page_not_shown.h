#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// Tells the player of a page that no browser showed, and gives her its address to open herself.
class PageNotShownNotice final : public Component {
public:
    static constexpr std::string_view KeyTitle = "PageNotShown-Title";
    static constexpr std::string_view KeyMessage = "PageNotShown-Message";

    void OnWake() override;
};

} // namespace Orvel
