// A GL shader program and its uniforms.
#pragma once

#include <platform/maths/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// A linked vertex + fragment shader program. GLSL "#version 330 core" sources.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's or linker's log and the program's name.
    GlProgram(std::string_view name, std::string_view vertexSource,
              std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const;
    uint32_t id() const { return program_; }
    // Looked up in GL once per name; draws set the same few uniforms every frame.
    int32_t uniform(const char* name) const;
    void set(const char* name, float value) const;
    void set(const char* name, int32_t value) const;
    void set(const char* name, Vec2 value) const;
    void set(const char* name, Vec3 value) const;
    void set(const char* name, Vec4 value) const;
    void set(const char* name, const Mat4& value) const;

private:
    struct UniformAt {
        std::string name;
        int32_t location;
    };

    uint32_t program_ = 0;
    mutable std::vector<UniformAt> uniforms_;
};

} // namespace tp
