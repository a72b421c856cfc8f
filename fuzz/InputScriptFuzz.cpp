// libFuzzer target for the input-script reader (--input, --replay): any text must parse or be
// refused with a ContentError that says something, and what parses must write out and read back
// equal (a recording replays exactly what was recorded).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/ContentError.hpp"
#include "engine/input/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::InputScript script;
    try {
        script = eng::InputScript::parse(text, "fuzz.json");
    } catch (const eng::ContentError& e) {
        if (!*e.what()) std::abort();
        return 0;
    }
    eng::InputScript again;
    try {
        again = eng::InputScript::parse(script.toJson(), "again.json");
    } catch (const eng::ContentError&) {
        std::abort();  // what the reader accepted, its writer must write readably
    }
    if (!(again == script)) std::abort();
    return 0;
}
