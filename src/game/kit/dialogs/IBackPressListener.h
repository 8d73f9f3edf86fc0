/*
 * Interface through which a back press reaches whoever handles it.
 */
#pragma once

namespace aak {

class IBackPressListener {
public:
    virtual ~IBackPressListener() = default;
    virtual void onBack() = 0;
};

}  // namespace aak
