/*
 * Builds thumbnails, profile cards and status displays from short pieces of markup on a sheet
 * above the town, fills them with the sample player's records and master data, and checks what can
 * be seen and tapped. Show comes first in a test that uses widgets, because the lookups by id or
 * type search the sheet it makes. Many tests set one widget up several times in a row, as lists
 * reuse their cells, to prove that nothing of the earlier content remains. The galleries put many
 * widgets side by side and save a picture besides checking a few texts and icons. Some tests
 * change the signed-in player's records in place, which has to happen before the widget that reads
 * them is set up.
 */
#include "base/containers/collections.h"
#include "common/center_photo_utility.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/shop/equipment_utility.h"
#include "common/profile/common_player_profile.h"
#include "common/profile/common_ranking_emblem.h"
#include "common/profile/member_profile.h"
#include "common/status/member_skill.h"
#include "common/status/parameters.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/equipment_thumbnail.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/thumbnails/sub_unit_memoria_thumbnail.h"
#include "common/thumbnails/text_thumbnail.h"
#include "common/widgets/common_banner.h"
#include "common/widgets/items/item_cells.h"
#include "common/widgets/notices/common_badge.h"
#include "common/widgets/produce_campaign_widgets.h"
#include "core/system/server_date_time.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/item_rules.h"
#include "masterdata/produce/produce_campaign.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/character.h"
#include "masterdata/units/passive_skill.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild_records.h"
#include "network/apis/player/appearance_records.h"
#include "network/apis/player/profile.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/apis/units/deck_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// Widgets on a sheet over the town, with the sample player signed in.
class ThumbnailFlow : public GameFlow {
protected:
    // The game belongs to the base class and so is already built when this constructor starts it.
    ThumbnailFlow() { game.StartInTown(); }

    // Builds the widgets under a canvas of their own, in a sorting layer that puts them over the
    // town. The backdrop comes first, so it lies behind them. The step at the end gives the new
    // objects a frame before a test touches them.
    void Show(std::string_view widgets)
    {
        sheet = EngineObject::CreateRect("Sheet");
        sheet->AddComponent<CanvasScaler>();
        sheet->AddComponent<Canvas>()->SetSortingLayerName("FrontEffect");
        const Markup markup = Markup::Parse(fmt::format("<Node><Backdrop/>{}</Node>", widgets), "sheet.xml");
        Layouts::Build(markup, "Widgets")->GetTransform()->SetParent(sheet->GetTransform());
        game.Step();
    }

    /// The one on the node of that id, shown or not.
    template <class T>
    Handle<T> The(std::string_view id) const
    {
        // Gives an empty handle when no widget of that type has the id, so a test that uses the
        // result directly relies on its markup to contain it.
        return FirstOrDefault(All<T>(), [&](const Handle<T>& widget) { return widget->ObjectName() == id; });
    }

    // Hidden widgets are included, since tests also set up or check ones that aren't on show.
    // Tests that index the result count on the order of the markup.
    template <class T>
    std::vector<Handle<T>> All() const
    {
        return sheet->GetComponentsInChildren<T>(Inactive::Include);
    }

    /// The pictures that can be seen in a widget, once they have come.
    std::vector<std::string> PicturesOf(const Handle<Component>& widget)
    {
        // Loaders are filtered by whether they have finished, so pictures still on their way would
        // be missing from the list without this wait.
        game.Settle();
        const auto loaders = Where(widget->GetComponentsInChildren<UITextureLoader>(), &UITextureLoader::IsFinished);
        return Select(loaders, [](const auto& loader) { return loader->CurrentCallPath(); });
    }

    // Collects messages from the moment of the call, so it has to come before the action under
    // test. The subscription shares ownership of the vector and keeps the returned reference valid
    // while it lasts. A reference to a single element is another matter, as it can break when the
    // vector grows.
    template <class Message>
    std::vector<Message>& Record(MessageBroker& broker = MessageBroker::Default())
    {
        const auto messages = std::make_shared<std::vector<Message>>();
        broker.Receive<Message>().Subscribe(this, [messages](const Message& message) { messages->push_back(message); });
        return *messages;
    }

    void Photograph(std::string_view name)
    {
        // Waits for the pictures to load, or the saved image would show empty frames.
        game.Settle();
        SavePicture(name);
    }

    // The player's first piece. It has two ids that are easy to mix up: equipment_id names the
    // kind of piece, and player_equipment_id the one this player has.
    static Ref<EquipmentEquipment> SomeEquipment()
    {
        return EntityRepository::Get<PlayerEquipmentEntity>()->Equipments().at(0);
    }
    // Reads the player's own record, while Table<MemoriaData> gives the master data row.
    static Ref<MemoriaMemoria> Memoria(int id) { return EntityRepository::Get<MemoriaEntity>()->GetMemoria(id); }
    static Row<SubUnitAvatarData> Avatar(int id) { return Table<SubUnitAvatarData>().FirstOrDefault(id); }

