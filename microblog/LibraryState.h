#pragma once
// The two texts the library shares between all of its objects: the names of file parameters and the
// reason of the last refusal. Both are guarded, so clients on different threads may read and write them.
#include "base/Text.h"

namespace microblog {

// The comma-separated names whose values are local file names ("pic,file,image" after the first signer
// is built). Such parameters stay out of signatures and query strings and travel as file parts.
base::Text fileParamNames();

// Replaces the list of file parameter names.
void setFileParamNames(const base::Text& names);

// True when `name` equals one piece of fileParamNames() split at ",": an empty piece between two commas
// counts, an empty tail does not.
bool isFileParam(const base::Text& name);

// The reason of the last refusal of any client (GBK), empty until the first one.
base::Text lastError();

// Replaces the reason of the last refusal.
void setLastError(const base::Text& message);

} // namespace microblog
