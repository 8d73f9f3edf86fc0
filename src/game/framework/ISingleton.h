#pragma once

// What the singleton factory tells a singleton it has just made.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};
