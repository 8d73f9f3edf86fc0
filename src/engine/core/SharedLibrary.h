#pragma once
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

// A system library opened on first use instead of at program start: a program that never posts a
// web request or draws a random id does not pay for loading the library and everything it pulls
// in. The first file name of the list that loads is used; when none does, one error line names the
// library and every symbol reads as null from then on.
class SharedLibrary {
public:
    SharedLibrary(std::string what, std::initializer_list<const char*> fileNames);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Whether the library could be opened (opens it on the first call).
    bool Open();
    // The address of `symbol`, or null (with an error line) when the library or the symbol is
    // missing.
    void* Symbol(const char* symbol);
    // The function `symbol` as a pointer of type F.
    template <typename F>
    F* Function(const char* symbol) {
        return reinterpret_cast<F*>(Symbol(symbol));
    }

private:
    std::string what_;
    std::vector<std::string> fileNames_;
    void* handle_ = nullptr;
    bool tried_ = false;
};

}  // namespace engine
