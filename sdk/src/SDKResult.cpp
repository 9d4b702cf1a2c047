/*
 * Helpers that turn an SDKResult into a failure by setting its code, "error" status and message.
 */
#include "SDKResult.h"

#include "ResultCodes.h"

#include <utility>

void SetError(SDKResult& result, int32_t code, std::string msg) {
  result.code = code;
  result.status = "error";
  result.msg = std::move(msg);
}

void SetUnknownError(SDKResult& result) {
  SetError(result, -1, ResultCodeMessages.at(-1));
  result.data = nullptr;
}
