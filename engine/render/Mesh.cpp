/*
 * Keeps mesh data on the CPU, mirrors it into OpenGL buffers on demand, and generates the basic
 * primitives. Setters only replace a stream and raise the version; Bind compares that version with
 * the last uploaded one and interleaves all the streams into one vertex buffer when they differ.
 * GL handles are tied to the device generation they were created in, and are neither used nor
 * deleted under another one. The primitive builders append to shared position, normal, uv and
 * index arrays, which Finish turns into a mesh.
 */
#include "engine/render/Mesh.h"
#include "engine/render/GraphicsDevice.h"
#include <cmath>
#include <epoxy/gl.h>
#include <numbers>

namespace engine {

namespace {
// One interleaved vertex of 12 floats. The attribute pointers in Bind take their offsets from
// these fields, and the brace initialiser there relies on their order, so a change here must be
// matched in both places.
struct GLVertex {
    float px, py, pz, nx, ny, nz, u, v, r, g, b, a;
};
} // namespace

Mesh::~Mesh() {
    ReleaseGL();
}

// Deletes the handles only if they belong to the current generation, since the same numbers could
// name other objects in a newer context. Everything is zeroed either way; an uploaded version of 0
// never equals the live version, which starts at 1, so a later Bind uploads again.
void Mesh::ReleaseGL() {
    if (m_glGeneration == GraphicsDevice::generation() && GraphicsDevice::hasGL()) {
        if (m_vao) glDeleteVertexArrays(1, &m_vao);
        if (m_vbo) glDeleteBuffers(1, &m_vbo);
        if (m_ibo) glDeleteBuffers(1, &m_ibo);
    }
    m_vao = m_vbo = m_ibo = 0;
    m_vboCapacity = m_iboCapacity = 0;
    m_uploaded = 0;
}

// The only stream setter that also refreshes the bounds, as they depend on positions alone.
// Normals are left as they were; call RecalculateNormals, after the indices are set, if they
// should follow the new shape.
void Mesh::SetVertices(std::vector<Vector3> v) {
    m_vertices = std::move(v);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> v) {
    m_normals = std::move(v);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> v) {
    m_uv = std::move(v);
    Touch();
}
void Mesh::SetColors(std::vector<Color> v) {
    m_colors = std::move(v);
    Touch();
}
void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    SetIndices(std::move(indices), MeshTopology::Triangles);
}
void Mesh::SetIndices(std::vector<uint32_t> indices, MeshTopology topology) {
    m_indices = std::move(indices);
    m_topology = topology;
    Touch();
}

// Drops the CPU data but keeps the topology, the dynamic flag and the GL buffers, so a refilled
// dynamic mesh can reuse its capacity.
void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
    m_bounds = Bounds();
    Touch();
}

// Stores the box as centre and size: corners (-1, 0, 0) and (3, 2, 0) give centre (1, 1, 0) and
// size (4, 2, 0). The version is untouched, because bounds are not uploaded.
void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const auto& p : m_vertices) {
        lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    m_bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

// Sums the face normals around each vertex and then normalises. The cross product is left
// unnormalised on purpose of weighting: its length is twice the triangle's area, so large faces
// pull the shared normal more than small ones. With line topology every normal becomes straight
// up.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(m_vertices.size(), Vector3(0, 0, 0));
    if (m_topology == MeshTopology::Triangles) {
        // The bound of i + 2 ignores an incomplete triangle at the end and cannot underflow on an
        // empty list.
        for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
            const uint32_t a = m_indices[i], b = m_indices[i + 1], c = m_indices[i + 2];
            // A triangle that refers to a vertex outside the array is skipped, which keeps the
            // reads and the sums in range.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            const Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
            n[a] = n[a] + face;
            n[b] = n[b] + face;
            n[c] = n[c] + face;
        }
    }
    // Unreferenced vertices and sums that cancel out have no direction to normalise, so they get
    // the same up vector that Bind uses for missing normals.
    for (auto& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3(0, 1, 0);
    m_normals = std::move(n);
    Touch();
}

