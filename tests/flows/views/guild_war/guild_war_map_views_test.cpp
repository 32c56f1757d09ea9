#include "core/objects/component_locator.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/graphics/ui_mesh.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "tests/support/every_view.h"
#include "tests/support/guild_war_link.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_map_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/map/gvg_map_widgets.h"

namespace Orvel {
namespace {

/// The own battle group's map against the stand-in's war server, its first looks already seen.
void OpenMap(GameFlow& flow)
{
    CountGuildWarTransfers(flow);
    GameDriver& game = flow.game;
    game.StartInTown();
    QueueRequest(BattleListRequest());
    game.Settle();
    // These four marks are saved before the map opens, or the first-time screens would come up in
    // its place.
    GvgFirstLook::SaveLastSeasonResult();
    GvgFirstLook::SaveSeasonMusic();
    GvgFirstLook::SaveClassAnnouncement();
    GvgFirstLook::SaveRecommendMember();
    const auto map = New<GvgMapProperties>();
    // The group's id comes from the entity that the battle list's answer fills, so it is read only
    // after the settle above.
    map->SetBattleGroupId(EntityRepository::Get<GvgEntity>()->BattleGroupId);
    game.Open(ViewNames::TownGvgMap, map);
    // An open map does not yet mean that the war's state has arrived, so this waits for the
    // entity's own flag.
    game.Until([] { return EntityRepository::Get<GvgEntity>()->IsInitializedZem; }, "the war to be described");
    game.Settle();
}

TEST_F(EveryView, TownGvgMap)
{
    OpenMap(*this);
    UntilTheHintRests(game);
    Look(ViewNames::TownGvgMap);
    game.Tap("zoomButton");
    UntilTheHintRests(game);
    SavePicture("TownGvgMapZoomedOut");
    Leave();
}

TEST_F(EveryView, TownGvgMapHintSlidingOut)
{
    OpenMap(*this);
    UntilTheHintRests(game);
    const auto line = game.Find<Text>("statusGuideMessage.messageText");
    const Handle<RectTransform> text = line->GetRectTransform();
    // The window is the parent's rectangle in the parent's space, the same space as the text's
    // LocalPosition, so the two can be compared directly.
    const Rect room = text->Parent().As<RectTransform>()->GetRect();
    // The corners of the letters, leaving out their shadows: where each stands in the hint's window, and how opaque.
    const Color ink = line->GetColor();
    // The mesh is read anew at each call, since the letters' places and opacity change as the hint
    // moves. A corner's place is the text's position plus its own: -100 and 130 give 30. Alpha is
    // left out of the colour match because it is what the test measures.
    const auto corners = [&] {
        std::vector<std::pair<float, float>> found;
        for (const UiQuad& quad : line->Mesh())
            for (const UiVertex& corner : quad.corners)
                if (quad.kind == UiQuad::Kind::Glyph && corner.color.r == ink.r && corner.color.g == ink.g &&
                    corner.color.b == ink.b)
                    found.emplace_back(text->LocalPosition().x + corner.position.x, corner.color.a);
        return found;
    };
    ASSERT_FALSE(corners().empty());
    for (const auto& [x, alpha] : corners())
        EXPECT_EQ(alpha, ink.a) << "a hint at rest shows whole, at " << x;

    // On its way out it fades at the window's left edge over the length that its layout gives, and is whole away from
    // the edges.
    constexpr float fade = 36;
    // The text's left edge must pass the window's by 2 * 36 = 72, so that letters are crossing the
    // edge when they are measured. With the window's edge at 0, the wait ends below -72.
    game.Until([&] { return text->LocalPosition().x + text->GetRect().x < room.x - 2 * fade; }, "the hint to slide out",
               60);
    int faded = 0, whole = 0;
    for (const auto& [x, alpha] : corners()) {
        // Only the first 4 units count as the edge. An even fade over 36 would reach 4 / 36, about
        // 0.11 of the ink's alpha, which is under the 0.15 allowed.
        if (x > room.x && x < room.x + 4) {
            EXPECT_LT(alpha, 0.15f * ink.a) << "at the edge, " << x;
            ++faded;
        }
        if (x > room.x + fade && x < room.x + room.width - fade) {
            EXPECT_EQ(alpha, ink.a) << "within the window, " << x;
            ++whole;
        }
    }
    // If no corner fell in one of the two bands, its checks would never run, so each band must
    // have held at least one.
    EXPECT_GT(faded, 0);
    EXPECT_GT(whole, 0);
    SavePicture("TownGvgMapHintSlidingOut");
}

TEST_F(EveryView, TownGvgLandmarkListDialog)
{
    OpenMap(*this);
    game.Tap("areaButton");
    Look(ViewNames::TownGvgLandmarkListDialog);
    // The filter works within the same dialog, so its picture takes a name of its own.
    game.Tap("filterButton");
    SavePicture("TownGvgLandmarkListDialogFiltered");
    Leave();
}

} // namespace
} // namespace Orvel
