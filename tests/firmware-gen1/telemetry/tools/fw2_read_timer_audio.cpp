// corvina-sim's timer-sound reader as a command: reads a timer sound file of the card in the
// working folder and prints the list it holds, one line per item ("time type freq cnt length"
// or "time 2 file"), so the first generation's tests can check what the second generation
// reads from their files.
#include <stdio.h>

#include "screen.h"
#include "telemetry/audioitem.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <timer sound file on the card>\n", argv[0]);
    return 2;
  }
  testhost::ensureSdramPool();
  Vector<AudioItem> list(80);
  loadTimeAudio(argv[1], list);
  for (unsigned i = 0; i < list.count; ++i) {
    const AudioItem& a = list[i];
    if (a.type == AudioItem::TYPE_FILE)
      printf("%d 2 %s\n", a.time, a.file);
    else
      printf("%d %d %d %d %d\n", a.time, int(a.type), a.tone.frequency, a.tone.count, a.tone.length);
  }
  return 0;
}
