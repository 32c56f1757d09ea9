#pragma once

#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TutorialTipsDialog".
struct TipsPropertiesBase : Properties {
    TipsPropertiesBase();

    bool HasGoButtonAction() const { return GoButtonAction != nullptr; }

    /// Of the frame, and of the heading inside it.
    std::string DialogTitle;
    std::string Title;
    Rows<ITipsPage> Pages;
    /// When set, the last page has a button that closes the dialog and then runs this.
    std::function<void()> GoButtonAction;
    /// Runs each time that the last page is shown.
    std::function<void()> OnLastPageAction;
    /// It can be closed before the last page has been seen.
    bool IsCommon = false;
};

/// The tips of a tutorial.
struct TutorialTipsDialogProperties : TipsPropertiesBase {
    TutorialTipsType TipsType() const { return Get<TutorialTipsType>("TipsTypeKey"); }
    /// Also fills in the title and the pages.
    void SetTipsType(TutorialTipsType type);
};

/// The tips of a home event.
struct HomeAdvTipsProperties : TipsPropertiesBase {
    HomeAdvTipsProperties();
};

/// The tips of a present party, under the same heading.
struct PresentPartyTipsProperties : HomeAdvTipsProperties {};

/// Tips whose caller also gives the frame its title.
struct TipsProperties : TipsPropertiesBase {
    TipsProperties() { DialogTitle.clear(); }
};

} // namespace Orvel
