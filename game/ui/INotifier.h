#pragma once

namespace Grimward {

// A screen or popup that can ask for a badge on the control that opens it.
class INotifier {
public:
    virtual ~INotifier() = default;
    virtual bool notify() const = 0;
};

} // namespace Grimward
