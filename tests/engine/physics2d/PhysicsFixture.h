#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/time/Clock.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

// Writes every trigger callback its object gets into a shared log, as
// "name.Enter(otherTag)" or "name.Exit(otherTag)", and runs an optional reaction.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        log_.push_back(gameObject().Name() + ".Enter(" + other.gameObject().Tag() + ")");
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        log_.push_back(gameObject().Name() + ".Exit(" + other.gameObject().Tag() + ")");
        if (onExit) onExit(other);
    }

    std::function<void(Collider2D&)> onEnter;
    std::function<void(Collider2D&)> onExit;

private:
    std::vector<std::string>& log_;
};

// Outlives the engine: objects dying with it still send exits.
struct CallbackLog {
    std::vector<std::string> log;
};

// An engine with the physics components registered and a log of trigger callbacks.
class PhysicsTest : public CallbackLog, public EngineTest {
protected:
    PhysicsTest() { RegisterPhysics2DComponents(engine.Components()); }

    // An object named and tagged as given, with a TriggerLog.
    GameObject& Make(const std::string& name, const std::string& tag, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        o.SetTag(tag);
        o.SetLocalPosition(position);
        o.AddComponent<TriggerLog>(log);
        return o;
    }
    static BoxCollider2D& Box(GameObject& o, Vec3 size, bool trigger = true) {
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    static EdgeCollider2D& Edge(GameObject& o, std::vector<Vec3> points, bool trigger = false) {
        auto& edge = o.AddComponent<EdgeCollider2D>();
        edge.SetPoints(std::move(points));
        edge.SetIsTrigger(trigger);
        return edge;
    }
    // Frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, Clock::kFixedStep); }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    PhysicsWorld2D& world = engine.Service<PhysicsWorld2D>();
};

}  // namespace engine::test
