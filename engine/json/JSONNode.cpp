/*
 * Keeps a JSON document as a tree of shared nodes, with JSONNode as a handle that shares a node
 * instead of copying it. A handle holds either a node or a Slot telling where a missing one
 * belongs, so reading an absent path creates no nodes, and the first write builds the missing
 * parents through Materialize. NodeBuilder makes the tree from the nlohmann parser's events, and
 * JSONWriter turns it back into text. Assignment and Add pass values through StorableValue, which
 * keeps the tree free of cycles; the recursive walks and the shared ownership depend on that.
 */
#include "engine/json/JSONNode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <variant>

namespace engine {

using NodePtr = std::shared_ptr<JSONNode::Node>;

namespace {

// Members stay in insertion order in items; index, when present, maps each key to its position
// there. Every change to items has to keep the two in step.
struct ObjectData {
    std::vector<std::pair<std::string, NodePtr>> items;
    // Built once an object grows past a few members, so lookups in big objects stay fast.
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;

    // The ninth member triggers the index. Once built it is kept, even if the object shrinks
    // again.
    static constexpr std::size_t kIndexThreshold = 8;

    // Declaring the move constructor suppresses the implicit default one, so it is asked for here.
    // Copying is unavailable because of the unique_ptr, which is why CloneNode copies members
    // itself.
    ObjectData() = default;
    ObjectData(ObjectData&&) noexcept = default;
    ObjectData& operator=(ObjectData&&) noexcept = default;

    // Returns the position in items, or -1. Small objects are scanned; larger ones go through the
    // index.
    std::ptrdiff_t Find(std::string_view key) const {
        if (index) {
            // The map is keyed by std::string, so the lookup needs a temporary string.
            auto it = index->find(std::string(key));
            return it == index->end() ? -1 : std::ptrdiff_t(it->second);
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].first == key) return std::ptrdiff_t(i);
        return -1;
    }

    // An existing key keeps its position and only its value changes, so the index needs no update
    // in that case.
    void Set(std::string_view key, NodePtr value) {
        const std::ptrdiff_t at = Find(key);
        if (at >= 0) {
            items[std::size_t(at)].second = std::move(value);
            return;
        }
        items.emplace_back(std::string(key), std::move(value));
        if (index)
            index->emplace(items.back().first, items.size() - 1);
        else if (items.size() > kIndexThreshold)
            Reindex();
    }

    // Members behind the erased one move down by one, which makes their indexed positions wrong,
    // so the whole index is rebuilt.
    void Erase(std::size_t i) {
        items.erase(items.begin() + std::ptrdiff_t(i));
        if (index) Reindex();
    }

    void Reindex() {
        index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        index->reserve(items.size() * 2);
        for (std::size_t i = 0; i < items.size(); ++i) index->emplace(items[i].first, i);
    }
};

using ArrayData = std::vector<NodePtr>;

} // namespace

// Holds one JSON value. The variant's alternative order is also relied on by the numbered switches
// in JSONWriter and ToJson, so change them together.
struct JSONNode::Node {
    // Alternative order matches JSONNodeType from Null on.
    std::variant<std::monostate, bool, double, std::string, ArrayData, ObjectData> value;

    // Null has the enum value 1, so variant index 0 maps to Null and index 5 to Object.
    JSONNodeType type() const { return JSONNodeType(int(value.index()) + 1); }
    // These return null for any other kind of value, so callers test the kind and get the data in
    // one step.
    ArrayData* array() { return std::get_if<ArrayData>(&value); }
    ObjectData* object() { return std::get_if<ObjectData>(&value); }
    const ArrayData* array() const { return std::get_if<ArrayData>(&value); }
    const ObjectData* object() const { return std::get_if<ObjectData>(&value); }
};

// Names a place in a document, whether or not a value is there yet. The parent can itself be
// pending, so slots form a chain: in doc["a"]["b"] the slot for b has a as its parent, and the
// slot for a has doc.
struct JSONNode::Slot {
    JSONNode parent;
    std::string key;
    int index = -1;
    bool byIndex = false;
    // A free-standing missing node: what gets created lives here, shared by all its copies.
    bool root = false;
    // Set only for a root slot. Since copies share the slot, a node created through one of them is
    // found by the others.
    NodePtr created;
};

namespace {

// Types other than Array and Object give a Null node, the variant's first alternative.
NodePtr MakeNode(JSONNodeType type) {
    auto n = std::make_shared<JSONNode::Node>();
    if (type == JSONNodeType::Array)
        n->value = ArrayData{};
    else if (type == JSONNodeType::Object)
        n->value = ObjectData{};
    return n;
}

// True when target can be reached from root (so storing root under target would make a cycle).
bool Reaches(const JSONNode::Node* root, const JSONNode::Node* target) {
    // Compares addresses, not contents, because only the very same node can close a cycle.
    if (root == target) return true;
    if (auto* a = root->array()) {
        for (auto& c : *a)
            if (Reaches(c.get(), target)) return true;
    } else if (auto* o = root->object()) {
        for (auto& [k, c] : o->items)
            if (Reaches(c.get(), target)) return true;
    }
    return false;
}

// Makes a deep copy with new nodes throughout, so changes to the copy never show in the source.
NodePtr CloneNode(const JSONNode::Node& n) {
    auto copy = std::make_shared<JSONNode::Node>();
    if (auto* a = n.array()) {
        ArrayData items;
        items.reserve(a->size());
        for (auto& c : *a) items.push_back(CloneNode(*c));
        copy->value = std::move(items);
    } else if (auto* o = n.object()) {
        ObjectData obj;
        obj.items.reserve(o->items.size());
        // Keys are already unique in the source, so items are appended directly, without the
        // lookup that Set would make.
        for (auto& [k, c] : o->items) obj.items.emplace_back(k, CloneNode(*c));
        // Set was bypassed, so the index has to be built here by the same size rule.
        if (obj.items.size() > ObjectData::kIndexThreshold) obj.Reindex();
        copy->value = std::move(obj);
    } else if (auto* b = std::get_if<bool>(&n.value)) {
        copy->value = *b;
    } else if (auto* d = std::get_if<double>(&n.value)) {
        copy->value = *d;
    } else if (auto* s = std::get_if<std::string>(&n.value)) {
        copy->value = *s;
    }
    return copy;
}

// A value to store under parent: shared as is unless that would make the document contain itself.
NodePtr StorableValue(const NodePtr& value, const JSONNode::Node* parent) {
    // A missing value is stored as an explicit null node. Containers thus hold no empty pointers,
    // and the tree walks can dereference children unchecked.
    if (!value) return MakeNode(JSONNodeType::Null);
    // Only containers can lead back to the parent. Calling a.Add(a) therefore appends a copy of a
    // as it was before the call.
    if ((value->array() || value->object()) && Reaches(value.get(), parent)) return CloneNode(*value);
    return value;
}

// Invariant-culture general format with 15 significant digits ("6.38385372305408E+17", "0.1", "42").
void AppendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        // JSON has no NaN or infinity; a null keeps the document readable.
        out += "null";
        return;
    }
    // Also catches negative zero, which would otherwise be written as "-0".
    if (v == 0.0) {
        out += '0';
        return;
    }
    // Sign, 15 digits, point, leading zeros and exponent stay well below 40 characters, so the
    // conversion cannot run out of room.
    char buf[40];
    // At 15 digits, 0.1 + 0.2 is written as 0.3, but longer whole numbers are rounded:
    // 1234567890123456789 becomes 1.23456789012346E+18.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    for (char* p = buf; p != res.ptr; ++p)
        if (*p == 'e') *p = 'E';
    out.append(buf, res.ptr);
}

// Length of the well-formed UTF-8 sequence that starts at s[i], or 0 when it is ill-formed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    // Checks that the byte k places on exists and lies in the given range. The second byte gets a
    // tighter range after some lead bytes.
    const auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        if (i + k >= s.size()) return false;
        const unsigned b = static_cast<unsigned char>(s[i + k]);
        return b >= lo && b <= hi;
    };
    // Callers handle ASCII first; a byte below 0x80 would also give 0 here.
    const unsigned c = static_cast<unsigned char>(s[i]);
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    // A second byte below 0xA0 would be an overlong form of a shorter sequence. The 0xF0 case
    // below has the same limit at 0x90.
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0; // no surrogates
    if (c >= 0xE1 && c <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    // The limit 0x8F keeps the code point at or below U+10FFFF.
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    // Covers stray continuation bytes and the lead bytes that UTF-8 never uses.
    return 0;
}

// Copies unchanged text in runs: run marks the first byte not yet written, and the run is flushed
// only where a byte must be replaced. For a"b the quote at position 1 flushes a, writes the escape
// and sets run to 2, and the final append adds b.
void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // The parser refuses ill-formed UTF-8, so such bytes would make the whole document
            // unreadable: each becomes U+FFFD.
            if (const std::size_t n = Utf8SequenceLength(s, i)) {
                // The loop's own increment takes the last step. The sequence stays inside the
                // current run and is copied as it is.
                i += n - 1;
                continue;
            }
            out.append(s.data() + run, i - run);
            out += "\xEF\xBF\xBD";
            // Only this one byte is replaced; the scan goes on with the next, which may start a
            // valid sequence.
            run = i + 1;
            continue;
        }
        const char* esc = nullptr;
        switch (c) {
        case '"':
            esc = "\\\"";
            break;
        case '\\':
            esc = "\\\\";
            break;
        case '\n':
            esc = "\\n";
            break;
        case '\r':
            esc = "\\r";
            break;
        case '\t':
            esc = "\\t";
            break;
        case '\b':
            esc = "\\b";
            break;
        case '\f':
            esc = "\\f";
            break;
        default:
            // This continues the for loop, leaving the character in the run. Control characters
            // without a short escape fall through with esc still null.
            if (c >= 0x20) continue;
        }
        out.append(s.data() + run, i - run);
        run = i + 1;
        if (esc) {
            out += esc;
        } else {
            static const char* hex = "0123456789abcdef";
            // Two hex digits are enough, since only bytes below 0x20 get here: 0x1F ends in 001f.
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

// Returns a view into the same text, so it lives only as long as the original.
std::string_view Trim(std::string_view s) {
    const auto ws = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

// Text as a number in the invariant format; 0 when it is not one.
double ParseDouble(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // The whole text must be a number: "12px" gives 0, as does "1e999", which is out of range. The
    // finite check rejects "inf" and "nan", which from_chars reads.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return 0.0;
    return v;
}

// Casting an out-of-range double to an integer is undefined, so values are clamped first: 1e20 as
// int gives 2147483647. Values in range lose their fraction toward zero, so -3.9 gives -3.
template <class Int> Int SaturatingCast(double v) {
    if (std::isnan(v)) return 0;
    // The comparison includes equality because the largest long long rounds up to 2^63 as a
    // double, which no longer fits.
    if (v >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (v <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return Int(v);
}

// Whole-number text read exactly (a long tick count must not pass through a double).
template <class Int> bool ParseExactInteger(std::string_view text, Int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    // Fails unless all the text was used, so "42.5" is refused. By then out may already hold 42,
    // so use it only when this returns true.
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// Folds only ASCII letters, independent of the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Builds nodes straight from the parser's events.
class NodeBuilder : public nlohmann::json_sax<nlohmann::ordered_json> {
public:
    // The finished document; it owns the nodes that m_stack points to.
    NodePtr root;
    std::string error;

    // Each handler returns true to go on parsing and false to stop.
    bool null() override { return Put(MakeNode(JSONNodeType::Null)); }
    bool boolean(bool v) override {
        auto n = std::make_shared<JSONNode::Node>();
        n->value = v;
        return Put(std::move(n));
    }
    // Numbers are kept as doubles, so integers beyond 2^53 can lose their last digits. Such values
    // survive exactly only as strings.
    bool number_integer(number_integer_t v) override { return Number(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Number(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Number(v); }
    bool string(string_t& v) override {
        auto n = std::make_shared<JSONNode::Node>();
        n->value = std::move(v);
        return Put(std::move(n));
    }
    // JSON text has no binary values, but the interface requires the handler.
    bool binary(binary_t&) override { return Put(MakeNode(JSONNodeType::Null)); }
    bool start_object(std::size_t) override { return Open(MakeNode(JSONNodeType::Object)); }
    // The key waits here until its value arrives. Put removes it then, before any key of a nested
    // object comes in.
    bool key(string_t& k) override {
        m_keys.push_back(std::move(k));
        return true;
    }
    bool end_object() override {
        m_stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(MakeNode(JSONNodeType::Array)); }
    bool end_array() override {
        m_stack.pop_back();
        return true;
    }
    // Keeps the message for TryParse and stops the parser.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }

private:
    bool Number(double v) {
        auto n = std::make_shared<JSONNode::Node>();
        n->value = v;
        return Put(std::move(n));
    }

    bool Open(NodePtr n) {
        // Deeper documents are not ours; refusing them keeps recursion (writing, freeing) bounded.
        if (m_stack.size() >= kMaxDepth) {
            error = "JSON nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // Taken before the node is moved away. The container joins its parent while still empty
        // and is then filled through this pointer, which stays valid because the parent, or root,
        // owns the node.
        JSONNode::Node* raw = n.get();
        Put(std::move(n));
        m_stack.push_back(raw);
        return true;
    }

    bool Put(NodePtr n) {
        // With no open container, this is the top-level value of the document.
        if (m_stack.empty()) {
            root = std::move(n);
            return true;
        }
        JSONNode::Node* top = m_stack.back();
        if (auto* a = top->array()) {
            a->push_back(std::move(n));
        } else {
            // A repeated key keeps its first position and takes the last value.
            top->object()->Set(m_keys.back(), std::move(n));
            m_keys.pop_back();
        }
        return true;
    }

    static constexpr std::size_t kMaxDepth = 512;
    // Open containers, innermost last. The pointers do not own anything.
    std::vector<JSONNode::Node*> m_stack;
    std::vector<std::string> m_keys;
};

} // namespace

// Appends a node and its descendants to out. An indent of zero or less puts everything on one
// line.
struct JSONWriter {
    std::string& out;
    int indent;

    void NewLine(int depth) {
        if (indent <= 0) return;
        out += '\n';
        // With an indent of 4, depth 2 starts the line with 8 spaces.
        out.append(std::size_t(depth) * std::size_t(indent), ' ');
    }

    void Write(const JSONNode::Node& n, int depth) {
        // The case numbers are the alternative positions in Node::value.
        switch (n.value.index()) {
        case 0:
            out += "null";
            break;
        case 1:
            out += std::get<bool>(n.value) ? "true" : "false";
            break;
        case 2:
            AppendNumber(out, std::get<double>(n.value));
            break;
        case 3:
            AppendEscaped(out, std::get<std::string>(n.value));
            break;
        case 4: {
            const auto& a = std::get<ArrayData>(n.value);
            // An empty container stays on one line, even in indented output.
            if (a.empty()) {
                out += "[]";
                break;
            }
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i) out += ',';
                NewLine(depth + 1);
                Write(*a[i], depth + 1);
            }
            // The closing bracket lines up with the line that opened the container, so it uses
            // depth and not depth + 1.
            NewLine(depth);
            out += ']';
            break;
        }
        case 5: {
            const auto& o = std::get<ObjectData>(n.value);
            if (o.items.empty()) {
                out += "{}";
                break;
            }
            out += '{';
            for (std::size_t i = 0; i < o.items.size(); ++i) {
                if (i) out += ',';
                NewLine(depth + 1);
                AppendEscaped(out, o.items[i].first);
                out += indent > 0 ? ": " : ":";
                Write(*o.items[i].second, depth + 1);
            }
            NewLine(depth);
            out += '}';
            break;
        }
        }
    }
};

// --- construction ----------------------------------------------------------------------------------

JSONNode::JSONNode(std::nullptr_t) : m_node(MakeNode(JSONNodeType::Null)) {}

JSONNode::JSONNode(bool value) : m_node(std::make_shared<Node>()) {
    m_node->value = value;
}

JSONNode::JSONNode(double value) : m_node(std::make_shared<Node>()) {
    m_node->value = value;
}

JSONNode::JSONNode(std::string value) : m_node(std::make_shared<Node>()) {
    m_node->value = std::move(value);
}

JSONNode JSONNode::Object() {
    return JSONNode(MakeNode(JSONNodeType::Object));
}

JSONNode JSONNode::Array() {
    return JSONNode(MakeNode(JSONNodeType::Array));
}

bool JSONNode::TryParse(std::string_view text, JSONNode& result, std::string* error) {
    // Blank text counts as success and gives a missing node, not an error.
    if (Trim(text).empty()) {
        result = JSONNode();
        return true;
    }
    NodeBuilder builder;
    const bool ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
    // On failure result keeps its old value. The fallback message serves when the builder recorded
    // none.
    if (!ok || !builder.root) {
        if (error) *error = builder.error.empty() ? "invalid JSON" : builder.error;
        return false;
    }
    result = JSONNode(std::move(builder.root));
    return true;
}

// The throwing form of TryParse; blank text does not throw here either.
JSONNode JSONNode::Parse(std::string_view text) {
    JSONNode result;
    std::string error;
    if (!TryParse(text, result, &error)) throw JSONParseError(error);
    return result;
}

JSONNode JSONNode::FromJson(const nlohmann::ordered_json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::null:
        return JSONNode(nullptr);
    case nlohmann::json::value_t::boolean:
        return JSONNode(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        // Integers become doubles here as well, with the same loss beyond 2^53.
        return JSONNode(json.get<double>());
    case nlohmann::json::value_t::string:
        return JSONNode(json.get<std::string>());
    case nlohmann::json::value_t::array: {
        JSONNode a = Array();
        for (const auto& e : json) a.Add(FromJson(e));
        return a;
    }
    case nlohmann::json::value_t::object: {
        JSONNode o = Object();
        for (const auto& [k, v] : json.items()) o.Add(k, FromJson(v));
        return o;
    }
    // Binary and discarded values have no counterpart here and become null.
    default:
        return JSONNode(nullptr);
    }
}

nlohmann::ordered_json JSONNode::ToJson() const {
    const Node* n = Resolve();
    // A missing node is exported as null, because nlohmann has no such state in a document.
    if (!n) return nullptr;
    switch (n->value.index()) {
    case 1:
        return std::get<bool>(n->value);
    case 2:
        // A whole number also leaves as a floating-point value, so nlohmann writes 42 as 42.0.
        return std::get<double>(n->value);
    case 3:
        return std::get<std::string>(n->value);
    case 4: {
        auto a = nlohmann::ordered_json::array();
        for (auto& c : std::get<ArrayData>(n->value)) a.push_back(JSONNode(c).ToJson());
        return a;
    }
    case 5: {
        auto o = nlohmann::ordered_json::object();
        for (auto& [k, c] : std::get<ObjectData>(n->value).items) o[k] = JSONNode(c).ToJson();
        return o;
    }
    default:
        return nullptr;
    }
}

// --- resolution ------------------------------------------------------------------------------------

JSONNode::Node* JSONNode::Resolve() const {
    // A pending handle is looked up again on every call and creates nothing. A handle taken before
    // its member existed therefore finds it once it has been added. The returned pointer does not
    // own the node.
    if (m_node) return m_node.get();
    if (!m_pending) return nullptr;
    if (m_pending->root) return m_pending->created.get();
    Node* parent = m_pending->parent.Resolve();
    if (!parent) return nullptr;
    if (auto* o = parent->object()) {
        // An index into an object means the position in insertion order.
        if (m_pending->byIndex) {
            const int i = m_pending->index;
            return i >= 0 && std::size_t(i) < o->items.size() ? o->items[std::size_t(i)].second.get()
                                                              : nullptr;
        }
        const std::ptrdiff_t at = o->Find(m_pending->key);
        return at >= 0 ? o->items[std::size_t(at)].second.get() : nullptr;
    }
    // Arrays are reached by index only; a key finds nothing in them.
    if (auto* a = parent->array(); a && m_pending->byIndex) {
        const int i = m_pending->index;
        return i >= 0 && std::size_t(i) < a->size() ? (*a)[std::size_t(i)].get() : nullptr;
    }
    return nullptr;
}

NodePtr JSONNode::ResolveShared() const {
    if (m_node) return m_node;
    Node* raw = Resolve();
    if (!raw) return nullptr;
    // Resolve succeeded without m_node, so m_pending is set, and its parent is known to resolve as
    // well.
    if (m_pending->root) return m_pending->created;
    // Find the owning pointer in the parent.
    Node* parent = m_pending->parent.Resolve();
    if (auto* o = parent->object()) {
        for (auto& [k, c] : o->items)
            if (c.get() == raw) return c;
    } else if (auto* a = parent->array()) {
        for (auto& c : *a)
            if (c.get() == raw) return c;
    }
    return nullptr;
}

NodePtr JSONNode::Materialize(JSONNodeType containerType) {
    // Returns the container to write into, creating it and its missing parents if needed. An
    // existing scalar or null is never replaced by a container: nullptr then tells the caller to
    // drop the write.
    if (NodePtr existing = ResolveShared()) {
        m_node = existing;
        m_pending.reset();
        return existing->array() || existing->object() ? existing : nullptr;
    }
    NodePtr created = MakeNode(containerType);
    if (m_pending && m_pending->root) {
        // Stored in the shared slot, so that other copies of this handle find the same new node.
        m_pending->created = created;
    } else if (m_pending) {
        Slot& slot = *m_pending;
        // The way a child is addressed decides the parent's kind. On an empty doc, doc["a"][0] = 1
        // makes doc an object and a an array, giving {"a":[1]}.
        NodePtr parent = slot.parent.Materialize(slot.byIndex ? JSONNodeType::Array : JSONNodeType::Object);
        if (!parent) return nullptr;
        if (auto* o = parent->object()) {
            if (slot.byIndex) return nullptr; // no position to create in an object
            o->Set(slot.key, created);
        } else {
            // New elements go at the end whatever the index: index 5 in an array of two lands at
            // position 2.
            parent->array()->push_back(created);
        }
    }
    m_node = created;
    // From here on the handle points straight at its node and no longer depends on the path.
    m_pending.reset();
    return created;
}

// --- reading ---------------------------------------------------------------------------------------

JSONNodeType JSONNode::Type() const {
    const Node* n = Resolve();
    return n ? n->type() : JSONNodeType::Missing;
}

// True for an absent value as well as an explicit null; Type tells them apart.
bool JSONNode::IsNull() const {
    const JSONNodeType t = Type();
    return t == JSONNodeType::Missing || t == JSONNodeType::Null;
}

// Gives scalars as text. Missing values, nulls and containers give an empty string.
std::string JSONNode::Value() const {
    const Node* n = Resolve();
    if (!n) return {};
    if (auto* s = std::get_if<std::string>(&n->value)) return *s;
    if (auto* d = std::get_if<double>(&n->value)) {
        std::string out;
        AppendNumber(out, *d);
        // AppendNumber writes null for NaN and infinity, which reads as no text here.
        return out == "null" ? std::string() : out;
    }
    if (auto* b = std::get_if<bool>(&n->value)) return *b ? "true" : "false";
    return {};
}

double JSONNode::AsDouble() const {
    const Node* n = Resolve();
    if (!n) return 0.0;
    if (auto* d = std::get_if<double>(&n->value)) return *d;
    if (auto* s = std::get_if<std::string>(&n->value)) return ParseDouble(*s);
    if (auto* b = std::get_if<bool>(&n->value)) return *b ? 1.0 : 0.0;
    return 0.0;
}

float JSONNode::AsFloat() const {
    return float(AsDouble());
}

int JSONNode::AsInt() const {
    const Node* n = Resolve();
    if (n)
        if (auto* s = std::get_if<std::string>(&n->value)) {
            int exact = 0;
            // Strings are tried as whole numbers first. Text such as "42.9" falls through to the
            // double and gives 42, while "9999999999" does not fit an int and ends at 2147483647.
            if (ParseExactInteger(*s, exact)) return exact;
        }
    return SaturatingCast<int>(AsDouble());
}

long long JSONNode::AsLong() const {
    const Node* n = Resolve();
    if (n)
        if (auto* s = std::get_if<std::string>(&n->value)) {
            long long exact = 0;
            // Going through a double would turn "9007199254740993" into 9007199254740992.
            if (ParseExactInteger(*s, exact)) return exact;
        }
    return SaturatingCast<long long>(AsDouble());
}

bool JSONNode::AsBool() const {
    const Node* n = Resolve();
    if (!n) return false;
    if (auto* b = std::get_if<bool>(&n->value)) return *b;
    if (auto* d = std::get_if<double>(&n->value)) return *d != 0.0;
    if (auto* s = std::get_if<std::string>(&n->value)) {
        const std::string_view t = Trim(*s);
        if (EqualsIgnoreCase(t, "true")) return true;
        if (EqualsIgnoreCase(t, "false")) return false;
        // Any other text that is not empty is true, including "0" and a single space.
        return !s->empty();
    }
    return false;
}

int JSONNode::Count() const {
    const Node* n = Resolve();
    if (!n) return 0;
    if (auto* a = n->array()) return int(a->size());
    if (auto* o = n->object()) return int(o->items.size());
    return 0;
}

bool JSONNode::HasKey(std::string_view key) const {
    const Node* n = Resolve();
    const ObjectData* o = n ? n->object() : nullptr;
    // A member whose value is null still counts as present.
    return o && o->Find(key) >= 0;
}

std::vector<std::string> JSONNode::Keys() const {
    std::vector<std::string> keys;
    const Node* n = Resolve();
    if (const ObjectData* o = n ? n->object() : nullptr) {
        keys.reserve(o->items.size());
        for (auto& [k, v] : o->items) keys.push_back(k);
    }
    return keys;
}

// The vector is a snapshot whose handles share the child nodes. The container can be changed while
// looping over it, and edits made to a child container show in the document.
std::vector<JSONNode> JSONNode::Children() const {
    std::vector<JSONNode> children;
    const Node* n = Resolve();
    if (!n) return children;
    if (auto* a = n->array()) {
        children.reserve(a->size());
        for (auto& c : *a) children.push_back(JSONNode(c));
    } else if (auto* o = n->object()) {
        children.reserve(o->items.size());
        for (auto& [k, c] : o->items) children.push_back(JSONNode(c));
    }
    return children;
}

// --- element access --------------------------------------------------------------------------------

JSONRef::JSONRef(std::shared_ptr<Node> node, std::shared_ptr<Slot> slot)
    : JSONNode(node, node ? nullptr : slot), m_slot(std::move(slot)) {}

// Gives an empty handle a root slot before children refer to it. Child slots keep a copy of the
// handle, and only a shared slot lets a node created through that copy show up in the original.
void JSONNode::EnsureRootSlot() {
    if (m_node || m_pending) return;
    m_pending = std::make_shared<Slot>();
    m_pending->root = true;
}

// Looks the member up without creating it. The result carries the slot even when the member
// exists, so that assigning to it can replace the value in the parent.
JSONRef JSONNode::operator[](std::string_view key) {
    EnsureRootSlot();
    auto slot = std::make_shared<Slot>();
    slot->parent = *this;
    slot->key = std::string(key);
    NodePtr child;
    if (Node* n = Resolve())
        if (auto* o = n->object()) {
            const std::ptrdiff_t at = o->Find(key);
            if (at >= 0) child = o->items[std::size_t(at)].second;
        }
    return JSONRef(std::move(child), std::move(slot));
}

JSONRef JSONNode::operator[](const char* key) {
    // A null pointer is treated as the empty key.
    return (*this)[std::string_view(key ? key : "")];
}

JSONRef JSONNode::operator[](const std::string& key) {
    return (*this)[std::string_view(key)];
}

JSONRef JSONNode::operator[](int index) {
    EnsureRootSlot();
    auto slot = std::make_shared<Slot>();
    slot->parent = *this;
    slot->index = index;
    slot->byIndex = true;
    NodePtr child;
    if (Node* n = Resolve()) {
        if (auto* a = n->array()) {
            if (index >= 0 && std::size_t(index) < a->size()) child = (*a)[std::size_t(index)];
        } else if (auto* o = n->object()) {
            if (index >= 0 && std::size_t(index) < o->items.size())
                child = o->items[std::size_t(index)].second;
        }
    }
    return JSONRef(std::move(child), std::move(slot));
}

JSONNode JSONNode::operator[](std::string_view key) const {
    // Works on a copy, because the non-const operator may give its handle a root slot.
    JSONNode copy = *this;
    return JSONNode(copy[key]);
}

JSONNode JSONNode::operator[](int index) const {
    JSONNode copy = *this;
    return JSONNode(copy[index]);
}

JSONRef& JSONRef::operator=(const JSONNode& value) {
    // Resolved before the parent is created, since that can change what value refers to. With an
    // empty doc, doc["a"] = doc stores null.
    NodePtr v = value.ResolveShared();
    Slot& slot = *m_slot;
    NodePtr parent = slot.parent.Materialize(slot.byIndex ? JSONNodeType::Array : JSONNodeType::Object);
    if (!parent) return *this; // a scalar parent takes no members
    v = StorableValue(v, parent.get());
    if (auto* o = parent->object()) {
        if (slot.byIndex) {
            // An object position can only be overwritten. Past the end there is no key to store
            // under, so the assignment is dropped.
            if (slot.index < 0 || std::size_t(slot.index) >= o->items.size()) return *this;
            o->items[std::size_t(slot.index)].second = v;
        } else {
            o->Set(slot.key, v);
        }
    } else if (auto* a = parent->array()) {
        // An index inside the array replaces that element; any other index, or a key, appends.
        if (slot.byIndex && slot.index >= 0 && std::size_t(slot.index) < a->size())
            (*a)[std::size_t(slot.index)] = v;
        else
            a->push_back(v);
    }
    // The reference now stands for what was stored, which may be a clone of value.
    m_node = std::move(v);
    m_pending.reset();
    return *this;
}

// --- modification ----------------------------------------------------------------------------------

void JSONNode::Add(JSONNode value) {
    // A missing node becomes an array here, while the keyed Add makes an object. On a scalar or
    // null both do nothing.
    NodePtr self = Materialize(JSONNodeType::Array);
    if (!self) return;
    NodePtr v = StorableValue(value.ResolveShared(), self.get());
    // In an object the value is named after the member count, so adding to one with two members
    // uses the key "2".
    if (auto* a = self->array())
        a->push_back(std::move(v));
    else
        self->object()->Set(std::to_string(self->object()->items.size()), std::move(v));
}

void JSONNode::Add(std::string_view key, JSONNode value) {
    NodePtr self = Materialize(JSONNodeType::Object);
    if (!self) return;
    NodePtr v = StorableValue(value.ResolveShared(), self.get());
    // An array has no use for the key and simply appends the value.
    if (auto* o = self->object())
        o->Set(key, std::move(v));
    else
        self->array()->push_back(std::move(v));
}

JSONNode JSONNode::Remove(std::string_view key) {
    Node* n = Resolve();
    ObjectData* o = n ? n->object() : nullptr;
    if (!o) return {};
    const std::ptrdiff_t at = o->Find(key);
    if (at < 0) return {};
    // Taken before the erase, so the returned handle keeps the node alive. When nothing matches,
    // the result is a missing node.
    JSONNode removed(o->items[std::size_t(at)].second);
    o->Erase(std::size_t(at));
    return removed;
}

JSONNode JSONNode::Remove(int index) {
    Node* n = Resolve();
    if (!n || index < 0) return {};
    if (auto* a = n->array()) {
        if (std::size_t(index) >= a->size()) return {};
        JSONNode removed((*a)[std::size_t(index)]);
        a->erase(a->begin() + index);
        return removed;
    }
    if (auto* o = n->object()) {
        if (std::size_t(index) >= o->items.size()) return {};
        JSONNode removed(o->items[std::size_t(index)].second);
        o->Erase(std::size_t(index));
        return removed;
    }
    return {};
}

// Looks for the very same node, not an equal value. If it is stored more than once, only the first
// place is removed.
JSONNode JSONNode::Remove(const JSONNode& child) {
    Node* n = Resolve();
    const Node* target = child.Resolve();
    if (!n || !target) return {};
    if (auto* a = n->array()) {
        for (std::size_t i = 0; i < a->size(); ++i)
            if ((*a)[i].get() == target) return Remove(int(i));
    } else if (auto* o = n->object()) {
        for (std::size_t i = 0; i < o->items.size(); ++i)
            if (o->items[i].second.get() == target) return Remove(int(i));
    }
    return {};
}

// Empties the container in place, so other handles to it see the change. Scalars keep their value.
void JSONNode::Clear() {
    Node* n = Resolve();
    if (!n) return;
    if (auto* a = n->array()) a->clear();
    // A fresh ObjectData drops the index along with the members.
    if (auto* o = n->object()) *o = ObjectData{};
}

JSONNode JSONNode::Clone() const {
    const Node* n = Resolve();
    return n ? JSONNode(CloneNode(*n)) : JSONNode();
}

bool JSONNode::DeepEquals(const JSONNode& other) const {
    const Node* a = Resolve();
    const Node* b = other.Resolve();
    // A missing node equals only another missing node, not an explicit null.
    if (!a || !b) return !a && !b;
    if (a == b) return true;
    if (a->value.index() != b->value.index()) return false;
    if (auto* x = a->array()) {
        const auto& y = *b->array();
        if (x->size() != y.size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!JSONNode((*x)[i]).DeepEquals(JSONNode(y[i]))) return false;
        return true;
    }
    // Member order counts: {"a":1,"b":2} and {"b":2,"a":1} are different.
    if (auto* x = a->object()) {
        const auto& y = *b->object();
        if (x->items.size() != y.items.size()) return false;
        for (std::size_t i = 0; i < x->items.size(); ++i)
            if (x->items[i].first != y.items[i].first ||
                !JSONNode(x->items[i].second).DeepEquals(JSONNode(y.items[i].second)))
                return false;
        return true;
    }
    if (auto* x = std::get_if<double>(&a->value)) return *x == std::get<double>(b->value);
    if (auto* x = std::get_if<bool>(&a->value)) return *x == std::get<bool>(b->value);
    if (auto* x = std::get_if<std::string>(&a->value)) return *x == std::get<std::string>(b->value);
    return true; // both null
}

// --- text ------------------------------------------------------------------------------------------

std::string JSONNode::ToString() const {
    return ToString(0);
}

std::string JSONNode::ToString(int indent) const {
    std::string out;
    const Node* n = Resolve();
    if (!n) return "null";
    JSONWriter{out, indent}.Write(*n, 0);
    return out;
}

// --- iteration -------------------------------------------------------------------------------------

JSONNode::iterator JSONNode::begin() const {
    // The iterator shares ownership of the container, so the node outlives a temporary handle
    // during the loop.
    return iterator(ResolveShared(), 0);
}

JSONNode::iterator JSONNode::end() const {
    // The count is taken once, when the loop starts. Loop over Children() instead when adding or
    // removing members on the way.
    return iterator(nullptr, std::size_t(Count()));
}

JSONKeyValue JSONNode::iterator::operator*() const {
    // Array elements come with an empty key.
    if (auto* a = m_node->array()) return {std::string(), JSONNode((*a)[m_index])};
    const auto& item = m_node->object()->items[m_index];
    return {item.first, JSONNode(item.second)};
}

// Compares identity: two handles are equal when they refer to the same node, or when both are null
// or missing. Separate nodes with equal contents differ here; DeepEquals compares those.
bool operator==(const JSONNode& a, const JSONNode& b) {
    const JSONNode::Node* x = a.Resolve();
    const JSONNode::Node* y = b.Resolve();
    if (x == y) return true;
    return a.IsNull() && b.IsNull();
}

} // namespace engine
