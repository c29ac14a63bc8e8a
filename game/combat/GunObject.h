/*
 * Holds one gun's figures, all zero, empty or false until set, and lists them for a field visitor.
 */
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

// Numbers of a gun loaded by the older gun loader; data only.
class GunObject : public engine::Component {
public:
    // Each key repeats its member's spelling, down to the capitals in shootBuLLetsNum; a visitor
    // that looks fields up by key depends on that.
    void VisitFields(engine::FieldVisitor& v) override {
        v("id", id);
        v("name", name);
        v("angleOfRotationNum", angleOfRotationNum);
        v("speedOfRotationNum", speedOfRotationNum);
        v("shootBuLLetsNum", shootBuLLetsNum);
        v("oneBulletDamageValue", oneBulletDamageValue);
        v("isContinueFire", isContinueFire);
    }

    int id = 0;
    std::string name;
    int angleOfRotationNum = 0;
    int speedOfRotationNum = 0;
    int shootBuLLetsNum = 0;
    int oneBulletDamageValue = 0;
    bool isContinueFire = false;
};

}  // namespace game
