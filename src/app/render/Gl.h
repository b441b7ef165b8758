#pragma once
// The OpenGL 3.3 core functions, declared by the system's headers and resolved by its GL library.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
