#pragma once
// The OpenGL functions the renderer calls: OpenGL 3.3 core on the desktop, resolved by the
// system's GL library; OpenGL ES 3.0 (WebGL 2) in the browser build. The renderer uses only
// what both have in common.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
