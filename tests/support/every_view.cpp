#include "tests/support/every_view.h"

#include "base/containers/collections.h"
#include "base/io/files.h"
#include "base/text/text.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/input/screen.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/pointer.h"
#include "masterdata/item_rules.h"
#include "masterdata/master_data_manager.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/guides/help.h"
#include "tests/support/directories.h"
#include "tests/support/shared_process.h"
#include "town/menu/global_menu_layer.h"
#include "view/overlays/loading_screen.h"
#include "view/overlays/overlay_objects.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace Orvel {
namespace {

/// The cases share processes, and still each launches its client anew: a later case does not start from the town that
/// the one before it reached, though making the town and passing the home's start-up are most of a short case's road.
/// What the client holds lives for the process, not for the case: the entities that it read and that its screens
/// fetched, the components that the locator holds, the scene and what its views were left doing. Only the engine's
/// shutdown resets them all, which is what a launch begins with. Each case has a stand-in of its own, which many edit
/// before the town loads, and a town kept from the case before would show the player of that case's stand-in, and
/// whatever its taps changed. What is the same for every launch is kept already: the pack of master data (below), the
/// expansions of the layouts and the boot's downloads.
const ProcessesAcrossFiles everyViewProcesses("EveryView",
                                              "most of its files hold a few cases, of one feature's screens");
const CasesPerProcess everyViewCases("EveryView", 12,
                                     "a case is short, and each process's first one costs two later ones");

/// Every case's client reads the pack of the content built with the program, and none puts rows of its own in place
/// (nor does one of the suite that leaves every view, whose cases launch the client again after a view that would not
/// go), so each launch after the first takes the rows that the last one read instead of reading them again, which was
/// half of a case's boot. What the rows look up when first used stays looked up, as it would for a client that ran on;
/// a missing row is logged by the first case that looks it up, and fails that one. Other suites' clients read every
/// pack anew: many put rows of their own in place, and some expect a missing row to be logged.
class KeptPackOfViews final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string_view suite = test.test_suite_name();
        MasterDataManager::KeepLastPack(suite == "EveryView" || suite == "ViewsLeave");
    }
};

[[maybe_unused]] const bool keptPackOfViews = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new KeptPackOfViews);
    return true;
}();

/// Those that the content builder has found no layout for.
std::vector<std::string> MissingViews()
{
    return Split(ReadFile(BuildDirectory() / "content/missing_views.txt"), '\n', SplitOptions::RemoveEmptyEntries);
}

bool ShowsAnything(const View& view)
{
    return Any(VisibleGraphics(), [&](const Handle<Graphic>& graphic) {
        return Any(view.Layers(),
                   [&](const auto& layer) { return graphic->GetTransform()->IsChildOf(layer->GetTransform()); });
    });
}

/// Whether the header's "?" stands on the screen with nothing over it, so that a tap would open the help of the view
/// on top.
bool IsHeaderHelpWithinReach()
{
    const Handle<CommonGlobalMenuLayer> menu = FindComponent<CommonGlobalMenuLayer>();
    if (!menu)
        return false;
    for (const Handle<RectTransform>& node : menu->GetComponentsInChildren<RectTransform>()) {
        if (node->ObjectName() != "help")
            continue;
        const Vector2 point = ScreenRect(*node).Center();
        const Handle<Graphic> hit = TopGraphicAt(point);
        const Handle<EngineObject> receiver = Pointer::PressTargetAt(point);
        return hit && receiver && (hit->GetTransform()->IsChildOf(node) || node->IsChildOf(receiver->GetTransform()));
    }
    return false;
}

/// Whether the help lists a topic to open on the view: a top entry of it with an entry under it.
bool HasHelpTopics(std::string_view view)
{
    return Any(Table<HelpPrimaryMenuData>().Where(&HelpPrimaryMenuData::ViewName, view), [](const auto& menu) {
        return !Table<HelpSecondaryMenuData>().Where(&HelpSecondaryMenuData::PrimaryMenuId, menu->Id).empty();
    });
}

/// The dialog frames of the top view whose window reaches closer to an edge of the screen than the frames of the game
/// stand: the tallest keep 22 canvas units clear above and below, and none touches an edge.
std::vector<std::string> FramesNearTheEdges(const View& view)
{
    constexpr float CanvasHeight = 1080, Clearance = 20;
    const float clearance = Clearance * static_cast<float>(Screen::Height()) / CanvasHeight;
    const Vector2 size = Screen::Size();
    std::vector<std::string> near;
    for (const Handle<CommonUniqueDialog>& frame : FindComponents<CommonUniqueDialog>()) {
        const bool isOnTop = Any(
            view.Layers(), [&](const auto& layer) { return frame->GetTransform()->IsChildOf(layer->GetTransform()); });
        if (!isOnTop)
            continue;
        for (const Handle<RectTransform>& node : frame->GetComponentsInChildren<RectTransform>()) {
            if (node->ObjectName() != "window")
                continue;
            const Rect window = ScreenRect(*node);
            const float nearest =
                std::min({window.Min().x, window.Min().y, size.x - window.Max().x, size.y - window.Max().y});
            if (nearest < clearance)
                near.push_back(fmt::format("{} ({:.0f} clear)", frame->GetObject()->ObjectName(),
                                           nearest * CanvasHeight / static_cast<float>(Screen::Height())));
            break;
        }
    }
    return near;
}

} // namespace

