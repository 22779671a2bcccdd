#pragma once
// Reading the few answers the library itself looks at: the two token answers of the authorisation flow
// and the account record that proves a restored session.
#include "base/Text.h"

#include <optional>

namespace microblog {

struct TokenAnswer {
    base::Text token;
    base::Text secret;
};

// "oauth_token=" token "&oauth_token_secret=" secret, the secret running to the end. Nothing unless
// both values are there and non-empty: an error page or a cut answer is not a token.
std::optional<TokenAnswer> readRequestTokenAnswer(const base::Text& answer);

// "oauth_token=" token "&oauth_token_secret=" secret "&user_id=" id (the id is not kept). Nothing
// unless both token values are there and non-empty.
std::optional<TokenAnswer> readAccessTokenAnswer(const base::Text& answer);

// Whether `body`, in `format` ("xml" or "json"), is an account record with an id: <user><id>…</id> in
// XML, an "id" member holding a number in JSON.
bool holdsAccountRecord(const base::ByteSet& body, const base::Text& format);

// The reason a step gives when the service answered without what the step needs (GBK).
base::Text unusableAnswerReason();

} // namespace microblog
