// A long file read in place: its bytes mapped from the page cache instead of copied into fresh
// memory. A page the system cannot give any more (the file cut short meanwhile, or its medium
// gone) reads as zeros instead of ending the program, and the mapping says so.
#pragma once

#include <QtCore/QtGlobal>

#include <atomic>
#include <memory>

class QIODevice;

class MappedFile {
public:
  // The rest of the file from the device's position, mapped and its pages read in; null where
  // the device is no file, the rest is empty, or the system does not map it.
  static std::unique_ptr<MappedFile> map(QIODevice* device);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const char* data() const { return bytes; }
  qint64 size() const { return length; }
  // Whether a page read as zeros because the system could not give it.
  bool failed() const;
  // Reads in the pages of the bytes [from, to) ahead of their use (where the system can).
  void readIn(qint64 from, qint64 to) const;

private:
  MappedFile() = default;

  void* mapping = nullptr;
  size_t mappingBytes = 0;
  const char* bytes = nullptr;
  qint64 length = 0;
  int slot = -1;
};
