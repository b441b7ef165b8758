/*
 * Checks the building of a shader program from two GLSL sources: by drawing with it and reading
 * the pixels back, by giving it sources that fail to compile or link, and by building the same
 * pair in the second dialect. The sources carry no version line, since it differs between the
 * dialects and comes from the preamble. Each test makes a small OffscreenContext before it builds
 * a program, because compiling and linking need a current GL context.
 */
#include "app/render/Gl.h"
#include "app/render/OffscreenContext.h"
#include "app/render/ShaderProgram.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

// A full-screen triangle of one uniform colour, in the language both dialects share.
constexpr const char* FillVertex = R"(
layout(location = 0) in vec2 corner;
void main() { gl_Position = vec4(corner, 0.0, 1.0); }
)";
constexpr const char* FillFragment = R"(
uniform vec4 fill;
out vec4 fragment;
void main() { fragment = fill; }
)";

TEST(ShaderProgram, DrawsWithItsUniformsAndReportsMissingOnesAsMinusOne) {
    OffscreenContext context(8, 8);
    const ShaderProgram program("fill", FillVertex, FillFragment);
    ASSERT_NE(program.id(), 0u);
    EXPECT_GE(program.uniform("fill"), 0);
    EXPECT_EQ(program.uniform("noSuchUniform"), -1);

    // The long edge of this triangle is the line x + y = 2, which passes through (1, 1), so the
    // triangle covers the whole square from -1 to 1.
    const float corners[] = {-1, -1, 3, -1, -1, 3};
    unsigned vertexArray = 0, buffer = 0;
    // A core profile has no default vertex array; one must be bound before attributes are set or
    // anything is drawn.
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glUniform4f writes to the program in use, so this has to come first.
    program.use();
    glUniform4f(program.uniform("fill"), 1, 0.5f, 0, 1);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    const std::vector<std::uint8_t> pixels = context.pixels();
    // The first four bytes are the top left pixel. Half of 255 is 127.5, which may be stored as
    // 127 or 128, hence the tolerance on green.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_EQ(pixels[2], 0);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
}

TEST(ShaderProgram, FaultsNameTheProgramTheStageAndTheSourceLine) {
    OffscreenContext context(8, 8);
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* expected;
    };
    const Case cases[] = {
        {"void main() {\n  gl_Position = undefinedThing;\n}\n", FillFragment,
         "the vertex shader of \"broken\" does not compile"},
        {FillVertex, "out vec4 fragment;\nvoid main() { fragment = 1; }\n",
         "the fragment shader of \"broken\" does not compile"},
        // Both compile, but the stages disagree on the type of what they pass.
        {"out vec2 passed;\nvoid main() { passed = vec2(0.0); gl_Position = vec4(0.0); }\n",
         "in vec3 passed;\nout vec4 fragment;\nvoid main() { fragment = vec4(passed, 1.0); }\n",
         "the shader program \"broken\" does not link"},
    };
    // A build that succeeds is reported as a failure; an exception of another type leaves the loop
    // and fails the test.
    for (const Case& c : cases) {
        try {
            ShaderProgram program("broken", c.vertex, c.fragment);
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const ShaderError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    // The driver counts lines from the source's own first line, past the version line.
    try {
        // The same vertex source as the first case above, with its undefined name on the second
        // line.
        ShaderProgram program("broken", "void main() {\n  gl_Position = undefinedThing;\n}\n", FillFragment);
    } catch (const ShaderError& error) {
        EXPECT_NE(std::string(error.what()).find(":2("), std::string::npos) << error.what();
    }
}

TEST(ShaderProgram, TheSameSourcesBuildInEitherDialect) {
    // A search backwards from position 0 can match only at the start, so this tests for a prefix
    // without reading the rest.
    EXPECT_EQ(shaderPreamble(ShaderDialect::Desktop).rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(shaderPreamble(ShaderDialect::Es).rfind("#version 300 es\nprecision highp float;", 0), 0u);
    // Mesa's desktop contexts also take GLSL ES 3.00, which checks the browser's dialect here.
    OffscreenContext context(8, 8);
    EXPECT_NO_THROW(ShaderProgram("fill", FillVertex, FillFragment, ShaderDialect::Es));
}

}  // namespace
}  // namespace velquora
