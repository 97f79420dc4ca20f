/*
 * Turns the text of clip and controller files into checked animation data. Parse limits nesting
 * and builds the document, ParseClip wraps ParseClipFields to put the clip's name on errors, and
 * curve figures pass through ParseCurve and Finite. Failures leave as exceptions, so a caller gets
 * a complete clip or none.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace engine::animjson {

namespace {

// Clip figures are seconds, units and degrees: anything this large is a damaged file, and as a float
// it would turn into infinity and carry the body out of the world.
constexpr double kMaxMagnitude = 1e6;

// Checks as a double, before narrowing, so that a value too large for a float is still reported
// with its real size. A value that is not a number throws from get.
float Finite(const nlohmann::json& value, const char* what) {
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::abs(v) > kMaxMagnitude) {
        std::ostringstream text;
        text << what << " " << v << " is out of range (at most " << kMaxMagnitude << " either way)";
        throw std::runtime_error(text.str());
    }
    return static_cast<float>(v);
}

} // namespace

// Counts brackets over the raw text first, so a document that is too deep is refused before a tree
// is built. Depth 64 passes and the 65th open bracket throws. Unbalanced brackets are left for the
// real parser to report.
nlohmann::json Parse(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string. Brackets
            // inside strings are text and must not count as nesting.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth)
                throw std::runtime_error("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return nlohmann::json::parse(text);
}

// An empty array gives a curve without keys, which the clip code treats as an absent curve.
AnimationCurve ParseCurve(const nlohmann::json& value) {
    if (value.is_number()) return AnimationCurve::Constant(0.0f, 1.0f, Finite(value, "a curve value"));
    if (!value.is_array()) throw std::runtime_error("a curve must be a number or an array of [time, value]");
    std::vector<Keyframe> keys;
    for (const auto& k : value) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            throw std::runtime_error("a curve key must be [time, value]");
        keys.emplace_back(Finite(k[0], "a curve key time"), Finite(k[1], "a curve value"));
    }
    // The tangents below need neighbours in time order, and the file may list keys in another
    // order. Keys with equal times end up in no particular order among themselves.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Linear segments: each key's tangents are the slopes of its neighbouring segments.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const float dt = keys[i].time - keys[i - 1].time;
            // Keys at the same time would divide by zero, so the slope is 0 there. For keys [0,
            // 0], [0.5, 2], [1, 1] the middle key gets 2 / 0.5 = 4 coming in and -1 / 0.5 = -2
            // going out.
            keys[i].inTangent = dt > 0 ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
        }
        if (i + 1 < keys.size()) {
            const float dt = keys[i + 1].time - keys[i].time;
            keys[i].outTangent = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        }
    }
    return AnimationCurve(std::move(keys));
}

static std::shared_ptr<AnimationClip> ParseClipFields(const nlohmann::json& value,
                                                      const std::string& fallbackName);

std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& value, const std::string& fallbackName) {
    if (!value.is_object()) throw std::runtime_error("a clip must be an object");
    // Read leniently, for error messages only: a name that is not a string falls back here, and
    // ParseClipFields then throws for it under the fallback name.
    const std::string name =
        value.contains("name") && value["name"].is_string() ? value["name"].get<std::string>() : fallbackName;
    try {
        return ParseClipFields(value, fallbackName);
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // A message that already names the clip, such as the one about its length, passes
        // unchanged so the prefix is not doubled.
        if (name.empty() || what.starts_with("clip '")) throw;
        throw std::runtime_error("clip '" + name + "': " + what);
    }
}

static std::shared_ptr<AnimationClip> ParseClipFields(const nlohmann::json& value,
                                                      const std::string& fallbackName) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = value.value("name", fallbackName);
    if (auto it = value.find("length"); it != value.end())
        clip->length = it->is_number() ? Finite(*it, "a clip length") : it->get<float>();
    else
        clip->length = 1.0f;
    // The length is a divisor when event times and playback are normalised, so zero must not get
    // through. The negated test also refuses NaN.
    if (!(clip->length > 0.0f)) throw std::runtime_error("clip '" + clip->name + "' has no positive length");
    clip->isLooping = value.value("loop", false);
    if (auto it = value.find("rootMotion"); it != value.end()) {
        const auto& rm = *it;
        if (auto v = rm.find("velocity"); v != rm.end()) {
            // Three [time, value] keys also form an array of size 3. Testing the first element for
            // a number sends that shape to the error below instead of reading its keys as axes.
            if (v->is_array() && v->size() == 3 && (*v)[0].is_number()) {
                clip->rootVelocityX = ParseCurve((*v)[0]);
                clip->rootVelocityY = ParseCurve((*v)[1]);
                clip->rootVelocityZ = ParseCurve((*v)[2]);
            } else if (v->is_object()) {
                if (v->contains("x")) clip->rootVelocityX = ParseCurve(v->at("x"));
                if (v->contains("y")) clip->rootVelocityY = ParseCurve(v->at("y"));
                if (v->contains("z")) clip->rootVelocityZ = ParseCurve(v->at("z"));
            } else {
                throw std::runtime_error("rootMotion.velocity must be [x, y, z] or {\"x\": curve, ...}");
            }
        }
        if (auto a = rm.find("angularVelocity"); a != rm.end()) clip->rootAngularVelocityY = ParseCurve(*a);
    }
    if (auto it = value.find("curves"); it != value.end()) {
        if (!it->is_object()) throw std::runtime_error("curves must be an object of parameter curves");
        for (auto& [name, curve] : it->items()) clip->floatCurves[name] = ParseCurve(curve);
    }
    if (auto it = value.find("transforms"); it != value.end()) {
        if (!it->is_object()) throw std::runtime_error("transforms must be an object of child paths");
        static const char* const kChannels[] = {"position", "rotation", "scale"};
        static const char* const kAxes[] = {"x", "y", "z"};
        for (auto& [path, channels] : it->items()) {
            if (path.empty() || !channels.is_object())
                throw std::runtime_error("transforms: '" + path + "' must name a child and hold channels");
            TransformCurves curves;
            for (auto& [channel, axes] : channels.items()) {
                int c = 0;
                while (c < 3 && channel != kChannels[c]) ++c;
                // The search ran past the last channel name, so a misspelt channel is an error
                // rather than a part that silently stays still.
                if (c == 3)
                    throw std::runtime_error("transforms: '" + path + "' has unknown channel '" + channel +
                                             "'");
                if (!axes.is_object())
                    throw std::runtime_error("transforms: '" + path + "." + channel +
                                             "' must be {\"x\": curve, ...}");
                for (int a = 0; a < 3; ++a)
                    if (auto axis = axes.find(kAxes[a]); axis != axes.end())
                        curves.channel(c * 3 + a) = ParseCurve(*axis);
            }
            clip->transforms[path] = std::move(curves);
        }
    }
    if (auto it = value.find("events"); it != value.end()) {
        for (const auto& e : *it) {
            AnimationEvent ev;
            ev.time = Finite(e.at("time"), "an event time");
            ev.functionName = e.at("function").get<std::string>();
            // One argument at most is taken, in the order bool, int, float, string; an event with
            // both "bool" and "int" passes the bool. With none of them the argument kind stays
            // None.
            if (auto p = e.find("bool"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::Bool;
                ev.boolParameter = p->get<bool>();
            } else if (auto p = e.find("int"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::Int;
                ev.intParameter = p->get<int>();
            } else if (auto p = e.find("float"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::Float;
                ev.floatParameter = Finite(*p, "an event argument");
            } else if (auto p = e.find("string"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::String;
                ev.stringParameter = p->get<std::string>();
            }
            // AddEvent sorts by time, so the file may list events in another order.
            clip->AddEvent(ev);
        }
    }
    return clip;
}

} // namespace engine::animjson
