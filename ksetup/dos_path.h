// DOS path texts as the installer builds them.
#pragma once

#include <string>

// dir, "\" and name, without a second "\" when dir already ends in one (a
// root such as C:\ or D:\): C:\ and kelv give C:\kelv.
std::string join_dos_path(const std::string& dir, const std::string& name);

// ASCII letters in upper case; every other byte as it is.
std::string dos_upper(const std::string& text);

// The drive number of DOS services (1 for A:) named by a path's "X:", or 0
// (the current drive) when the path names none.
int dos_path_drive(const std::string& path);
// Makes the drive a path names the current one; a path naming none, or a
// drive beyond the last, leaves the current drive as it is. Returns
// dos_path_drive of the path.
int select_path_drive(const std::string& path);

// The file a path names, written whole: drive letter, ":", then each
// directory from the root in upper case, "." and ".." resolved against the
// drive's current directory as DOS reports it now. Two paths that give the
// same text name the same file.
std::string dos_full_name(const std::string& path);
