/*
 * Holds the data that facial animation works from: an asset with named expressions and shape
 * names, and a component that ties the asset to the meshes of one face. Shapes are referred to by
 * name throughout, and FacialAction turns the names into mesh indices when it wakes and is
 * enabled. The asset is shared by reference, and expressions are handed out as pointers into it.
 */
#pragma once

#include "base/json/fields.h"
#include "base/ref.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Orvel {

// A forward declaration is enough, as this header only stores and passes handles to the renderer.
class SkinnedMeshRenderer;

/// The expressions of one face, each a weight for every blend shape of its three meshes, and the names of the shapes
/// that blink and sing. A content asset.
class FacialParameters {
public:
    // The goal for one shape. The name has to equal the mesh's own shape name exactly, or
    // FacialAction does not find the entry.
    class BlendShapeParameter {
    public:
        BlendShapeParameter() = default;
        explicit BlendShapeParameter(std::string name, float weight = 0)
            : blendShapeName(std::move(name)), weight(weight)
        {
        }

        const std::string& BlendShapeName() const { return blendShapeName; }
        // On the scale of the mesh, where 100 is full; FacialAction writes it without scaling,
        // unlike the vowel weights of lip sync.
        float Weight() const { return weight; }
        void SetWeight(float value) { weight = value; }

    private:
        std::string blendShapeName;
        float weight = 0;

    public:
        FIELDS(blendShapeName, weight)
    };

    // Each list needs an entry for every shape of its mesh, even those at 0, because a missing one
    // stops the operation with an error. The order is free and entries for unknown shapes are
    // ignored, since the search goes from mesh shape to entry.
    class FaceParameter {
    public:
        FaceParameter() = default;
        explicit FaceParameter(std::string id) : id(std::move(id)) {}

        const std::string& Id() const { return id; }
        const std::vector<BlendShapeParameter>& EyebrowBlendShapeParameters() const
        {
            return eyebrowBlendShapeParameters;
        }
        const std::vector<BlendShapeParameter>& UpperBlendShapeParameters() const { return upperBlendShapeParameters; }
        const std::vector<BlendShapeParameter>& LowerBlendShapeParameters() const { return lowerBlendShapeParameters; }

    private:
        std::string id;
        std::vector<BlendShapeParameter> eyebrowBlendShapeParameters;
        std::vector<BlendShapeParameter> upperBlendShapeParameters;
        std::vector<BlendShapeParameter> lowerBlendShapeParameters;

    public:
        FIELDS(id, eyebrowBlendShapeParameters, upperBlendShapeParameters, lowerBlendShapeParameters)
    };

    // This name and the vowel names below are resolved in FacialAction::OnEnable, so a change
    // shows only after the component is enabled again.
    const std::string& UpperBlinkBlendShapeName() const { return upperBlinkBlendShapeName; }
    const std::string& LowerBlendShapeA() const { return lowerBlendShapeA; }
    const std::string& LowerBlendShapeI() const { return lowerBlendShapeI; }
    const std::string& LowerBlendShapeO() const { return lowerBlendShapeO; }
    const std::string& LowerBlendShapeShoutA() const { return lowerBlendShapeShoutA; }
    const std::string& LowerBlendShapeShoutI() const { return lowerBlendShapeShoutI; }
    const std::string& LowerBlendShapeShoutO() const { return lowerBlendShapeShoutO; }

    // FacialSetting::GetFaceParameter returns pointers to elements of this vector, so it must not
    // grow or be replaced while one is in use.
    const std::vector<FaceParameter>& Parameters() const { return parameters; }

private:
    std::string upperBlinkBlendShapeName;
    std::string lowerBlendShapeA;
    std::string lowerBlendShapeI;
    std::string lowerBlendShapeO;
    std::string lowerBlendShapeShoutA;
    std::string lowerBlendShapeShoutI;
    std::string lowerBlendShapeShoutO;
    std::vector<FaceParameter> parameters;

public:
    FIELDS(upperBlinkBlendShapeName, lowerBlendShapeA, lowerBlendShapeI, lowerBlendShapeO, lowerBlendShapeShoutA,
           lowerBlendShapeShoutI, lowerBlendShapeShoutO, parameters)
};

/// The face's meshes, its expressions and how far the eye highlight reaches.
class FacialSetting final : public Component {
public:
    static constexpr float DefaultEyeHighlightOffsetX = 0.1f;
    static constexpr float DefaultEyeHighlightOffsetTop = 0.0f;
    static constexpr float DefaultEyeHighlightOffsetBottom = -0.2f;

    Handle<SkinnedMeshRenderer> Eyebrow() const { return eyebrow; }
    Handle<SkinnedMeshRenderer> Upper() const { return upper; }
    Handle<SkinnedMeshRenderer> Lower() const { return lower; }
    // Can be null. Code that keeps a FaceParameter pointer should copy this reference as well, as
    // FacialAction does, to keep the asset alive.
    const Ref<FacialParameters>& FacialParameter() const { return facialParameters; }
    /// None without an asset.
    const std::vector<FacialParameters::FaceParameter>* Parameters() const;
    float EyeHighlightOffsetX() const { return eyeHighlightOffsetX; }
    float EyeHighlightOffsetTop() const { return eyeHighlightOffsetTop; }
    float EyeHighlightOffsetBottom() const { return eyeHighlightOffsetBottom; }
    float LimitHighlightMaxY() const { return limitHighlightMaxY; }
    float LimitHighlightMinY() const { return limitHighlightMinY; }

    /// The first expression of that id, or none.
    const FacialParameters::FaceParameter* GetFaceParameter(std::string_view facialId) const;

    /// For a face model that came without a setting of its own.
    void Setup(Handle<SkinnedMeshRenderer> eyebrowMesh, Handle<SkinnedMeshRenderer> upperMesh,
               Handle<SkinnedMeshRenderer> lowerMesh, Ref<FacialParameters> parameters);
    /// How far the eye highlight reaches, as the face model says.
    void SetHighlightReach(float offsetX, float offsetTop, float offsetBottom, float limitMaxY, float limitMinY);

private:
    // Each mesh may be absent. FacialAction then has an empty shape list for it and passes over
    // its blends.
    OptionalHandle<SkinnedMeshRenderer> eyebrow;
    OptionalHandle<SkinnedMeshRenderer> upper;
    OptionalHandle<SkinnedMeshRenderer> lower;
    Ref<FacialParameters> facialParameters;
    float eyeHighlightOffsetX = DefaultEyeHighlightOffsetX;
    float eyeHighlightOffsetTop = DefaultEyeHighlightOffsetTop;
    float eyeHighlightOffsetBottom = DefaultEyeHighlightOffsetBottom;
    // By default the limited band runs from -0.2 to 0, the same as the full reach from bottom to
    // top, so limiting narrows nothing until the model brings its own values.
    float limitHighlightMaxY = 0.0f;
    float limitHighlightMinY = -0.2f;
    FIELDS(eyebrow, upper, lower, facialParameters, eyeHighlightOffsetX, eyeHighlightOffsetTop,
           eyeHighlightOffsetBottom, limitHighlightMaxY, limitHighlightMinY)
};

} // namespace Orvel
