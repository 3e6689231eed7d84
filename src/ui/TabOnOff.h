// One tab of a tab row: its "on" face and its "off" face, one shown at a time.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class TabOnOff : public engine::Component {
public:
    engine::GameObject* objOn = nullptr;
    engine::GameObject* objOff = nullptr;

    void SetOn();
    void SetOff();
    bool IsOn() const;
};
