// Uploading a mesh's vertices and indices to GL buffers, and drawing them.
#include <platform/render/gl_mesh.h>

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/common.hpp>

namespace tp {

// Copies a mesh's vertices and 32-bit indices into GL buffers once, and records their layout in a
// vertex array. The index count and the bounding box stay on the CPU. Drawing then takes one bind
// and one indexed call, and the MeshData is no longer needed once the constructor returns.
GlMesh::GlMesh(const MeshData& data) : indexCount_(static_cast<int32_t>(data.indices.size())) {
    if (!data.vertices.empty()) {
        // Starts from the first vertex rather than from zero, so the box does not take in the
        // origin by mistake: x values of 2 and 5 give 2 to 5, not 0 to 5. A mesh without vertices
        // keeps the zero box.
        boundsMin_ = boundsMax_ = data.vertices.front().position;
        for (const MeshVertex& v : data.vertices) {
            boundsMin_ = glm::min(boundsMin_, v.position);
            boundsMax_ = glm::max(boundsMax_, v.position);
        }
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it has to be bound already, and draw() need not
    // bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later index buffer binding elsewhere does not replace the one recorded
    // here.
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Uses whatever program and uniforms are set, and leaves the vertex array bound. The null pointer
// is an offset of 0 into the index buffer.
void GlMesh::draw() const {
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

} // namespace tp
