/*
 * Builds a small face that the tests derived from it can animate without loading content. The
 * constructor makes three skinned meshes under one object, describes their expressions in JSON,
 * and hands both to a FacialSetting that the FacialAction beside it works with. Blend shapes are
 * addressed by name or by their order in the mesh, so the name lists here also set the indices the
 * tests use.
 */
#pragma once

#include "base/json/json.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "stage/units/face/facial_action.h"
#include "stage/units/face/facial_parameters.h"
#include "tests/support/engine_test.h"

namespace Orvel {

/// A face of three meshes with a few shapes each, and three expressions.
class FaceTest : public EngineTest {
public:
    static Handle<SkinnedMeshRenderer> Mesh(Handle<Transform> parent, std::string name, std::vector<std::string> shapes)
    {
        const auto renderer = EngineObject::Create(std::move(name), parent)->AddComponent<SkinnedMeshRenderer>();
        // The full name is needed because inside this class Mesh means the method, which hides the
        // type.
        const auto mesh = New<Orvel::Mesh>();
        mesh->positions = {Vector3(0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
        // Each shape holds one offset per vertex, three for three positions. The list was taken by
        // value, so its names can be moved out.
        for (std::string& shape : shapes)
            mesh->blendShapes.push_back({std::move(shape), std::vector<Vector3>(3, Vector3(0, 0, 0.01f)), {}});
        renderer->mesh = mesh;
        return renderer;
    }

    FaceTest()
    {
        const auto root = EngineObject::Create("Face");
        eyebrow = Mesh(root->GetTransform(), "GeoEyebrow", {"brow_up"});
        // Order matters: index 0 is eye_smile and index 1 is eye_close, the shape that blinks use.
        upper = Mesh(root->GetTransform(), "GeoUpper", {"eye_smile", "eye_close"});
        lower =
            Mesh(root->GetTransform(), "GeoLower", {"mouth_a", "mouth_i", "mouth_o", "mouth_shout_a", "mouth_smile"});
        const auto parameters = FromJson<FacialParameters>(R"({
          "upperBlinkBlendShapeName": "eye_close", "lowerBlendShapeA": "mouth_a", "lowerBlendShapeI": "mouth_i",
          "lowerBlendShapeO": "mouth_o", "lowerBlendShapeShoutA": "mouth_shout_a", "lowerBlendShapeShoutI": "",
          "lowerBlendShapeShoutO": "mouth_shout_o",
          "parameters": [
            {"id": "Smile",
             "eyebrowBlendShapeParameters": [{"blendShapeName": "brow_up", "weight": 40}],
             "upperBlendShapeParameters": [{"blendShapeName": "eye_smile", "weight": 80},
                                           {"blendShapeName": "eye_close", "weight": 0}],
             "lowerBlendShapeParameters": [{"blendShapeName": "mouth_a", "weight": 0}, {"blendShapeName": "mouth_i", "weight": 0},
                                           {"blendShapeName": "mouth_o", "weight": 0}, {"blendShapeName": "mouth_shout_a", "weight": 0},
                                           {"blendShapeName": "mouth_smile", "weight": 60}]},
            {"id": "LipSync_A",
             "eyebrowBlendShapeParameters": [], "upperBlendShapeParameters": [],
             "lowerBlendShapeParameters": [{"blendShapeName": "mouth_a", "weight": 100}, {"blendShapeName": "mouth_i", "weight": 0},
                                           {"blendShapeName": "mouth_o", "weight": 0}, {"blendShapeName": "mouth_shout_a", "weight": 0},
                                           {"blendShapeName": "mouth_smile", "weight": 0}]},
            {"id": "Broken",
             "eyebrowBlendShapeParameters": [], "upperBlendShapeParameters": [], "lowerBlendShapeParameters": []}
          ]})");
        // The setting is filled before the action is added to the same object, so the action never
        // exists beside an empty setting.
        setting = root->AddComponent<FacialSetting>();
        setting->Setup(eyebrow, upper, lower, parameters);
        face = root->AddComponent<FacialAction>();
    }

    Handle<SkinnedMeshRenderer> eyebrow;
    Handle<SkinnedMeshRenderer> upper;
    Handle<SkinnedMeshRenderer> lower;
    Handle<FacialSetting> setting;
    Handle<FacialAction> face;
};

} // namespace Orvel