    // A guild member with enough filled in for a profile icon or row. Tests vary the player and
    // world ids, which decide whose profile a tap opens, and the role, where 1 brings the leader's
    // icon.
    static Ref<GuildGuildMemberDetail> Member(std::string playerId, int worldId, int role = 3)
    {
        const auto member = New<GuildGuildMemberDetail>();
        member->player_id = std::move(playerId);
        member->world_id = worldId;
        member->name = "Mika";
        member->role = role;
        member->rank = 24;
        member->deck_total_battle_point = 99600;
        member->emblem_id = member->profile_icon_id = member->profile_icon_frame_id = 2;
        return member;
    }

    // Empty until Show has run.
    Handle<EngineObject> sheet;
};

using Paths = std::vector<std::string>;

TEST_F(ThumbnailFlow, EveryItemKindShowsItsThumbnailNameAndCount)
{
    // The first four have no picture. A whole memoria has no name as an item, and is seen in the gallery.
    const std::vector leftOut{ItemType::jewel, ItemType::passport, ItemType::mission_pass, ItemType::stage_up_pass,
                              ItemType::memoria};
    // Kinds whose sample id isn't 1. Any kind that isn't listed here is shown with id 1.
    const std::map<ItemType, int> ids{{ItemType::voice, 101},
                                      {ItemType::memoria_fragment, 3002},
                                      {ItemType::avatar_fragment, 2032},
                                      {ItemType::sub_unit_memoria_fragment, 4004}};
    // Starts from all values of the enum, so a kind added later is tested without a change here,
    // and fails if it lacks a picture or a name.
    const auto kinds = Except(EnumValues<ItemType>(), leftOut);
    // One cell for each kind, so that the index into kinds is also the index of the cell.
    Show(
        fmt::format(R"(<Grid margin="40" cell="448 116" gap="14" columns="4"><CommonItemListCell repeat="{}"/></Grid>)",
                    kinds.size()));

    for (int i = 0; i < Count(kinds); ++i) {
        const ItemType kind = kinds[i];
        SCOPED_TRACE(ToString(kind));
        // Gives each cell a count of its own: 101, 102 and so on. As these all have three digits,
        // no text that ends with one of them can be taken for another cell's.
        const int count = 101 + i;
        // Equipment takes the id of the kind and the id of the player's piece, so it has a
        // constructor of its own.
        const auto content =
            kind == ItemType::equipment
                ? CommonItemListContent(SomeEquipment()->equipment_id, SomeEquipment()->player_equipment_id, count, 0)
                : CommonItemListContent(kind, ids.contains(kind) ? ids.at(kind) : 1, count);
        const auto cell = All<CommonItemListCell>().at(i);
        cell->Setup(content);

        EXPECT_FALSE(PicturesOf(cell).empty());
        const std::string name = ToName(kind, content.Id).value_or("");
        EXPECT_FALSE(name.empty());
        // Name and count must stand in the same text; finding them in two different cells wouldn't
        // do.
        EXPECT_TRUE(Any(game.VisibleTexts(), [&](const std::string& text) {
            return text.find(name) != text.npos && text.ends_with(std::to_string(count));
        }));
    }
    Photograph("ItemKinds");
}

TEST_F(ThumbnailFlow, AnItemsTooltipIsAboutWhatItShowsNow)
{
    Show(R"(<CommonItemTypeThumbnail id="item" at="center" size="96"/>)");
    const auto item = The<CommonItemTypeThumbnail>("item");
    const auto& tooltips = Record<ActiveCommonTooltipMessage>();
    // The second tap, on empty space, puts the tooltip away so that the next one reaches the item
    // again. The last message is returned as a copy.
    const auto tap = [&] {
        game.Tap("item.commonPushButton").TapEmptySpace();
        return tooltips.back();
    };
    constexpr int LotteryTicket = 10, LotteryBox = 17;

    // Set up by the player's piece, but the tooltip has to be told the kind of equipment.
    item->Setup(ItemType::equipment, SomeEquipment()->player_equipment_id);
    EXPECT_EQ(tap().Id, SomeEquipment()->equipment_id);
    item->Setup(ItemType::consumable_item, LotteryTicket, 1234567);
    EXPECT_TRUE(game.Shows("×1,234,567"));
    // A ticket has no details to show, while the box set up below has some, so the flag must
    // follow the item and not stay from the one before.
    EXPECT_FALSE(tap().IsDetail);
    item->Setup(ItemType::consumable_item, LotteryBox);
    EXPECT_TRUE(tap().IsDetail);
    // Set before Setup, and expected to keep the detail button away for the fragment that follows.
    item->IsHideTooltipDetailButton = true;
    item->Setup(ItemType::memoria_fragment, 3001);
    EXPECT_FALSE(tap().IsDetail);

    item->Setup(ItemType::memoria, 999, 7);
    EXPECT_TRUE(game.Shows("×7"));
    // The fifth tap, on a whole memoria, sends no tooltip, so the count stays at four. The
    // lambda's return value would be the old message here and is ignored.
    tap();
    EXPECT_EQ(tooltips.size(), 4);
}

