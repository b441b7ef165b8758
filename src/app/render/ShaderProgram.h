#pragma once
// A linked GLSL program written in the language shared by GLSL 3.30 core and GLSL ES 3.00: the
// sources are given without a version line, and the one for the running context is put before
// them. Needs a current OpenGL context for its whole life.

#include <stdexcept>
#include <string>
#include <string_view>

namespace velquora {

// The shading language a context speaks.
enum class ShaderDialect {
    Desktop,  // GLSL 3.30 core, for an OpenGL 3.3 core context
    Es,       // GLSL ES 3.00, for OpenGL ES 3.0 and WebGL 2
};

// The dialect of this build's contexts: ES in the browser build, desktop otherwise.
constexpr ShaderDialect nativeShaderDialect() {
#ifdef __EMSCRIPTEN__
    return ShaderDialect::Es;
#else
    return ShaderDialect::Desktop;
#endif
}

// The lines put before every source: the version line, default precisions for ES, and a line
// directive so that the driver's messages count lines from the source's own first line.
std::string shaderPreamble(ShaderDialect dialect);

// A shader that does not compile or a program that does not link; the message names the program,
// the stage and carries the driver's log.
class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ShaderProgram {
public:
    // Compiles both stages and links them; throws ShaderError on failure (nothing is left behind).
    // `name` only labels error messages.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                  ShaderDialect dialect = nativeShaderDialect());
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // The GL program object; 0 after a move away.
    unsigned id() const { return program_; }
    // Makes this the current program.
    void use() const;
    // The location of a uniform, -1 when the program has none of that name (or the compiler
    // removed it as unused: setting -1 is a harmless no-op in GL).
    int uniform(const char* uniformName) const;

private:
    unsigned program_ = 0;
};

}  // namespace velquora
