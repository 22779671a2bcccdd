#pragma once
// The description of one API operation as data: its verb and path, how each argument becomes an
// entry, and the checks that refuse a call. One interpreter (ArgumentRules) serves every operation.
#include "base/Text.h"

#include <string>
#include <variant>
#include <vector>

namespace microblog {

enum class ArgumentKind { Text, Number };

// How an argument becomes an entry of the parameter list.
enum class EntryRule {
    Always, // name=value, even when the value is empty
    IfSet, // only for a non-empty text
    IfPositive, // only for a number above 0
    InRange, // only for low <= number <= high
    InRangeLessOne, // name=(number - 1), only for low <= number <= high
    Flag, // the fixed entry, only when the number is 1
    Switch, // name=1 when the number is 1, otherwise name=0
    Gender, // only for exactly "m" or "f"
    PathOnly, // goes into the path in place of {name}, adds no entry
};

// What happens to a text argument before checks and entries (the caller sees the change).
enum class Adjustment {
    None,
    FallbackWhenEmpty, // an empty text becomes `fallback`
    FallbackWhenBlank, // a text of spaces only becomes `fallback`
    BackslashToSlash,
};

struct ArgumentSpec {
    std::string name; // the caller's name for the argument
    ArgumentKind kind = ArgumentKind::Text;
    EntryRule rule = EntryRule::Always;
    std::string entryName = {}; // the name on the wire when it differs from `name`
    int low = 0;
    int high = 0;
    base::Text fixedEntry = {}; // the entry of a Flag
    // Sent only when no argument before it in its chain produced an entry (user_id, otherwise screen_name).
    bool otherwise = false;
    Adjustment adjustment = Adjustment::None;
    base::Text fallback = {};
};

enum class CheckKind {
    LongerThan, // the text of arguments[0] has more than `limit` bytes
    AllEmpty, // every named text is empty
    OutsideRange, // the number of arguments[0] is outside low..high
    EmptyWhileOtherSet, // arguments[0] is empty while arguments[1] is set
};

struct CheckSpec {
    CheckKind kind;
    std::vector<std::string> arguments;
    base::Text message; // stored as the last error when the check refuses
    int limit = 0;
    int low = 0;
    int high = 0;
    bool beforeAuthorisation = false; // checked even before the session is looked at
};

enum class Verb { Get, Post, Delete };

// How the operation reaches the service.
enum class Delivery {
    Signed, // signed request, needs an authorised session
    Upload, // signed multipart upload, entries added with force, needs an authorised session
    Emotions, // unsigned, needs only a created session
    HelpTest, // unsigned, no checks at all
    OpenInBrowser, // opens a page in the browser, needs an authorised session, returns nothing
};

struct OperationSpec {
    std::string name;
    Verb verb = Verb::Get;
    std::string path; // after the API base; {name} stands for that argument's text, as it is
    bool appendFormat = true; // the path ends in "." and takes the client's format
    Delivery delivery = Delivery::Signed;
    std::vector<ArgumentSpec> arguments; // in the order of their entries
    std::vector<CheckSpec> checks; // in the order they are made
};

using ArgumentValue = std::variant<base::Text, int>;

struct Argument {
    std::string name;
    ArgumentValue value;
};

// A call's arguments by name; a missing one reads as an empty text or 0.
using Arguments = std::vector<Argument>;

} // namespace microblog