// The thumbnail makes the special widgets when a kind first needs them, and then keeps and hides
// them. The test counts objects, hidden ones too, to tell a widget that was reused from one that
// was made again.
TEST_F(ThumbnailFlow, AnItemTypeThumbnailMakesOnlyTheWidgetsOfTheKindsItHasShown)
{
    Show(R"(<CommonItemTypeThumbnail id="item" at="center" size="96"/>)");
    const auto item = The<CommonItemTypeThumbnail>("item");
    const auto objects = [](const Handle<CommonItemTypeThumbnail>& widget) {
        return std::ssize(widget->GetComponentsInChildren<Transform>(Inactive::Include));
    };
    const auto memorias = [](const Handle<CommonItemTypeThumbnail>& widget) {
        return widget->GetComponentsInChildren<MemoriaThumbnail>(Inactive::Include);
    };
    // The number of objects before any setup, against which the later counts are compared.
    const auto plain = objects(item);

    item->Setup(ItemType::money, 0, 500);
    EXPECT_EQ(objects(item), plain) << "a plain item makes nothing";
    item->Setup(ItemType::memoria, 3003, 1);
    item->Setup(ItemType::memoria_fragment, 3001, 5);
    ASSERT_EQ(memorias(item).size(), 1) << "a fragment is drawn by the memoria's one widget";
    const auto card = memorias(item).front();
    EXPECT_TRUE(card->IsActiveInHierarchy());
    // Going back to a plain item hides the card but doesn't destroy it, so the handle taken above
    // can still be asked.
    item->Setup(ItemType::money, 0, 500);
    EXPECT_FALSE(card->IsActiveInHierarchy());
    EXPECT_TRUE(game.Shows("×500"));
    item->Setup(ItemType::avatar_fragment, 2052, 30);
    EXPECT_FALSE(card->IsActiveInHierarchy());
    EXPECT_EQ(std::ssize(item->GetComponentsInChildren<AvatarThumbnail>()), 1);

    // A copy of it takes the copies of its widgets as its own, and makes them no second time.
    const auto copy =
        Instantiate(item->GetObject(), item->GetTransform()->Parent())->GetComponent<CommonItemTypeThumbnail>();
    // Counted before the copy is set up. If the copy didn't recognise the widgets that were copied
    // along with it, its first memoria would raise this number.
    const auto made = objects(copy);
    copy->Setup(ItemType::memoria, 3003, 1);
    EXPECT_EQ(objects(copy), made);
    EXPECT_EQ(std::ssize(copy->GetComponentsInChildren<MemoriaThumbnail>()), 1);
    EXPECT_TRUE(copy->GetComponentsInChildren<AvatarThumbnail>().empty()) << "the member is hidden in the copy too";
    // The copy did bring widgets with it; without this check the equal counts above could hold for
    // a copy that had none.
    EXPECT_LT(plain, made);
}

// Each thumbnail is set up twice with the same id and a different look. A shortcut that skips the
// work because the id hasn't changed would leave the first look standing.
TEST_F(ThumbnailFlow, ReusedThumbnailsChangeTheirLookForTheSameId)
{
    Show(
        R"(<Row><AvatarThumbnail id="avatar"/><CommonEquipmentThumbnail id="piece"/><CommonItemThumbnail id="item"/></Row>)");

    const auto avatar = The<AvatarThumbnail>("avatar");
    // Starts from the default picture, which must be gone in the end: the list below has the
    // member's picture alone.
    avatar->SetupDefaultCenter();
    avatar->Setup(2011, UnitType::agility);
    avatar->Setup(2011, UnitType::agility, true);
    EXPECT_EQ(PicturesOf(avatar), Paths{"Avatars/Thumbnails/2011"});

    const auto piece = The<CommonEquipmentThumbnail>("piece");
    piece->Set({.thumbnailId = 1, .gradeType = EquipmentGradeType::b_grade});
    piece->Set({.thumbnailId = 1, .gradeType = EquipmentGradeType::b_grade, .isFragment = true});
    // A fragment has its own base and frame, while the picture between them stays that of the
    // piece.
    EXPECT_EQ(PicturesOf(piece),
              (Paths{"Equipment/FragmentBases/3", "Equipment/Thumbnails/1", "Equipment/FragmentFrames/3"}));

    const auto item = The<CommonItemThumbnail>("item");
    item->Set(1);
    // Id 1 is an item first and a piece of equipment next, so the picture has to come from the
    // other folder although the number is the same.
    item->SetFragment(1, 5);
    EXPECT_EQ(PicturesOf(item), Paths{"Equipment/Thumbnails/1"});
}

TEST_F(ThumbnailFlow, AMemoriaThatIsNotOpenIsVeiledAndItsPiecesCarryTheirOwnVeil)
{
    Show(R"(<MemoriaThumbnail id="card" at="center"/>)");
    const auto card = The<MemoriaThumbnail>("card");
    const auto veil = The<Image>("overlayImage");
    const MemoriaData& lemonSoda = *Table<MemoriaData>().FirstOrDefault(3012);

    // The second argument tells whether the memoria is open and the last whether a fragment is
    // shown. The fragment goes first so that its veil picture is there to be cleared.
    card->Setup(lemonSoda, false, 0, true);
    EXPECT_TRUE(veil->IsActiveInHierarchy());
    EXPECT_TRUE(veil->GetSprite()) << "a fragment's veil";
    card->Setup(lemonSoda, false, 0, false);
    EXPECT_TRUE(veil->IsActiveInHierarchy());
    // The veil of a whole memoria has no sprite, so the one left by the fragment must be taken off
    // again.
    EXPECT_FALSE(veil->GetSprite());
    card->Setup(lemonSoda, true, 0, true);
    // An open memoria has no veil, not even as a fragment.
    EXPECT_FALSE(veil->IsActiveInHierarchy());
}

