#pragma once
// A behaviour that writes every lifecycle call into a journal as "label.Hook"; the label defaults to
// the object's name and the journal to Recorder::sink.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    static inline Journal* sink = nullptr;
    Journal* journal = nullptr;
    std::string label;
    int updates = 0;

    void Note(const std::string& what) {
        Journal* j = journal ? journal : sink;
        if (j) j->push_back((label.empty() ? gameObject()->name : label) + "." + what);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Adds a Recorder inside a build scope, so its Awake/OnEnable already see the journal and label.
inline Recorder* AddRecorder(engine::GameObject* go, Journal& journal, std::string label) {
    engine::BuildScope scope;
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = std::move(label);
    return r;
}

} // namespace coretest
