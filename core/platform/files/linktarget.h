#pragma once

#include <QString>

// Where a file named through symbolic links really is. A write of the file replaces the file
// the links lead to, in that file's folder, and keeps the links; so the folder's lock, the
// write's temporary file and the clean-up of what a write left are all in that folder.
namespace LinkTarget {

// The path after the symbolic links that lead from it, as far as they lead (a link to a
// link, a relative link, a link to a file that does not exist yet): the file a write of path
// replaces. A path that is no link comes back as it is; so does one whose links go round in
// a circle or lead on more than 40 times.
QString finalPath(const QString &path);

} // namespace LinkTarget