// Creates, binds and refreshes the GL objects as needed. A mesh with vertices but no indices is
// still bound and uploaded, yet returns false because there is nothing to draw.
bool Mesh::Bind() {
    if (!GraphicsDevice::hasGL() || m_vertices.empty()) return false;
    // Handles from another generation are forgotten without a delete call, and the zeros send
    // control into the creation branch below.
    if (m_glGeneration != GraphicsDevice::generation()) {
        m_vao = m_vbo = m_ibo = 0;
        m_vboCapacity = m_iboCapacity = 0;
        m_uploaded = 0;
    }
    if (!m_vao) {
        m_glGeneration = GraphicsDevice::generation();
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        // The element buffer binding is recorded in the vertex array, so binding the array later
        // restores it. The GL_ARRAY_BUFFER binding is not part of that state, which is why the
        // upload below binds the vertex buffer again but not the index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        const GLsizei stride = sizeof(GLVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GLVertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GLVertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GLVertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GLVertex, r)));
    } else {
        glBindVertexArray(m_vao);
    }
    // Several setter calls between two draws cost one upload, because only the latest version
    // matters.
    if (m_uploaded != m_version) {
        std::vector<GLVertex> data(m_vertices.size());
        for (size_t i = 0; i < data.size(); ++i) {
            const Vector3& p = m_vertices[i];
            // Defaults apply per vertex, so a stream shorter than the positions is padded instead
            // of read past its end.
            const Vector3 n = i < m_normals.size() ? m_normals[i] : Vector3(0, 1, 0);
            const Vector2 t = i < m_uv.size() ? m_uv[i] : Vector2(0, 0);
            const Color c = i < m_colors.size() ? m_colors[i] : Color(1, 1, 1, 1);
            data[i] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        }
        const GLenum usage = m_dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        const size_t vbytes = data.size() * sizeof(GLVertex);
        // A dynamic mesh orphans its storage once per change (the driver may still read the old one)
        // and writes in place; only growth re-specifies the size.
        if (vbytes > m_vboCapacity || !m_dynamic) {
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), data.data(), usage);
            m_vboCapacity = vbytes;
        } else {
            // Passing null at full capacity asks for fresh storage. With room for 100 vertices
            // (4800 bytes) and 40 to write, 4800 bytes are requested and 1920 filled; the capacity
            // stays 4800, so a later growth back to 100 still fits.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboCapacity), nullptr, usage);
            glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), data.data());
        }
        const size_t ibytes = m_indices.size() * sizeof(uint32_t);
        if (ibytes > m_iboCapacity || !m_dynamic) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), m_indices.data(), usage);
            m_iboCapacity = ibytes;
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_iboCapacity), nullptr, usage);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), m_indices.data());
        }
        m_uploaded = m_version;
    }
    return !m_indices.empty();
}

// --- primitives -------------------------------------------------------------------------------

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Hands the arrays over by move. SetVertices also sets the bounds, so a primitive is complete when
// it is returned.
std::shared_ptr<Mesh> Finish(const char* name, std::vector<Vector3> v, std::vector<Vector3> n,
                             std::vector<Vector2> uv, std::vector<uint32_t> idx) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    return mesh;
}

// Rings of a surface of revolution around y: profile gives (radius, y, normal) per ring.
struct ProfilePoint {
    float radius, y;
    Vector2 normal; // (radial, y)
    float v;
};

// Sweeps the profile around the y axis and appends the result, so several parts can share the
// arrays. Profile points must run from bottom to top for the triangles to face outwards, and
// segments must be at least 1 because it is a divisor.
void Revolve(const std::vector<ProfilePoint>& profile, int segments, std::vector<Vector3>& v,
             std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<uint32_t>& idx) {
    const uint32_t base = uint32_t(v.size());
    for (const auto& p : profile) {
        // The inclusive bound repeats the first position at the end of each ring. The seam needs
        // two vertices, one with u = 0 and one with u = 1, or the texture would run backwards
        // across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            const float cx = std::cos(a), sz = std::sin(a);
            v.emplace_back(p.radius * cx, p.y, p.radius * sz);
            n.push_back(Vector3(p.normal.x * cx, p.normal.y, p.normal.x * sz).normalized());
            uv.emplace_back(float(s) / segments, p.v);
        }
    }
    // With 24 segments a row is 25 vertices, so the vertex above index a is a + 25.
    const uint32_t row = uint32_t(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            const uint32_t a = base + r * row + s, b = a + row;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// Appends a flat cap as a fan around a centre vertex. It makes its own rim instead of reusing the
// side's, whose normals point outwards and would shade the edge as rounded.
void Disc(float y, float radius, bool up, int segments, std::vector<Vector3>& v, std::vector<Vector3>& n,
          std::vector<Vector2>& uv, std::vector<uint32_t>& idx) {
    const uint32_t centre = uint32_t(v.size());
    v.emplace_back(0, y, 0);
    n.emplace_back(0, up ? 1.0f : -1.0f, 0);
    uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * s / segments;
        v.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
        n.emplace_back(0, up ? 1.0f : -1.0f, 0);
        uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        if (up)
            idx.insert(idx.end(), {centre, centre + s + 1, centre + s + 2});
        else
            idx.insert(idx.end(), {centre, centre + s + 2, centre + s + 1});
    }
}
} // namespace

