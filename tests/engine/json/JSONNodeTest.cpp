/*
 * Checks the JSON node type: lenient reading, writing through nodes that do not exist yet, shared
 * handles, and the exact text it produces. A node acts as a handle on a value, so a change made
 * through one handle is seen through the others until Clone makes a separate copy. Indexing
 * something absent gives a missing node, which reads as empty but remembers its place, so that a
 * later write can create it. Parsing is strict where reading is not: malformed text is an error.
 */
#include "engine/json/JSONNode.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::JSONNode;
using engine::JSONNodeType;
using engine::JSONParseError;

TEST(JSONNode, MissingValuesReadAsEmpty) {
    const JSONNode doc = JSONNode::Parse(R"({"present": null, "n": 5})");
    // A missing node can be indexed again to any depth and yields empty values, so callers need no
    // check at each level.
    const JSONNode missing = doc["absent"];
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_TRUE(missing.IsNull());
    EXPECT_TRUE(missing == nullptr);
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_EQ(missing.AsLong(), 0);
    EXPECT_EQ(missing.AsDouble(), 0.0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.Value(), "");
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_TRUE(missing.Keys().empty());
    EXPECT_EQ(missing.begin(), missing.end());
    EXPECT_TRUE(missing["deeper"][3]["still"].IsMissing());
    EXPECT_FALSE(doc.HasKey("absent"));

    // A stored null also counts as null, but it is not missing: the key exists. IsMissing and
    // HasKey tell the two apart, the comparison with nullptr does not.
    const JSONNode present = doc["present"];
    EXPECT_FALSE(present.IsMissing());
    EXPECT_TRUE(present.IsNull());
    EXPECT_TRUE(present == nullptr);
    EXPECT_TRUE(doc.HasKey("present"));
    EXPECT_EQ(present.Type(), JSONNodeType::Null);

    // Indexing a number or an array by key is missing too, never a fault.
    EXPECT_TRUE(doc["n"]["x"].IsMissing());
    EXPECT_TRUE(JSONNode::Parse("[1,2]")["x"].IsMissing());
    EXPECT_TRUE(JSONNode::Parse("[1,2]")[2].IsMissing());
    EXPECT_TRUE(JSONNode::Parse("[1,2]")[-1].IsMissing());
}

// Each row reads one value in five ways. Fractions are cut toward zero (-3.75 gives -3), and
// numbers too large for an integer type stop at its maximum. Text is converted when it holds a
// number, with spaces around it ignored, but Value returns it unchanged. As a bool, \"abc\" is
// true, while empty text and \"false\" are not. The last row's long must be exact in every digit,
// which a detour through double could not give.
TEST(JSONNode, ConversionsTable) {
    struct Case {
        const char* json;
        int asInt;
        long long asLong;
        double asDouble;
        bool asBool;
        const char* value;
    };
    const Case cases[] = {
        {"42", 42, 42, 42.0, true, "42"},
        {"-3.75", -3, -3, -3.75, true, "-3.75"},
        {"0", 0, 0, 0.0, false, "0"},
        {"\"17\"", 17, 17, 17.0, true, "17"},
        {"\" 2.5 \"", 2, 2, 2.5, true, " 2.5 "},
        {"\"abc\"", 0, 0, 0.0, true, "abc"},
        {"\"\"", 0, 0, 0.0, false, ""},
        {"\"TRUE\"", 0, 0, 0.0, true, "TRUE"},
        {"\"false\"", 0, 0, 0.0, false, "false"},
        {"true", 1, 1, 1.0, true, "true"},
        {"false", 0, 0, 0.0, false, "false"},
        {"null", 0, 0, 0.0, false, ""},
        {"[1]", 0, 0, 0.0, false, ""},
        {"{\"a\":1}", 0, 0, 0.0, false, ""},
        {"1e300", INT32_MAX, INT64_MAX, 1e300, true, "1E+300"},
        {"\"638385372305408123\"", INT32_MAX, 638385372305408123LL, 638385372305408123.0, true,
         "638385372305408123"},
    };
    for (const auto& c : cases) {
        const JSONNode n = JSONNode::Parse(c.json);
        EXPECT_EQ(n.AsInt(), c.asInt) << c.json;
        EXPECT_EQ(n.AsLong(), c.asLong) << c.json;
        EXPECT_DOUBLE_EQ(n.AsDouble(), c.asDouble) << c.json;
        EXPECT_EQ(n.AsBool(), c.asBool) << c.json;
        EXPECT_EQ(n.Value(), c.value) << c.json;
    }
}

