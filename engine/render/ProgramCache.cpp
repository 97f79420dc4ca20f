/*
 * Saves linked GL program binaries to disk and loads them back. Keep fetches the binary from the
 * driver, Encode wraps it with the driver's name, a hash of the sources and a checksum, and Load
 * runs Decode over the file before handing the bytes to GL. PrepareToKeep has to come before the
 * link and Keep after it. Failures on the loading path end in 0, which tells the caller to
 * compile.
 */
#include "engine/render/ProgramCache.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Starts each entry and is compared whole by Decode, so changing this text makes existing entries
// unreadable. Do so whenever the layout in Encode changes.
constexpr std::string_view kMagic = "grimward-program 1\n";
constexpr const char* kFolder = "programs";

// Passing an earlier result as `h` continues that hash, as if the two texts had been joined. The
// multiplication is meant to wrap at 64 bits.
std::uint64_t Fnv(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Padded to 16 digits so that names have one length: 255 gives 00000000000000ff. The 17th byte is
// for the terminator.
std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// Writes the raw bytes in the machine's own order, so T must be trivially copyable and Take must
// read the same type.
template <class T> void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Copies rather than casts because a field may start at an unaligned offset. When too few bytes
// remain, `in` and `v` are left as they were.
template <class T> bool Take(std::string_view& in, T& v) {
    if (in.size() < sizeof v) return false;
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
    return true;
}

// The zero byte marks where one source ends, so moving text from one shader to the other changes
// the hash.
std::string Sources(const std::string& vertex, const std::string& fragment) {
    return vertex + '\0' + fragment;
}

// The driver as far as its binaries go: vendor, renderer and version all name it.
const std::string& Driver() {
    static std::string driver;
    static std::uint64_t generation = ~0ull;
    // Queried again only when the device generation changes, since a new context may belong to
    // another driver.
    if (generation != GraphicsDevice::generation()) {
        generation = GraphicsDevice::generation();
        auto str = [](GLenum name) {
            const auto* s = reinterpret_cast<const char*>(glGetString(name));
            return std::string(s ? s : "");
        };
        driver = str(GL_VENDOR) + " | " + str(GL_RENDERER) + " | " + str(GL_VERSION);
    }
    return driver;
}

bool Available() {
    if (!GraphicsDevice::hasGL()) return false;
    static std::uint64_t generation = ~0ull;
    static bool available = false;
    if (generation != GraphicsDevice::generation()) {
        generation = GraphicsDevice::generation();
        GLint formats = 0;
        if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        // A driver can support the calls and still offer no formats, in which case there is
        // nothing to store.
        available = formats > 0;
    }
    return available;
}

} // namespace

std::string ProgramCache::FileName(std::string_view driver, std::string_view sources) {
    return Hex(Fnv(sources, Fnv(driver))) + ".bin";
}

// The layout is magic, driver length and text, sources hash, format, byte count, bytes, checksum.
// With the 19-byte magic that is 51 bytes plus driver and binary: a 30-byte driver name and a
// 1000-byte binary make 1081.
std::string ProgramCache::Encode(std::string_view driver, std::string_view sources, const Binary& binary) {
    std::string out(kMagic);
    Put(out, std::uint32_t(driver.size()));
    out += driver;
    Put(out, Fnv(sources));
    Put(out, binary.format);
    Put(out, std::uint64_t(binary.bytes.size()));
    out.append(reinterpret_cast<const char*>(binary.bytes.data()), binary.bytes.size());
    // Last, over everything before it: a torn or altered file does not pass.
    Put(out, Fnv(out));
    return out;
}

std::optional<ProgramCache::Binary> ProgramCache::Decode(std::string_view file, std::string_view driver,
                                                         std::string_view sources) {
    if (file.size() < kMagic.size() + sizeof(std::uint64_t)) return std::nullopt;
    std::string_view tail = file.substr(file.size() - sizeof(std::uint64_t));
    std::uint64_t sum = 0;
    Take(tail, sum);
    std::string_view in = file.substr(0, file.size() - sizeof(std::uint64_t));
    // The checksum is tested before a single field is read, so the lengths below come from a file
    // that is whole.
    if (Fnv(in) != sum || in.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    in.remove_prefix(kMagic.size());
    std::uint32_t driverLength = 0;
    if (!Take(in, driverLength) || in.size() < driverLength || in.substr(0, driverLength) != driver)
        return std::nullopt;
    in.remove_prefix(driverLength);
    std::uint64_t sourcesHash = 0, length = 0;
    Binary binary;
    // The byte count must equal exactly what is left, so neither trailing data nor an empty binary
    // is accepted.
    if (!Take(in, sourcesHash) || sourcesHash != Fnv(sources) || !Take(in, binary.format) || !Take(in, length) ||
        length != in.size() || length == 0)
        return std::nullopt;
    binary.bytes.assign(in.begin(), in.end());
    return binary;
}

unsigned ProgramCache::Load(const std::string& vertex, const std::string& fragment) {
    if (!Available()) return 0;
    const std::string sources = Sources(vertex, fragment);
    const auto path = DataFolder::File(kFolder) / FileName(Driver(), sources);
    if (!File::Exists(path)) return 0;
    const auto text = File::ReadAllText(path);
    if (!text) return 0;
    // The file name is only a hash, so the driver text and sources hash inside the entry are
    // compared as well.
    const auto binary = Decode(*text, Driver(), sources);
    if (!binary) return 0;
    const unsigned program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->bytes.data(), GLsizei(binary->bytes.size()));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // The driver may refuse a binary it made itself (an update with the same name): compile.
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    // The caller owns the returned program and has to delete it.
    return program;
}

void ProgramCache::PrepareToKeep(unsigned program) {
    if (Available()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Keep(unsigned program, const std::string& vertex, const std::string& fragment) {
    if (!Available()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    Binary binary;
    binary.bytes.resize(size_t(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced, and the unused tail must not reach the
    // file.
    binary.bytes.resize(size_t(written));
    binary.format = format;
    const std::string sources = Sources(vertex, fragment);
    // The GL reads are finished by now and the entry is a complete string, so the background write
    // needs no context.
    File::WriteAllTextAtomicInBackground(DataFolder::File(kFolder) / FileName(Driver(), sources),
                                         Encode(Driver(), sources, binary));
}

} // namespace engine
