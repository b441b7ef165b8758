#pragma once
// Telling a model's colours in a drawn picture: the scene is lit with white light, so a
// surface keeps its hue and saturation and only grows brighter or darker.

#include "content/models/Models.h"
#include "platform/Math.h"

#include <glm/glm.hpp>

#include <string_view>

namespace velquora::testing {

// Whether `drawn` is `base` under some amount of white light.
inline bool isLitShadeOf(Color drawn, Rgba base) {
    const glm::vec3 seen(drawn.r, drawn.g, drawn.b), expected(base.r, base.g, base.b);
    if (glm::length(seen) < 1e-3f || glm::length(expected) < 1e-3f) return false;
    const float ratio = glm::length(seen) / glm::length(expected);
    return glm::dot(glm::normalize(seen), glm::normalize(expected)) > 0.995f && ratio > 0.35f && ratio < 1.3f;
}

// Whether `drawn` is a lit shade of one of the colours of the model named `model`.
inline bool isLitShadeOfModel(Color drawn, std::string_view model) {
    for (const ModelPart& part : buildModel(model).parts)
        for (const MeshVertex& vertex : part.mesh.vertices)
            if (isLitShadeOf(drawn, {vertex.color[0] / 255.0f, vertex.color[1] / 255.0f, vertex.color[2] / 255.0f}))
                return true;
    return false;
}

}  // namespace velquora::testing
