/*
 * Turns two GLSL source texts into a linked program and sets its uniforms. Build() compiles both
 * stages, links them and takes over the result on success alone, so program_ is either empty or
 * ready to use. The setters write to whichever program is current, so Use() has to come before
 * them.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {

GlShader Compile(const std::string& name, GLenum type, const char* source) {
    GlShader shader = GlShader::Adopt(glCreateShader(type));
    glShaderSource(shader.Id(), 1, &source, nullptr);
    glCompileShader(shader.Id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader.Id(), GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero. At least one zeroed byte is kept, so that
    // an empty log still reads as a valid empty string.
    std::vector<char> message(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader.Id(), length, nullptr, message.data());
    Log::Error("ShaderProgram '" + name + "': the " +
               (type == GL_VERTEX_SHADER ? std::string("vertex") : std::string("fragment")) +
               " shader does not compile: " + std::string(message.data()));
    return {};
}

}  // namespace

bool ShaderProgram::Build(const std::string& name, const char* vertexSource,
                          const char* fragmentSource) {
    // The old program is dropped first, so a failed rebuild leaves this object empty rather than
    // running the previous shaders.
    program_.Reset();
    const GlShader vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GlShader fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked after both stages have been compiled, so errors in either appear in the log of a
    // single run.
    if (!vertex || !fragment) {
        return false;
    }
    GlProgram program = GlProgram::Create();
    glAttachShader(program.Id(), vertex.Id());
    glAttachShader(program.Id(), fragment.Id());
    glLinkProgram(program.Id());
    // A linked program no longer needs its shaders; detaching lets GL free them once they are
    // deleted.
    glDetachShader(program.Id(), vertex.Id());
    glDetachShader(program.Id(), fragment.Id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program.Id(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> message(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program.Id(), length, nullptr, message.data());
        Log::Error("ShaderProgram '" + name + "' does not link: " + std::string(message.data()));
        return false;
    }
    program_ = std::move(program);
    return true;
}

GLint ShaderProgram::Location(const char* uniformName) const {
    // An empty program gives -1, the same answer GL has for an unknown or unused uniform.
    return program_ ? glGetUniformLocation(program_.Id(), uniformName) : -1;
}

void ShaderProgram::Set(GLint location, const glm::mat3& value) {
    // GL_FALSE means no transpose: glm stores matrices column by column, as OpenGL expects.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(GLint location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace Engine
