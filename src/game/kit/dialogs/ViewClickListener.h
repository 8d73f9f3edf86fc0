#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace aak {

// A click target whose handler the code sets; the template binds the view's click to FireClick.
class ViewClickListener : public engine::Component {
public:
    std::function<void()> OnViewClicked;
    void FireClick() {
        if (OnViewClicked) OnViewClicked();
    }
};

}  // namespace aak
