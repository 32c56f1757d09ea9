/*
 * Measures what six animated faces cost in a frame, in time and in allocations. The helpers build
 * face meshes and expression data from shared lists of shape names. `UnitsStage` assembles the
 * faces, and its `Frame` sends the messages that move them and then steps the engine. A bare stage
 * only steps the engine, and its figures are the ground that the animated stage is compared with.
 */
#include "base/json/json.h"
#include "bench/allocations.h"
#include "core/objects/component_locator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/stock_shaders.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "stage/camera/camera_rig.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_context.h"
#include "stage/units/body/look_at_messages.h"
#include "stage/units/face/eye_controller.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/face/facial_messages.h"
#include "stage/units/face/facial_parameters.h"
#include "stage/units/face/lip_sync_data.h"

#include <benchmark/benchmark.h>

namespace Orvel {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr int Dancers = 6;

// These names tie meshes to data: `FaceMesh` makes a shape for each, and `Expressions` refers to
// them by name. A name changed here must change there too.
const std::vector<std::string> BrowShapes{"brow_up", "brow_down", "brow_angry", "brow_sad"};
const std::vector<std::string> UpperShapes{"eye_close", "eye_smile", "eye_wide", "eye_half", "eye_sad"};
const std::vector<std::string> LowerShapes{"mouth_a",     "mouth_i",       "mouth_o",       "mouth_u",
                                           "mouth_e",     "mouth_shout_a", "mouth_shout_i", "mouth_shout_o",
                                           "mouth_smile", "mouth_frown"};

Handle<SkinnedMeshRenderer> FaceMesh(Handle<Transform> parent, const std::string& name,
                                     const std::vector<std::string>& shapes)
{
    const auto renderer = EngineObject::Create(name, parent)->AddComponent<SkinnedMeshRenderer>();
    const auto mesh = New<Mesh>();
    // All 400 vertices sit at the origin and there are no triangles. The mesh has shapes to weigh
    // but nothing to show.
    mesh->positions.assign(400, Vector3(0));
    for (const std::string& shape : shapes)
        mesh->blendShapes.push_back({shape, std::vector<Vector3>(400, Vector3(0, 0, 0.001f)), {}});
    renderer->mesh = mesh;
    return renderer;
}

std::string Weights(const std::vector<std::string>& shapes, std::string_view shape, int weight)
{
    // Lists every shape, with 0 for all but the chosen one, so an expression states the whole
    // group. For shapes a and b with b at 60, the weights are 0 and 60. A name that isn't in the
    // list leaves them all at 0.
    std::string list;
    for (const std::string& name : shapes)
        list += fmt::format(R"({}{{"blendShapeName": "{}", "weight": {}}})", list.empty() ? "" : ",", name,
                            name == shape ? weight : 0);
    return "[" + list + "]";
}

Ref<FacialParameters> Expressions()
{
    std::string parameters;
    for (const auto& [id, brow, eye, mouth] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
             {"Smile", "brow_up", "eye_smile", "mouth_smile"}, {"Sad", "brow_sad", "eye_sad", "mouth_frown"}}) {
        parameters += fmt::format(
            R"({}{{"id": "{}", "eyebrowBlendShapeParameters": {}, "upperBlendShapeParameters": {},
                "lowerBlendShapeParameters": {}}})",
            parameters.empty() ? "" : ",", id, Weights(BrowShapes, brow, 60), Weights(UpperShapes, eye, 80),
            Weights(LowerShapes, mouth, 70));
    }
    // The outer braces are doubled because the text passes through `fmt::format`; only the pair
    // inside the brackets is filled, with the two expressions joined above.
    return FromJson<FacialParameters>(fmt::format(
        R"({{"upperBlinkBlendShapeName": "eye_close", "lowerBlendShapeA": "mouth_a", "lowerBlendShapeI": "mouth_i",
            "lowerBlendShapeO": "mouth_o", "lowerBlendShapeShoutA": "mouth_shout_a",
            "lowerBlendShapeShoutI": "mouth_shout_i", "lowerBlendShapeShoutO": "mouth_shout_o",
            "parameters": [{}]}})",
        parameters));
}

