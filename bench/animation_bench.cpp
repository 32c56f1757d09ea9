/*
 * Times whole engine frames for a stage of six animated dancers, and reports an error when a
 * steady frame allocates or the mean frame takes too long. Two clips and three face meshes are
 * generated in code and shared by the dancers, while each dancer builds its own skeleton, springs
 * and triggers. A frame samples both clips at one wrapped music time, then steps the engine once.
 * Names tie the clips to the objects they move, and both are made from the same two tables, so a
 * bone or face mesh is renamed in one place.
 */
#include "bench/allocations.h"
#include "engine/animation/animator.h"
#include "engine/animation/head_look.h"
#include "engine/animation/spring_bone.h"
#include "engine/animation/trigger_volume.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace Orvel {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr int DancerCount = 6;
constexpr float MotionSeconds = 8;
/// Keys a second, as a dance exported at 30 frames a second has them.
constexpr int KeysPerSecond = 30;

struct Bone {
    const char* name;
    // Null for the topmost bone, which hangs from the dancer's own root. Any other parent must
    // stand earlier in the table, because `Dancer` looks it up among the bones already made and
    // `at` throws if it is not there.
    const char* parent;
    // Offsets add up along the chain: at rest Hand_L lies at x = 0.05 + 0.1 + 0.25 + 0.22 = 0.62
    // and y = 0.9 + 0.1 + 0.15 + 0.15 = 1.3 from the dancer's root.
    Vector3 position;
};

// The shared skeleton, metres from each parent.
constexpr Bone Skeleton[] = {
    {"Root", nullptr, {0, 0, 0}},
    {"Hips", "Root", {0, 0.9f, 0}},
    {"Spine", "Hips", {0, 0.1f, 0}},
    {"Chest", "Spine", {0, 0.15f, 0}},
    {"Neck", "Chest", {0, 0.2f, 0}},
    {"Head", "Neck", {0, 0.1f, 0}},
    {"Shoulder_L", "Chest", {0.05f, 0.15f, 0}},
    {"UpperArm_L", "Shoulder_L", {0.1f, 0, 0}},
    {"LowerArm_L", "UpperArm_L", {0.25f, 0, 0}},
    {"Hand_L", "LowerArm_L", {0.22f, 0, 0}},
    {"Shoulder_R", "Chest", {-0.05f, 0.15f, 0}},
    {"UpperArm_R", "Shoulder_R", {-0.1f, 0, 0}},
    {"LowerArm_R", "UpperArm_R", {-0.25f, 0, 0}},
    {"Hand_R", "LowerArm_R", {-0.22f, 0, 0}},
    {"UpperLeg_L", "Hips", {0.09f, -0.05f, 0}},
    {"LowerLeg_L", "UpperLeg_L", {0, -0.4f, 0}},
    {"Foot_L", "LowerLeg_L", {0, -0.4f, 0}},
    {"Toe_L", "Foot_L", {0, -0.05f, -0.1f}},
    {"UpperLeg_R", "Hips", {-0.09f, -0.05f, 0}},
    {"LowerLeg_R", "UpperLeg_R", {0, -0.4f, 0}},
    {"Foot_R", "LowerLeg_R", {0, -0.4f, 0}},
    {"Toe_R", "Foot_R", {0, -0.05f, -0.1f}},
};

struct FaceMesh {
    const char* name;
    // The order counts for the clip, which writes one weight for each shape in this order at every
    // key.
    std::vector<const char*> shapes;
};

const FaceMesh FaceMeshes[] = {
    {"GeoUpper", {"eye_close", "eye_smile", "eye_half", "eye_wide", "eye_sad", "eye_angry"}},
    {"GeoEyebrow", {"brow_up", "brow_sad", "brow_angry"}},
    {"GeoLower", {"mouth_a", "mouth_i", "mouth_o", "mouth_shout_a", "mouth_shout_i", "mouth_shout_o", "mouth_smile"}},
};

Handle<Transform> Child(const char* name, Handle<Transform> parent, Vector3 position)
{
    const Handle<Transform> node = EngineObject::Create(name, parent)->GetTransform();
    node->SetLocalPosition(position);
    return node;
}