TEST_F(ThumbnailFlow, AMemoriaSlotReportsItselfOnlyWhileEmpty)
{
    const auto memoria = Memoria(3001);
    // The slot gets the memoria's own type, so that the card fits into it.
    Show(fmt::format(R"(<MemoriaSlotThumbnail id="slot" at="center" slotType="{}"/>)",
                     ToString(memoria->Memoria()->MemoriaSlotType)));
    const auto slot = The<MemoriaSlotThumbnail>("slot");
    std::vector<MemoriaSlotType> slotTaps;
    slot->OnEmptyTapped().Subscribe(Forever, [&](MemoriaSlotType type) { slotTaps.push_back(type); });
    std::vector<MemoriaThumbnailTap> cardTaps;
    slot->OnMemoriaTapped().Subscribe(Forever, [&](const MemoriaThumbnailTap& tap) { cardTaps.push_back(tap); });
    // Taken once, so that all the taps land on the same spot whatever the slot then holds,
    // including a slot that isn't meant to react.
    const Vector2 middle = game.PointOn("slot.button");

    // The last argument marks the slot as another player's, which can be looked at but not filled.
    slot->Setup(nullptr, LimitedType::None, true);
    game.TapAt(middle);
    EXPECT_TRUE(slotTaps.empty());
    EXPECT_FALSE(game.FindOrNull("slot.plusIcon")) << "another player's empty slot offers no tap";
    slot->Setup(nullptr, LimitedType::None, false);
    EXPECT_TRUE(game.FindOrNull("slot.plusIcon"));
    game.TapAt(middle);
    slot->Setup(memoria, LimitedType::None, false);
    game.TapAt(middle);
    // Three taps in all: the first did nothing, the second reported the empty slot and the third
    // the card. Each of the two events therefore has one entry.
    EXPECT_EQ(slotTaps.size(), 1);
    ASSERT_EQ(cardTaps.size(), 1);
    EXPECT_EQ(cardTaps[0].MemoriaId, 3001);

    // The plus has to stay away through a later Setup with an empty slot, which would otherwise
    // bring it back.
    slot->HidePlusIcon();
    slot->Setup(nullptr, LimitedType::None, false);
    EXPECT_FALSE(game.FindOrNull("slot.plusIcon")) << "a hidden plus stays hidden";
}

TEST_F(ThumbnailFlow, TwoBonusMarksTakeTurnsUntilOneIsLeft)
{
    Show(R"(<CommonMemoriaBonus id="bonus" at="center"/>)");
    // Both marks as one value: x is the game event's and y the guild raid's, so (1, 0) means that
    // just the event shows.
    const auto alphas = [&] {
        return Vector2(The<CanvasGroup>("gameEventCanvasGroup")->Alpha(),
                       The<CanvasGroup>("guildRaidCanvasGroup")->Alpha());
    };

    The<CommonMemoriaBonus>("bonus")->Setup(LimitedType::Both);
    for (const Vector2 expected : {Vector2(1, 0), Vector2(0, 1), Vector2(1, 0)}) {
        // The looks fall at 0.75, 2.75 and 4.75 seconds after Setup, so the marks have changed
        // places between each two of them.
        game.Advance(0.75);
        EXPECT_EQ(alphas(), expected);
        game.Advance(1.25);
    }
    The<CommonMemoriaBonus>("bonus")->Setup(LimitedType::GameEvent);
    // The remaining mark must be fully visible even though the pair was set to take turns before.
    game.Advance(1.7);
    EXPECT_EQ(alphas().x, 1);
    EXPECT_FALSE(game.Shows("Raid"));
}

TEST_F(ThumbnailFlow, AMembersCellShowsHerPlaceAndIgnoresTapsWhenGreyed)
{
    Show(R"(<AvatarThumbnailCell id="picked" at="center"/>)");
    const auto cell = The<AvatarThumbnailCell>("picked");
    std::vector<AvatarThumbnailTap> taps;
    cell->OnTapped().Subscribe(Forever, [&](const AvatarThumbnailTap& tap) { taps.push_back(tap); });

    cell->SetupDefaultCenter();
    // The second argument decides whether the cell takes taps. This one doesn't, so of the two
    // taps here just the next cell's is reported.
    cell->Setup(Avatar(2011), false, TeamType::Front, 2, false, false);
    EXPECT_EQ(game.Tap("picked.button").TextOf("orderText"), "2");
    // The same 2 reads as "2" in the front team and as "3" in the support team.
    cell->Setup(Avatar(2021), true, TeamType::Support, 2, false, false);
    EXPECT_EQ(game.Tap("picked.button").TextOf("orderText"), "3");
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0].UnitId, 202);

    // Without a team there is no place to show, so the order of the previous setup has to vanish.
    cell->Setup(Avatar(2021), true, nullptr, false, false);
    EXPECT_FALSE(game.FindOrNull("orderText"));
}

