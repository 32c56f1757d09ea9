/*
 * Checks how a player's set lists play, shuffle and store what changes. Load builds a new entity
 * from the same four entries, so what carries over from one Load to the next has to be kept
 * outside the entity; the tests use this to act out a restart. Tests that prepare StoredSettings
 * do so before they build the entity that is to read them.
 */
#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/tables/media/music.h"
#include "network/entities/player/player_set_list_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {

namespace {

class SetLists : public ApiTest {
protected:
    static Ref<SetListPlayerSetList> Entry(GameMode mode, int music, int number)
    {
        return New<SetListPlayerSetList>(ToInt(mode), music, number);
    }

    /// As after a restart: song `n` is number `n` of the stage's list.
    static Ref<PlayerSetListEntity> Load()
    {
        using enum GameMode;
        // The stage numbers come as 3, 1, 2 with a pvp entry between them, so hearing 1, 2, 3
        // shows that the list is sorted by number and kept apart by mode.
        return New<PlayerSetListEntity>(
            std::vector{Entry(stage, 3, 3), Entry(stage, 1, 1), Entry(pvp, 2, 1), Entry(stage, 2, 2)}, std::vector{1});
    }
};

TEST_F(SetLists, TheStageListPlaysInOrderAndGoesOnAfterARestart)
{
    std::vector<int> played;
    for (int battle = 0; battle < 4; ++battle) {
        const auto lists = Load();
        // The step comes before the reading, and the first step lands on the first song; the
        // fourth wraps round to it.
        lists->NextIndexForProduceMusic();
        played.push_back(lists->GetCurrentBattleMusic(GameMode::stage)->Id);
    }
    EXPECT_EQ(played, (std::vector{1, 2, 3, 1}));
}

TEST_F(SetLists, TheArenasShareOneList)
{
    const auto lists = Load();
    lists->EditSetList(GameMode::pvp_attack, 3, 0);
    EXPECT_EQ(lists->GetCurrentBattleMusic(GameMode::pvp_defense)->Id, 3);

    // The pvp list holds one song, so index 0 can be replaced and index 1 is already outside.
    const ExpectedErrors outside("index: 1, count: 1");
    lists->EditSetList(GameMode::pvp, 1, 1);
    const ExpectedErrors noList("gameMode: boss");
    EXPECT_FALSE(lists->GetSetList(GameMode::boss));
}

TEST_F(SetLists, EachShuffledRoundPlaysEverySongOnceAndNoneTwiceRunning)
{
    auto lists = Load();
    lists->UpdateIndexForProduceMusic(1);
    lists->SetShuffle(true);

    std::vector played{1};
    while (played.size() < 90) {
        // Reloads come at 4, 8, 12 songs and so on, that is after one, two and no songs of a round
        // of three, so an unfinished round has to survive too.
        if (played.size() % 4 == 0)
            lists = Load();
        lists->NextIndexForProduceMusic();
        EXPECT_NE(lists->CurrentIndexProduceMusic(), played.back());
        played.push_back(lists->CurrentIndexProduceMusic());
    }
    for (int start = 0; start < 90; start += 3)
        EXPECT_EQ(OrderBy(Take(Skip(played, start), 3)), (std::vector{0, 1, 2}));
}

TEST_F(SetLists, ADamagedOrEmptyShuffleDoesNoHarm)
{
    // Shuffle is on with nothing to draw from, and the entity has no songs: the step must leave
    // the index at 0.
    StoredSettings::SetString(StoredSettingsKeys::SetListShuffle(), R"({"isEnable": true, "playIndexList": []})");
    PlayerSetListEntity empty({}, {});
    empty.NextIndexForProduceMusic();
    EXPECT_EQ(empty.CurrentIndexProduceMusic(), 0);

    StoredSettings::SetString(StoredSettingsKeys::SetListShuffle(), R"({"isEnable": tr)");
    const ExpectedErrors damaged("SetListShuffle");
    EXPECT_FALSE(Load()->IsEnableShuffle());
}

TEST_F(SetLists, NewMusicIsStoredInTheOrderObtained)
{
    StoredSettings::SetString(StoredSettingsKeys::NewMusicList(), "3,x,,99,");
    const auto lists = Load();
    ItemUpdatedItem song;
    song.type = ToInt(ItemType::music);
    song.id = 2;

    lists->UpdateMusic(song);
    EXPECT_TRUE(lists->HasMusic(2));
    // Of the stored text only 3 survives; the new song 2 goes behind it.
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::NewMusicList()), "3,2,");

    lists->RemoveNewMusicBadge(3);
    EXPECT_EQ(Load()->NewMusicIds, std::vector{2});
}

} // namespace

} // namespace Orvel
