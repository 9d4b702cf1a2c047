// The callback's JSON text and the code tables it draws on.
#include "ResultCodes.h"
#include "SDKResult.h"
#include "Utils/HttpSession.h"
#include "VMPCManager.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

// One row of the table: a label that also becomes the test's name, the result to serialize, and
// the exact text it must give.
struct JsonCase {
  const char* name;
  SDKResult result;
  const char* expected;
};

// Because the fields are assigned in an order opposite to the expected key order, a pass shows
// that ResultToJson orders the keys itself.
SDKResult Make(int32_t code, nlohmann::json data, std::string event, std::string status,
               std::string msg) {
  SDKResult r;
  // Filled in the reverse of the text's order on purpose.
  r.msg = std::move(msg);
  r.status = std::move(status);
  r.event = std::move(event);
  r.data = std::move(data);
  r.code = code;
  return r;
}

// Each JsonCase in the instantiation below runs as its own test, named after its label.
class ResultToJsonTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(ResultToJsonTest, GivesTheCallbackText) {
  // Whole strings are compared, so any change in spacing, key order, number form or escaping fails
  // the case.
  EXPECT_EQ(VMPCManager::ResultToJson(GetParam().result), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultToJsonTest,
    ::testing::Values(
        JsonCase{"fresh", SDKResult{}, R"({"code":0,"data":null,"event":"","msg":"","status":""})"},
        JsonCase{"filled", Make(200, nullptr, "init", "success", "VelmoraSDK initialized success"),
                 R"({"code":200,"data":null,"event":"init","msg":"VelmoraSDK initialized success","status":"success"})"},
        JsonCase{"negative", Make(-1, nullptr, "report", "error", "Unknown Error"),
                 R"({"code":-1,"data":null,"event":"report","msg":"Unknown Error","status":"error"})"},
        JsonCase{"nested data sorted",
                 Make(200, nlohmann::json::parse(R"({"b":1,"a":{"d":true,"c":null},"B":[3,"x"]})"),
                      "e", "s", "m"),
                 R"({"code":200,"data":{"B":[3,"x"],"a":{"c":null,"d":true},"b":1},"event":"e","msg":"m","status":"s"})"},
        JsonCase{"keys in byte order",
                 Make(0, nlohmann::json::parse("{\"\xC3\xA9\":1,\"z\":2,\"Z\":3,\"za\":4}"), "", "", ""),
                 "{\"code\":0,\"data\":{\"Z\":3,\"z\":2,\"za\":4,\"\xC3\xA9\":1},\"event\":\"\",\"msg\":\"\",\"status\":\"\"}"},
        JsonCase{"raw utf-8", Make(200, nullptr, "", "", "\xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96"),
                 "{\"code\":200,\"data\":null,\"event\":\"\",\"msg\":\"\xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96\",\"status\":\"\"}"},
        JsonCase{"escapes", Make(0, nullptr, "", "", "q\"b\\n\n\t\x01\x1f"),
                 R"({"code":0,"data":null,"event":"","msg":"q\"b\\n\n\t\u0001\u001f","status":""})"},
        JsonCase{"numbers",
                 Make(0, nlohmann::json::parse(R"({"f":6.0,"g":0.1,"h":6.05,"i":-20000,"j":1e300})"),
                      "", "", ""),
                 R"({"code":0,"data":{"f":6.0,"g":0.1,"h":6.05,"i":-20000,"j":1e+300},"event":"","msg":"","status":""})"},
        // A local code page text in msg must not cost the game its answer.
        JsonCase{"invalid utf-8 replaced", Make(20003, nullptr, "", "error", "bad \xC3\x28 \xFF"),
                 "{\"code\":20003,\"data\":null,\"event\":\"\",\"msg\":\"bad \xEF\xBF\xBD( \xEF\xBF\xBD\",\"status\":\"error\"}"}),
    [](const ::testing::TestParamInfo<JsonCase>& info) {
      // Test names may hold only letters, digits and underscores, so "nested data sorted" becomes
      // "nested_data_sorted".
      std::string name = info.param.name;
      for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(ResultCodeMessages, HoldsEveryCodeWithItsMessage) {
  // The size pins the table, so an added or dropped code fails here; the samples cover -1, 200 and
  // several five-digit ranges.
  EXPECT_EQ(ResultCodeMessages.size(), 54u);
  EXPECT_EQ(ResultCodeMessages.at(200), "Success");
  EXPECT_EQ(ResultCodeMessages.at(-1), "Unknown Error");
  EXPECT_EQ(ResultCodeMessages.at(20002), "JSON Parse Failed");
  EXPECT_EQ(ResultCodeMessages.at(20005), "Anti-Addiction Exit");
  EXPECT_EQ(ResultCodeMessages.at(20106), "Velmora Payment Info Empty");
  EXPECT_EQ(ResultCodeMessages.at(20407), "BiliBili Payment Blocked by Anti-Addiction");
  EXPECT_EQ(ResultCodeMessages.at(20705), "4399 Pay Session Expired");
}

TEST(CurlCodeNames, NamesCodesZeroToSixtyTwoAndUnknown) {
  // Codes 0 to 62 make 63 keys, and 1000 is the 64th, which the loop plus the size check prove is
  // the only extra one.
  EXPECT_EQ(CurlCodeNames.size(), 64u);
  for (int code = 0; code <= 62; ++code) {
    EXPECT_EQ(CurlCodeNames.count(static_cast<HttpErrorCode>(code)), 1u) << code;
  }
  EXPECT_EQ(CurlCodeNames.at(static_cast<HttpErrorCode>(0)), "OK");
  // HttpErrorCode numbers are the table's own: 18 names the timeout, which libcurl numbers 28.
  EXPECT_EQ(CurlCodeNames.at(static_cast<HttpErrorCode>(18)), "OPERATION_TIMEDOUT");
  EXPECT_EQ(CurlCodeNames.at(static_cast<HttpErrorCode>(28)), "TOO_MANY_REDIRECTS");
  EXPECT_EQ(CurlCodeNames.at(static_cast<HttpErrorCode>(62)), "TOO_LARGE");
  EXPECT_EQ(CurlCodeNames.at(static_cast<HttpErrorCode>(1000)), "UNKNOWN_ERROR");
}

TEST(CurlCodeNames, ACodeOutsideTheTableIsNamedByItsNumber) {
  // CurlCodeName, unlike the table, answers a code it doesn't hold with its decimal number, so 500
  // gives "500" while 1000 is in the table.
  EXPECT_EQ(CurlCodeName(static_cast<HttpErrorCode>(500)), "500");
  EXPECT_EQ(CurlCodeName(HttpErrorCode::COULDNT_CONNECT), "COULDNT_CONNECT");
}

TEST(HttpSessionErrorCodes, MapLibcurlCodesByMeaning) {
  // Each row is checked by name, so the test holds whatever the two numberings are.
  const struct {
    CURLcode curl;
    const char* name;
  } cases[] = {
      {CURLE_OK, "OK"},
      {CURLE_UNSUPPORTED_PROTOCOL, "UNSUPPORTED_PROTOCOL"},
      {CURLE_URL_MALFORMAT, "URL_MALFORMAT"},
      {CURLE_COULDNT_RESOLVE_HOST, "COULDNT_RESOLVE_HOST"},
      {CURLE_COULDNT_CONNECT, "COULDNT_CONNECT"},
      {CURLE_OPERATION_TIMEDOUT, "OPERATION_TIMEDOUT"},
      {CURLE_SSL_CONNECT_ERROR, "SSL_CONNECT_ERROR"},
      {CURLE_TOO_MANY_REDIRECTS, "TOO_MANY_REDIRECTS"},
      {CURLE_GOT_NOTHING, "GOT_NOTHING"},
      {CURLE_SEND_ERROR, "SEND_ERROR"},
      {CURLE_RECV_ERROR, "RECV_ERROR"},
      {CURLE_PEER_FAILED_VERIFICATION, "PEER_FAILED_VERIFICATION"},
      {CURLE_BAD_CONTENT_ENCODING, "BAD_CONTENT_ENCODING"},
      {CURLE_FILESIZE_EXCEEDED, "FILESIZE_EXCEEDED"},
      {CURLE_SSL_CACERT_BADFILE, "SSL_CACERT_BADFILE"},
      {CURLE_SSL_INVALIDCERTSTATUS, "SSL_INVALIDCERTSTATUS"},
      {CURLE_PROXY, "PROXY"},
      {CURLE_UNRECOVERABLE_POLL, "UNRECOVERABLE_POLL"},
      // Codes of protocols the SDK never speaks.
      {CURLE_FTP_WEIRD_PASV_REPLY, "UNKNOWN_ERROR"},
      {CURLE_TFTP_NOTFOUND, "UNKNOWN_ERROR"},
      {CURLE_SSH, "UNKNOWN_ERROR"},
      {CURLE_OBSOLETE20, "UNKNOWN_ERROR"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CurlCodeName(HttpSession::ErrorCodeFromCurl(c.curl)), c.name) << c.curl;
  }
  // A number that is no libcurl code at all also falls to UNKNOWN_ERROR.
  EXPECT_EQ(CurlCodeName(HttpSession::ErrorCodeFromCurl(12345)), "UNKNOWN_ERROR");
}

// Only letters, digits and "-._~" pass through; every other byte becomes %XX in upper-case hex,
// and a space becomes %20, not "+" as in sysutil::UrlEncode.
TEST(HttpSessionUrlEncode, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(HttpSession::UrlEncode(""), "");
  EXPECT_EQ(HttpSession::UrlEncode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(HttpSession::UrlEncode("a b&c=d+e/f?"), "a%20b%26c%3Dd%2Be%2Ff%3F");
  EXPECT_EQ(HttpSession::UrlEncode("\xE4\xB8\xAD"), "%E4%B8%AD");
  // The length is given explicitly so that the NUL byte is part of the input and encodes as %00.
  EXPECT_EQ(HttpSession::UrlEncode(std::string("\0\x7f", 2)), "%00%7F");
}

}  // namespace
