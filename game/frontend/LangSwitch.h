#pragma once
// One translated text: three scene objects, the English, traditional Chinese and Japanese versions,
// of which it shows only the one of the saved "LangSet" (English for any value but 1 and 2). It
// decides once, when it is created.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class LangSwitch : public eng::Component {
  public:
    eng::ObjectHandle langTextUS;
    eng::ObjectHandle langTextTW;
    eng::ObjectHandle langTextJP;

    void awake() override;
};

} // namespace game