std::shared_ptr<Mesh> Mesh::CreateCube() {
    // Each face has four vertices of its own, 24 in all, since a shared corner could hold only one
    // normal.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& f : normals) {
        // Two axes spanning the face; its triangles wind clockwise seen from outside, as every mesh.
        const Vector3 u = std::abs(f.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        // The cross product makes w perpendicular to both f and u, so w and u span the face
        // whichever way f points.
        const Vector3 w = Vector3::Cross(f, u);
        const uint32_t base = uint32_t(v.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            v.push_back(f * 0.5f + w * (0.5f * c[0]) + u * (0.5f * c[1]));
            n.push_back(f);
            uv.emplace_back((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f);
        }
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return Finish("Cube", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

// Runs a half circle from the bottom pole to the top one. At r = 8 of 16 rings phi is half of pi,
// giving y = 0 and radius 0.5. Both arguments are divisors and must be at least 1.
std::shared_ptr<Mesh> Mesh::CreateSphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * r / rings; // 0 at the bottom pole
        const float y = -std::cos(phi) * 0.5f, radius = std::sin(phi) * 0.5f;
        profile.push_back({radius, y, Vector2(std::sin(phi), -std::cos(phi)), float(r) / rings});
    }
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    Revolve(profile, segments, v, n, uv, idx);
    return Finish("Sphere", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(int segments, int rings) {
    // Height 2, radius 0.5: two hemispheres joined by a cylinder of height 1.
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float phi = 0.5f * kPi * r / rings;
        profile.push_back({std::sin(phi) * 0.5f, -0.5f - std::cos(phi) * 0.5f,
                           Vector2(std::sin(phi), -std::cos(phi)), 0.25f * r / rings});
    }
    // Begins with a second ring at the equator angle, one unit above the last ring of the lower
    // half. Revolve joins the two, and that strip is the cylinder; v runs from 0.25 to 0.75 across
    // it.
    for (int r = 0; r <= rings; ++r) {
        const float phi = 0.5f * kPi + 0.5f * kPi * r / rings;
        profile.push_back({std::sin(phi) * 0.5f, 0.5f - std::cos(phi) * 0.5f,
                           Vector2(std::sin(phi), -std::cos(phi)), 0.75f + 0.25f * r / rings});
    }
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    Revolve(profile, segments, v, n, uv, idx);
    return Finish("Capsule", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(int segments) {
    // Height 2, radius 0.5.
    std::vector<ProfilePoint> profile = {{0.5f, -1, Vector2(1, 0), 0}, {0.5f, 1, Vector2(1, 0), 1}};
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    Revolve(profile, segments, v, n, uv, idx);
    Disc(1, 0.5f, true, segments, v, n, uv, idx);
    Disc(-1, 0.5f, false, segments, v, n, uv, idx);
    return Finish("Cylinder", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::CreatePlane(int divisions) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    // At least one division, which also keeps the divisions by d valid. The default of 10 gives 11
    // × 11 = 121 vertices and 200 triangles.
    const int d = std::max(1, divisions);
    for (int z = 0; z <= d; ++z)
        for (int x = 0; x <= d; ++x) {
            v.emplace_back(-5 + 10.0f * x / d, 0, -5 + 10.0f * z / d);
            n.emplace_back(0, 1, 0);
            uv.emplace_back(float(x) / d, float(z) / d);
        }
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < d; ++x) {
            const uint32_t a = uint32_t(z * (d + 1) + x), b = a + uint32_t(d + 1);
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return Finish("Plane", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

// The normals point along -z, so the visible side is the one seen from negative z.
std::shared_ptr<Mesh> Mesh::CreateQuad() {
    return Finish("Quad", {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                  {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                  {0, 2, 1, 0, 3, 2});
}

} // namespace engine
