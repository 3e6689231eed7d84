// Reads a PNG file back after it was written and says what is wrong with it, for the driver's
// screenshot: the image writer does not notice a short write, so a full disk leaves a truncated
// file behind a reported success.
#pragma once

#include <string>

namespace app {

class PngCheck {
public:
    // Empty when path is a regular file holding a whole PNG (the signature, chunks whose lengths
    // fit the file, ending with IEND); otherwise the reason, naming the path.
    static std::string Problem(const std::string& path);
};

}  // namespace app
