#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Colorable.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::test {

// A component whose fields cover every kind a data file can set, and which
// counts its lifecycle calls.
class Probe : public Component, public Colorable {
public:
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }

    void VisitFields(FieldVisitor& v) override {
        v("speed", speed);
        v("hits", hits);
        v("label", label);
        v("muzzle", muzzle);
        v("bullet", bullet);
        v("tint", tint);
    }
    Color GetColor() const override { return tint; }
    void SetColor(Color c) override { tint = c; }

    float speed = 1;
    int hits = 0;
    std::string label;
    Handle<GameObject> muzzle;
    TemplateRef bullet;
    Color tint;
    int awakes = 0, starts = 0, updates = 0, enables = 0, disables = 0, destroys = 0;
};

// Writes every lifecycle call it gets into a shared log, as "name.Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { log_.push_back(name_ + "." + what); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

inline EngineConfig TestConfig() {
    EngineConfig config;
    config.assetsDir = TARNWICK_TEST_DATA_DIR "/assets";
    config.seed = 1;
    return config;
}

// An engine over the test assets with an in-memory store, driven by hand.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(TestConfig()) { engine.Components().Register<Probe>("Probe"); }

    // Runs as many frames of dt seconds as make up `seconds`.
    void RunFor(double seconds, float dt = 1.0f / 60) { Frames(static_cast<int>(std::llround(seconds / dt)), dt); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    Engine engine;
};

}  // namespace engine::test
