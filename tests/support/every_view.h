#pragma once

#include "base/colour.h"
#include "tests/support/game_flow.h"

namespace Orvel {

enum class ItemType : int32_t;

/// How far apart two opaque colours read, from 1 (the same) to 21 (black on white); body text wants 4.5, and large or
/// bold text 3.
double ContrastRatio(Color text, Color ground);

/// What an item icon loads for the item's small picture, the one it wears on every screen.
std::string ItemPicture(ItemType type, int id = 0);

/// The every-view list: the names of the views of the index that have a layout, in the index's order.
std::vector<std::string> ViewsWithALayout();

/// Each view that has a layout has a test of its own name here, in a file of its feature under tests/flows/views:
///
///     TEST_F(EveryView, TownShopTop) { Check(ViewNames::TownShopTop, arguments); }
///
/// Its picture is saved as "build/screens/<the test's name>.png". Further states of a view go under longer names.
class EveryView : public GameFlow {
public:
    static constexpr std::string_view BackKey = "";

    /// Opens the view, over the home screen unless the game has been started elsewhere. Then `Look` and `Leave`.
    void Check(std::string_view view, Ref<Properties> properties = {}, std::string_view wayBack = BackKey);
    /// `Check`, with a second for the view's presentation to play before its picture is taken.
    void CheckPresented(std::string_view view, Ref<Properties> properties = {}, std::string_view wayBack = BackKey);

    /// Checks that the view stands and shows something, and saves the picture.
    void Look(std::string_view view);
    /// Presses the back key, or taps that target, and checks that the top view goes and the one below comes back.
    void Leave(std::string_view wayBack = BackKey);
    /// Checks that each badge rides on the upper right corner of its tab of that dialog frame, where the tabs of the
    /// whole game wear theirs: the first badge on the first tab, and so on.
    void ExpectBadgesOnTabs(std::string_view dialog, std::initializer_list<std::string_view> badges);

    /// Checks that the frame round that standing picture hides its lowest eighth, where her legs run out of the
    /// picture, so that she reads as cut at the knees and not at the feet.
    void ExpectCutAtTheKnees(std::string_view picture);

    /// Brings in the busy sign alone, as a request does, saves the picture of it over the screen and gives where it
    /// stands; `HideBusySign` takes it off.
    Rect ShowBusySign(std::string_view picture);
    void HideBusySign();

private:
    void LookAndLeave(std::string_view view, std::string_view wayBack);
};

} // namespace Orvel
