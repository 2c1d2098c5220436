#pragma once

#include <epoxy/gl.h>

#include <utility>

namespace Engine {

// Sole owner of one OpenGL object name: creates it, deletes it when destroyed, and can only be
// moved. `Traits` says how the kind of object is made and deleted. Every call needs the GL
// context that made the object to be current (the window's, for the whole run).
template <class Traits>
class GlObject {
public:
    GlObject() = default;
    ~GlObject() { Reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // A new object of this kind.
    static GlObject Create() {
        GlObject object;
        object.id_ = Traits::Create();
        return object;
    }
    // Takes ownership of a name made elsewhere (0 for none).
    static GlObject Adopt(GLuint id) {
        GlObject object;
        object.id_ = id;
        return object;
    }

    GLuint Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_ != 0) {
            Traits::Destroy(id_);
            id_ = 0;
        }
    }

private:
    GLuint id_ = 0;
};

struct GlBufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteBuffers(1, &id); }
};

struct GlVertexArrayTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};

struct GlTextureTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteTextures(1, &id); }
};

struct GlFramebufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteFramebuffers(1, &id); }
};

struct GlRenderbufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenRenderbuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteRenderbuffers(1, &id); }
};

struct GlProgramTraits {
    static GLuint Create() { return glCreateProgram(); }
    static void Destroy(GLuint id) { glDeleteProgram(id); }
};

struct GlShaderTraits {
    static void Destroy(GLuint id) { glDeleteShader(id); }
};

using GlBuffer = GlObject<GlBufferTraits>;
using GlVertexArray = GlObject<GlVertexArrayTraits>;
using GlTexture = GlObject<GlTextureTraits>;
using GlFramebuffer = GlObject<GlFramebufferTraits>;
using GlRenderbuffer = GlObject<GlRenderbufferTraits>;
using GlProgram = GlObject<GlProgramTraits>;
// Made with glCreateShader(type) and adopted: the kind of shader is a parameter.
using GlShader = GlObject<GlShaderTraits>;

}  // namespace Engine
