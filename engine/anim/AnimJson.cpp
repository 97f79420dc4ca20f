#include "engine/anim/AnimJson.h"

#include <stdexcept>

namespace engine::animjson {

nlohmann::json Parse(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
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

AnimationCurve ParseCurve(const nlohmann::json& value) {
    if (value.is_number()) return AnimationCurve::Constant(0.0f, 1.0f, value.get<float>());
    if (!value.is_array()) throw std::runtime_error("a curve must be a number or an array of [time, value]");
    std::vector<Keyframe> keys;
    for (const auto& k : value) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            throw std::runtime_error("a curve key must be [time, value]");
        keys.emplace_back(k[0].get<float>(), k[1].get<float>());
    }
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Linear segments: each key's tangents are the slopes of its neighbouring segments.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            const float dt = keys[i].time - keys[i - 1].time;
            keys[i].inTangent = dt > 0 ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
        }
        if (i + 1 < keys.size()) {
            const float dt = keys[i + 1].time - keys[i].time;
            keys[i].outTangent = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
        }
    }
    return AnimationCurve(std::move(keys));
}

std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& value, const std::string& fallbackName) {
    if (!value.is_object()) throw std::runtime_error("a clip must be an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = value.value("name", fallbackName);
    clip->length = value.value("length", 1.0f);
    if (!(clip->length > 0.0f)) throw std::runtime_error("clip '" + clip->name + "' has no positive length");
    clip->isLooping = value.value("loop", false);
    if (auto it = value.find("rootMotion"); it != value.end()) {
        const auto& rm = *it;
        if (auto v = rm.find("velocity"); v != rm.end()) {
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
            ev.time = e.at("time").get<float>();
            ev.functionName = e.at("function").get<std::string>();
            if (auto p = e.find("bool"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::Bool;
                ev.boolParameter = p->get<bool>();
            } else if (auto p = e.find("int"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::Int;
                ev.intParameter = p->get<int>();
            } else if (auto p = e.find("float"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::Float;
                ev.floatParameter = p->get<float>();
            } else if (auto p = e.find("string"); p != e.end()) {
                ev.argument = AnimationEvent::Argument::String;
                ev.stringParameter = p->get<std::string>();
            }
            clip->AddEvent(ev);
        }
    }
    return clip;
}

} // namespace engine::animjson
