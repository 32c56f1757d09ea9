#include "base/containers/collections.h"
#include "core/objects/component_locator.h"
#include "engine/movie/movie_controller.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/tables/media/music.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "stage/camera/camera_rig.h"
#include "stage/dance/dance_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/graphics/graphics_settings.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_animation_loader.h"
#include "stage/stages/stage_screen.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "stage/units/face/facial_action.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_battle.h"
#include "town/battle/battle_layer.h"

#include <map>
#include <set>

namespace Orvel {
namespace {

class StageFlow : public GameFlow {
public:
    void Watch(Ref<IBattleResult> result)
    {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(result);
        game.Open(ViewNames::Battle, arguments);
    }

    /// The shot on screen, and how far the stage's clock is from the song's.
    std::pair<std::string, double> Sample() const
    {
        const auto stage = ComponentLocator::GetOrNull<PlayStageTimeline>();
        const auto brain = ComponentLocator::GetOrNull<CameraRigBrain>();
        if (!stage || !brain || !brain->ActiveVirtualCamera())
            return {"", 0};
        const double song = static_cast<double>(ComponentLocator::Get<SoundManager>()->GetBGMSequencePositionTime(
                                PlayStageTimeline::BgmChannel())) /
                            1000;
        return {brain->ActiveVirtualCamera()->ObjectName(), std::abs(stage->TimelineDirector()->Time() - song)};
    }

    /// Over that many seconds: the shots seen, and the largest gap between the two clocks.
    std::pair<std::set<std::string>, double> Watch(double seconds)
    {
        std::set<std::string> shots;
        double gap = 0;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            game.Advance(1.0 / 60);
            const auto [shot, apart] = Sample();
            shots.insert(shot);
            gap = std::max(gap, apart);
        }
        return {shots, gap};
    }

