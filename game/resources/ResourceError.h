#pragma once
// The resource layer's programming and packaging errors: raised to the caller with their
// text; the layer neither logs nor retries them.
#include <stdexcept>
#include <string>

class ResourceError : public std::runtime_error {
public:
    explicit ResourceError(const std::string& text) : std::runtime_error(text) {}
};