TEST_F(ThumbnailFlow, APlayersIconOpensTheRightProfile)
{
    Show(R"(<ProfileThumbnail id="icon" at="center"/>)");
    const auto icon = The<ProfileThumbnail>("icon");
    // Taken before any setup, so that the taps don't depend on the button being found while the
    // icon is empty.
    const Vector2 middle = game.PointOn("icon.profileButton");
    const auto player = EntityRepository::Get<PlayerEntity>()->Player;
    const auto stack = game.Stack();
    int emptyTaps = 0;
    icon->OnClickEmpty = [&] { ++emptyTaps; };

    // Neither a member in the empty world nor an icon that was cleared may open a profile. The two
    // taps together call OnClickEmpty once and leave the stack as it was.
    icon->SetupProfile(Member("nowhere", ProfileThumbnail::EmptyWorldId));
    game.TapAt(middle);
    icon->SetupProfile(Member("player-mika", 2));
    icon->ClearInfo();
    game.TapAt(middle);
    EXPECT_EQ(emptyTaps, 1);
    EXPECT_EQ(game.Stack(), stack);

    icon->SetupProfile(Member("player-mika", 2));
    game.TapAt(middle);
    EXPECT_EQ(game.TopView(), ViewNames::TownOtherPlayerProfile);
    // Compared as parsed JSON, so the order of the keys doesn't matter.
    EXPECT_EQ(server.LastBody("/api/player/detail"), JsonValue::Parse(R"({"player_id":"player-mika","world_id":2})"));

    // The same tap with the signed-in player's own id and world leads to her own profile page
    // instead.
    icon->SetupProfile(Member(player->player_id, player->world_id));
    game.TapAt(middle);
    EXPECT_EQ(game.TopView(), ViewNames::TownMyProfile);
}

TEST_F(ThumbnailFlow, AGuildsIconFetchesItsInformation)
{
    struct Guild : IGuild {
        int GuildId() const override { return 2; }
        int IconId() const override { return 1; }
    };
    Show(R"(<GuildThumbnail id="emblem" at="center"/>)");

    // Before Setup the icon has no guild to ask about, and a tap must open nothing.
    game.Tap("emblem.button");
    EXPECT_NE(game.TopView(), ViewNames::TownGuildInformationDialog);
    // The guild is a temporary that is gone by the next line, so the thumbnail has to take what it
    // needs during Setup for the tap to work.
    The<GuildThumbnail>("emblem")->Setup(Guild());
    game.Tap("emblem.button");
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildInformationDialog);
    EXPECT_EQ(server.LastBody("/api/guild/detail")["guild_id"].Int(), 2);
}

TEST_F(ThumbnailFlow, PressesAndTapEffectsLeaveNothingBehind)
{
    Show(R"(<Shape id="cell" script="CommonListPress" animationRoot="." at="center" size="300"/><TriangleTapEffect/>)");

    const auto cell = game.Find("cell")->GetTransform();
    // A scale other than one shows that the press shrinks the cell from its own size: 2 × 0.95 is
    // 1.9 across and up, with the depth left alone. Letting go must restore 2, not 1.
    cell->SetLocalScale(Vector3(2));
    game.Press(game.PointOn("cell")).Step();
    EXPECT_EQ(cell->LocalScale(), Vector3(1.9f, 1.9f, 2));
    game.Release().Step();
    EXPECT_EQ(cell->LocalScale(), Vector3(2));

    // Played twice, because an effect that didn't clean up after itself would fail the first check
    // of the second round.
    for (int play = 0; play < 2; ++play) {
        EXPECT_FALSE(game.FindOrNull("director.outer"));
        Broker::Publish(ActiveCommonTriangleAnimationMessage{{300, 200, 0}});
        EXPECT_EQ(game.Advance(0.1).Find("director.outer")->GetTransform()->Position(), Vector3(300, 200, 0));
        game.Until([&] { return !game.FindOrNull("director.outer"); }, "the animation to end");
    }
}

// The photo belongs to member 1 and changes a picture only where the caller asks for the center's.
// The paths are compared as texts, so no widget is needed.
TEST_F(ThumbnailFlow, ACenterPhotoChangesOnlyTheCentersPictures)
{
    using namespace CenterPhotoUtility;
    const auto setPhoto = [](int id) {
        SetCurrentCenterPhoto(New<CharacterPlayerCurrentCenterPhoto>(CharacterPlayerCurrentCenterPhoto{1, id}));
    };

    // Photo 0 means none, so even the center's path is the plain one and nothing is written to the
    // preferences.
    setPhoto(0);
    EXPECT_EQ(GetAvatarThumbnailPath(1011, true), "Avatars/Thumbnails/1011");
    EXPECT_TRUE(LoadAvatarIdViewModePairsPreferences().Members().empty());

    // Now 1011 has the special picture for the center and the plain one elsewhere. 1021 keeps its
    // plain picture even when asked for as the center.
    setPhoto(1);
    EXPECT_EQ(GetAvatarThumbnailPath(1011, true), "Avatars/Thumbnails/1011_encore");
    EXPECT_EQ(GetAvatarThumbnailPath(1011, false), "Avatars/Thumbnails/1011");
    EXPECT_EQ(GetAvatarLargePath(1021, true), "Avatars/Large/1021");
    EXPECT_EQ(GetMoviePath(1011, true), ResourcePaths::Format(PathType::CenterMovie, 1, "encore"));
    EXPECT_EQ(LoadAvatarIdViewModePairsPreferences().ToJson(), R"({"1011":2})");
    EXPECT_FALSE(HasCenterPhoto(1));
}

