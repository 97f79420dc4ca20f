/*
 * Measures the JSON library on one generated document: parsing it, writing it, building it node by
 * node and reading values out of it. The parse, write and read cases start from the same cached
 * text, so their figures describe the same data. The build case makes the document anew in each
 * pass instead.
 */
#include "engine/json/JSONNode.h"

#include <benchmark/benchmark.h>

#include <string>

using engine::JSONNode;

namespace {

// A save-like document of about 100 KB: weapons with stats, counters, timers and texts.
JSONNode MakeDocument() {
    JSONNode doc = JSONNode::Object();
    JSONNode weapons = JSONNode::Array();
    // Each pass adds one weapon, so i runs from 0 to 259.
    for (int i = 0; weapons.Count() < 260; ++i) {
        JSONNode w = JSONNode::Object();
        w["type"] = "w_rifle" + std::to_string(i % 40);
        w["stars"] = i % 6;
        w["level"] = i * 7 % 60;
        // Needs a 64-bit integer: at this size neighbouring doubles lie 128 apart, so consecutive
        // ids would merge if held as doubles.
        w["uid"] = 638385372305408123LL + i;
        JSONNode parts = JSONNode::Array();
        for (int p = 0; p < 4; ++p) {
            JSONNode part = JSONNode::Object();
            part["name"] = "part_" + std::to_string(p);
            part["level"] = p * 3;
            parts.Add(part);
        }
        w["parts"] = parts;
        w["damage"] = 123.456 + i;
        w["locked"] = i % 3 == 0;
        weapons.Add(w);
    }
    doc["weapons"] = weapons;
    JSONNode stats = JSONNode::Object();
    for (int i = 0; i < 200; ++i) stats["counter_" + std::to_string(i)] = i * 13;
    doc["stats"] = stats;
    JSONNode timers = JSONNode::Object();
    // Indexing by a new name and then by a field makes the nested timer object on the way. These
    // values are doubles, unlike the integer ticks below.
    for (int i = 0; i < 20; ++i) timers["timer" + std::to_string(i)]["timerEndTime"] = 6.38e17 + i * 1e10;
    doc["timers"] = timers;
    doc["saveTimeTicks"] = 638385372305408123LL;
    doc["version"] = 0;
    return doc;
}

const std::string& DocumentText() {
    // Built on the first call and kept for the whole process, so callers may hold the reference.
    static const std::string text = MakeDocument().ToString(1);
    return text;
}

void BM_JsonParse100KB(benchmark::State& state) {
    // Fetched before the loop so that generating the text is never timed.
    const std::string& text = DocumentText();
    for (auto _ : state) {
        JSONNode doc = JSONNode::Parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_JsonParse100KB)->Unit(benchmark::kMicrosecond);

void BM_JsonWriteIndented100KB(benchmark::State& state) {
    const JSONNode doc = JSONNode::Parse(DocumentText());
    for (auto _ : state) {
        std::string text = doc.ToString(1);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(DocumentText().size()));
}
BENCHMARK(BM_JsonWriteIndented100KB)->Unit(benchmark::kMicrosecond);

void BM_JsonBuild100KB(benchmark::State& state) {
    // The document is destroyed at the end of each pass, so the time covers freeing its nodes as
    // well as making them.
    for (auto _ : state) {
        JSONNode doc = MakeDocument();
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_JsonBuild100KB)->Unit(benchmark::kMicrosecond);

void BM_JsonReadAll(benchmark::State& state) {
    const JSONNode doc = JSONNode::Parse(DocumentText());
    for (auto _ : state) {
        long long sum = 0;
        for (const auto& kv : doc["weapons"]) {
            sum += kv.value["level"].AsInt() + kv.value["stars"].AsInt();
            // MakeDocument sets no such field, so this times a lookup that fails, once per weapon.
            sum += kv.value["missing"].AsInt();
        }
        // Each of the 200 counters costs two lookups by name, first the section and then the key.
        for (const auto& key : doc["stats"].Keys()) sum += doc["stats"][key].AsInt();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_JsonReadAll)->Unit(benchmark::kMicrosecond);

} // namespace
