/*
 * Turns a pair of shader sources into one linked GL program and owns it. The constructor compiles
 * the vertex stage, then the fragment stage, each behind the dialect's preamble, links them and
 * lets go of the shader objects. A compile or link failure becomes a ShaderError with the driver's
 * log, once the objects made so far are deleted. A program number of 0 means that nothing is
 * owned, which is how moves hand the program over without a second deletion.
 */
#include "app/render/ShaderProgram.h"

#include "app/render/Gl.h"

#include <algorithm>
#include <utility>

namespace velquora {

namespace {

const char* stageName(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

// The driver's log of a shader or a program, read with its pair of query functions.
template <auto GetParameter, auto GetLog>
std::string infoLog(GLuint object) {
    // The reported length counts the closing null but `written` does not, so the last resize cuts
    // it off: a log of 10 characters gives length 11 and written 10.
    GLint length = 0;
    GetParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    GetLog(object, length, &written, log.data());
    log.resize(static_cast<size_t>(std::clamp(written, 0, length)));
    return log;
}

GLuint compile(std::string_view programName, GLenum stage, const std::string& preamble, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    // A string_view need not end in a null, so both pieces go with their lengths. GL joins them in
    // order, which keeps the version line first.
    const char* parts[] = {preamble.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(preamble.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader and has to be read before the deletion.
        const std::string log = infoLog<glGetShaderiv, glGetShaderInfoLog>(shader);
        glDeleteShader(shader);
        throw ShaderError("the " + std::string(stageName(stage)) + " shader of \"" + std::string(programName) +
                          "\" does not compile: " + log);
    }
    return shader;
}

}  // namespace

std::string shaderPreamble(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n";
    return "#version 330 core\n#line 1\n";
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                             ShaderDialect dialect) {
    const std::string preamble = shaderPreamble(dialect);
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, preamble, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, preamble, fragmentSource);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the vertex shader
        // is released here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = infoLog<glGetProgramiv, glGetProgramInfoLog>(program_);
        glDeleteProgram(program_);
        program_ = 0;
        throw ShaderError("the shader program \"" + std::string(name) + "\" does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the program and then keep its dead number.
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::uniform(const char* uniformName) const { return glGetUniformLocation(program_, uniformName); }

}  // namespace velquora