TEST_F(ThumbnailFlow, AnExclusivePieceThatNobodyCanWearAsksFirst)
{
    using namespace EquipmentUtility;
    constexpr int ForAMemberWhoIsHere = 21, ForAMemberYetToJoin = 23, ForTheCenter = 24;
    const auto fragment = [](int id) { return ItemPair{ItemType::equipment_fragment, id}; };
    // Closes the avatar in the player's stored records, so that the piece made for this member has
    // nobody to wear it.
    PlayerAvatarOf(*Avatar(2091))->is_open = false;

    int goneOn = 0;
    const auto goOn = [&] { ++goneOn; };
    EXPECT_TRUE(CheckEquipmentExclusive(ForTheCenter, true));
    // There is nothing to ask about money, so the callback runs before the call returns, and the
    // counter can be checked at once.
    ConfirmEquipmentExclusiveForItems({{ItemType::money, 0}}, Forever, goOn);
    EXPECT_EQ(goneOn, 1);
    // One piece that somebody can wear is enough: the other in the same list doesn't bring up the
    // question.
    ConfirmEquipmentExclusiveForItems({fragment(ForAMemberYetToJoin), fragment(ForAMemberWhoIsHere)}, Forever, goOn);
    EXPECT_EQ(goneOn, 2);
    EXPECT_FALSE(CheckEquipmentExclusive(ForAMemberYetToJoin, false));
    // Lets the game settle first, so that a dialog on its way would have had time to appear.
    EXPECT_NE(game.Settle().TopView(), ViewNames::CommonDialog);

    // The money doesn't count as something wearable, so the question about the fragment is asked,
    // and the callback waits for the answer.
    ConfirmEquipmentExclusiveForItems({{ItemType::money, 0}, fragment(ForAMemberYetToJoin)}, Forever, goOn);
    EXPECT_EQ(goneOn, 2) << "it asks first";
    EXPECT_TRUE(game.UntilView(ViewNames::CommonDialog).Shows("hasn't joined you yet"));
    game.Tap("Get it").Settle();
    EXPECT_EQ(goneOn, 3) << "a yes goes on";
}

