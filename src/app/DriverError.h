// The failure a driver command handler throws when it cannot carry a command out (a missing or
// mistyped field, a precondition the game does not meet). The dispatcher turns it into the
// answer {"ok":false,"error":what()}; it never leaves the driver.
#pragma once

#include <stdexcept>
#include <string>

namespace app {

class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace app
