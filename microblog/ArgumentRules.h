#pragma once
// The one interpreter of the operation descriptions: reads arguments, adjusts them, makes the checks
// and turns them into the entries of the parameter list.
#include "microblog/OperationSpec.h"
#include "microblog/ParameterList.h"

#include <optional>
#include <string_view>

namespace microblog {

// The text argument `name`; empty when it is missing or a number.
base::Text textArgument(const Arguments& arguments, std::string_view name);

// The number argument `name`; 0 when it is missing or a text.
int numberArgument(const Arguments& arguments, std::string_view name);

// Applies the adjustments of `operation` (fallback texts, backslashes to slashes) to `arguments`,
// adding an adjusted argument that was missing.
void adjustArguments(const OperationSpec& operation, Arguments& arguments);

// The message of the first check of `operation` that refuses `arguments`, among the checks made before
// the session is looked at (`beforeAuthorisation`) or the ones made after it; nothing when all pass.
std::optional<base::Text> failedCheck(const OperationSpec& operation, const Arguments& arguments, bool beforeAuthorisation);

// The entries of the call in the order of the description, each value percent-encoded once; with
// `force` file parameters are kept (uploads), otherwise dropped.
ParameterList buildEntries(const OperationSpec& operation, const Arguments& arguments, bool force);

// The path of the call after the API base: each {name} replaced by that argument's text, then `format`
// when the description asks for it.
base::Text operationPath(const OperationSpec& operation, const Arguments& arguments, const base::Text& format);

} // namespace microblog
