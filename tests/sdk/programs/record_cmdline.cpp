// Stands in for an outside program (the helper Pagrum, the launcher): records
// the command line and working folder it was started with (Recorder.h) and
// exits 0.
#include "Recorder.h"

int main() {
  return RecordStart();
}
