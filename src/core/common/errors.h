#pragma once
#include <stdexcept>
#include <string>

namespace furloom {

// Base of every failure the core raises; the message is the text shown to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Outside input (a file, a resource, a text) that does not have the expected form.
class FormatError : public Error {
public:
    using Error::Error;
};

// A file could not be read or written.
class IoError : public Error {
public:
    using Error::Error;
};

}  // namespace furloom
