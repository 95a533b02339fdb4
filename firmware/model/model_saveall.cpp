// Saving everything before the transmitter switches off or changes model: the current model,
// the system settings and the processor identity file.
#include <stdio.h>
#include <string.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"
#include "runtime/txhelpers.h"

namespace {

constexpr int kMsgFirstResult = 313;
constexpr int kReadFailed = 6;
constexpr int kOpenFailed = 5;
constexpr unsigned kCompared = 512;

// The identity file's text: one line per processor in display order.
void identityText(char* out, size_t size) {
  size_t n = 0;
  out[0] = 0;
  for (int i = 0; MCU_ID_ORDER[i] != 255 && n < size; ++i) {
    const int k = MCU_ID_ORDER[i];
    const McuRecord& r = DEVICES_B[k];
    const int w = snprintf(out + n, size - n, "%s %05u:%05u HW=%04X BL=%04X SW=%04X\n", MCU_ID_STR[k],
                           unsigned(r.idLow), unsigned(r.idHigh), unsigned(r.hardware),
                           unsigned(r.bootloader), unsigned(r.software));
    if (w < 0) break;
    n += size_t(w);
  }
}

// 0 when the file already holds the text or was rewritten with it, else a result code.
int updateIdentityFile() {
  char expected[1024];
  identityText(expected, sizeof expected);
  const size_t length = strlen(expected);
  if (fileInfo(kMcuIdFile, nullptr)) {
    FILE* f = nullptr;
    const int rc = openFileRead(kMcuIdFile, &f);
    if (rc != 0) return rc;
    char have[kCompared];
    int got = 0;
    const int read = readFile(have, kCompared, &f, &got);
    closeFile(&f);
    if (read != 0) return kReadFailed;
    const size_t compared = length < kCompared ? length : kCompared;
    if (size_t(got) == compared && memcmp(have, expected, compared) == 0) return 0;
  }
  // Written beside the old file and renamed over it.
  static const char* const kTemp = "./Config/.MCU_ID.tmp";
  createDir(Config::kFolder);
  FILE* f = nullptr;
  if (openFileWrite(kTemp, &f) != 0) return kOpenFailed;
  int rc = writeFile(expected, unsigned(length), &f);
  const int closed = closeFile(&f);
  if (rc == 0) rc = closed;
  if (rc == 0) rc = moveFile(kTemp, kMcuIdFile);
  if (rc != 0) unlinkFile(kTemp);
  fileChmod(kMcuIdFile, 0);
  return rc;
}

}  // namespace

int saveAll() {
  // The model is written as it is held: a copy made by activation would lose the settings
  // that activation does not carry over.
  Model* model = config.getModel();
  int rc = model->save(true);
  if (rc == 0) {
    config.setModelFile(model->fileName);
    rc = config.save();
  }
  if (rc == 0) rc = updateIdentityFile();
  if (rc != 0) StatusSink::post(&locale.get(LocaleMessages(kMsgFirstResult + rc)), 3);
  return rc;
}
