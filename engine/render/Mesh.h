#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class MeshTopology { Triangles, Lines };

// Vertex streams and indices on the CPU; the GL buffers follow the latest change on the next draw.
// Missing streams draw with defaults (normal up, uv 0, colour white).
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<uint32_t>& triangles() const { return m_indices; }
    MeshTopology topology() const { return m_topology; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> v);
    void SetUVs(std::vector<Vector2> v);
    void SetColors(std::vector<Color> v);
    void SetTriangles(std::vector<uint32_t> indices);
    void SetIndices(std::vector<uint32_t> indices, MeshTopology topology);
    void Clear();

    // Keeps GL buffers in streaming mode: for meshes rewritten every frame (UI, particles, trails).
    void MarkDynamic() { m_dynamic = true; }
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_bounds; }
    int vertexCount() const { return int(m_vertices.size()); }

    // Binds the vertex array for drawing, uploading first when changed; false on the null device
    // or when the mesh is empty.
    bool Bind();
    int indexCount() const { return int(m_indices.size()); }

    // Primitives of unit size centred at the origin (the plane is 10×10 in x/z, the quad 1×1 in x/y).
    static std::shared_ptr<Mesh> CreateCube();
    static std::shared_ptr<Mesh> CreateSphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> CreateCapsule(int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> CreateCylinder(int segments = 24);
    static std::shared_ptr<Mesh> CreatePlane(int divisions = 10);
    static std::shared_ptr<Mesh> CreateQuad();

    // Grows with every change of the mesh's data: caches of what was drawn compare it.
    uint64_t version() const { return m_version; }

private:
    void Touch() { ++m_version; }
    void ReleaseGL();

    std::vector<Vector3> m_vertices, m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<uint32_t> m_indices;
    MeshTopology m_topology = MeshTopology::Triangles;
    Bounds m_bounds;
    bool m_dynamic = false;
    uint64_t m_version = 1, m_uploaded = 0, m_glGeneration = 0;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    size_t m_vboCapacity = 0, m_iboCapacity = 0;
};

} // namespace engine
