#pragma once
// Which file a name means: two names of one file, a file's name as seen from a folder, and
// a name read from a file resolved against that file's folder.
#include <string>

namespace tessarin {

// Whether the two names mean the same file. Where both exist: the same device and inode,
// so links and other names of the file count. Where neither exists yet: the same place
// once every link on the way is followed (a link to nowhere counts as where it points).
bool SameFile(const std::string& a, const std::string& b);

// The name that a file in `folder` gives the file at `path`: relative to the folder when
// the file lies in it or below it, else absolute. The folders' links are followed for the
// comparison; the file's own name is kept. An empty name stays empty.
std::string NameFromFolder(const std::string& path, const std::string& folder);

// A relative name read from a file in `folder` (with its trailing '/'): that folder's file
// of the name when there is one, else the name as it stands (the current folder's). Where
// both mean the same file the name stays as it stands.
std::string ResolveFromFolder(const std::string& name, const std::string& folder);

// A regular file (after links) that this user may read.
bool IsReadableFile(const std::string& path);

// The process's current folder, absolute, with a trailing '/'; empty when it is gone.
std::string CurrentFolder();

}  // namespace tessarin
