#pragma once
#include <string>

namespace engine {

// Text loaded from the asset root (CSV tables, JSON configs, plain text).
class TextAsset {
public:
    std::string name; // file name without extension
    std::string text;
    const std::string& bytes() const { return text; }
};

} // namespace engine