// Numbers are written with at most fifteen significant digits, so a tick count of eighteen digits
// loses its last three: ...408123 is written as 6.38385372305408E+17 and reads back as ...408000.
// Code that compares saved ticks must allow for this.
TEST(JSONNode, TickCountsKeepFifteenDigits) {
    JSONNode doc = JSONNode::Object();
    doc["saveTimeTicks"] = 638385372305408123LL;
    doc["small"] = 0.1;
    doc["tiny"] = 0.00001;
    doc["int"] = 1234567;
    doc["neg"] = -2.5f;
    EXPECT_EQ(doc.ToString(),
              R"({"saveTimeTicks":6.38385372305408E+17,"small":0.1,"tiny":1E-05,"int":1234567,"neg":-2.5})");
    const JSONNode back = JSONNode::Parse(doc.ToString());
    EXPECT_EQ(back["saveTimeTicks"].AsLong(), 638385372305408000LL);
    EXPECT_TRUE(back["saveTimeTicks"].IsNumber());
}

TEST(JSONNode, WritingThroughMissingCreatesTheChain) {
    JSONNode doc = JSONNode::Object();
    // The nodes for a and b are missing when indexed; only the final assignment creates the
    // objects along the way.
    doc["a"]["b"]["c"] = 3;
    EXPECT_EQ(doc.ToString(), R"({"a":{"b":{"c":3}}})");

    // A held missing node becomes real once written through, and later reads see it.
    JSONNode later = doc["list"];
    EXPECT_TRUE(later.IsMissing());
    later.Add(1);
    later.Add("two");
    EXPECT_EQ(doc["list"].Count(), 2);
    EXPECT_EQ(later.Count(), 2);
    EXPECT_EQ(doc["list"][1].Value(), "two");

    // Out-of-range array writes append.
    doc["list"][10] = true;
    doc["list"][0] = 9;
    EXPECT_EQ(doc["list"].ToString(), R"([9,"two",true])");

    // Reading does not create anything.
    (void)doc["ghost"]["x"].AsInt();
    EXPECT_FALSE(doc.HasKey("ghost"));

    // A bare missing node becomes a container when used as one.
    JSONNode bare;
    bare["k"] = "v";
    EXPECT_TRUE(bare.IsObject());
    EXPECT_EQ(bare["k"].Value(), "v");

    // Scalars take no members.
    JSONNode number = 5;
    // The write is dropped without an error and the number keeps its value.
    number["x"] = 1;
    EXPECT_TRUE(number.IsNumber());
    EXPECT_EQ(number.ToString(), "5");
}

TEST(JSONNode, HandlesShareValues) {
    JSONNode doc = JSONNode::Object();
    JSONNode arr = JSONNode::Array();
    doc["weapons"] = arr;
    // arr was stored in the document before it was filled, and the later additions still show up
    // there, since both refer to the same array.
    arr.Add(JSONNode::Object());
    arr[0]["level"] = 4;
    EXPECT_EQ(doc["weapons"][0]["level"].AsInt(), 4);

    JSONNode copy = doc["weapons"];
    // Assigning to a named handle differs from assigning to doc["weapons"]: the first points the
    // variable elsewhere, the second writes into the document.
    copy = JSONNode(7); // rebinding a handle changes nothing in the document
    EXPECT_TRUE(doc["weapons"].IsArray());

    JSONNode clone = doc.Clone();
    // The clone is deep: a change two levels down leaves the original at 4.
    clone["weapons"][0]["level"] = 5;
    EXPECT_EQ(doc["weapons"][0]["level"].AsInt(), 4);
    EXPECT_TRUE(clone["weapons"].DeepEquals(JSONNode::Parse(R"([{"level":5}])")));

    // Assigning one slot from another stores the value, not the handle.
    doc["again"] = doc["weapons"][0]["level"];
    EXPECT_EQ(doc["again"].AsInt(), 4);
}

