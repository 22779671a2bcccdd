#pragma once
// The desktop screenshot before it is posted: "desk.bmp" as captured, then "desk.jpg" at quality 75,
// both in the program directory and overwritten by every capture.
#include "base/Text.h"
#include "box/signin/TokenPair.h"

#include <string>

namespace box {

inline constexpr int kScreenshotJpegQuality = 75;

enum class CaptureResult {
    Captured,     // both files written: open the screenshot dialog
    NotSignedIn,  // no pair in use: nothing captured
    CaptureFailed // the screen could not be read or a file not written: no dialog
};

struct CaptureOutcome {
    CaptureResult result { CaptureResult::Captured };
    base::Text notice; // for the notice bubble, padded; empty after a capture
};

// Captures the screen into `directory` + "/desk.bmp" and converts it into "desk.jpg". When either
// half of `pairInUse` is empty only the notice to sign in first comes back. A failed capture or
// write leaves a notice instead of the dialog, so an older "desk.jpg" is never posted as this one.
CaptureOutcome captureDesktop(const std::string& directory, const TokenPair& pairInUse);

} // namespace box
