// File API over the storage card. The card is the process's working directory: every path is
// taken relative to it, "/" and absolute paths start at its root, and ".." never leaves it.
// Result codes: 0 success, 1 null argument, 2 write, rename, unlink or directory removal
// failed, 5 a file or directory could not be opened (or no more entries/lines),
// 6 a short read or a failed seek.
#pragma once

#include <dirent.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "runtime/fwstring.h"

// One directory entry.
struct FileFolder {
  String name;          // without its folder
  uint32_t size = 0;    // bytes
  uint16_t date = 0;    // FAT date of the last modification (UTC)
  uint8_t attributes = 0;  // kAttrDirectory or 0

  // Folders first, then names compared without regard to ASCII case.
  bool operator<(const FileFolder& other) const;
};

constexpr uint8_t kAttrDirectory = 0x10;

// A line or chunk buffer owned by the caller; position, fill and end start at 0.
struct Buffer128 {
  uint8_t data[128];
  int16_t position;
  int16_t fill;
  uint8_t end;  // a read delivered fewer than 128 bytes
};

// Maps a card path to the host path relative to the working directory: separators collapsed,
// "." dropped, ".." climbs but never above the root; the root itself is ".".
// False for a null path, one that does not fit size bytes (errno ENAMETOOLONG) or one whose
// links lead out of the card (errno ENOENT: outside the card nothing exists).
bool cardPath(const char* path, char* out, size_t size);

// Files.
int openFileRead(const char* path, FILE** file);
int openFileWrite(const char* path, FILE** file);
// Closes and clears the handle; 2 when buffered data could not be written.
int closeFile(FILE** file);
int readFile(void* buffer, unsigned length, FILE** file, int* count);
// 0 when every byte was taken, 2 on a short write, 5 without an open file.
int writeFile(const void* data, unsigned length, FILE** file);
// Hands the buffered bytes to the disk, so that they survive the program; 2 when that failed.
int flushFile(FILE** file);
int fSeek(long offset, FILE** file);
long fTell(FILE** file);
long fSize(FILE** file);
bool isEOF(FILE** file);
int moveFile(const char* from, const char* to);
int unlinkFile(const char* path);
int fileChmod(const char* path, uint8_t attributes);
// Fills size, date and attributes (not the name); true when the path exists.
bool fileInfo(const char* path, FileFolder* info);

// Directories.
int openDir(const char* path, DIR** dir);
int closeDir(DIR** dir);
int readDir(const char* path, DIR** dir, FileFolder* entry, int unused);
// 0 when the directory exists afterwards, 2 when it could not be made.
int createDir(const char* path);
// Creates every folder of path (not the last name when lastIsFile); 2 when one failed.
int createDirRecursive(const char* path, bool lastIsFile);
int unlinkDir(const char* path);

// Text lines: a line ends at LF, CR or CR LF; the end of the file ends the last line.
int readLine(String* line, FILE** file, bool* end, bool trim);
int readLineBuffered(String* line, FILE** file, Buffer128* buffer, bool trim);

// FAT dates: bits 15-9 year - 1980, bits 8-5 month, bits 4-0 day.
void getDate(uint16_t date, uint16_t* year, uint8_t* month, uint8_t* day);
uint16_t createFATDate(uint16_t year, uint8_t month, uint8_t day);

// Compares two texts without regard to ASCII case (other bytes compare as they are).
int strcmpNoCase(const char* a, const char* b);

// Text after the last "." (empty when there is none); points into path.
const char* getExt(const char* path);
bool isSoundFile(const char* name);

// JSON file callbacks; they share one open file (rwFile).
// ReadChunk: the reader's input, with the file's path as context.
int ReadChunk(unsigned char* buffer, int size, bool control, const void* path);
// WriteBuffer: the writer's output, with the file's path as context. The document goes to a
// temporary file beside the target, which replaces the target only when the close succeeds.
// Open and close together abandon the document and keep the old file.
int WriteBuffer(Buffer128* buffer, bool open, bool close, const void* path);

extern FILE* rwFile;
extern bool ropened;
extern bool wopened;
