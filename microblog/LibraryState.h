#pragma once
// What the library keeps beside its objects: the names of file parameters, shared by every client, and
// the reason of the calling thread's last refused call.
#include "base/Text.h"

namespace microblog {

// The comma-separated names whose values are local file names ("pic,file,image" until changed).
// Such parameters stay out of signatures and query strings and travel as file parts.
base::Text fileParamNames();

// Replaces the list of file parameter names; nothing else changes it.
void setFileParamNames(const base::Text& names);

// True when `name` equals one piece of fileParamNames() split at ",": an empty piece between two commas
// counts, an empty tail does not.
bool isFileParam(const base::Text& name);

// Why the calling thread's last call on a client was refused (GBK); empty when it was not refused.
// Calls on other threads never change it.
base::Text lastError();

// Records the reason of the calling thread's current call; every client operation first sets it empty.
void setLastError(const base::Text& message);

} // namespace microblog
