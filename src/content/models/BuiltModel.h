#pragma once
// A model of one mesh from a builder, at its root: a still model, or a piece of the scenery
// (drawn after everything in front of it).

#include "app/render/MeshBuilder.h"
#include "app/render/Model.h"

namespace velquora {

inline Model staticModel(MeshBuilder& builder, float shadowRadius = 0) {
    Model model;
    model.parts.push_back({Joint::Root, builder.take()});
    model.shadowRadius = shadowRadius;
    return model;
}

inline Model sceneryModel(MeshBuilder& builder) {
    Model model = staticModel(builder);
    model.scenery = true;
    return model;
}

}  // namespace velquora