TEST_F(ThumbnailFlow, ThumbnailGallery)
{
    Show(R"(
      <Column margin="30 40" gap="22" align="top-left">
        <Row gap="20">
          <CommonItemTypeThumbnail id="big"/><CommonItemTypeThumbnail id="small" size="96"/><CommonItemTypeThumbnail id="tiny" size="64"/>
          <CommonEquipmentThumbnail id="piece"/><CommonGroupLinksThumbnail id="links"/><SubUnitMemoriaThumbnail id="subCard"/>
          <MemoriaSelectThumbnail id="select"/><MemoriaThumbnailName id="named"/><GuildThumbnail id="guild"/><TextThumbnail id="voice" w="340"/>
        </Row>
        <Row gap="20">
          <AvatarThumbnail id="blank"/><AvatarThumbnail id="rare"/><AvatarThumbnailCell id="front"/><AvatarThumbnailCell id="greyed"/>
          <AvatarThumbnailName id="member"/><CharacterThumbnail id="choice"/><CharacterThumbnail id="everyone"/><CommonBanner id="banner" size="540 180"/>
        </Row>
        <Row gap="20">
          <MemoriaThumbnailSet id="set"/><CommonRankingEmblem repeat="4"/><CommonBadge/>
          <Column w="440" align="left" gap="8"><CommonSalesPeriod id="period"/><CommonProduceExpCampaignTag id="exp"/><CommonProduceCampaignOverview id="campaigns"/></Column>
        </Row>
        <Row gap="20"><ProfileThumbnailDetailCell id="row"/><ProfileThumbnailNamedCell id="short"/><AvatarLargeMask id="large" size="150 240"/></Row>
      </Column>)");

    // The same thumbnail at three sizes, each with a different kind, to show in the picture that
    // the contents scale with it.
    The<CommonItemTypeThumbnail>("big")->Setup(ItemType::money, 0, 1234567, true, {}, true);
    The<CommonItemTypeThumbnail>("small")->Setup(ItemType::memoria, 3003, 1);
    The<CommonItemTypeThumbnail>("tiny")->Setup(ItemType::avatar_fragment, 2052, 30);
    The<CommonEquipmentThumbnail>("piece")->Set(
        {3, EquipmentGradeType::ssr_grade, EquipableUnitType::agility, 12, AuraEffectColorType::Star});
    The<CommonGroupLinksThumbnail>("links")->Setup(false, 1, 14);
    The<SubUnitMemoriaThumbnail>("subCard")->Setup(
        BaseSubUnitMemoriaThumbnailModel(*EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(4001)));
    The<MemoriaSelectThumbnail>("select")->Setup(*Memoria(3001), true, LimitedType::GameEvent);
    The<MemoriaThumbnailName>("named")->Setup(*Table<MemoriaData>().FirstOrDefault(3012), false, false, 0);
    The<GuildThumbnail>("guild")->SetupIcon(1);
    The<TextThumbnail>("voice")->TitleText()->Format(3, "Good morning");

    The<AvatarThumbnail>("blank")->SetupDefaultCenter();
    The<AvatarThumbnail>("rare")->Setup(2062, AvatarRarity::ur);
    The<AvatarThumbnailCell>("front")->Setup(Avatar(2032), true, TeamType::Front, 1, true, false);
    The<AvatarThumbnailCell>("greyed")->Setup(Avatar(2041), false, TeamType::Support, 1, false, false);
    The<AvatarThumbnailName>("member")->Setup(Avatar(2102), true);
    The<CharacterThumbnail>("choice")->Setup({.MemberId = 8, .Name = "Akane Hibino"});
    The<CharacterThumbnail>("everyone")->Setup(0, "", false, CharacterThumbnail::ThumbnailType::All);

    const DateTimeOffset now = ServerDateTime::Now();
    The<CommonBanner>("banner")->SetupTextureLoader(ResourcePaths::Format(PathType::GameEventBanner, 2));
    The<CommonBanner>("banner")->SetupItemInfo(ItemType::medal, 1, 250);
    The<CommonBanner>("banner")->SetupRemainingTime(now.AddDays(3));
    The<CommonSalesPeriod>("period")->Setup(now, true);
    The<MemoriaThumbnailSet>("set")->Setup({Memoria(3001), Memoria(3002), Memoria(3004)}, false);
    // The four rankings match the four emblems that the markup repeats: the first three places and
    // one far below them.
    for (int i = 0; const int ranking : {1, 2, 3, 1250})
        All<CommonRankingEmblem>().at(i++)->Setup(ranking);

    const auto campaign = New<ProduceCampaignWeekdayData>();
    campaign->BonusType = ProduceCampaignType::exp;
    // A bonus of 50 is a percentage on top of the normal amount, so both texts read ×1.5.
    campaign->BonusValue = 50;
    // Replaces the whole list, so that exactly one campaign runs: the overview then has a first
    // line and no second. It must come before the two setups below, which read it.
    EntityRepository::Get<ProduceEntity>()->CampaignWeekdays = {campaign};
    The<CommonProduceExpCampaignTag>("exp")->Setup(false, false);
    The<CommonProduceCampaignOverview>("campaigns")->Setup();

    // Puts the row's player among the arena's top players, which earns her the badge. It has to be
    // there before the row is set up.
    EntityRepository::Get<PvpExEntity>()->TopPlayers = {New<PvpExTopPlayer>(PvpExTopPlayer{"player-mika", 7, 1})};
    The<ProfileThumbnailDetailCell>("row")->Setup(Member("player-mika", 1, 1));
    const auto deputy = New<GuildGuildMember>();
    deputy->name = "Haruka";
    deputy->rank = 31;
    deputy->role = deputy->profile_icon_id = deputy->profile_icon_frame_id = 2;
    The<ProfileThumbnailNamedCell>("short")->Setup(deputy);
    The<AvatarLargeMask>("large")->SetupCenterAvatar();

    // This also waits for the widgets to settle, so the expectations below see their final state.
    Photograph("Thumbnails");
    EXPECT_EQ(game.TextOf("exp"), "EXP ×1.5");
    EXPECT_EQ(game.TextOf("line1"), "EXP ×1.5");
    EXPECT_FALSE(game.FindOrNull("line2"));
    EXPECT_TRUE(game.FindOrNull("row.goLeaderIcon"));
    EXPECT_FALSE(game.FindOrNull("row.goSubIcon"));
    EXPECT_TRUE(game.FindOrNull("row.pvpExBadgeImage"));
}

