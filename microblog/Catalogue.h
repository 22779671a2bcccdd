#pragma once
// Every API operation of the client as data, and a way to call any of them by name, for tools that
// take an operation and its arguments from a command line.
#include "base/Text.h"
#include "http/HttpReply.h"
#include "microblog/OperationSpec.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace microblog {

class MicroblogClient;

// All operations, in the order of the client's operation table.
const std::vector<OperationSpec>& catalogue();

// The operation called `name`, or nullptr.
const OperationSpec* findOperation(std::string_view name);

struct CallResult {
    bool ok = false; // the call was made (it may still have been refused: see lastError())
    http::HttpReply reply;
    std::string error; // why no call was made: unknown operation or argument, or a number that is not one
};

// Calls operation `name` on `client` with `arguments` given by the names the catalogue lists
// (values as GBK text; numbers in decimal digits). Unknown names give an error that lists the valid ones.
CallResult callByName(MicroblogClient& client, std::string_view name, const std::map<std::string, base::Text>& arguments);

} // namespace microblog
