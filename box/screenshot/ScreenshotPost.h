#pragma once
// Posting the desktop screenshot with its text, and the texts of the screenshot dialog.
#include "base/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace microblog {
class MicroblogClient;
}

namespace box {

// The dialog's caption at rest and while the post is on its way.
base::Text screenshotCaption();
base::Text postingCaption();

// A number from 1 to 50 for the post's address, drawn from a generator seeded with `seed` (the
// system's tick count).
int drawPostNumber(std::uint32_t seed);

// The dialog's starting text: "是" + `genderWord` + the box's line + `vendorHome` + "?p=" + `number`.
base::Text defaultPostText(const base::Text& genderWord, std::string_view vendorHome, int number);

struct PostOutcome {
    bool accepted { false }; // the service answered with the new status
    base::Text notice;       // for the notice bubble, padded
};

// Uploads `jpegPath` with `status` (the dialog's text) and tells whether the service took it: only
// an answer that is a status counts. Blocks on the network: call it on a worker. When not accepted
// the dialog stays open with its text, so the user can try again.
PostOutcome postScreenshot(microblog::MicroblogClient& client, base::Text status, const std::string& jpegPath);

// Whether an upload's answer (status line and headers first, as the upload reads it) carries a status.
bool isStatusAnswer(const base::ByteSet& answer);

} // namespace box
