#pragma once
// The one way tests make a folder of their own for files: a new, empty folder
// under the system's temporary folder ($TMPDIR, else /tmp), named
// "candytrail-STEM-" and six random characters, so that tests running at once
// never share one. The caller removes it when done.

#include <string>

// The new folder's full path, without a trailing '/'. Throws
// std::runtime_error, with the cause, when none can be made.
std::string makeTempFolder(const std::string& stem);