/// Every bone swinging a little, as a dance does, with the hips moving about.
Ref<MotionClip> Dance()
{
    auto clip = New<MotionClip>();
    clip->name = "dance";
    // 8 seconds at 30 keys make 240 keys, the last at 239 / 30 = 7.97 s. The cast would drop a
    // fraction of a second from the length.
    const int keys = static_cast<int>(MotionSeconds) * KeysPerSecond;
    for (const Bone& bone : Skeleton) {
        MotionChannel channel{.node = bone.name, .property = MotionProperty::Rotation};
        for (int key = 0; key < keys; ++key) {
            const float time = static_cast<float>(key) / KeysPerSecond;
            // The bone's own x offset shifts the phase, +0.5 for Shoulder_L and -0.5 for
            // Shoulder_R, so that the two sides do not swing alike.
            const Quaternion q = Quaternion::Euler(20 * std::sin(time * 3 + bone.position.x * 10),
                                                   15 * std::sin(time * 2), 10 * std::cos(time * 4));
            channel.times.push_back(time);
            // The values lie flat, four to a key, so a bone has 960 of them for its 240 times.
            channel.values.insert(channel.values.end(), {q.x, q.y, q.z, q.w});
        }
        clip->channels.push_back(std::move(channel));
    }
    // A second channel for a bone that already has a rotation. Its height swings between 0.85 and
    // 0.95 about the 0.9 that the skeleton gives the hips, so the two numbers belong together.
    MotionChannel hips{.node = "Hips", .property = MotionProperty::Position};
    for (int key = 0; key < keys; ++key) {
        const float time = static_cast<float>(key) / KeysPerSecond;
        hips.times.push_back(time);
        hips.values.insert(hips.values.end(), {0.3f * std::sin(time), 0.9f + 0.05f * std::sin(time * 6), 0});
    }
    clip->channels.push_back(std::move(hips));
    return clip;
}

/// Blinks and mouth shapes on every face mesh, keyed as lip sync is.
Ref<MotionClip> Face()
{
    auto clip = New<MotionClip>();
    clip->name = "face";
    const int keys = static_cast<int>(MotionSeconds) * KeysPerSecond;
    for (const FaceMesh& mesh : FaceMeshes) {
        MotionChannel channel{.node = mesh.name, .property = MotionProperty::BlendShapes};
        channel.shapes.assign(mesh.shapes.begin(), mesh.shapes.end());
        for (int key = 0; key < keys; ++key) {
            channel.times.push_back(static_cast<float>(key) / KeysPerSecond);
            // Every key holds a weight for each shape, so six shapes make 1,440 values. The
            // formula keeps them within 0 to 99: key 1 and shape 2 give 7 + 26 = 33.
            for (size_t shape = 0; shape < mesh.shapes.size(); ++shape)
                channel.values.push_back(static_cast<float>((key * 7 + static_cast<int>(shape) * 13) % 100));
        }
        clip->channels.push_back(std::move(channel));
    }
    return clip;
}

Ref<Mesh> FaceMeshWith(const FaceMesh& face)
{
    // About the vertex count of a stylised face part.
    constexpr int Vertices = 600;
    auto mesh = New<Mesh>();
    for (int i = 0; i < Vertices; ++i)
        mesh->positions.push_back({std::sin(static_cast<float>(i)), std::cos(static_cast<float>(i)), 0});
    // Triangles share no vertices: i runs to 597, which makes 200 of them out of the 600.
    for (int i = 0; i + 2 < Vertices; i += 3)
        mesh->indices.Append({static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1), static_cast<uint32_t>(i + 2)});
    for (const char* shape : face.shapes)
        mesh->blendShapes.push_back({.name = shape, .positionDeltas = std::vector<Vector3>(Vertices, Vector3(0.01f))});
    return mesh;
}

/// One member on the stage: a body that dances, a face that speaks, hair and a skirt that swing, a head that follows
/// the camera and hands that reach for the waist.
struct Dancer {
    Handle<Animator> body;
    Handle<Animator> face;