/// Six faces registered at their stage positions, a song's mouth table, and a rig camera that they look at. A bare
/// stage has the same meshes and camera, with nothing that moves them.
struct UnitsStage {
    explicit UnitsStage(bool isBare) : isBare(isBare)
    {
        // The application makes the avatars' context at boot; this stage boots nothing.
        if (!ComponentLocator::GetOrNull<AvatarContext>())
            ComponentLocator::Create<AvatarContext>();
        const auto camera = EngineObject::Create("Camera")->AddComponent<Camera>();
        camera->AddComponent<CameraRigBrain>();
        const auto shot = EngineObject::Create("Shot")->AddComponent<CameraRigVirtualCamera>();
        shot->GetTransform()->SetPosition({0, 1.4f, -3});

        const Ref<FacialParameters> expressions = Expressions();
        std::string song;
        // Writes 1,999 * 6 = 11,994 lines, one for each face every 33 units of time, up to 65,967.
        // The remainders by 3, 5, 7 and 2 keep the mouth weights changing from line to line.
        for (int frame = 1; frame < 2000; ++frame)
            for (int position = 0; position < Dancers; ++position)
                song += fmt::format("{},{},0.5,0.5,0,{},{},{},{},{},0.7\n", position, frame * 33, frame % 3 * 0.4,
                                    frame % 5 * 0.2, frame % 7 * 0.1, 0, frame % 2 * 0.5);
        // The bare stage still gets a player, but with an empty table.
        if (isBare)
            song.clear();
        lipSync = EngineObject::Create("LipSync")->AddComponent<LipSyncVocalPlayer>();
        lipSync->Play(LipSyncPlayerBase::InvalidChannel,
                      New<LipSyncData>(LipSyncDataAsset::Decode(song)->LipSyncPositionData));

        for (int position = 0; position < Dancers; ++position) {
            const auto face = EngineObject::Create("Face");
            face->GetTransform()->SetPosition({position - 2.5f, 1.4f, 0});
            const auto setting = face->AddComponent<FacialSetting>();
            setting->Setup(FaceMesh(face->GetTransform(), "geoEyebrow", BrowShapes),
                           FaceMesh(face->GetTransform(), "geoUpper", UpperShapes),
                           FaceMesh(face->GetTransform(), "geoLower", LowerShapes), expressions);
            const auto eyes = face->AddComponent<EyeController>();
            std::vector<Handle<MeshRenderer>> eyeRenderers;
            for (const char* name : {"geoEyeL", "geoEyeR"}) {
                const auto eye = EngineObject::Create(name, face->GetTransform())->AddComponent<MeshRenderer>();
                eye->mesh = Meshes::Sphere(8);
                eye->SetSharedMaterial(New<Material>(StockShaders::Eye));
                eyeRenderers.push_back(eye);
            }
            // Takes the facial setting, which has had its own `Setup` by now, and the eyes in the
            // order of the names above, left first.
            eyes->Setup(setting, eyeRenderers[0], eyeRenderers[1]);
            if (isBare) {
                eyes->SetEnabled(false);
                // A bare face ends here: it has its meshes and a disabled eye controller, but no
                // facial action and no entry in the avatar context.
                continue;
            }
            face->AddComponent<FacialAction>();
            const auto info = New<AvatarInfo>(1000 + position, 1, 1.0f, face, nullptr, nullptr, BodyType::Slender);
            // Registered under the same position that the messages in `Frame` carry.
            AvatarContext::Instance()->Register(position, info);
        }
        Engine::Step(FrameSeconds);
    }

    ~UnitsStage() { Engine::Shutdown(); }

