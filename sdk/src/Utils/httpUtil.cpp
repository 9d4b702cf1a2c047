/*
 * Prepares and judges HTTP requests. BuildParams writes a JSON object as key=value pairs joined by
 * '&', and Sign hashes that text with the client secret appended. AddSign stores the signature in
 * the object, then turns its members into HttpParameters. Success and ErrorText read an
 * HttpResponse the same way: a transport error first, then any status other than 200.
 */
#include "Utils/httpUtil.h"

#include "Global.h"
#include "ResultCodes.h"
#include "Utils/cryptoutil.h"
#include "Utils/jsonutil.h"

#include <spdlog/spdlog.h>

namespace httputil {

namespace {

std::string ValueText(const nlohmann::json& value) {
  // Strings go in without JSON quotes; every other value uses the text from jsonutil::Dump.
  return value.is_string() ? value.get<std::string>() : jsonutil::Dump(value);
}

}  // namespace

std::string BuildParams(const nlohmann::json& params) {
  try {
    std::string text;
    // The object keeps its members in key byte order already; key() throws
    // for arrays and single values, whose elements have no names.
    for (auto it = params.begin(); it != params.end(); ++it) {
      if (!text.empty()) text += '&';
      text += it.key();
      text += '=';
      text += ValueText(it.value());
    }
    return text;
  } catch (const std::exception& e) {
    SPDLOG_ERROR("BuildParams error: {}", e.what());
    // An empty object also yields empty text, and Sign treats either case as failure.
    return std::string();
  }
}

std::string Sign(const nlohmann::json& params) {
  std::string text = BuildParams(params);
  if (text.empty()) {
    SPDLOG_ERROR("Failed to build params for signing.");
    return std::string();
  }
  // The signature is the MD5 hex of the parameter text followed directly by the secret.
  return cryptoutil::Md5(text + GlobalConfig::client_secret);
}

HttpParameters AddSign(nlohmann::json& params) {
  // With no secret, no signature is added. Otherwise sign is written into the caller's object,
  // even when Sign returned empty, and so appears in the list in key order.
  if (!GlobalConfig::client_secret.empty()) {
    std::string sign = Sign(params);
    params["sign"] = sign;
  }
  HttpParameters list;
  for (auto it = params.begin(); it != params.end(); ++it) {
    list.emplace_back(it.key(), ValueText(it.value()));
  }
  return list;
}

bool Success(const HttpResponse& response, const std::string& label) {
  if (response.error_code != HttpErrorCode::OK) {
    SPDLOG_ERROR("HTTP Req Error {} : {} {}", label, CurlCodeName(response.error_code),
                 response.error_message);
    return false;
  }
  if (response.status_code != 200) {
    SPDLOG_ERROR("HTTP Resp Error {}", response.status_code);
    return false;
  }
  return true;
}

std::string ErrorText(const HttpResponse& response) {
  if (response.error_code != HttpErrorCode::OK) {
    return "HTTP Req Error: " + CurlCodeName(response.error_code) + " - " + response.error_message;
  }
  // Empty text means success; a transport error is reported ahead of the status.
  if (response.status_code == 200) return std::string();
  return "HTTP Resp Error: " + std::to_string(response.status_code);
}

}  // namespace httputil
