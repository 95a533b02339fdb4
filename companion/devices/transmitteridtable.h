// The rows of a transmitter's identity file (one line a processor: name, two-part id and the
// hardware, boot-loader and software versions).
#pragma once

#include <QList>

#include <stdint.h>

struct McuInfo
{
    char name[8] = {};  // not terminated when the name has 8 characters or more
    uint16_t firstId = 0;
    uint16_t secondId = 0;
    uint16_t hw = 0;
    uint16_t bl = 0;
    uint16_t sw = 0;
};

class TransmitterIdTable
{
public:
    // 0 when the file was read (matching lines appended), -1 when it cannot be opened.
    int parseTable(const char* path);
    // The first row whose name matches over at most 8 bytes, or null.
    const McuInfo* findMcu(const char* name) const;

    QList<McuInfo> rows;
    bool loaded = false;
};