TEST_F(ThumbnailFlow, StatusGallery)
{
    Show(R"(
      <Row margin="40" gap="40" align="top-left">
        <Column w="900" gap="24">
          <MemberSkillCell id="active"/><MemberSkillCell id="passive"/><MemberSkillCell id="nothing" h="80"/>
          <Panel><CommonTitleParameterSet id="set"/><CommonBattleParameter id="battle" key="CommonStatus-MaxAttack"/></Panel>
        </Column>
        <Column gap="20">
          <CommonMemberProfile id="plate"/>
          <Row gap="20" align="top-left"><CommonStatus id="own" key="CommonPlayerProfile-Power" first="CommonPlayerProfile-Rank"/><CommonStatus id="other" unitType="agility" key="CommonPlayerProfile-Power" first="CommonPlayerProfile-Rank"/></Row>
          <CommonProfileInformation id="personal"/>
        </Column>
      </Row>)");

    // A skill that needs at least one breakthrough, so that one fewer, used below, isn't negative.
    const auto skill = Table<SubUnitSkillData>().FirstWhere([](const auto& row) { return row.BreakthroughCount > 0; });
    EXPECT_FALSE(MemberSkillCellModel(*skill, skill->BreakthroughCount).IconModel.IsLocked);
    // One breakthrough short, so this cell must show the lock, while the model with the full
    // number was not locked.
    The<MemberSkillCell>("active")->Setup(MemberSkillCellModel(*skill, skill->BreakthroughCount - 1, 2));
    // With 99 the passive skill has no condition left to name, and its condition part must be
    // hidden.
    The<MemberSkillCell>("passive")->Setup(MemberSkillCellModel(Table<PassiveSkillAvatarData>().All().at(0), 99));
    // A cell without a skill must be set up without trouble and keep its place in the layout.
    The<MemberSkillCell>("nothing")->Setup(MemberSkillCellModel(nullptr));

    The<CommonTitleParameterSet>("set")->SetTitleValue("Set bonus");
    // Three rows that differ in their extras: a tag, a greyed value, and a custom text that is
    // shown in place of the number 1.
    The<CommonTitleParameterSet>("set")->Setup({
        {.Title = "Attack", .Value = 12500, .IsActiveTag = true, .TagText = "Main"},
        {.Title = "Defence", .Value = 80, .DisabledColor = true},
        {.Title = "Critical", .Value = 1, .CustomText = "+12%"},
    });
    The<CommonBattleParameter>("battle")->Setup(4200, 12.5f, 31.4f, true);

    const auto center = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1);
    The<CommonMemberProfile>("plate")->Setup(Avatar(2032), 40);
    // The bonus is cut towards zero: 12.9 reads as 12, and below -3.7 reads as -3, where rounding
    // down would give -4.
    The<CommonStatus>("own")->Setup(UnitType::strength, center->BaseBattleParameter(), 1820, {12.9f});
    // Set up for strength like the first, but its markup says agility. The minimum attack is shown
    // in the first and not in this one.
    The<CommonStatus>("other")->Setup(UnitType::strength, center->BaseBattleParameter(), 640, {-3.7f});
    The<CommonProfileInformation>("personal")->Setup(*Table<CharacterData>().FirstOrDefault(3));

    Photograph("StatusDisplays");
    EXPECT_TRUE(game.FindOrNull("active.lockObject"));
    EXPECT_FALSE(game.FindOrNull("passive.conditionRoot"));
    EXPECT_TRUE(game.Shows("+12%"));
    EXPECT_EQ(game.TextOf("own.parameters.valueLocalization"), "12");
    EXPECT_EQ(game.TextOf("other.parameters.valueLocalization"), "-3");
    EXPECT_TRUE(game.FindOrNull("own.minAttackParameter"));
    EXPECT_FALSE(game.FindOrNull("other.minAttackParameter"));
}

TEST_F(ThumbnailFlow, TheOwnCardShowsEverythingAndCanStandAlone)
{
    Show(R"(<CommonPlayerProfile id="profile"/>)");
    *EntityRepository::Get<PlayerEntity>()->Player->profile_display_setting = {};
    // The display settings were cleared just before, which hides entries from others. On the
    // player's own card nothing may read "Private" all the same.
    The<CommonPlayerProfile>("profile")->SetupMyself();
    Photograph("PlayerProfile");
    EXPECT_FALSE(game.Shows("Private"));

    // Hides the buttons to leave the picture free; a tap anywhere on the card's screen button
    // brings them back.
    game.Tap("hideButton");
    EXPECT_FALSE(game.FindOrNull("changeAvatarLargeButton"));
    game.Tap("screenButton");
    EXPECT_TRUE(game.FindOrNull("changeAvatarLargeButton"));
}

TEST_F(ThumbnailFlow, AnotherPlayersCardKeepsTheirSecrets)
{
    Show(R"(<CommonPlayerProfile id="profile"/>)");
    PlayerDetailRequest request;
    request.player_id = "player-mika";
    request.world_id = 1;
    // The task is kept to read the response from it once the game has settled.
    const auto task = QueueRequest(request);
    game.Settle();
    const auto profile = task->Response()->target_player->profile;
    // The response is changed before the card sees it. With this setting off, the score's place
    // must say "Private" rather than stay empty or show the number.
    profile->profile_display_setting->is_guild_raid_best_score_display = false;
    profile->profile_display_item->pvp_ranking_type = ToInt(PvpRankingType::unranked);
    EntityRepository::Get<PvpExEntity>()->TopPlayers = {New<PvpExTopPlayer>(PvpExTopPlayer{"player-mika", 7, 1})};

    const auto card = The<CommonPlayerProfile>("profile");
    card->Setup(*task->Response());
    Photograph("OtherPlayerProfile");
    EXPECT_EQ(game.TextOf("guildRaidScroreText"), "Private");
    EXPECT_EQ(game.TextOf("pvpRankingText"), "Unranked");
    EXPECT_TRUE(game.Shows("Starlight Circle")) << "Mika is in the player's guild";
    // The special frame comes with being among the arena's top players, which the line before the
    // setup arranged.
    EXPECT_TRUE(Contains(PicturesOf(card), ResourcePaths::Format(PathType::AwardLiveProfileFrame, 4)));
    // The button that changes the picture is for the player's own card.
    EXPECT_FALSE(game.FindOrNull("changeAvatarLargeButton"));
}

} // namespace

} // namespace Orvel