    Dancer(int position, const Ref<MotionClip>& dance, const Ref<MotionClip>& speech, const Ref<Mesh> (&faces)[3])
    {
        const Handle<Transform> root = EngineObject::Create(fmt::format("Dancer{}", position))->GetTransform();
        // Sets the six 1.2 apart, from x = -3 to x = 3. This has to come before the hand goals
        // below, which are worked out from where the root stands.
        root->SetLocalPosition({1.2f * static_cast<float>(position) - 3, 0, 0});
        std::map<std::string_view, Handle<Transform>> bones;
        for (const Bone& bone : Skeleton)
            bones[bone.name] = Child(bone.name, bone.parent ? bones.at(bone.parent) : root, bone.position);
        body = root->GetObject()->AddComponent<Animator>();
        body->AddClip(dance);
        body->SetIkPassEnabled(true);
        for (const AvatarIkGoal goal : {AvatarIkGoal::LeftHand, AvatarIkGoal::RightHand}) {
            // Worked out once and never moved: the left hand of dancer 0 reaches for x = -3 + 0.2
            // = -2.8, whatever the hips do in the dance.
            body->SetIkPosition(goal, root->TransformPoint({goal == AvatarIkGoal::LeftHand ? 0.2f : -0.2f, 0.95f, 0}));
            body->SetIkPositionWeight(goal, 0.5f);
        }

        const Handle<HeadLookSolver> look = root->GetObject()->AddComponent<HeadLookSolver>();
        look->SetHead(bones.at("Head"));
        look->SetTarget({0, 1.3f, -4});

        std::vector<Handle<SpringBoneCollider>> colliders;
        for (const char* name : {"Head", "Chest", "UpperLeg_L", "UpperLeg_R"}) {
            const Handle<SpringBoneCollider> collider =
                Child("SpringCollider", bones.at(name), {0, 0.05f, 0})->GetObject()->AddComponent<SpringBoneCollider>();
            collider->radius = 0.08f;
            colliders.push_back(collider);
        }
        // `length` counts the first bone, so 5 makes Hair_1 and four links below it, each 0.08
        // under the last. The lambda hands on `colliders`, which must therefore be filled before
        // the first call.
        const auto chain = [&](const char* parent, Vector3 start, int length) {
            const Handle<Transform> first = Child("Hair_1", bones.at(parent), start);
            Handle<Transform> link = first;
            for (int n = 1; n < length; ++n)
                link = Child("Hair_n", link, {0, -0.08f, 0});
            // The chain takes its bones as it wakes.
            first->GetObject()->AddComponent<SpringBoneChain>()->colliders = colliders;
        };
        for (int hair = 0; hair < 4; ++hair)
            chain("Head", {0.06f * static_cast<float>(hair) - 0.09f, 0.1f, 0.06f}, 5);
        // The skirt's chains start one radian apart on a circle of radius 0.1 about the hips.
        for (int skirt = 0; skirt < 6; ++skirt)
            chain("Hips", {0.1f * std::sin(static_cast<float>(skirt)), 0, 0.1f * std::cos(static_cast<float>(skirt))},
                  3);

        Child("IkHand", bones.at("Hand_L"), {})->GetObject()->AddComponent<TriggerVolume>();
        // At rest this area's centre is (0.2, 0.9 + 0.05, 0) from the root, the very point that
        // the left hand's goal names, so the hand's trigger is drawn towards it. The moving hips
        // carry the area away from that point and back.
        Child("IkArea", bones.at("Hips"), {0.2f, 0.05f, 0})->GetObject()->AddComponent<TriggerVolume>()->radius = 0.1f;

        const Handle<Transform> head = Child("Face", bones.at("Head"), {});
        face = head->GetObject()->AddComponent<Animator>();
        face->AddClip(speech);
        // One index picks both the name and the mesh, so `faces` must keep the order of
        // `FaceMeshes`; otherwise a channel would name shapes that its renderer's mesh lacks.
        for (int mesh = 0; mesh < 3; ++mesh) {
            const Handle<SkinnedMeshRenderer> renderer =
                Child(FaceMeshes[mesh].name, head, {})->GetObject()->AddComponent<SkinnedMeshRenderer>();
            renderer->mesh = faces[mesh];
        }
    }

    /// What the dance's timeline tracks do at the music's position.
    void Show(float musicSeconds)
    {
        // These names must be the ones that `Dance()` and `Face()` give their clips.
        body->Sample("dance", musicSeconds);
        face->Sample("face", musicSeconds);
    }
};

/// A full stage: bodies and faces posed at the music's time, hand IK, head look, springs and triggers. The counters
/// give the main thread's time a frame, which must stay within 2 ms, and what it allocated, which must be nothing.
void AnimationSixDancers(benchmark::State& state)
{
    const Ref<MotionClip> dance = Dance();
    const Ref<MotionClip> speech = Face();
    const Ref<Mesh> faces[3] = {FaceMeshWith(FaceMeshes[0]), FaceMeshWith(FaceMeshes[1]), FaceMeshWith(FaceMeshes[2])};
    std::vector<Dancer> dancers;
    // A dancer holds only two handles, so the vector may move it as it grows without touching the
    // objects in the scene.
    for (int position = 0; position < DancerCount; ++position)
        dancers.emplace_back(position, dance, speech, faces);

    float music = 0;
    const auto frame = [&] {
        // Wraps at the clips' end, so that any number of iterations stays within the keys: 7.99 s
        // is followed by about 0.007 s.
        music = std::fmod(music + static_cast<float>(FrameSeconds), MotionSeconds);
        for (Dancer& dancer : dancers)
            dancer.Show(music);
        Engine::Step(FrameSeconds);
    };
    // A first round of the dance binds the clips, settles the springs and meets every contact, so that each list has
    // grown as far as it will.
    for (int warm = 0; warm < static_cast<int>(MotionSeconds / FrameSeconds); ++warm)
        frame();

    int64_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Subtracting before and adding after sums the differences: readings of 1,000 and 1,003
        // add 3. The count belongs to this thread, so what other threads allocate does not show.
        allocations -= AllocationCount();
        frame();
        allocations += AllocationCount();
    }
    // Taken before the stage is torn down, so that the shutdown is not counted. The result is a
    // mean: nine frames of 1 ms and one of 10 ms give 1.9 ms and stay within the limit.
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    const double milliseconds = spent.count() / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["ms_a_frame"] = milliseconds;
    dancers.clear();
    Engine::Shutdown();
    if (allocations > 0)
        state.SkipWithError("A steady frame allocated");
    else if (milliseconds > 2)
        state.SkipWithError("A frame took more than 2 ms");
}
BENCHMARK(AnimationSixDancers)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvel
