// Corrected Block TEA (XXTEA) and the probes for update and restore files on the card.
#pragma once

#include <stdint.h>

// Enciphers n words in place when n > 1, deciphers -n words when n < -1; |n| <= 1 does nothing.
// The key is four 32-bit words; words are taken in the machine's byte order.
void btea(uint32_t* words, int n, const uint32_t key[4]);

// Key of an enciphered picture by its index. This build carries no keys: always null.
const uint32_t* BTEA_GetKey(uint8_t index);

// True when the file is waiting on the storage card.
bool isUpdateFile1();       // /Update/lurvan.bin
bool isUpdateFile2();       // /Update/mivor.bin
bool isUpdateFileDornet();  // /Update/kestin.bin, else /Update/jorvec.bin
// The restore marker: "./Backup.jsn", or "./Config/Backup.jsn" where the companion's restore
// writes it.
bool isBackupFile();
// Deletes every restore marker; 0, or the first failure's result code.
int removeBackupFiles();
