#pragma once
#include <string>
#include <vector>

namespace eq {

// One problem found in a design asset: the file (resource path with extension), the JSON pointer of the
// offending value ("" for the whole document) and what was wrong with it.
struct AssetError {
    std::string file;
    std::string path;
    std::string message;

    // "<file>: <path>: <message>", or "<file>: <message>" for the whole document.
    std::string ToString() const;
    bool operator==(const AssetError&) const = default;
};

// Every error on its own line, for logs and the validation report.
std::string JoinErrors(const std::vector<AssetError>& errors);

}  // namespace eq
