// Figure definitions of assets/figures.
#include "FuzzSupport.h"
#include "engine/anim/FigureLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Parse takes the text directly, so no file is written and the figure cache stays untouched.
    std::string error;
    (void)engine::FigureLibrary::Parse(fuzz::Bytes(data, size), "fuzz", "fuzz.json", &error);
    return 0;
}
