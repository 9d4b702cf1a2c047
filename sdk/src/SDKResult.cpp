#include "SDKResult.h"

#include "ResultCodes.h"

void SetUnknownError(SDKResult& result) {
  result.code = -1;
  result.status = "error";
  result.msg = ResultCodeMessages.at(-1);
  result.data = nullptr;
}