double ContrastRatio(Color text, Color ground)
{
    const auto luminance = [](Color colour) {
        const auto linear = [](float channel) {
            return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
    };
    const double one = luminance(text), other = luminance(ground);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

std::string ItemPicture(ItemType type, int id)
{
    return ResourcePaths::Format(PathType::ItemMiniThumbnail, ToThumbnailId(type, id));
}

std::vector<std::string> ViewsWithALayout()
{
    const std::vector<std::string> missing = MissingViews();
    std::vector<std::string> views;
    for (const auto& [view, entry] : ViewIndex::Entries()) {
        if (!Contains(missing, view) && !Contains(missing, Trim(view)))
            views.push_back(view);
    }
    return views;
}

void EveryView::Check(std::string_view view, Ref<Properties> properties, std::string_view wayBack)
{
    game.Open(view, std::move(properties));
    LookAndLeave(view, wayBack);
}

void EveryView::CheckPresented(std::string_view view, Ref<Properties> properties, std::string_view wayBack)
{
    game.Open(view, std::move(properties)).Advance(1);
    LookAndLeave(view, wayBack);
}

void EveryView::LookAndLeave(std::string_view view, std::string_view wayBack)
{
    Look(view);
    if (!HasFatalFailure())
        Leave(wayBack);
}

void EveryView::Look(std::string_view view)
{
    SavePicture(testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(game.Stands(view)) << view << " does not stand. The top view is " << game.TopView();

    // A resident view may be there to show nothing, most of the time.
    if (ViewIndex::Find(view)->Type != ViewType::Resident) {
        EXPECT_TRUE(ShowsAnything(*ViewDirector::Current().TopView())) << view << " is blank";
        EXPECT_FALSE(Contains(MissingViews(), view)) << view << " has no layout";
        EXPECT_THAT(FramesNearTheEdges(*ViewDirector::Current().TopView()), testing::IsEmpty())
            << "dialog frames of " << view << " that reach the screen's edges";
    }
    // The header's help lists the topics of the view on top: one that it can be opened over has some. The developer
    // tools' screens, behind their switch, have none.
    const std::string top = game.TopView();
    const bool isDeveloperScreen = top.starts_with("Test") || top == ViewNames::TemplateView;
    if (!isDeveloperScreen && IsHeaderHelpWithinReach())
        EXPECT_TRUE(HasHelpTopics(top)) << "the header's help is within reach over " << top
                                        << ", and has no topic for it";
}

void EveryView::Leave(std::string_view wayBack)
{
    std::vector<std::string> below = game.Stack();
    below.pop_back();
    if (wayBack == BackKey)
        game.Back();
    else
        game.Tap(wayBack);

    ASSERT_EQ(game.Stack(), below) << "The way back does not lead back";
    if (!below.empty())
        EXPECT_TRUE(game.Stands(below.back()));
}

void EveryView::ExpectBadgesOnTabs(std::string_view dialog, std::initializer_list<std::string_view> badges)
{
    // In canvas units: a badge tucked into the corner stands a few inside it, one halfway down its tab some 15 lower.
    constexpr float Reach = 8;
    const auto frame = game.Find<CommonUniqueDialog>(dialog);
    int index = 0;
    for (const std::string_view badge : badges) {
        const Handle<CommonPushButton> tab = frame->TabButton(index++);
        ASSERT_TRUE(tab) << "no tab for " << badge;
        const Vector2 corner = ScreenRect(*tab->GetRectTransform()).Max();
        const Vector2 upperRight = ScreenRect(*game.Find(badge)->GetRectTransform()).Max();
        EXPECT_NEAR(upperRight.x, corner.x, Reach) << badge << " at its tab's right";
        EXPECT_NEAR(upperRight.y, corner.y, Reach) << badge << " at its tab's top";
    }
}

void EveryView::ExpectCutAtTheKnees(std::string_view picture)
{
    const auto shown = game.Find(picture)->GetRectTransform();
    const auto frame = shown->GetComponentInParent<Mask>();
    ASSERT_TRUE(frame) << picture << " stands in no frame";
    const Rect whole = ScreenRect(*shown);
    const Rect seen = ScreenRect(*frame->GetRectTransform());
    EXPECT_GE(seen.Min().y - whole.Min().y, whole.height / 8 - 1) << picture << ": her legs run out in sight";
    EXPECT_LE(seen.Max().y, whole.Max().y + 1) << picture << ": the frame's top stands above her picture";
}

namespace {

TEST_F(EveryView, HasATestForEachViewWithALayout)
{
    const testing::TestSuite& suite = *testing::UnitTest::GetInstance()->current_test_suite();
    std::vector<std::string> accountedFor = MissingViews();
    for (int i = 0; i < suite.total_test_count(); ++i)
        accountedFor.emplace_back(suite.GetTestInfo(i)->name());

    std::vector<std::string> untested;
    for (const auto& [view, entry] : ViewIndex::Entries()) {
        if (!Contains(accountedFor, view) && !Contains(accountedFor, Trim(view)))
            untested.push_back(view);
    }
    EXPECT_THAT(untested, testing::IsEmpty());
}

} // namespace
Rect EveryView::ShowBusySign(std::string_view picture)
{
    const auto overlay = ComponentLocator::Get<CommonOverlayObjects>();
    overlay->ShowIndicatorOnly();
    game.Until([&] { return overlay->IsIndicatorShowing(); }, "the busy sign");
    const auto busy = overlay->GetComponentInChildren<LoadingScreen>();
    EXPECT_TRUE(busy && busy->IsActiveInHierarchy());
    game.Advance(0.5);
    SavePicture(picture);
    return busy ? ScreenRect(*busy->GetRectTransform()) : Rect();
}

void EveryView::HideBusySign()
{
    ComponentLocator::Get<CommonOverlayObjects>()->HideIndicatorOnly(true);
}

} // namespace Orvel