    const std::vector<FinishCreateDanceSceneMessage>& finishes = Record<FinishCreateDanceSceneMessage>();
};

TEST_F(StageFlow, ABattleDancesToItsSongWithCameraCutsAndASwapUnderTheCutIn)
{
    Watch(New<SampleBattle>(SampleBattle::Plan(4)));
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    game.Until([&] { return manager->IsLoaded(); }, "the stage");
    EXPECT_EQ(manager->DanceSceneDuration(), 32);
    const auto dancers = [] {
        return Select(ComponentLocator::Get<AvatarPool>()->RentAll(),
                      [](const auto& avatar) { return avatar->AvatarId; });
    };
    const auto recipe =
        Select(manager->CreateInfo()->AvatarCostumeInfoList, &DanceSceneCreateInfo::AvatarCostumeInfo::AvatarId);
    EXPECT_EQ(OrderBy(dancers()), OrderBy(recipe));
    for (const auto& avatar : ComponentLocator::Get<AvatarPool>()->RentAll())
        EXPECT_NEAR(avatar->GetTransform()->Position().y, 0, 1) << avatar->AvatarId;
    // Each dancer's motion is on the stage's director of her position.
    const auto stage = ComponentLocator::Get<PlayStageTimeline>()->TimelineDirector();
    const auto directors = stage->GetComponentsInChildren<TimelineDirector>(Inactive::Include);
    EXPECT_GE(
        Count(directors,
              [](const auto& director) { return director->Asset() && director->ObjectName().starts_with("Dance"); }),
        std::ssize(recipe));

    const auto [shots, gap] = Watch(9);
    SavePicture("StageCut");
    // Each stands in her own place of the formation, not on another's spot.
    const auto placed = ComponentLocator::Get<AvatarPool>()->RentAll();
    for (size_t one = 0; one < placed.size(); ++one) {
        for (size_t other = one + 1; other < placed.size(); ++other) {
            const Vector3 apart = placed[one]->GetTransform()->Position() - placed[other]->GetTransform()->Position();
            EXPECT_GT(std::hypot(apart.x, apart.z), 0.8f)
                << placed[one]->PositionIndex() << " and " << placed[other]->PositionIndex();
        }
    }
    EXPECT_TRUE(shots.contains("CutWide"));
    EXPECT_TRUE(shots.contains("CutLeft"));
    EXPECT_LE(gap, 1.0 / 60);

    // Every dancer sings: her mouth opens to the song's table as it plays, wide as a song is sung. And she blinks.
    std::map<int, float> widest, shut;
    for (int frame = 0; frame < 300; ++frame) {
        game.Advance(1.0 / 60);
        for (const auto& avatar : placed) {
            const auto mouth = avatar->FacialAction()->LowerParameters().Mesh;
            for (const std::string_view shape : {"mouth_shout_a", "mouth_shout_i", "mouth_shout_o"})
                widest[avatar->PositionIndex()] =
                    std::max(widest[avatar->PositionIndex()], mouth->GetBlendShapeWeight(shape));
            shut[avatar->PositionIndex()] =
                std::max(shut[avatar->PositionIndex()],
                         avatar->FacialAction()->UpperParameters().Mesh->GetBlendShapeWeight("eye_close"));
        }
    }
    for (const auto& avatar : placed) {
        EXPECT_GT(widest[avatar->PositionIndex()], 20) << avatar->PositionIndex();
        EXPECT_GT(shut[avatar->PositionIndex()], 50) << avatar->PositionIndex();
    }
    SavePicture("StageSinging");

    const auto& centre = manager->CreateInfo()->AvatarCostumeInfoList.front();
    const Vector3 centreAt =
        (*std::ranges::find(placed, centre.Index, &Avatar::PositionIndex))->GetTransform()->Position();
    manager->ChangeAvatars({{centre.AvatarId, 2021, 1, 1, centre.Index, true}}, manager->CreateInfo()->BattleMusicId);
    EXPECT_EQ(manager->CreateInfo()->AvatarCostumeInfoList.front().AvatarId, 2021);
    game.Advance(0.5);
    EXPECT_EQ(Sample().first, "CutinShot");
    // Under the cut-in the big screen plays the stage's movie, and after it the live picture again.
    const auto screen = ComponentLocator::Get<StageScreenRenderTexture>()->GetComponent<MovieController>();
    EXPECT_EQ(screen->Player()->Status(), MovieStatus::Playing);
    SavePicture("StageCutIn");
    game.Advance(2.5);
    EXPECT_NE(Sample().first, "CutinShot");
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_EQ(screen->GetComponent<Renderer3D>()->SharedMaterial()->MainTexture(),
              OffscreenRenderingCamera::First()->ScreenShotRT());
    SavePicture("StageScreenLive");
    // At the top level the post effect glows and takes the screen's copy, at twice the width of the lowest.
    const auto brightness = [](const Ref<RenderTexture>& copy) {
        const Picture picture = copy->ReadPixels();
        double sum = 0;
        for (const Pixel& pixel : picture.Pixels())
            sum += pixel.r + pixel.g + pixel.b;
        return sum / (3.0 * static_cast<double>(picture.Pixels().size()));
    };
    const double live = brightness(OffscreenRenderingCamera::First()->ScreenShotRT());
    ComponentLocator::Get<GraphicsSettings>()->ChangeEffectLevel(GraphicsLevel::Ultra);
    // Until the next drawing fills the new copy, the screen goes on showing the last picture, not a dark one.
    EXPECT_GT(live, 20);
    EXPECT_NEAR(brightness(OffscreenRenderingCamera::First()->ScreenShotRT()), live, live * 0.15);
    game.Advance(0.1);
    SavePicture("StageUltra");
    EXPECT_GT(brightness(OffscreenRenderingCamera::First()->ScreenShotRT()), 20);
    EXPECT_EQ(OffscreenRenderingCamera::First()->ScreenShotRT()->Width(), 512);
    EXPECT_TRUE(Contains(dancers(), 2021));
    EXPECT_FALSE(Contains(dancers(), recipe.front()));
    // She dances where the one that she replaced stood.
    for (const auto& avatar : ComponentLocator::Get<AvatarPool>()->RentAll()) {
        if (avatar->AvatarId == 2021) {
            const Vector3 at = avatar->GetTransform()->Position();
            EXPECT_LT(std::hypot(at.x - centreAt.x, at.z - centreAt.z), 0.5f);
        }
    }

    // The song runs to the end of the scene and starts over, as produce mode loops it, and the stage goes with it.
    const auto song = Table<BattleMusicData>().FirstOrDefault(manager->CreateInfo()->BattleMusicId);
    const auto sound = ComponentLocator::Get<SoundManager>();
    const int channel = PlayStageTimeline::BgmChannel();
    const auto playFrom = [&](float seconds) {
        sound->StopBGM(channel);
        game.Advance(1.0 / 60);
        PlayBGMFromResource(sound, song->SoundName, 0, channel, 0, 0, 0, seconds);
    };
    playFrom(31.5f);
    const auto [ending, endingGap] = Watch(0.4);
    EXPECT_GT(ComponentLocator::Get<PlayStageTimeline>()->TimelineDirector()->Time(), 31.5);
    playFrom(0);
    const auto [starting, startingGap] = Watch(0.4);
    EXPECT_LE(std::max(endingGap, startingGap), 1.0 / 60);
    EXPECT_LT(ComponentLocator::Get<PlayStageTimeline>()->TimelineDirector()->Time(), 1);
    EXPECT_TRUE(starting.contains("CutWide"));
}

TEST_F(StageFlow, EachCutStandsOffThePlatformAndHoldsTheCentreFromHeadToFeet)
{
    Watch(New<SampleBattle>(SampleBattle::Plan(4)));
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    game.Until([&] { return manager->IsLoaded(); }, "the stage");
    const int centreIndex = manager->CreateInfo()->AvatarCostumeInfoList.front().Index;
    const auto stage = ComponentLocator::Get<PlayStageTimeline>()->TimelineDirector();
    std::set<std::string> checked;
    for (int frame = 0; frame < 20 * 60 && checked.size() < 4; ++frame) {
        game.Advance(1.0 / 60);
        // Midway through a cut of four seconds, well past its blend.
        const double into = std::fmod(stage->Time(), 4.0);
        const std::string shot = Sample().first;
        if (into < 1.5 || into > 2.5 || !shot.starts_with("Cut") || !checked.insert(shot).second)
            continue;
        const auto camera = OffscreenRenderingCamera::First()->GetCamera();
        // The platform's front edge is 3 m in front of its middle.
        EXPECT_LT(camera->GetTransform()->Position().z, -3.0f) << shot;
        const auto placed = ComponentLocator::Get<AvatarPool>()->RentAll();
        const auto centre = std::ranges::find(placed, centreIndex, &Avatar::PositionIndex);
        ASSERT_NE(centre, placed.end());
        const Vector2 pixels = camera->PixelSize();
        for (const float height : {0.05f, 1.6f}) {
            const Vector3 seen =
                camera->WorldToScreenPoint((*centre)->GetTransform()->Position() + Vector3(0, height, 0));
            EXPECT_GT(seen.z, 0) << shot << " at " << height;
            EXPECT_TRUE(seen.x >= 0 && seen.x <= pixels.x && seen.y >= 0 && seen.y <= pixels.y)
                << shot << " at " << height << ": " << seen.x << ", " << seen.y;
        }
    }
    EXPECT_EQ(checked, (std::set<std::string>{"CutCenter", "CutLeft", "CutRight", "CutWide"}));
}

// The songs loop, and a battle outlasts them. The dance, its cuts and its clock start over with the song: held at the
// end of the scene, the dancers stood in their last pose for the rest of the battle while the song went on.
class StageLoopFlow : public StageFlow, public testing::WithParamInterface<int> {};

TEST_P(StageLoopFlow, TheDanceStartsOverWithTheSongThatOutlastsIt)
{
    StandIn::BattlePlan plan = SampleBattle::Plan();
    plan.musicId = GetParam();
    plan.turns = 6;
    Watch(New<SampleBattle>(plan));
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    game.Until([&] { return manager->IsLoaded(); }, "the stage");
    const auto sound = ComponentLocator::Get<SoundManager>();
    const int channel = PlayStageTimeline::BgmChannel();
    game.Until([&] { return sound->GetBGMSequencePositionTime(channel) > 1000; }, "the song");

    // Near the end of the song, which then plays on from its beginning without being started again.
    const auto song = Table<BattleMusicData>().FirstOrDefault(manager->CreateInfo()->BattleMusicId);
    sound->StopBGM(channel);
    game.Advance(1.0 / 60);
    PlayBGMFromResource(sound, song->SoundName, 0, channel, 0, 0, 0, 31);
    const auto stage = ComponentLocator::Get<PlayStageTimeline>()->TimelineDirector();
    const auto heads = [] {
        std::vector<Vector3> placed;
        for (const auto& avatar : ComponentLocator::Get<AvatarPool>()->RentAll()) {
            const auto bones = avatar->GetComponentsInChildren<Transform>();
            const auto head = std::ranges::find(bones, std::string("Head"), &Transform::ObjectName);
            if (head != bones.end())
                placed.push_back((*head)->Position() - avatar->GetTransform()->Position());
        }
        return placed;
    };
    const auto [shots, gap] = Watch(2.5);
    EXPECT_GT(sound->GetBGMSequencePositionTime(channel), 33000);
    EXPECT_LT(stage->Time(), 2);
    EXPECT_TRUE(shots.contains("CutWide"));

    // Over half a second, which no move of a beat repeats in, each dancer's head moves.
    const std::vector<Vector3> before = heads();
    ASSERT_FALSE(before.empty());
    std::vector<float> farthest(before.size());
    for (int frame = 0; frame < 30; ++frame) {
        game.Advance(1.0 / 60);
        const std::vector<Vector3> now = heads();
        ASSERT_EQ(now.size(), before.size());
        for (size_t dancer = 0; dancer < now.size(); ++dancer) {
            const Vector3 moved = now[dancer] - before[dancer];
            farthest[dancer] = std::max(farthest[dancer], std::hypot(moved.x, moved.y, moved.z));
        }
    }
    for (size_t dancer = 0; dancer < farthest.size(); ++dancer)
        EXPECT_GT(farthest[dancer], 0.01f) << "dancer " << dancer << " stands still";

    // And they sing on: their mouths open and close to the song's second time through as they did to its first. Past
    // the end of its table, each held the table's last shape, half open, for the rest of the battle.
    std::map<int, std::pair<float, float>> opening;
    for (int frame = 0; frame < 300; ++frame) {
        game.Advance(1.0 / 60);
        for (const auto& avatar : ComponentLocator::Get<AvatarPool>()->RentAll()) {
            const auto mouth = avatar->FacialAction()->LowerParameters().Mesh;
            float open = 0;
            for (const std::string_view shape : {"mouth_shout_a", "mouth_shout_i", "mouth_shout_o"})
                open = std::max(open, mouth->GetBlendShapeWeight(shape));
            auto [seen, isNew] = opening.try_emplace(avatar->PositionIndex(), open, open);
            seen->second = {std::min(seen->second.first, open), std::max(seen->second.second, open)};
        }
    }
    EXPECT_GT(sound->GetBGMSequencePositionTime(channel), 38000);
    ASSERT_FALSE(opening.empty());
    for (const auto& [position, range] : opening) {
        EXPECT_LT(range.first, 10) << "the dancer at " << position << " never closes her mouth";
        EXPECT_GT(range.second, 30) << "the dancer at " << position << " never opens her mouth wide";
    }
}

// Both stages: the hall and the garden.
INSTANTIATE_TEST_SUITE_P(OnEachStage, StageLoopFlow, testing::Values(1, 2));

// Every dancer shows the colours that her skin is painted in, wherever she stands on either stage: its key light shows
// them as they are. At seven tenths of that, faces turned from it came out grey, and the blue wash on the right made
// those who stood there grey-blue.
class StageLightFlow : public StageFlow, public testing::WithParamInterface<int> {};

TEST_P(StageLightFlow, EveryDancersFaceShowsTheColourOfHerSkin)
{
    StandIn::BattlePlan plan = SampleBattle::Plan();
    plan.musicId = GetParam();
    Watch(New<SampleBattle>(plan));
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    game.Until([&] { return manager->IsLoaded(); }, "the stage");
    game.Advance(12);
    const auto camera = OffscreenRenderingCamera::First()->GetCamera();
    const Picture picture = Renderer::CaptureScreen();
    const Vector2 pixels = camera->PixelSize();
    const auto at = [&](Vector3 world) {
        const Vector3 seen = camera->WorldToScreenPoint(world);
        return Vector2(seen.x / pixels.x * static_cast<float>(picture.Width()),
                       (1 - seen.y / pixels.y) * static_cast<float>(picture.Height()));
    };
    const auto placed = ComponentLocator::Get<AvatarPool>()->RentAll();
    ASSERT_FALSE(placed.empty());
    for (const auto& avatar : placed) {
        const auto bones = avatar->GetComponentsInChildren<Transform>();
        const auto head = std::ranges::find(bones, std::string("Head"), &Transform::ObjectName);
        ASSERT_NE(head, bones.end()) << avatar->PositionIndex();
        // Her cheeks, beside her nose, as the camera sees them from the front: their mean colour.
        int red = 0, green = 0, blue = 0, count = 0;
        for (const float side : {-0.035f, 0.035f}) {
            const Vector2 cheek = at((*head)->Position() + Vector3(side, 0.06f, 0));
            for (int y = -2; y <= 2; ++y)
                for (int x = -2; x <= 2; ++x) {
                    const Pixel pixel = picture.At(static_cast<int>(cheek.x) + x, static_cast<int>(cheek.y) + y);
                    red += pixel.r, green += pixel.g, blue += pixel.b, ++count;
                }
        }
        red /= count, green /= count, blue /= count;
        // Painted skin is light and warm; grey is neither.
        EXPECT_TRUE(red >= 215 && red >= blue + 20)
            << "dancer at " << avatar->PositionIndex() << ": " << red << ", " << green << ", " << blue;
    }
}

// The first song plays in the hall, the second in the garden.
INSTANTIATE_TEST_SUITE_P(OnEachStage, StageLightFlow, testing::Values(1, 2));

} // namespace
} // namespace Orvel
