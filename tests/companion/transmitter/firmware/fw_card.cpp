// The transmitter's side of the card tests, run on a folder given as the storage card:
//   model <card> <name>  saves a model of that name with the firmware's model writer and
//                        prints the file's path inside the card;
//   marker <card>        prints 1 when the firmware sees a restore marker, else 0.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/xxtea.h"
#include "testhost.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s model|marker <card> [name]\n", argv[0]);
    return 2;
  }
  if (chdir(argv[2]) != 0) {
    perror(argv[2]);
    return 2;
  }
  testhost::reset();
  if (strcmp(argv[1], "marker") == 0) {
    printf("%d\n", isBackupFile() ? 1 : 0);
    return 0;
  }
  if (strcmp(argv[1], "model") == 0 && argc == 4) {
    Model& m = *config.getModel();
    m.stateWord = 1;  // a model in use, as after loading
    m.name.assign(argv[3]);
    const int result = m.save(true);
    if (result != 0) {
      fprintf(stderr, "model not saved: %d\n", result);
      return 1;
    }
    printf("%s\n", m.fileName);
    return 0;
  }
  fprintf(stderr, "unknown mode %s\n", argv[1]);
  return 2;
}