TEST(JSONNode, ObjectOrderKeysAndRemoval) {
    JSONNode o = JSONNode::Parse(R"({"z":1,"a":2,"m":3,"a":4})");
    // A repeated key keeps its first place but takes the last value, so a stays second and reads
    // 4.
    EXPECT_EQ(o.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(o["a"].AsInt(), 4);
    std::string seen;
    for (const auto& [key, value] : o) seen += key + "=" + value.Value() + ";";
    EXPECT_EQ(seen, "z=1;a=4;m=3;");
    // An integer index into an object goes by position, and position 1 is a.
    EXPECT_EQ(o[1].AsInt(), 4);

    EXPECT_EQ(o.Remove("a").AsInt(), 4);
    EXPECT_TRUE(o.Remove("a").IsMissing());
    // With a gone, position 0 is z, which leaves only m.
    EXPECT_EQ(o.Remove(0).AsInt(), 1);
    EXPECT_EQ(o.ToString(), R"({"m":3})");
    JSONNode child = o["m"];
    // Removal also works by handing over the child itself instead of its key or position.
    EXPECT_EQ(o.Remove(child).AsInt(), 3);
    EXPECT_EQ(o.Count(), 0);

    // Big objects stay consistent through removals (an index is kept past a few members).
    JSONNode big = JSONNode::Object();
    for (int i = 0; i < 50; ++i) big[std::to_string(i)] = i;
    // Taking out "10" moves all later members down one place, so a stale index would give 12 for
    // "11". Adding "10" again puts it last, not back in its old place.
    big.Remove("10");
    big["10"] = 100;
    EXPECT_EQ(big["11"].AsInt(), 11);
    EXPECT_EQ(big["10"].AsInt(), 100);
    EXPECT_EQ(big.Keys().back(), "10");
    EXPECT_EQ(big.Count(), 50);

    JSONNode arr = JSONNode::Parse("[1,2,3]");
    int sum = 0;
    // Arrays are walked through the same key and value pairs as objects; only the value matters
    // here.
    for (const auto& kv : arr) sum += kv.value.AsInt();
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(arr.Remove(1).AsInt(), 2);
    EXPECT_EQ(arr.ToString(), "[1,3]");
}

// The argument is the number of spaces per level. Empty containers stay on one line, and the
// layout must not change the meaning, as the second check shows with a width of 4.
TEST(JSONNode, IndentedOutput) {
    const JSONNode doc = JSONNode::Parse(R"({"a":[1,{"b":"x"}],"e":{},"l":[]})");
    EXPECT_EQ(doc.ToString(1), "{\n"
                               " \"a\": [\n"
                               "  1,\n"
                               "  {\n"
                               "   \"b\": \"x\"\n"
                               "  }\n"
                               " ],\n"
                               " \"e\": {},\n"
                               " \"l\": []\n"
                               "}");
    EXPECT_TRUE(JSONNode::Parse(doc.ToString(4)).DeepEquals(doc));
}

TEST(JSONNode, StringsRoundTrip) {
    JSONNode o = JSONNode::Object();
    const std::string tricky = "quote\" back\\ nl\n tab\t ctl\x01 ü €";
    o["s"] = tricky;
    const std::string text = o.ToString();
    // Quotes, backslashes and control characters are escaped, while characters beyond ASCII are
    // written as they are.
    EXPECT_EQ(text, "{\"s\":\"quote\\\" back\\\\ nl\\n tab\\t ctl\\u0001 ü €\"}");
    EXPECT_EQ(JSONNode::Parse(text)["s"].Value(), tricky);
    EXPECT_EQ(JSONNode::Parse(R"("\u00fc\ud83d\ude00")").Value(), "ü😀");
}

// Text cut inside a character (a name clipped by bytes) must not make the saved document unreadable.
TEST(JSONNode, IllFormedUtf8IsWrittenReadably) {
    struct Case {
        std::string text, read;
    };
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string bad = "\xEF\xBF\xBD";
    // In these rows one replacement stands for each bad byte: the two bytes of a cut three-byte
    // character give two. The literal with \\xFF is split because the b after it would otherwise
    // be read as another hex digit.
    const Case cases[] = {
        {"caf\xC3", "caf" + bad},                                         // cut two-byte character
        {"\xE2\x82", bad + bad},                                          // cut three-byte character
        {"a\xFF" "b", "a" + bad + "b"},                                      // never valid
        {"\xC0\xAF", bad + bad},                                          // overlong slash
        {"\xED\xA0\x80", bad + bad + bad},                                // surrogate
        {"ok \xC3\xBC \xF0\x9F\x98\x80", "ok \xC3\xBC \xF0\x9F\x98\x80"}, // well-formed stays
    };
    for (const auto& c : cases) {
        JSONNode o = JSONNode::Object();
        o["name"] = c.text;
        JSONNode back;
        std::string error;
        // Goes through the written text and back, since the point is that the output can be parsed
        // again.
        ASSERT_TRUE(JSONNode::TryParse(o.ToString(2), back, &error)) << error;
        EXPECT_EQ(back["name"].Value(), c.read);
    }
}

TEST(JSONNode, ParseEdgeCases) {
    // Blank text is no error: it gives a null node, so an empty save has to be told apart by its
    // type, not by an exception.
    for (const char* blank : {"", "   ", "\n\t"}) {
        JSONNode n = JSONNode::Parse(blank);
        EXPECT_FALSE(n.IsObject());
        EXPECT_TRUE(n.IsNull());
    }
    // Parse and TryParse must agree on what is malformed: the first throws, the second returns
    // false and fills in a message.
    for (const char* bad : {"{", "{\"a\":}", "[1,]", "{} x", "nope", "{'a':1}"}) {
        EXPECT_THROW(JSONNode::Parse(bad), JSONParseError) << bad;
        JSONNode out;
        std::string error;
        EXPECT_FALSE(JSONNode::TryParse(bad, out, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(JSONNode::Parse("\xEF\xBB\xBF{\"a\":1}")["a"].AsInt() == 1); // byte order mark
    // The brackets balance, so depth alone is the reason for refusal. Nesting like this must end
    // in a parse error and not exhaust the stack.
    const std::string deep(100000, '[');
    EXPECT_THROW(JSONNode::Parse(deep + std::string(100000, ']')), JSONParseError);
    // Too large for a 64-bit integer, so the number is kept as the nearest double.
    EXPECT_EQ(JSONNode::Parse("123456789012345678901234567890").AsDouble(), 1.2345678901234568e29);
    EXPECT_TRUE(JSONNode::Parse("\"x\"").IsString());
}

// Sharing the handle here would make the value contain itself, and writing it out would never end.
// A copy is stored instead, taken before the new member exists: the inner object has x but no
// self, and the inner array is empty.
TEST(JSONNode, SelfContainingAssignmentIsCopied) {
    JSONNode o = JSONNode::Object();
    o["x"] = 1;
    o["self"] = o;
    EXPECT_EQ(o.ToString(), R"({"x":1,"self":{"x":1}})");
    JSONNode a = JSONNode::Array();
    a.Add(a);
    EXPECT_EQ(a.ToString(), "[[]]");
}

TEST(JSONNode, NlohmannInterop) {
    // The ordered variant is used because it keeps keys as written; b must still come before a
    // after the conversion.
    const auto j = nlohmann::ordered_json::parse(R"({"b":1,"a":[true,null,"s",2.5]})");
    const JSONNode n = JSONNode::FromJson(j);
    EXPECT_EQ(n.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(n.ToJson(), j);
    EXPECT_TRUE(JSONNode().ToJson().is_null());
}

// JSON has no notation for NaN or infinity, so writing them as such would give a document that
// cannot be parsed again.
TEST(JSONNode, NonFiniteNumbersWriteAsNull) {
    JSONNode o = JSONNode::Object();
    o["nan"] = std::nan("");
    o["inf"] = INFINITY;
    EXPECT_EQ(o.ToString(), R"({"nan":null,"inf":null})");
    EXPECT_NO_THROW(JSONNode::Parse(o.ToString()));
}
