#pragma once
#include <cstddef>
#include <cstdint>

// One entry per reader of outside input, run by libFuzzer (`tools/fuzz`) and, on the kept cases, by the
// tests. Each must take any bytes without crashing, hanging or leaking; a refusal is a fine answer.
namespace eq::fuzz {

// A design file or a template: parsed, read into the design records, checked as a level design, built
// as a template in a scratch scene.
int DesignJson(const std::uint8_t* data, std::size_t size);
// The saved store's values: "key=value" lines (a key starting with '#' holds a number) set in the store,
// then the saved progress built over them.
int SavedValues(const std::uint8_t* data, std::size_t size);
// A touch script, as `--input` reads it.
int TouchScript(const std::uint8_t* data, std::size_t size);

}  // namespace eq::fuzz
