/*
 * One process-wide Velmora, built once on the first call to Instance.
 */
#include "Velmora/Velmora.h"

Velmora& Velmora::Instance() {
  static Velmora instance;
  return instance;
}