    /// What the tracks of a stage timeline send in one frame: blinks now and then, a change of expression, the gaze.
    void Frame(int frame)
    {
        if (isBare)
            return Engine::Step(FrameSeconds);
        MessageBroker& broker = AvatarContext::Broker();
        // The song time stays within 1 to 60,000, inside the table's 65,967, and starts over after
        // some 3,530 frames.
        lipSync->SetManualTime(frame * 17 % 60'000 + 1);
        for (int position = 0; position < Dancers; ++position) {
            // Each face blinks every 180 frames, 3 seconds, and reopens 6 frames after it began to
            // close. The shift of 11 frames for each position keeps two faces from closing in the
            // same frame: position 0 closes at frame 180, position 1 at 169.
            if ((frame + position * 11) % 180 == 0)
                blink.Setup(BlinkEyeState::Close, position, 0.05f);
            else if ((frame + position * 11) % 180 == 6)
                blink.Setup(BlinkEyeState::Open, position, 0.08f);
            else
                blink.Setup(BlinkEyeState::Interval, position, 0);
            // The one message object is refilled for each face, so it has to be published before
            // the next `Setup` overwrites it.
            broker.Publish(blink);
            // Expressions come every 240 frames, 4 seconds, and 37 frames apart between
            // neighbouring positions.
            if ((frame + position * 37) % 240 == 0)
                broker.Publish(FacialActionMessage{frame % 480 ? "Smile" : "Sad", position, 0.3f, false});
            broker.Publish(LookAtTargetMessage(LookAtTargetType::VirtualCamera, position, 0.6f, 0.8f, 0.5f));
        }
        // Comes last, so that the song time and the messages of this frame are in place when the
        // engine runs it.
        Engine::Step(FrameSeconds);
    }

    bool isBare;
    Handle<LipSyncVocalPlayer> lipSync;
    BlinkEyeMessage blink;
};

/// The allocations of one frame, once the stage has run for a while.
double AllocationsPerFrame(UnitsStage& stage, int& frame, int frames)
{
    // 600 warm-up frames are 10 seconds, enough for each face to blink three times and be sent two
    // expressions, so what is set up on first use isn't counted. `frame` is the caller's, so the
    // timeline goes on from where it stopped.
    for (const int warm = frame + 600; frame < warm; ++frame)
        stage.Frame(frame);
    const int64_t before = AllocationCount();
    for (int counted = 0; counted < frames; ++counted)
        stage.Frame(++frame);
    // The average keeps rare allocations visible: 30 over 600 frames give 0.05, not 0. `frames`
    // must be above zero.
    return static_cast<double>(AllocationCount() - before) / frames;
}

/// Faces, eyes and lip sync of six dancers for one frame: they must add little to the animation's 2 ms, and allocate
/// nothing once running.
void FacesOfSixDancers(benchmark::State& state)
{
    int frame = 0;
    double bareAllocations = 0;
    {
        // The block ends the bare stage before the other is built; its destructor shuts down the
        // engine that both would share.
        UnitsStage bare(true);
        bareAllocations = AllocationsPerFrame(bare, frame, 600);
    }
    UnitsStage stage(false);
    // What the bare stage allocates is taken off, so only the surplus counts. Both measurements
    // finish before the timed loop, with `frame` at 1,200 after the first and 2,400 after the
    // second.
    const double allocations = AllocationsPerFrame(stage, frame, 600) - bareAllocations;
    for (auto _ : state)
        stage.Frame(++frame);
    state.counters["allocationsPerFrame"] = allocations;
    // Any surplus fails, even a fraction of an allocation per frame; a result below zero passes.
    if (allocations > 0)
        state.SkipWithError("The faces allocated while they ran");
}
BENCHMARK(FacesOfSixDancers)->Unit(benchmark::kMicrosecond);

/// The same stage with nothing moving the faces: what the benchmark above adds to it is theirs.
void BareStageOfSixDancers(benchmark::State& state)
{
    // `Frame` ignores its number on a bare stage, so this loop times the engine's step alone.
    UnitsStage stage(true);
    int frame = 0;
    for (auto _ : state)
        stage.Frame(++frame);
}
BENCHMARK(BareStageOfSixDancers)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvel
