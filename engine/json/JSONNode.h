#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class JSONNodeType { Missing, Null, Bool, Number, String, Array, Object };

class JSONRef;
struct JSONKeyValue;

// Thrown by JSONNode::Parse on malformed text; what() names the position and the fault.
class JSONParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's JSON document model. A JSONNode is a handle: copies share the same value, and a node put
// into an object or array is shared, not copied (use Clone for a copy).
//
// Reading never fails: a key or index that is absent yields a *missing* node, which equals null and
// reads as 0, false, "" and an empty object/array. A missing node remembers where it would live, so
// writing into it (node["a"]["b"] = 1) creates the chain. A present JSON null is told apart by
// IsMissing(). Numbers are doubles; text that holds a number reads as that number.
class JSONNode {
public:
    JSONNode() = default; // missing
    JSONNode(std::nullptr_t);
    JSONNode(bool value);
    JSONNode(int value) : JSONNode(double(value)) {}
    JSONNode(unsigned value) : JSONNode(double(value)) {}
    JSONNode(long value) : JSONNode(double(value)) {}
    JSONNode(unsigned long value) : JSONNode(double(value)) {}
    JSONNode(long long value) : JSONNode(double(value)) {}
    JSONNode(unsigned long long value) : JSONNode(double(value)) {}
    JSONNode(float value) : JSONNode(double(value)) {}
    JSONNode(double value);
    JSONNode(const char* value) : JSONNode(std::string_view(value ? value : "")) {}
    JSONNode(std::string value);
    JSONNode(std::string_view value) : JSONNode(std::string(value)) {}
    // Pointers other than text would silently become booleans.
    template <class T> JSONNode(T*) = delete;

    static JSONNode Object();
    static JSONNode Array();

    // Parses JSON text. Empty or blank text gives a missing node; malformed text throws JSONParseError.
    static JSONNode Parse(std::string_view text);
    static bool TryParse(std::string_view text, JSONNode& result, std::string* error = nullptr);

    static JSONNode FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;

    JSONNodeType Type() const;
    bool IsMissing() const { return Type() == JSONNodeType::Missing; }
    // True for a missing node and for JSON null.
    bool IsNull() const;
    bool IsBool() const { return Type() == JSONNodeType::Bool; }
    bool IsNumber() const { return Type() == JSONNodeType::Number; }
    bool IsString() const { return Type() == JSONNodeType::String; }
    bool IsArray() const { return Type() == JSONNodeType::Array; }
    bool IsObject() const { return Type() == JSONNodeType::Object; }

    // Text of a string, a number in the general 15-digit format, "true"/"false"; "" otherwise.
    std::string Value() const;
    // Numbers truncate toward zero and saturate at the type's limits.
    int AsInt() const;
    long long AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // Booleans as they are, numbers when non-zero, text "true"/"false" (any case) or else when non-empty.
    bool AsBool() const;

    // Number of elements of an array or members of an object; 0 otherwise.
    int Count() const;
    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::vector<JSONNode> Children() const;

    JSONRef operator[](std::string_view key);
    JSONRef operator[](const char* key);
    JSONRef operator[](const std::string& key);
    // On an array the element, on an object the value at that position.
    JSONRef operator[](int index);
    JSONNode operator[](std::string_view key) const;
    JSONNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JSONNode operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    JSONNode operator[](int index) const;

    // Appends to an array (a missing node becomes one).
    void Add(JSONNode value);
    // Sets a member of an object (a missing node becomes one); on an array, appends.
    void Add(std::string_view key, JSONNode value);
    // Each returns the removed node, or a missing node when there was none.
    JSONNode Remove(std::string_view key);
    JSONNode Remove(const char* key) { return Remove(std::string_view(key ? key : "")); }
    JSONNode Remove(const std::string& key) { return Remove(std::string_view(key)); }
    JSONNode Remove(int index);
    JSONNode Remove(const JSONNode& child);
    void Clear();

    JSONNode Clone() const;
    // Same type and same content, recursively.
    bool DeepEquals(const JSONNode& other) const;

    // Compact text.
    std::string ToString() const;
    // Indented text, indent spaces per nesting level.
    std::string ToString(int indent) const;

    class iterator;
    iterator begin() const;
    iterator end() const;

    // Same node, or both null/missing.
    friend bool operator==(const JSONNode& a, const JSONNode& b);
    friend bool operator==(const JSONNode& a, std::nullptr_t) { return a.IsNull(); }
    // Comparing with text by identity would always be false: compare Value() instead.
    friend bool operator==(const JSONNode&, const char*) = delete;
    friend bool operator==(const JSONNode&, const std::string&) = delete;
    template <class T>
    requires std::is_arithmetic_v<T>
    friend bool operator==(const JSONNode&, T) = delete;

    struct Node;

protected:
    struct Slot;

    explicit JSONNode(std::shared_ptr<Node> node) : m_node(std::move(node)) {}
    JSONNode(std::shared_ptr<Node> node, std::shared_ptr<Slot> pending)
        : m_node(std::move(node)), m_pending(std::move(pending)) {}

    // The node this handle stands for, looking a missing node up again in case it was created since.
    Node* Resolve() const;
    std::shared_ptr<Node> ResolveShared() const;
    // Creates this node (and its missing parents) as the given container type when it is missing.
    std::shared_ptr<Node> Materialize(JSONNodeType containerType);
    void EnsureRootSlot();

    std::shared_ptr<Node> m_node;
    std::shared_ptr<Slot> m_pending; // where a missing node would be created

    friend class JSONRef;
    friend struct JSONWriter;
};

// What node[key] and node[index] return on a non-const node: a JSONNode that also knows its place, so
// that assigning to it stores into the parent. Copy it into a JSONNode to hold the value itself.
class JSONRef : public JSONNode {
public:
    JSONRef(const JSONRef&) = default;
    JSONRef& operator=(const JSONNode& value);
    JSONRef& operator=(const JSONRef& value) { return *this = static_cast<const JSONNode&>(value); }
    template <class T> JSONRef& operator=(T&& value) {
        return *this = static_cast<const JSONNode&>(JSONNode(std::forward<T>(value)));
    }

private:
    friend class JSONNode;
    JSONRef(std::shared_ptr<Node> node, std::shared_ptr<Slot> slot);
    std::shared_ptr<Slot> m_slot;
};

struct JSONKeyValue {
    std::string key; // "" for array elements
    JSONNode value;
};

class JSONNode::iterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = JSONKeyValue;
    using difference_type = std::ptrdiff_t;
    using reference = JSONKeyValue;
    using pointer = void;

    iterator() = default;
    JSONKeyValue operator*() const;
    iterator& operator++() {
        ++m_index;
        return *this;
    }
    iterator operator++(int) {
        iterator old = *this;
        ++m_index;
        return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.m_index == b.m_index; }

private:
    friend class JSONNode;
    iterator(std::shared_ptr<Node> node, std::size_t index) : m_node(std::move(node)), m_index(index) {}
    std::shared_ptr<Node> m_node;
    std::size_t m_index = 0;
};

} // namespace engine
