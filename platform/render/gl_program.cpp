// Compiling and linking shader programs, with the compiler's log on failure, and setting uniforms.
#include <platform/render/gl_program.h>

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace tp {

namespace {

// Compiles a vertex and a fragment shader, links them into a program and sets its uniforms by
// name. A compile or link error is thrown with GL's log, after the GL objects made so far are
// deleted. Each set() finds its location through the cache in uniform() and writes to the program
// in use, so use() has to be called first.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log. At least one zeroed char
    // keeps the text terminated, so that case gives an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum kind, std::string_view source, std::string_view name) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Read before the shader is deleted, as the log goes with it.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) +
                                 (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        // The fragment shader failed, so nothing else would release the vertex shader that did
        // compile.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; GL frees them when the program
    // goes. This holds for a failed link too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(program_, true);
        // A constructor that throws gets no destructor call, so the program is deleted here, once
        // its log has been read.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

void GlProgram::use() const {
    glUseProgram(program_);
}

// Searches the list by the text of the name, not its pointer. A name GL does not know is kept too,
// with location -1, so it is not asked for again; glUniform calls ignore -1 silently, so a
// misspelt or optimised-out uniform raises no error.
int32_t GlProgram::uniform(const char* name) const {
    for (const UniformAt& known : uniforms_)
        if (known.name == name)
            return known.location;
    const int32_t location = glGetUniformLocation(program_, name);
    uniforms_.push_back({name, location});
    return location;
}

void GlProgram::set(const char* name, float value) const {
    glUniform1f(uniform(name), value);
}
void GlProgram::set(const char* name, int32_t value) const {
    glUniform1i(uniform(name), value);
}
void GlProgram::set(const char* name, Vec2 value) const {
    glUniform2fv(uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, Vec3 value) const {
    glUniform3fv(uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, Vec4 value) const {
    glUniform4fv(uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const Mat4& value) const {
    // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace tp
