#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/row_interfaces.h"
#include "masterdata/table.h"
#include "masterdata/tables/guides/tutorial_types.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TutorialTipsDialog". Its answer is a `PopTipsProperties`.
struct TipsPropertiesBase : Properties {
    TipsPropertiesBase();

    /// Each time that the last page is shown, while the dialog stays open.
    Stream<> OnLastPage() const { return lastPage; }
    /// For the dialog.
    void TellLastPage() const { lastPage.Publish({}); }

    /// Of the frame, and of the heading inside it.
    std::string DialogTitle;
    std::string Title;
    Rows<ITipsPage> Pages;
    /// The last page has a button that closes the dialog, and says so in its answer.
    bool HasGoButton = false;
    /// It can be closed before the last page has been seen.
    bool IsCommon = false;

private:
    Subject<> lastPage;
};

/// How the tips were left.
class PopTipsProperties : public Properties {
public:
    /// By the last page's button that leads on (`TipsPropertiesBase::HasGoButton`).
    BAG_ENTRY(bool, IsGo, "KeyIsGo")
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
