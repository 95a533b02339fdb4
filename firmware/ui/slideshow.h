// The picture viewer's folder walk and its remembered place, shared by both generations'
// viewers: the JPEG and PNG pictures of a folder in name order (without regard to case), and
// "./Images.jsn", one object whose "Path" is the folder or picture the viewer shows.
#pragma once

#include "runtime/fwstring.h"

namespace slideshow {

constexpr const char* kDataFile = "./Images.jsn";
constexpr const char* kStartPath = "./Img";
// The result of a settings file that could not be written.
constexpr int kSaveFailed = 18;

// Whether a file name is a picture the viewers decode (PNG, JPG or JPEG, any case).
bool isPictureName(const char* name);
// The picture after (or, backwards, before) the path in its folder (the path itself when it
// names a folder: its first or last picture), wrapping past the end;
// hidden and system files and names starting with "." are skipped. The path becomes empty
// when the folder has no picture.
void step(String& path, bool backwards);
// The stored "Path" into path (kStartPath when the object has none); path stays as it is
// when the file cannot be read.
void loadPath(String& path);
// Writes the path as "Path": 0, or kSaveFailed.
int savePath(const String& path);

}  // namespace slideshow
